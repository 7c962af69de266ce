// Per-run services: state that lives exactly as long as one running app and is shared by the
// scenes that use it (the emitters' first-use state, a generator a game keeps for the run).
// Typed: each service is a default-constructible type, made on first use, so nothing of the
// kind hides in a function-static map and a test's fresh App starts without any.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace pimka {

class RunServices {
 public:
  RunServices() = default;
  RunServices(const RunServices&) = delete;
  RunServices& operator=(const RunServices&) = delete;

  // The run's T, made on first use. The reference stays valid until clear().
  template <class T>
  T& get() {
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<Holder<T>>();
    return static_cast<Holder<T>*>(slot.get())->value;
  }

  // Drops every service (the app does it before its engine goes).
  void clear() { services_.clear(); }

 private:
  struct Base {
    virtual ~Base() = default;
  };
  template <class T>
  struct Holder : Base {
    T value{};
  };
  std::unordered_map<std::type_index, std::unique_ptr<Base>> services_;
};

}  // namespace pimka
