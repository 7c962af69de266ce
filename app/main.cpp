// The desktop program: reads the command line, starts the app, and runs it in a window, in a
// headless loop paced by the wall clock, or driven by automation commands on standard input.
// Exit codes: 0 after a normal end, 1 when the app could not start (no asset tree among them),
// 2 for a bad command line.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/app.hpp"
#include "app/app_options.hpp"
#include "app/asset_location.hpp"
#include "app/build_info.hpp"
#include "app/scene_registry.hpp"
#include "engine/automation/automation_driver.hpp"
#include "engine/core/engine.hpp"

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

void onStopSignal(int sig) {
  gStopSignal = sig;
}

// A headless run without automation: frames at the real pace until quit or a signal.
int runHeadless(pk::Engine& engine) {
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  auto next = std::chrono::steady_clock::now();
  while (!engine.quitRequested() && gStopSignal == 0) {
    engine.step(false);
    next += std::chrono::microseconds(static_cast<int64_t>(engine.frameMs() * 1000));
    std::this_thread::sleep_until(next);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using pimka::CommandLine;
  const CommandLine cl = pimka::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (cl.action) {
    case CommandLine::Action::Help:
      std::fputs(pimka::helpText().c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::printf("pimka %s\n", pimka::buildVersion());
      return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "pimka: %s\n", cl.error.c_str());
      return 2;
    case CommandLine::Action::Run:
      break;
  }

  pimka::AppOptions options = cl.options;
  if (options.dataDir.empty()) {
    options.dataDir = pimka::defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (options.dataDir.empty()) {
      std::fputs("pimka: no home folder to keep the records in; give --data-dir DIR\n", stderr);
      return 2;
    }
  }

  pimka::AssetSearch search;
  search.commandLine = options.assetDir;
  if (const char* env = std::getenv(pimka::kAssetDirVariable)) search.environment = env;
  search.programDir = pimka::programDir();
  search.buildDir = pimka::buildProgramDir();
  search.buildAssets = pimka::defaultAssetDir();
  const pimka::AssetLocation assets = pimka::findAssetDir(search);
  if (assets.dir.empty()) {
    std::fputs(pimka::missingAssetsMessage(assets).c_str(), stderr);
    return 1;
  }
  options.assetDir = assets.dir;

  try {
    pimka::App app(options, pimka::sceneTable());
    if (options.automation) {
      pk::AutomationDriver driver(app.engine());
      app.attachAutomation(driver);
      return driver.run(std::cin, std::cout);
    }
    if (options.headless) return runHeadless(app.engine());
    return app.engine().runWindowed();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pimka: %s\n", e.what());
    return 1;
  }
}
