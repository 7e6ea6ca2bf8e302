#include "bench/AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

// The counting operator new below hands out malloc'd memory, which its operator delete frees.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

std::atomic<long> g_news{0};

}  // namespace

// Counts every allocation of the benchmark executable.
void* operator new(std::size_t size) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace bench {

long allocationCount() {
    return g_news.load(std::memory_order_relaxed);
}

}  // namespace bench
