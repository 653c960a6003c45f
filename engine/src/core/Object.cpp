#include "engine/Object.h"

namespace engine {

Object::~Object() = default;

}  // namespace engine
