// `shuffleTable`: the uniform in-place shuffle every game uses (Fisher–Yates from the end,
// counted from 1 as the level tables are), on the app's one random generator.
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/random.hpp"

namespace pimka {

inline constexpr const char* kShuffleTableNil = "shuffleTable() expected a table, got nil";

// For i from the list's length down to 2: draw j from 1..i and swap entries i and j, so every
// order comes out equally often. A missing list is a programming error: std::invalid_argument
// with the message "shuffleTable() expected a table, got nil".
template <class T>
void shuffleTable(pk::Random& random, std::vector<T>* list) {
  if (list == nullptr) throw std::invalid_argument(kShuffleTableNil);
  for (auto i = static_cast<int64_t>(list->size()); i >= 2; --i) {
    const int64_t j = random.between(1, static_cast<double>(i));
    if (j != i) std::swap((*list)[static_cast<size_t>(i - 1)], (*list)[static_cast<size_t>(j - 1)]);
  }
}

template <class T>
void shuffleTable(pk::Random& random, std::vector<T>& list) {
  shuffleTable(random, &list);
}

}  // namespace pimka
