// The soak binary's own operator new and delete: every block is counted while it lives, so a
// leak of small objects shows even when the heap's pages do not grow. Only the soak links this.
#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer brings its own operator new and delete, so the replacements below are left out
// of such a build.
#define VELKOR_SOAK_SANITIZED 1
#else
#define VELKOR_SOAK_SANITIZED 0
#endif

namespace velkor::soak {
// Atomic because several threads may allocate at once. Relaxed order is enough, as the number
// guards no other data.
extern std::atomic<long> liveBlocks;
}

#if !VELKOR_SOAK_SANITIZED
namespace {
// Throws before counting, so a failed allocation never raises the number.
void* Counted(void* p) {
    if (!p) throw std::bad_alloc();
    velkor::soak::liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return p;
}
// Deleting null is legal and was never counted, so it must not lower the number.
void Uncount(void* p) {
    if (p) velkor::soak::liveBlocks.fetch_sub(1, std::memory_order_relaxed);
}
// aligned_alloc gets a size that is a multiple of the alignment: 20 bytes at 16 become 35 / 16 *
// 16 = 32.
void* Aligned(std::size_t n, std::align_val_t a) {
    const std::size_t al = static_cast<std::size_t>(a);
    return std::aligned_alloc(al, (n + al - 1) / al * al);
}
}  // namespace

// malloc(0) may return null, which would look like a failure, so zero bytes become one.
void* operator new(std::size_t n) { return Counted(std::malloc(n ? n : 1)); }
void* operator new[](std::size_t n) { return Counted(std::malloc(n ? n : 1)); }
// Bypasses Counted, which throws; failure here is a null result that is not counted.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    void* p = std::malloc(n ? n : 1);
    if (p) velkor::soak::liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return p;
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a) { return Counted(Aligned(n ? n : 1, a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return Counted(Aligned(n ? n : 1, a)); }
// free takes blocks from both malloc and aligned_alloc, so the delete forms can share one body.
void operator delete(void* p) noexcept { Uncount(p); std::free(p); }
void operator delete[](void* p) noexcept { Uncount(p); std::free(p); }
void operator delete(void* p, std::size_t) noexcept { Uncount(p); std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncount(p); std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { Uncount(p); std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Uncount(p); std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Uncount(p); std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Uncount(p); std::free(p); }
#endif
