#pragma once

// Counts every heap allocation of the program by replacing the global
// operator new. Include from exactly one source file of a benchmark program.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace contador {
inline std::atomic<unsigned long long> asignaciones{0};
inline unsigned long long Total() { return asignaciones.load(std::memory_order_relaxed); }
}  // namespace contador

void* operator new(std::size_t n) {
  contador::asignaciones.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  contador::asignaciones.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
