/*
 * Makes a window-sized node placed by its bottom-left corner but scaled and turned about its
 * centre.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Ref<Scene> Scene::create() { return makeInitialised<Scene>(); }

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().winSize());
    return true;
}

}  // namespace engine
