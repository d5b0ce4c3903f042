#pragma once
#include <cstddef>

namespace engine {

// Bullet frees and asks again for the same few block sizes whenever a body or collider
// comes or goes (broadphase proxies, tree nodes, the body itself, pair scratch) and for
// the scratch stacks of its queries: a racer that falls and respawns every few seconds
// would otherwise go to the heap each time. Freed blocks wait on a list per size class
// of their thread and are handed out again; big or rare sizes go straight to the heap.
class BulletBlockPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block);
    // Blocks waiting for reuse on this thread (for tests).
    static std::size_t Spare();
    // Blocks handed out on this thread and not yet freed there.
    static std::size_t InUse();
};

}  // namespace engine
