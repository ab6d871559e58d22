#pragma once

#include <cstddef>

// Counts heap allocations made by this thread while a counter is alive, so a
// test can check that a steady frame or physics step allocates nothing.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  size_t count() const;

 private:
  size_t start_;
};
