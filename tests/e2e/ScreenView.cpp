/*
 * Turns one line of JSON game state, and optionally one line describing the scene tree, into a
 * snapshot that can be searched by picture, text, patient state or treatment. read() copies all it
 * needs out of the JSON, and the query methods then work on that copy alone, so a view stays as it
 * was while the game runs on.
 */
#include "ScreenView.h"

#include <jansson.h>

#include <memory>

namespace {

using Json = std::unique_ptr<json_t, decltype(&json_decref)>;

// A missing object, a missing key and a value that is not a string all end as an empty string,
// since jansson passes null through both calls.
std::string textAt(json_t* object, const char* key)
{
    const char* value = json_string_value(json_object_get(object, key));
    return value ? value : "";
}

}  // namespace

// Fails on a dump that does not parse or has no scene, and on a tree line that is given but
// unreadable. An empty tree line is accepted and leaves the tree at its default. Other missing
// fields read as 0, false or empty.
std::optional<ScreenView> ScreenView::read(const std::string& dumpLine, const std::string& treeLine)
{
    // Owns the whole document; the pointers fetched from it below are borrowed and end with it on
    // return.
    Json dump(json_loads(dumpLine.c_str(), 0, nullptr), &json_decref);
    std::optional<testsupport::SceneNode> tree;
    if (!treeLine.empty() && !(tree = testsupport::SceneNode::read(treeLine))) return std::nullopt;
    if (!dump || !json_object_get(dump.get(), "scene")) return std::nullopt;
    ScreenView view;
    view.dump = dumpLine;
    if (tree) view.tree = std::move(*tree);
    json_t* d = dump.get();
    view.time = json_number_value(json_object_get(d, "time"));
    view.scene = textAt(d, "scene");
    view.inTransition = json_is_true(json_object_get(d, "inTransition"));
    json_t* player = json_object_get(d, "player");
    view.score = int(json_integer_value(json_object_get(player, "score")));
    view.lives = int(json_integer_value(json_object_get(player, "lives")));
    view.tutorialShown = json_is_true(json_object_get(player, "tutorialShown"));
    view.currentFloor = textAt(player, "currentFloor");
    std::size_t i;
    json_t* item;
    json_array_foreach(json_object_get(d, "patients"), i, item)
        view.patients.push_back({textAt(item, "imageName"), int(json_integer_value(json_object_get(item, "state"))),
                                 textAt(item, "treatment")});
    json_array_foreach(json_object_get(d, "pockets"), i, item) view.pockets.push_back(textAt(item, "treatment"));
    // Entries that are not strings are skipped, so the list may be shorter than the array.
    json_array_foreach(json_object_get(d, "effects"), i, item) if (const char* sound = json_string_value(item))
        view.effects.emplace_back(sound);
    return view;
}

// With several matches the last one found is returned, and null with none. The pointer leads into
// this view's tree and must not outlive it.
const testsupport::SceneNode* ScreenView::shown(const std::string& image) const
{
    auto found =
        testsupport::findNodes(tree, [&](const testsupport::SceneNode& n) { return n.shown && n.image == image; });
    return found.empty() ? nullptr : found.back();
}

std::vector<const testsupport::SceneNode*> ScreenView::labels(const std::string& text) const
{
    return testsupport::findNodes(tree, [&](const testsupport::SceneNode& n) { return n.shown && n.text == text; });
}

// Each comparison adds 1 or 0.
int ScreenView::count(int state) const
{
    int n = 0;
    for (const PatientSeen& p : patients) n += p.state == state;
    return n;
}

// A treatment held in two pockets counts twice.
int ScreenView::inPockets(const std::string& treatment) const
{
    int n = 0;
    for (const std::string& p : pockets) n += p == treatment;
    return n;
}
