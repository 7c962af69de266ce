// The critter game's cards: the level's queue, the column of up to twelve cards coming down
// the middle towards the front slot, and the home bins on either side. It lays them out and
// moves them; what a press or a card means is the scene's business.
#pragma once

#include <deque>
#include <memory>
#include <vector>

namespace pk {
class Engine;
class Group;
}  // namespace pk

namespace pimka {

struct Globals;

class CardColumn {
 public:
  // One card of the column, or a bin (a card of its kind standing by its side).
  struct Card {
    std::shared_ptr<pk::Group> group;  // placed in its slot
    std::shared_ptr<pk::Group> body;   // breathes inside it
    int fig = 1;                       // its code: a critter 1..8, or 10 (clock), 11 (bomb)
    int id = 1;                        // its side -1 / +1, or 10 / 11
  };

  CardColumn(pk::Engine& engine, const Globals& g) : engine_(engine), g_(g) {}

  // Makes the bins' layer, then the cards' layer above it, in `view`.
  void create(pk::Group& view);
  // Forgets the cards and bins without touching the stage (the scene's view goes with them).
  void forget();

  // A card of `code` with `kinds` kinds in play, not yet on stage.
  Card makeCard(int code, int kinds) const;
  // The bins of `kinds` kinds, springing in one after the other, or (`spring` false, a
  // rebuild for a new screen shape) at rest at once.
  void layBins(int kinds, bool spring = true);
  // A new queue: the column empties and its first twelve cards wait at the back slot.
  void fill(std::vector<int> queue);
  // The column laid again for the queue as it stands: the last `onShow` cards taken from it,
  // each at rest in its slot, the front one breathing (a rebuild for a new screen shape; a
  // glide in flight lands where it was going).
  void layAgain(int onShow);
  // The next card of the queue joins at the back, if there is one and room for it.
  void joinBack();
  // The first `count` cards glide to their slots; the front one breathes.
  void advance(int count);
  // Takes the front card off the column (still on stage: the caller plays its exit).
  Card takeFront();
  // A won level: the bins fade out.
  void fadeBins();
  // The game over: the cards one after the other, then the bins, fly apart at random.
  void scatter();

  const std::deque<Card>& cards() const { return cards_; }
  bool empty() const { return cards_.empty(); }
  const Card& front() const { return cards_.front(); }
  const std::vector<std::shared_ptr<pk::Group>>& bins() const { return bins_; }
  // The bin of critter `fig` (1..K) and its resting scale.
  const std::shared_ptr<pk::Group>& bin(int fig) const;
  float binScale(int fig) const;
  const std::vector<int>& queue() const { return queue_; }
  int queuePointer() const { return queuePointer_; }

 private:
  void breathe(const std::weak_ptr<pk::Group>& body, bool wide);

  pk::Engine& engine_;
  const Globals& g_;
  std::shared_ptr<pk::Group> binsLayer_, cardsLayer_;
  int kinds_ = 2;
  std::vector<int> queue_;
  int queuePointer_ = 0;
  std::deque<Card> cards_;
  std::vector<std::shared_ptr<pk::Group>> bins_;
};

}  // namespace pimka
