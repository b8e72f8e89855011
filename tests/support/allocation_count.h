#pragma once

#include <cstddef>

// Adds up the bytes that operator new hands out on this thread while it lives; one at a time.
// The program's operator new and delete are replaced for it (allocation_count.cpp).
class AllocationCount {
 public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  std::size_t Bytes() const { return bytes_; }
  void Add(std::size_t bytes) { bytes_ += bytes; }

 private:
  std::size_t bytes_ = 0;
};
