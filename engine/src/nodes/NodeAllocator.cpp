#include "NodeAllocator.h"

#include <array>
#include <mutex>
#include <new>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooled = true;
#else
constexpr bool pooled = true;
#endif
constexpr std::size_t line = 64;
constexpr std::size_t largestPooled = 1024;  // bigger nodes are rare: they come one by one
constexpr std::size_t blockBytes = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* freeSlots = nullptr;
    char* unused = nullptr;  // the rest of the newest block
    char* blockEnd = nullptr;
};

struct Pool {
    std::mutex mutex;
    std::array<SizeClass, largestPooled / line> classes;
};

Pool& pool()
{
    // Never destroyed: nodes still alive while the process ends give their room back to it.
    static Pool* instance = new Pool;
    return *instance;
}

bool isPooled(std::size_t bytes, std::size_t alignment)
{
    return pooled && bytes <= largestPooled && alignment <= line;
}

}  // namespace

void* NodeAllocator::allocate(std::size_t bytes, std::size_t alignment)
{
    if (!isPooled(bytes, alignment)) return ::operator new(bytes, std::align_val_t(alignment));
    const std::size_t slotBytes = (bytes + line - 1) / line * line;
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    SizeClass& sizeClass = p.classes[slotBytes / line - 1];
    if (FreeSlot* slot = sizeClass.freeSlots) {
        sizeClass.freeSlots = slot->next;
        return slot;
    }
    if (static_cast<std::size_t>(sizeClass.blockEnd - sizeClass.unused) < slotBytes) {
        // What is left of the old block (less than one slot) stays unused.
        sizeClass.unused = static_cast<char*>(::operator new(blockBytes, std::align_val_t(line)));
        sizeClass.blockEnd = sizeClass.unused + blockBytes;
    }
    void* object = sizeClass.unused;
    sizeClass.unused += slotBytes;
    return object;
}

void NodeAllocator::release(void* object, std::size_t bytes, std::size_t alignment) noexcept
{
    if (!object) return;
    if (!isPooled(bytes, alignment)) {
        ::operator delete(object, std::align_val_t(alignment));
        return;
    }
    const std::size_t slotBytes = (bytes + line - 1) / line * line;
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    SizeClass& sizeClass = p.classes[slotBytes / line - 1];
    sizeClass.freeSlots = new (object) FreeSlot{sizeClass.freeSlots};
}

}  // namespace engine
