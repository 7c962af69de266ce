// The analytics service client: initialised once at start-up, as a store build expects, and
// never given anything to send. The game never touches the network.
#pragma once

#include <string>

namespace pimka {

class Analytics {
 public:
  // Only the first call counts; later ones change nothing.
  void init(const std::string& applicationKey);
  bool initialised() const { return initialised_; }
  const std::string& applicationKey() const { return key_; }

 private:
  bool initialised_ = false;
  std::string key_;
};

}  // namespace pimka
