/*
 * Parses one line of JSON into a tree of SceneNode values and searches that tree. Reading copies
 * everything out of the JSON, so the tree outlives the parsed document. Searches return pointers
 * into the caller's tree, which must stay alive and unmodified while they are used.
 */
#include "SceneNode.h"

#include <jansson.h>

namespace testsupport {

namespace {

// A missing or non-numeric key gives 0, which replaces the struct's own default, opacity's 255
// included.
double numberAt(json_t* object, const char* key) { return json_number_value(json_object_get(object, key)); }

std::string textAt(json_t* object, const char* key)
{
    const char* value = json_string_value(json_object_get(object, key));
    return value ? value : "";
}

SceneNode readNode(json_t* o, bool parentShown)
{
    SceneNode node;
    node.className = textAt(o, "class");
    node.image = textAt(o, "image");
    node.text = textAt(o, "text");
    node.width = float(numberAt(o, "width"));
    node.rotation = float(numberAt(o, "rotation"));
    node.opacity = float(numberAt(o, "opacity"));
    // Only an explicit false hides a node; a missing flag counts as visible. A hidden parent hides
    // its whole subtree.
    node.shown = parentShown && !json_is_false(json_object_get(o, "visible"));
    json_t* w = json_object_get(o, "world");
    node.world = engine::Rect(float(numberAt(w, "x")), float(numberAt(w, "y")), float(numberAt(w, "width")),
                              float(numberAt(w, "height")));
    json_t* children = json_object_get(o, "children");
    for (std::size_t i = 0; i < json_array_size(children); ++i)
        node.children.push_back(readNode(json_array_get(children, i), node.shown));
    return node;
}

void collect(const SceneNode& node, const std::function<bool(const SceneNode&)>& match,
             std::vector<const SceneNode*>& out)
{
    // Testing the node before its children gives parent-first order.
    if (match(node)) out.push_back(&node);
    for (const SceneNode& child : node.children) collect(child, match, out);
}

}  // namespace

std::optional<SceneNode> SceneNode::read(const std::string& line)
{
    json_error_t error;
    json_t* root = json_loads(line.c_str(), 0, &error);
    if (!root) return std::nullopt;
    std::optional<SceneNode> tree;
    // An empty children array still counts as a tree; other valid JSON without the key gives
    // nothing.
    if (json_object_get(root, "children")) tree = readNode(root, true);
    json_decref(root);
    return tree;
}

std::vector<const SceneNode*> findNodes(const SceneNode& root, const std::function<bool(const SceneNode&)>& match)
{
    std::vector<const SceneNode*> out;
    collect(root, match, out);
    return out;
}

std::vector<const SceneNode*> withImage(const SceneNode& root, const std::string& prefix)
{
    // rfind from position 0 can match only at the start, so an empty prefix matches every node.
    return findNodes(root, [&](const SceneNode& n) { return n.image.rfind(prefix, 0) == 0; });
}

}  // namespace testsupport
