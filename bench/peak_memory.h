// The peak of the memory the program holds through operator new, for a benchmark's
// "peak_MB" counter: every allocation and release is counted (the global operators
// are replaced, so include this header in one benchmark program's only source).
#pragma once

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

struct HeldMemory {
  std::atomic<size_t> now{0};
  std::atomic<size_t> peak{0};
};

inline HeldMemory& Held() {
  static HeldMemory held;
  return held;
}

// Measures the peak from now: what is held now is the base.
class PeakMeter {
 public:
  PeakMeter() : base_(Held().now.load()) { Held().peak.store(base_); }
  // Megabytes held at the peak beyond the base.
  double PeakMegabytes() const {
    const size_t peak = Held().peak.load();
    return peak > base_ ? static_cast<double>(peak - base_) / (1024.0 * 1024.0) : 0.0;
  }

 private:
  size_t base_;
};

}  // namespace bench

void* operator new(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  bench::HeldMemory& held = bench::Held();
  const size_t now = held.now.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  size_t peak = held.peak.load();
  while (now > peak && !held.peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void* operator new[](size_t size) { return operator new(size); }
// The replaced operator new takes its memory from malloc, so free is the match the
// compiler cannot see once it has inlined both.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  bench::Held().now.fetch_sub(malloc_usable_size(p));
  std::free(p);
}
#pragma GCC diagnostic pop
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }
