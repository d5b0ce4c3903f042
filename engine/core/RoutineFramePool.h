#pragma once
// Storage for routine (coroutine) frames: a freed frame goes onto a free list of its
// size class and the next routine of that size takes it, so routines started again and
// again (a spawn loop, a delayed death) stop allocating once each size has been seen.
// Per thread, never shrinking below what was in use at the peak; frames above the
// largest class go to the heap directly.
#include <cstddef>

namespace engine {

class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    // `size` is the one given to Allocate, as the frame's sized delete passes it.
    static void Free(void* frame, std::size_t size) noexcept;
    // Pooled frames this thread has taken from the heap (in use plus spare): what a
    // long run watches to see that routines are reused rather than piling up.
    static std::size_t Held();
};

}  // namespace engine
