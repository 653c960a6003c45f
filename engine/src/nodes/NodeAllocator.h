#pragma once

#include <cstddef>

namespace engine {

/// Memory for nodes: objects of one size class (a multiple of a cache line) are cut one after
/// another from shared blocks, so the children a scene makes in a row lie side by side and a
/// walk over them reads memory in order, with no allocator header between two of them. A freed
/// object's room goes to the next node of its size class; blocks are kept for the process.
/// Larger or more strictly aligned objects, and every object of an address-sanitised build (so
/// that a use after free is still caught), come from the global allocator. Thread-safe.
class NodeAllocator {
public:
    static void* allocate(std::size_t bytes, std::size_t alignment);
    /// Takes back what `allocate(bytes, alignment)` returned.
    static void release(void* object, std::size_t bytes, std::size_t alignment) noexcept;
};

}  // namespace engine
