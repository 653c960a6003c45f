#pragma once

#include "engine/Node.h"

namespace engine {

/// Lets several users share the director's one notification node (the node drawn after every
/// frame, outside the scenes). Each user is a child of one hub node, which is the director's
/// notification node exactly while it has a user. Users visit in the order they attached.
class SharedNotificationNode : public Node {
public:
    /// Makes `user` visit after every frame's scene until `detach`. Attaching a user twice keeps
    /// it once; a user must have no other parent.
    static void attach(const Ref<Node>& user);
    /// Stops `user` visiting; the last user to go clears the director's notification node.
    /// Nothing happens for a node that is not attached.
    static void detach(Node* user);
    /// True while `user` is attached.
    static bool isAttached(const Node* user);

    const char* className() const override { return "SharedNotificationNode"; }

private:
    static SharedNotificationNode& hub();
};

}  // namespace engine
