#include "engine/core/RoutineFramePool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define FT_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define FT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define FT_POISON(p, n) ((void)(p), (void)(n))
#define FT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace {

constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FreeFrame {
    FreeFrame* next;
};

// Frames a thread has freed, by size class; handed back to the heap when the thread ends.
struct FreeLists {
    std::array<FreeFrame*, kClasses> heads{};
    std::size_t held = 0;

    ~FreeLists() {
        for (FreeFrame*& head : heads)
            while (head) {
                FT_UNPOISON(head, sizeof(FreeFrame));
                FreeFrame* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
    }
};

thread_local FreeLists tFreeLists;

std::size_t ClassOf(std::size_t size) {
    return (size + kClassBytes - 1) / kClassBytes - 1;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    FreeFrame*& head = tFreeLists.heads[c];
    if (!head) {
        ++tFreeLists.held;
        return ::operator new((c + 1) * kClassBytes);
    }
    FreeFrame* frame = head;
    FT_UNPOISON(frame, (c + 1) * kClassBytes);
    head = frame->next;
    return frame;
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = tFreeLists.heads[c];
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = head;
    head = f;
    // A frame used after its routine ended is still caught by the address checker.
    FT_POISON(reinterpret_cast<char*>(frame) + sizeof(FreeFrame), (c + 1) * kClassBytes - sizeof(FreeFrame));
}

std::size_t RoutineFramePool::Held() {
    return tFreeLists.held;
}

}  // namespace engine
