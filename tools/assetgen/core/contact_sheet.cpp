// Contact sheets of the asset groups (see contact_sheet.hpp).
#include "core/contact_sheet.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/stamp.hpp"
#include "core/surface.hpp"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// Lays the PNG outputs recorded in a group's stamp out as a grid of labelled thumbnails and saves
// it as PNG pages. drawContactSheets finds the stamp, drawSheet filters and sorts the names and
// gives each a column and row, and drawPage loads the pictures from disk and paints one page.
// Sorting has to come before the cells are assigned, because a new row starts where two neighbours
// differ in family, and the page count follows from the last row.
constexpr int kCell = 168;  // thumbnail box
constexpr int kLabel = 18;  // text line under it
constexpr int kPad = 8;
constexpr int kColumns = 10;
constexpr int kRowsPerPage = 100;  // 100 rows of 194 pixels stay well inside Cairo's limit

// "fig2" before "fig10": digit runs compare as numbers.
bool naturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) &&
        std::isdigit(static_cast<unsigned char>(b[j]))) {
      std::size_t ie = i, je = j;
      while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
      while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
      // Each run must fit in unsigned long long, since std::stoull throws std::out_of_range beyond
      // it. Equal values skip both runs whole, so "fig07" and "fig7" count as equivalent.
      const unsigned long long na = std::stoull(a.substr(i, ie - i)),
                               nb = std::stoull(b.substr(j, je - j));
      if (na != nb) return na < nb;
      i = ie, j = je;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i, ++j;
    }
  }
  // At least one name is used up here, and the one with nothing left goes first. Remainders are
  // compared, not positions, because leading zeros can leave i and j apart.
  return a.size() - i < b.size() - j;
}

// The folder and the letters of a file name before its first digit: "figuras/huec".
std::string family(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  std::size_t end = slash == std::string::npos ? 0 : slash + 1;
  // Stopping at the dot too gives a name without digits a family of its own: "bloques/zp.png"
  // yields "bloques/zp".
  while (end < path.size() && !std::isdigit(static_cast<unsigned char>(path[end])) &&
         path[end] != '.')
    ++end;
  return path.substr(0, end);
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // cairo_clip also clears the path, so the box itself is not filled along with the first square.
  cairo_clip(cr);
  const int sq = 12;
  for (int j = 0; j * sq < h; ++j)
    for (int i = 0; i * sq < w; ++i) {
      const double v = ((i + j) % 2) ? 0.80 : 0.92;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + i * sq, y + j * sq, sq, sq);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

// Groups whose outputs are long (sprite sheets, backgrounds) still fit: each image is scaled
// to the cell, keeping its proportions; the label gives its real size.
bool drawPage(const fs::path& outRoot, const std::string& title,
              const std::vector<std::string>& pngs, const std::vector<std::pair<int, int>>& cells,
              const fs::path& file) {
  int rows = 0;
  for (const auto& c : cells) rows = std::max(rows, c.second + 1);
  const int columns = std::min<int>(kColumns, static_cast<int>(pngs.size()));
  const int cw = kCell + kPad, ch = kCell + kLabel + kPad;
  const int header = 34;
  Surface sheet = makeSurface(columns * cw + kPad, header + rows * ch + kPad);
  Cairo cr = makeCairo(sheet.get());
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr.get(), 20);
  cairo_set_source_rgb(cr.get(), 0.2, 0.2, 0.2);
  cairo_move_to(cr.get(), kPad, 24);
  cairo_show_text(cr.get(), title.c_str());

  for (std::size_t k = 0; k < pngs.size(); ++k) {
    const int x = kPad + cells[k].first * cw;
    const int y = header + cells[k].second * ch;
    checkerboard(cr.get(), x, y, kCell, kCell);
    // On failure Cairo returns a surface in an error state, not null, so the status check below is
    // enough and the cell keeps its checkerboard and a label.
    Surface img(cairo_image_surface_create_from_png((outRoot / pngs[k]).string().c_str()));
    std::string label = fs::path(pngs[k]).filename().string();
    if (cairo_surface_status(img.get()) == CAIRO_STATUS_SUCCESS) {
      const int w = cairo_image_surface_get_width(img.get());
      const int h = cairo_image_surface_get_height(img.get());
      // Capped at 1, so small pictures keep their size. A 1024 x 512 picture gets s = 168 / 1024,
      // is drawn 168 x 84 and sits 42 pixels below the top of the cell.
      const double s = std::min(1.0, std::min(double(kCell) / w, double(kCell) / h));
      cairo_save(cr.get());
      cairo_translate(cr.get(), x + (kCell - w * s) / 2, y + (kCell - h * s) / 2);
      cairo_scale(cr.get(), s, s);
      cairo_set_source_surface(cr.get(), img.get(), 0, 0);
      // The filter belongs to the pattern that cairo_set_source_surface has just made, so it must
      // be set after that call.
      cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
      cairo_paint(cr.get());
      cairo_restore(cr.get());
      label += " " + std::to_string(w) + "x" + std::to_string(h);
    } else {
      label += " (unreadable)";
    }
    cairo_set_font_size(cr.get(), 10);
    cairo_set_source_rgb(cr.get(), 0.1, 0.1, 0.1);
    cairo_move_to(cr.get(), x, y + kCell + 13);
    cairo_show_text(cr.get(), label.c_str());
  }
  fs::create_directories(file.parent_path());
  return cairo_surface_write_to_png(sheet.get(), file.string().c_str()) == CAIRO_STATUS_SUCCESS;
}

// Each family of names ("fig", "huec", "pts") starts a row of its own, so figure n of one
// family sits right above figure n of the next. A group with more rows than one picture may
// hold (Cairo's limit is 32767 pixels) goes on several pages: name.png, name-2.png, ...
bool drawSheet(const fs::path& outRoot, const std::string& name,
               const std::vector<std::string>& outputs, const fs::path& file) {
  std::vector<std::string> pngs;
  for (const auto& o : outputs)
    if (o.size() > 4 && o.compare(o.size() - 4, 4, ".png") == 0) pngs.push_back(o);
  if (pngs.empty()) return false;
  std::sort(pngs.begin(), pngs.end(), naturalLess);
  std::vector<std::pair<int, int>> cells;
  int col = 0, row = 0;
  for (std::size_t k = 0; k < pngs.size(); ++k) {
    // Twelve "fig" and three "huec" pictures take rows 0 and 1, then row 2: a full row wraps and a
    // new family breaks it early.
    if (k > 0 && (col == kColumns || family(pngs[k]) != family(pngs[k - 1]))) {
      col = 0;
      ++row;
    }
    cells.emplace_back(col++, row);
  }
  // row is the index of the last row, so 99 gives one page and 100 gives two.
  const int pages = row / kRowsPerPage + 1;
  bool ok = true;
  for (int page = 0; page < pages; ++page) {
    std::vector<std::string> pagePngs;
    std::vector<std::pair<int, int>> pageCells;
    for (std::size_t k = 0; k < pngs.size(); ++k)
      if (cells[k].second / kRowsPerPage == page) {
        pagePngs.push_back(pngs[k]);
        pageCells.emplace_back(cells[k].first, cells[k].second - page * kRowsPerPage);
      }
    std::string title = name + " (" + std::to_string(pngs.size()) + " images)";
    fs::path pageFile = file;
    if (pages > 1) {
      title += ", page " + std::to_string(page + 1) + " of " + std::to_string(pages);
      if (page > 0)
        pageFile.replace_filename(file.stem().string() + "-" + std::to_string(page + 1) +
                                  file.extension().string());
    }
    // drawPage stands first so that a failed page does not keep the later ones from being drawn.
    ok = drawPage(outRoot, title, pagePngs, pageCells, pageFile) && ok;
  }
  return ok;
}

}  // namespace

// A missing stamp makes the exit code 1, but the remaining groups are still drawn. A group without
// PNG outputs makes drawSheet return false, which prints nothing and is not counted.
int drawContactSheets(const PipelineOptions& opt, const std::vector<GroupInfo>& groups,
                      const fs::path& dir) {
  int failures = 0;
  for (const auto& g : groups) {
    const auto record = readStamp(opt.stampDir / (g.name + ".json"));
    if (!record) {
      std::fprintf(stderr, "assetgen: no stamp for %s, no contact sheet\n", g.name.c_str());
      ++failures;
      continue;
    }
    const fs::path file = dir / (g.name + ".png");
    if (drawSheet(opt.outRoot, g.name, record->outputs, file))
      std::fprintf(stderr, "assetgen: contact sheet %s\n", file.string().c_str());
  }
  return failures ? 1 : 0;
}

}  // namespace assetgen
