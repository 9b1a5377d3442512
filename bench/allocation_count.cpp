// SPDX-License-Identifier: MIT
// malloc, calloc and realloc replaced for the whole program (the program's
// own definitions take precedence over the C library's for every shared
// library as well), each counting one call and handing on to glibc's
// allocator. free hands on unchanged, so every block goes back to the
// allocator that made it.
#include "allocation_count.h"

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {
std::atomic<std::uint64_t> allocations{0};
}

std::uint64_t allocationCount() { return allocations.load(std::memory_order_relaxed); }

extern "C" {

void* malloc(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(block, size);
}

void free(void* block) { __libc_free(block); }

}  // extern "C"
