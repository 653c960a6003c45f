#include "engine/Object.h"

#include <atomic>

namespace engine {

namespace {
// Objects are made on the engine's thread, but a count must never tear if one is not.
std::atomic<long> liveObjects{0};
}  // namespace

Object::Object() { liveObjects.fetch_add(1, std::memory_order_relaxed); }

Object::~Object()
{
    liveObjects.fetch_sub(1, std::memory_order_relaxed);
    if (alive_) *alive_ = false;
}

long Object::liveCount() { return liveObjects.load(std::memory_order_relaxed); }

}  // namespace engine
