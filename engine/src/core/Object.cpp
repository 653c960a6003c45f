#include "engine/Object.h"

namespace engine {

Object::~Object()
{
    if (alive_) *alive_ = false;
}

}  // namespace engine
