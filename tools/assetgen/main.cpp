// assetgen: builds the asset tree (or a chosen part of it) from the generators registered
// under tools/assetgen/, skipping groups whose stamp is current; optionally draws contact sheets.
#include "art/app_icon.hpp"
#include "core/contact_sheet.hpp"
#include "core/group.hpp"
#include "core/pipeline.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: assetgen --out DIR --repo DIR --npm DIR --stamps DIR [--jobs N]\n"
               "                [--only GROUP[,GROUP...]] [--force] [--quiet]\n"
               "                [--contact-sheets DIR] [--list]\n"
               "       assetgen --icons DIR   (the program's icon set: pimka-<size>.png, pimka.svg)\n");
}

} // namespace

// Exit status: 0 after help, icons or a list, 2 for a bad command line or an exception, otherwise
// whatever the pipeline or the contact sheets return.
int main(int argc, char** argv) {
  assetgen::PipelineOptions opt;
  std::string contactDir;
  bool list = false;
  std::string iconDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Captures `i` by reference, so taking a value also moves the loop past it. The next argument
    // is taken whatever it looks like: `--out --force` sets the root to "--force".
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "assetgen: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--out") opt.outRoot = value();
    else if (a == "--repo") opt.repoRoot = value();
    else if (a == "--npm") opt.npmRoot = value();
    else if (a == "--stamps") opt.stampDir = value();
    else if (a == "--jobs") opt.jobs = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
    else if (a == "--only") {
      // Appends, so a repeated --only adds to the earlier names; empty pieces are dropped:
      // "maze,,fonts" gives two groups.
      std::stringstream ss(value());
      for (std::string name; std::getline(ss, name, ',');)
        if (!name.empty()) opt.only.push_back(name);
    } else if (a == "--force") opt.force = true;
    else if (a == "--quiet") opt.quiet = true;
    else if (a == "--contact-sheets") contactDir = value();
    else if (a == "--list") list = true;
    else if (a == "--icons") iconDir = value();
    else if (a == "--help" || a == "-h") {
      // Returns at once, so arguments after --help are not checked.
      usage();
      return 0;
    } else {
      std::fprintf(stderr, "assetgen: unknown argument %s\n", a.c_str());
      usage();
      return 2;
    }
  }
  // Comes before the check of the four directories because the icon set needs none of them; it
  // also wins over --list.
  if (!iconDir.empty()) {
    try {
      assetgen::art::writeIconSet(iconDir);
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "assetgen: %s\n", e.what());
      return 2;
    }
  }
  // Also ahead of that check, so --list works on its own.
  if (list) {
    for (const auto& g : assetgen::registeredGroups()) std::printf("%s\n", g.name.c_str());
    return 0;
  }
  if (opt.outRoot.empty() || opt.repoRoot.empty() || opt.npmRoot.empty() || opt.stampDir.empty()) {
    usage();
    return 2;
  }
  try {
    assetgen::Pipeline pipeline(opt);
    const int rc = pipeline.run();
    // Contact sheets are drawn only after a run that returned 0, for the groups that run selected;
    // a failed run keeps its own status.
    if (rc != 0 || contactDir.empty()) return rc;
    return assetgen::drawContactSheets(opt, pipeline.selectedGroups(), contactDir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 2;
  }
}
