#pragma once
// Random elements and per-key counters.
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

class ArrayExtensions {
 public:
  /// An element drawn uniformly with the engine's random range; `collection` must not be empty
  /// (an empty one gives a default value and one log line).
  template <class C>
  static auto Random(const C& collection) -> typename C::value_type {
    if (collection.empty()) {
      engine::Log::Error("ArrayExtensions.Random: empty collection");
      return typename C::value_type{};
    }
    int i = engine::Random::Range(0, static_cast<int>(collection.size()));
    return collection[static_cast<size_t>(i)];
  }

  /// Counter of `key` + 1; an absent key is added with 1.
  template <class Map, class K>
  static void Increment(Map& dictionary, const K& key) {
    int count = 1;
    if (auto it = dictionary.find(key); it != dictionary.end()) {
      count = it->second + 1;
      dictionary.erase(it);  // the entry is replaced, as a fresh insertion
    }
    dictionary.emplace(key, count);
  }

  /// An absent key: nothing; otherwise counter − 1, and the key goes when that is 0 or less.
  template <class Map, class K>
  static void Decrement(Map& dictionary, const K& key) {
    auto it = dictionary.find(key);
    if (it == dictionary.end()) return;
    int count = it->second - 1;
    dictionary.erase(it);
    if (count > 0) dictionary.emplace(key, count);
  }

  /// Component-wise mean; an empty input gives 0/0 (NaN) in each component.
  static engine::Vec3 Average(const std::vector<engine::Vec3>& vectors);

  /// Copies the overlap of two column-major grids: array[i*height+j] = from[i*fromHeight+j].
  template <class T>
  static void CopyTwoDimensionalResize(std::vector<T>& array, int width, int height, const std::vector<T>& from,
                                       int fromWidth, int fromHeight) {
    for (int i = 0; i < std::min(width, fromWidth); ++i)
      for (int j = 0; j < std::min(height, fromHeight); ++j) {
        size_t to = static_cast<size_t>(i * height + j), src = static_cast<size_t>(i * fromHeight + j);
        if (to < array.size() && src < from.size()) array[to] = from[src];
      }
  }
};

class MathExtension {
 public:
  /// (sin(time since start × speed) + 1) × 0.5, in [0, 1].
  static float SinTime(float speed);
};
