// Scratch folders made with mkdtemp, so two benchmarks running at once never share one.
#include "bench/support/scratch_dir.hpp"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace pimka::bench {

ScratchDir::ScratchDir() {
  const std::string pattern =
      (std::filesystem::temp_directory_path() / "pimka-bench-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("no scratch folder under " + pattern);
  path_ = buf.data();
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace pimka::bench
