#include "engine/physics/BulletBlockPool.h"

#include <array>
#include <new>

namespace engine {

namespace {

// Each block carries its size class in front; the header keeps the payload at the
// heap's own alignment, which Bullet's aligned layer builds on.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kSmallestClass = 16;
constexpr int kClasses = 10;                  // 16 B .. 8 KiB
constexpr std::size_t kMaxSparePerClass = 1024;  // bounds what a burst leaves behind
constexpr unsigned char kUnpooled = 0xff;

struct FreeBlock {
    FreeBlock* next;
};

// Cleared once the thread's lists are gone (a scene torn down by a static at exit):
// from then on blocks go straight to and from the heap.
thread_local bool tListsAlive = false;
// Signed: a block freed on another thread than the one that took it counts down there.
thread_local std::ptrdiff_t tInUse = 0;

struct Lists {
    std::array<FreeBlock*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};
    Lists() { tListsAlive = true; }
    ~Lists() {
        tListsAlive = false;
        for (FreeBlock* head : heads)
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
    }
};

Lists* ThreadLists() {
    thread_local Lists lists;
    return tListsAlive ? &lists : nullptr;
}

int ClassOf(std::size_t size) {
    std::size_t capacity = kSmallestClass;
    for (int c = 0; c < kClasses; ++c, capacity *= 2)
        if (size <= capacity) return c;
    return kUnpooled;
}

std::size_t CapacityOf(int c) {
    return kSmallestClass << c;
}

}  // namespace

void* BulletBlockPool::Allocate(std::size_t size) {
    const int c = ClassOf(size);
    unsigned char* raw = nullptr;
    Lists* lists = c == kUnpooled ? nullptr : ThreadLists();
    if (c == kUnpooled) {
        raw = static_cast<unsigned char*>(::operator new(kHeader + size));
    } else if (FreeBlock* head = lists ? lists->heads[c] : nullptr) {
        lists->heads[c] = head->next;
        --lists->counts[c];
        raw = reinterpret_cast<unsigned char*>(head);
    } else {
        raw = static_cast<unsigned char*>(::operator new(kHeader + CapacityOf(c)));
    }
    raw[0] = static_cast<unsigned char>(c);
    ++tInUse;
    return raw + kHeader;
}

void BulletBlockPool::Free(void* block) {
    if (!block) return;
    --tInUse;
    unsigned char* raw = static_cast<unsigned char*>(block) - kHeader;
    const int c = raw[0];
    Lists* lists = c == kUnpooled ? nullptr : ThreadLists();
    if (!lists || lists->counts[c] >= kMaxSparePerClass) {
        ::operator delete(static_cast<void*>(raw));
        return;
    }
    auto* freed = reinterpret_cast<FreeBlock*>(raw);
    freed->next = lists->heads[c];
    lists->heads[c] = freed;
    ++lists->counts[c];
}

std::size_t BulletBlockPool::Spare() {
    std::size_t spare = 0;
    if (Lists* lists = ThreadLists())
        for (std::size_t n : lists->counts) spare += n;
    return spare;
}

std::size_t BulletBlockPool::InUse() {
    return tInUse > 0 ? static_cast<std::size_t>(tInUse) : 0;
}

}  // namespace engine
