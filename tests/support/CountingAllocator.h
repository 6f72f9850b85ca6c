#pragma once
// Replaces the global operator new of the one program that includes this header, counting
// every heap allocation, so steady-state paths can be checked to allocate nothing. Include it
// in exactly one source file of a test or benchmark program.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace counting {
inline std::atomic<uint64_t> allocations{0};
}

void* operator new(std::size_t n) {
  ++counting::allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
