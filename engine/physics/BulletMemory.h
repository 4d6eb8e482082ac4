#pragma once
// Bullet's heap, pooled: a collider entering the world makes a broadphase proxy and tree
// nodes, and one that leaves frees them, each a separate allocation in Bullet's own allocator.
// Pooled by size, a platform that goes back to its pool and comes out again allocates nothing
// once the pool is warm. Blocks come from operator new, so the engine's allocation counters
// see Bullet's growth too.
#include <cstddef>

namespace eng::BulletMemory {

// The pair Bullet is given: `alignment` up to 16 comes from the pools, more from the heap.
void* Allocate(std::size_t size, int alignment);
void Free(void* memory);

// Installs the pools as Bullet's allocator; before Bullet's first allocation, once a process.
void Install();

// Bytes of the pools' slabs so far: they only grow while more blocks are in use at once.
std::size_t reservedBytes();

}  // namespace eng::BulletMemory
