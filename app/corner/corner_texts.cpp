// The corner's language table.
#include "app/corner/corner_texts.hpp"

#include <cstdio>

namespace pimka {
namespace {

// Holds one row of texts per language and hands rows out by language number. Rows stand in IDIOMA
// order from 1 to 7 and cells in the field order of CornerTexts; the strings are matched by
// position alone, so two swapped cells still compile. Both functions reach the table through
// cornerTexts(), which gives them the same fallback row.
constexpr CornerTexts kTexts[7] = {
    {"ADULTOS", "PEQUES", "TIEMPO", "NO", "%d MIN", "DE NUEVO", "QUITAR", "CRÉDITOS",
     "¿Empezar de nuevo? Se borra todo su progreso.",
     "¿Quitar a este niño? Se borra todo su progreso.", "¿Quién juega?", "¡Hora de descansar!",
     "No hay avisos de terceros en los datos."},
    {"GROWN-UPS", "LITTLE ONES", "PLAY TIME", "OFF", "%d MIN", "AFRESH", "REMOVE", "CREDITS",
     "Start afresh? All of this child's progress goes.",
     "Remove this child? All of their progress goes.", "Who is playing?", "Time for a break!",
     "The data holds no third-party notices."},
    {"PARENTS", "PETITS", "TEMPS", "NON", "%d MIN", "À ZÉRO", "RETIRER", "CRÉDITS",
     "Tout recommencer ? Toute sa progression sera effacée.",
     "Retirer cet enfant ? Toute sa progression sera effacée.", "Qui joue ?",
     "C'est l'heure de la pause !", "Les données ne contiennent aucun avis de tiers."},
    {"GENITORI", "PICCOLI", "TEMPO", "NO", "%d MIN", "DA CAPO", "TOGLI", "CREDITI",
     "Ricominciare? Tutti i suoi progressi spariranno.",
     "Togliere questo bambino? Tutti i suoi progressi spariranno.", "Chi gioca?",
     "È ora di una pausa!", "Nei dati non ci sono avvisi di terzi."},
    {"ADULTOS", "PEQUENOS", "TEMPO", "NÃO", "%d MIN", "DO ZERO", "REMOVER", "CRÉDITOS",
     "Começar do zero? Todo o progresso será apagado.",
     "Remover esta criança? Todo o progresso será apagado.", "Quem joga?", "Hora de descansar!",
     "Os dados não têm avisos de terceiros."},
    {"ВЗРОСЛЫМ", "МАЛЫШИ", "ВРЕМЯ", "НЕТ", "%d МИН", "ЗАНОВО", "УДАЛИТЬ", "АВТОРЫ",
     "Начать заново? Весь прогресс будет удалён.", "Удалить ребёнка? Весь прогресс будет удалён.",
     "Кто играет?", "Пора отдохнуть!", "В данных нет сторонних уведомлений."},
    {"ELTERN", "KLEINE", "SPIELZEIT", "AUS", "%d MIN", "NEU", "ENTFERNEN", "MITWIRKENDE",
     "Neu anfangen? Der ganze Fortschritt wird gelöscht.",
     "Dieses Kind entfernen? Der ganze Fortschritt wird gelöscht.", "Wer spielt?",
     "Zeit für eine Pause!", "Die Daten enthalten keine Hinweise Dritter."},
};

}  // namespace

const CornerTexts& cornerTexts(int idioma) {
  // The range is settled before the subtraction: 0 or 8 becomes 2 and reads kTexts[1], while 7
  // reads the last row, kTexts[6].
  if (idioma < 1 || idioma > 7) idioma = 2;
  return kTexts[idioma - 1];
}

std::string playTimeLabel(int idioma, int minutes) {
  const CornerTexts& t = cornerTexts(idioma);
  if (minutes <= 0) return t.off;
  // The longest case fits: ten digits, a space, three Cyrillic letters of two UTF-8 bytes each and
  // the final null make 18 bytes. The row's text is the format itself, so it must keep exactly one
  // %d.
  char buf[32];
  std::snprintf(buf, sizeof buf, t.minutes, minutes);
  return buf;
}

}  // namespace pimka
