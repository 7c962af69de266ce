// A headless engine for tests: fixed seed, quiet console, a throw-away data folder, no assets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"

namespace pk::testing {

inline EngineConfig headlessConfig(uint64_t seed = 1) {
  EngineConfig cfg;
  cfg.headless = true;
  cfg.seed = seed;
  cfg.date = "2024-05-10";
  cfg.dataDir = (std::filesystem::temp_directory_path() / "pimka-engine-tests").string();
  return cfg;
}

inline std::unique_ptr<Engine> headlessEngine(uint64_t seed = 1) {
  auto e = std::make_unique<Engine>(headlessConfig(seed));
  e->console().setEcho(false);
  return e;
}

}  // namespace pk::testing
