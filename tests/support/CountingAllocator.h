#pragma once
// Replaces the global operator new and delete of the one program that includes this header,
// counting every heap allocation, so steady-state paths can be checked to allocate nothing.
// Include it in exactly one source file of a test or benchmark program.
//
// Every form is replaced (plain, array, nothrow, aligned, sized), each over malloc and free:
// a form left to the runtime would hand out memory that ours frees, which the address
// sanitizer rightly reports as a mismatch.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace counting {
inline std::atomic<uint64_t> allocations{0};

inline void* Allocate(std::size_t n, std::size_t alignment) noexcept {
  ++allocations;
  if (n == 0) n = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(n);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
}
inline void* AllocateOrThrow(std::size_t n, std::size_t alignment) {
  if (void* p = Allocate(n, alignment)) return p;
  throw std::bad_alloc();
}
}  // namespace counting

void* operator new(std::size_t n) { return counting::AllocateOrThrow(n, 0); }
void* operator new[](std::size_t n) { return counting::AllocateOrThrow(n, 0); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counting::Allocate(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counting::Allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return counting::AllocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return counting::AllocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return counting::Allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return counting::Allocate(n, static_cast<std::size_t>(a));
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
