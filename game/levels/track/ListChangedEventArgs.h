#pragma once
// What changed in a list: raised by the spline after its node list changed.
#include <vector>

#include "engine/core/Event.h"

enum class ListChangeType { Add = 0, Insert = 1, Remove = 2, clear = 3 };

template <class T>
struct ListChangedEventArgs {
  ListChangeType type = ListChangeType::Add;
  std::vector<T> newItems;
  std::vector<T> removedItems;
  int insertIndex = 0;
  int removeIndex = 0;
};

/// Callback list of (sender, arguments).
template <class Sender, class T>
using ListChangeHandler = engine::Event<Sender*, const ListChangedEventArgs<T>&>;
