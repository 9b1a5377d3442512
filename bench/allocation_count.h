// SPDX-License-Identifier: MIT
// Counts heap allocations made anywhere in the benchmark program, so that
// each benchmark can report how many allocations one iteration costs.
#ifndef MENSURO_BENCH_ALLOCATION_COUNT_H
#define MENSURO_BENCH_ALLOCATION_COUNT_H

#include <cstdint>

// Calls of malloc, calloc and realloc (and so of operator new) since start.
std::uint64_t allocationCount();

#endif
