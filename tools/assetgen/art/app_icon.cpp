// The program's icon (see app_icon.hpp) and its asset group "icon": the window icon
// icon/pimka.png in the asset tree. The icon set for the desktop menus is written by
// `assetgen --icons DIR`, from the same drawing.
#include "art/app_icon.hpp"

#include <cairo-svg.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "art/kit.hpp"
#include "art/pimka.hpp"
#include "core/group.hpp"

namespace assetgen::art {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The master picture and its reductions. A reduction is filtered (Cairo's GOOD filter
// averages every source pixel under a target pixel), never point-sampled.
Surface iconAt(int size) {
  Surface master(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIconMaster, kIconMaster));
  {
    Cairo c = makeCairo(master.get());
    drawAppIcon(c.get());
  }
  if (size == kIconMaster) return master;
  Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  Cairo c = makeCairo(out.get());
  const double k = static_cast<double>(size) / kIconMaster;
  cairo_scale(c.get(), k, k);
  cairo_set_source_surface(c.get(), master.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(c.get()), CAIRO_FILTER_GOOD);
  cairo_paint(c.get());
  cairo_surface_flush(out.get());
  return out;
}

std::string pngBytes(cairo_surface_t* s) {
  std::string bytes;
  if (cairo_surface_write_to_png_stream(s, appendToString, &bytes) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot encode the icon");
  return bytes;
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The window icon: 256 pixels, what window systems scale down from.
void makeIcon(GroupContext& ctx) {
  Surface s = iconAt(256);
  ctx.writePng(s.get(), "icon/pimka.png");
}

ASSET_GROUP("icon", makeIcon, "tools/assetgen/art/");

}  // namespace

const std::vector<int>& iconSizes() {
  static const std::vector<int> kSizes = {16, 22, 24, 32, 48, 64, 96, 128, 192, 256, 512};
  return kSizes;
}

void drawAppIcon(cairo_t* cr) {
  const double n = kIconMaster;
  cairo_save(cr);
  // The tile: the house pink from light to deep, a soft inner glow at the top.
  pathRoundedRect(cr, n * 0.04, n * 0.04, n * 0.92, n * 0.92, n * 0.2);
  fillOutlinedV(cr, pal::kPinkLight, pal::kCrosa);
  pathEllipse(cr, n * 0.5, n * 0.2, n * 0.36, n * 0.12);
  setColor(cr, pal::kWhite, 0.25);
  cairo_fill(cr);

  // Her head in its own frame, as in every picture of her: hair behind, the face, the fringe,
  // the bow at its place on the left of her head.
  pimka::Pose pose;
  pose.eyes = pimka::Eyes::Open;
  pose.mouth = pimka::Mouth::Grin;
  cairo_translate(cr, n * 0.5, n * 0.56);
  const double k = n / 480.0;
  cairo_scale(cr, k, k);
  pimka::drawHairBack(cr, pose);
  pimka::drawHead(cr);
  pimka::drawFace(cr, pose);
  pimka::drawHairFront(cr);
  cairo_save(cr);
  cairo_translate(cr, pimka::kBowX, pimka::kBowY);
  cairo_rotate(cr, pimka::kBowTurn * kDeg);
  pimka::drawBow(cr, 0);
  cairo_restore(cr);
  cairo_restore(cr);
}

void writeIconSet(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  for (int size : iconSizes()) {
    Surface s = iconAt(size);
    writeBytes(dir / ("pimka-" + std::to_string(size) + ".png"), pngBytes(s.get()));
  }
  std::string svg;
  {
    Surface s(cairo_svg_surface_create_for_stream(appendToString, &svg, kIconMaster, kIconMaster));
    cairo_svg_surface_restrict_to_version(s.get(), CAIRO_SVG_VERSION_1_1);
    Cairo c = makeCairo(s.get());
    drawAppIcon(c.get());
    c.reset();
    cairo_surface_finish(s.get());
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cannot draw the scalable icon");
  }
  writeBytes(dir / "pimka.svg", svg);
}

}  // namespace assetgen::art
