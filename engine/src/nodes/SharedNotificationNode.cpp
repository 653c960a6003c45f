#include "engine/SharedNotificationNode.h"

#include <cassert>

#include "engine/Director.h"

namespace engine {

SharedNotificationNode& SharedNotificationNode::hub()
{
    // Kept for the process: the director only borrows it while a user is attached.
    static Ref<SharedNotificationNode> node(new SharedNotificationNode());
    return *node;
}

void SharedNotificationNode::attach(const Ref<Node>& user)
{
    assert(user && "SharedNotificationNode::attach with an empty Ref");
    if (!user) return;
    SharedNotificationNode& node = hub();
    assert((!user->parent() || user->parent() == &node) &&
           "SharedNotificationNode::attach: the user is already in a scene or another node");
    if (!user->parent()) node.addChild(user);
    if (user->parent() != &node) return;
    // The director may have dropped the hub meanwhile (Director::reset); hand it over again.
    Director& director = Director::instance();
    if (director.notificationNode() != &node) director.setNotificationNode(Ref<Node>(&node));
}

void SharedNotificationNode::detach(Node* user)
{
    SharedNotificationNode& node = hub();
    if (!user || user->parent() != &node) return;
    node.removeChild(user, false);
    Director& director = Director::instance();
    if (node.children().empty() && director.notificationNode() == &node) director.setNotificationNode(nullptr);
}

bool SharedNotificationNode::isAttached(const Node* user) { return user && user->parent() == &hub(); }

}  // namespace engine
