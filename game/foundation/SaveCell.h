#pragma once
// The one-member record a stored list is wrapped in: {"Data":[...]}.
#include <vector>

template <class T>
struct SaveCell {
  std::vector<T> Data;
};
