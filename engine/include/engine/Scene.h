#pragma once

#include "engine/Node.h"

namespace engine {

/// Root of what the director runs. Its content size is the window size.
class Scene : public Node {
public:
    static Ref<Scene> create();
    bool init() override;
    const char* className() const override { return "Scene"; }
    /// True for transition scenes, which wrap an outgoing and an incoming scene.
    virtual bool isTransition() const { return false; }
};

}  // namespace engine
