/*
 * Turns the running game into compact JSON text, either as a state object gathered from the
 * director, game manager, settings, audio and logs, or as a recursive copy of the node tree.
 * Helpers return new jansson values whose single reference passes to the object or array they are
 * put in, so only the root needs an owner. The state dump is not a pure read: it takes the started
 * effects, host calls and log lines from their queues, so the next dump lists only what came
 * later. During a transition the state dump describes the outgoing scene, while the tree dump
 * starts at the transition scene itself.
 */
#include "StateDump.h"

#include <cxxabi.h>
#include <jansson.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "floors/WaitingRoomScene.h"
#include "floors/WardScene.h"
#include "state/GameManager.h"

namespace statedump {

namespace {

// Gives up the one reference a new jansson value starts with. For a root this frees the whole
// tree, since the `_new` setters took over the references of everything inside it.
struct JsonDeleter {
    void operator()(json_t* j) const { json_decref(j); }
};
using Json = std::unique_ptr<json_t, JsonDeleter>;

// Only borrows `j`; the caller still releases it. If jansson cannot produce the text, the result
// is an empty object, so a reader still gets valid JSON.
std::string serialise(json_t* j)
{
    // Compact output with non-ASCII characters escaped keeps each dump on one plain line. Reals
    // get six significant digits, not six decimals: 1234.5678 prints as 1234.57.
    char* text = json_dumps(j, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_REAL_PRECISION(6));
    std::string out = text ? text : "{}";
    std::free(text);
    return out;
}

json_t* number(double v)
{
    // Whole numbers print without a fraction; keeps the dumps readable.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return json_integer(static_cast<json_int_t>(v));
    return json_real(std::isfinite(v) ? v : 0);
}

// Looks through a running transition to the scene the player is leaving, or to the one arriving
// when there is no outgoing scene. Null when the director runs nothing.
engine::Scene* contentScene()
{
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene && scene->isTransition()) {
        // The unchecked cast relies on isTransition() being true for TransitionScene objects
        // alone.
        auto* t = static_cast<engine::TransitionScene*>(scene);
        return t->outgoingScene() ? t->outgoingScene() : t->incomingScene();
    }
    return scene;
}

// jansson takes valid UTF-8 only; a host call may carry any bytes the game had.
json_t* textJson(const std::string& text)
{
    // The round trip through UTF-16 yields text jansson accepts. Given invalid bytes it would
    // return null, and the setters would then leave the entry out without a word.
    std::string valid = engine::JniHelper::utf16ToUtf8(engine::JniHelper::utf8ToUtf16(text));
    return json_stringn(valid.data(), valid.size());
}

// Empties the queue of host calls into a new array that the caller must place or release;
// `dropped` receives the count of calls the queue could not keep.
json_t* hostCallsJson(std::size_t& dropped)
{
    json_t* calls = json_array();
    for (const engine::HostCall& call : engine::JniHelper::takeHostCalls(&dropped)) {
        json_t* o = json_object();
        json_object_set_new(o, "class", textJson(call.className));
        json_object_set_new(o, "method", textJson(call.method));
        json_t* args = json_array();
        // The last branch takes whatever is neither text nor flag as a 64-bit integer. Another
        // alternative added to the variant needs its own branch, or std::get throws here.
        for (const engine::HostCallArg& arg : call.args) {
            if (auto* text = std::get_if<std::string>(&arg))
                json_array_append_new(args, textJson(*text));
            else if (auto* flag = std::get_if<bool>(&arg))
                json_array_append_new(args, json_boolean(*flag));
            else
                json_array_append_new(args, json_integer(std::get<std::int64_t>(arg)));
        }
        json_object_set_new(o, "args", args);
        json_array_append_new(calls, o);
    }
    return calls;
}

// A missing item is written as JSON null, so the key is present either way.
json_t* nameOrNull(const BaseItem* item) { return item ? textJson(item->name) : json_null(); }

// The game's records, read from the game manager only if the game has made it: a dump must
// not start a game of its own.
void addGameState(json_t* root)
{
    GameManager* gm = GameManager::existingInstance();
    // Without a manager the keys "player", "patients" and "pockets" are absent, not null; readers
    // must allow for that.
    if (!gm) return;

    // A manager without a player leaves out "player" alone; the two lists below are still written,
    // empty if need be.
    if (const Player* p = gm->player.get()) {
        json_t* player = json_object();
        json_object_set_new(player, "score", json_integer(p->score));
        json_object_set_new(player, "lives", json_integer(p->lives));
        json_object_set_new(player, "isNewUser", json_boolean(p->isNewUser));
        json_object_set_new(player, "tutorialShown", json_boolean(p->tutorialShown));
        json_object_set_new(player, "currentFloor", nameOrNull(p->currentFloor));
        json_object_set_new(root, "player", player);
    }

    json_t* patients = json_array();
    for (const auto& patient : gm->patients) {
        json_t* o = json_object();
        json_object_set_new(o, "imageName", textJson(patient->imageName));
        // The state goes out as the enum's number, so reordering PatientState changes what
        // existing dump readers see.
        json_object_set_new(o, "state", json_integer(static_cast<json_int_t>(patient->state)));
        json_object_set_new(o, "treatment", nameOrNull(patient->treatment));
        json_array_append_new(patients, o);
    }
    json_object_set_new(root, "patients", patients);

    json_t* pockets = json_array();
    for (const auto& pocket : gm->nursePockets) {
        json_t* o = json_object();
        json_object_set_new(o, "isEmpty", json_boolean(pocket->isEmpty));
        // Written independently of "isEmpty": the treatment pointer alone decides between a name
        // and null.
        json_object_set_new(o, "treatment", nameOrNull(pocket->treatment));
        json_array_append_new(pockets, o);
    }
    json_object_set_new(root, "pockets", pockets);
}

// The game's layer of `scene`, or null.
engine::Node* layerOf(engine::Scene& scene)
{
    // Looks at direct children only and takes the first Layer in sorted order; a layer nested
    // deeper is not found.
    for (engine::Node* child : scene.sortedChildren())
        if (dynamic_cast<engine::Layer*>(child)) return child;
    return nullptr;
}

// The class of `layer`, else of `scene`; empty without a scene.
std::string contentClass(engine::Scene* scene, engine::Node* layer)
{
    if (!scene) return {};
    // The layer's class wins because the game's screens, such as WaitingRoomScene, are themselves
    // layers inside a scene.
    return className(layer ? *layer : *scene);
}

// Negative means nothing is selected. Zero is a real seat or bed: 0 prints as 0, -1 as null.
json_t* indexOrNull(int index) { return index >= 0 ? json_integer(index) : json_null(); }

// The seat whose patient is being admitted and the bed whose patient is being treated, while
// that runs on the floor on screen; null otherwise.
void addFloorSelection(json_t* root, engine::Node* layer)
{
    // A dynamic_cast of null gives null, so with no layer, or on another screen, both keys are
    // still written, as null.
    auto* room = dynamic_cast<WaitingRoomScene*>(layer);
    auto* ward = dynamic_cast<WardScene*>(layer);
    json_object_set_new(root, "selectedSeat", indexOrNull(room ? room->selectedSeat : -1));
    json_object_set_new(root, "selectedBed", indexOrNull(ward ? ward->selectedBed : -1));
}

// Calls itself for each child, so the result nests as deep as the scene tree. Hidden nodes are
// included and told apart by "visible".
json_t* nodeJson(const engine::Node& node)
{
    json_t* o = json_object();
    json_object_set_new(o, "class", textJson(className(node)));
    std::string image = node.imagePath();
    json_object_set_new(o, "image", image.empty() ? json_null() : textJson(image));
    // Asking hasText() first separates a node whose text is empty, written as "", from one that
    // carries no text, written as null.
    json_object_set_new(o, "text", node.hasText() ? textJson(node.text()) : json_null());
    json_object_set_new(o, "x", number(node.position().x));
    json_object_set_new(o, "y", number(node.position().y));
    json_object_set_new(o, "width", number(node.contentSize().width));
    json_object_set_new(o, "height", number(node.contentSize().height));
    json_object_set_new(o, "scaleX", number(node.scaleX()));
    json_object_set_new(o, "scaleY", number(node.scaleY()));
    json_object_set_new(o, "rotation", number(node.rotation()));
    json_object_set_new(o, "visible", json_boolean(node.isVisible()));
    json_object_set_new(o, "opacity", json_integer(node.opacity()));
    json_object_set_new(o, "z", json_integer(node.zOrder()));
    json_object_set_new(o, "tag", json_integer(node.tag()));
    engine::Rect world = node.worldBoundingBox();
    json_t* w = json_object();
    json_object_set_new(w, "x", number(world.origin.x));
    json_object_set_new(w, "y", number(world.origin.y));
    json_object_set_new(w, "width", number(world.size.width));
    json_object_set_new(w, "height", number(world.size.height));
    json_object_set_new(o, "world", w);
    json_t* children = json_array();
    for (engine::Node* child : node.sortedChildren()) json_array_append_new(children, nodeJson(*child));
    json_object_set_new(o, "children", children);
    return o;
}

}  // namespace

// typeid on a reference to a polymorphic object gives its actual class, not Node. The name is
// demangled and cut after the last "::", so engine::Layer becomes "Layer"; if demangling fails,
// the mangled name is used.
std::string className(const engine::Node& node)
{
    const char* mangled = typeid(node).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates its buffer with malloc, hence free; after a failure the pointer is
    // null and free does nothing.
    std::free(demangled);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

// Gives the same name as "scene" in the state dump, but an empty string where the dump has null.
std::string runningSceneClass()
{
    engine::Scene* scene = contentScene();
    return contentClass(scene, scene ? layerOf(*scene) : nullptr);
}

std::string dump()
{
    engine::Director& director = engine::Director::instance();
    Json root(json_object());
    // Built as a real directly, not through number(), so the time keeps its decimal point: two
    // seconds prints as 2.0.
    json_object_set_new(root.get(), "time", json_real(std::round(director.totalTime() * 1000) / 1000));
    engine::Scene* scene = contentScene();
    engine::Node* layer = scene ? layerOf(*scene) : nullptr;
    const std::string sceneClass = contentClass(scene, layer);
    json_object_set_new(root.get(), "scene", sceneClass.empty() ? json_null() : textJson(sceneClass));
    // The director is asked again because contentScene() has already looked through the
    // transition, and its result could not tell that one is running.
    engine::Scene* running = director.runningScene();
    json_object_set_new(root.get(), "inTransition", json_boolean(running && running->isTransition()));
    addGameState(root.get());
    addFloorSelection(root.get(), layer);

    json_t* settings = json_object();
    // Each value keeps its stored type: flags become JSON booleans, ints become integers, and what
    // remains must be a string.
    for (const auto& [key, value] : engine::SettingsStore::instance().values()) {
        if (auto* b = std::get_if<bool>(&value))
            json_object_set_new(settings, key.c_str(), json_boolean(*b));
        else if (auto* i = std::get_if<int>(&value))
            json_object_set_new(settings, key.c_str(), json_integer(*i));
        else
            json_object_set_new(settings, key.c_str(), textJson(std::get<std::string>(value)));
    }
    json_object_set_new(root.get(), "settings", settings);

    engine::Audio& audio = engine::Audio::instance();
    json_t* music = json_object();
    std::string file = audio.currentMusic();
    json_object_set_new(music, "file", file.empty() ? json_null() : textJson(file));
    json_object_set_new(music, "playing", json_boolean(audio.isBackgroundMusicPlaying()));
    json_object_set_new(root.get(), "music", music);
    // Each list keeps its newest entries only; "dropped" counts what did not fit since the last dump.
    std::size_t droppedEffects = 0, droppedCalls = 0, droppedLines = 0;
    json_t* effects = json_array();
    for (const std::string& e : audio.takeStartedEffects(&droppedEffects)) json_array_append_new(effects, textJson(e));
    json_object_set_new(root.get(), "effects", effects);

    // Taking the calls also fills `droppedCalls`, which is written further down.
    json_object_set_new(root.get(), "hostCalls", hostCallsJson(droppedCalls));

    json_t* logLines = json_array();
    for (const std::string& line : engine::takeLogLines(&droppedLines)) json_array_append_new(logLines, textJson(line));
    json_object_set_new(root.get(), "log", logLines);
    // Live engine objects: a soak run checks they return to their baseline.
    json_t* live = json_object();
    json_object_set_new(live, "objects", json_integer(engine::Object::liveCount()));
    json_object_set_new(live, "nodes", json_integer(engine::Node::liveCount()));
    json_object_set_new(live, "textures", json_integer(engine::Texture2D::liveCount()));
    json_object_set_new(live, "cachedTextures",
                        json_integer(static_cast<json_int_t>(engine::TextureCache::instance().size())));
    json_object_set_new(live, "keptTexts", json_integer(static_cast<json_int_t>(engine::Label::keptTexts())));
    json_object_set_new(root.get(), "live", live);
    // Comes after the three takes above, since those fill the counters; built earlier, it would
    // report zeros.
    json_t* dropped = json_object();
    json_object_set_new(dropped, "effects", json_integer(static_cast<json_int_t>(droppedEffects)));
    json_object_set_new(dropped, "hostCalls", json_integer(static_cast<json_int_t>(droppedCalls)));
    json_object_set_new(dropped, "log", json_integer(static_cast<json_int_t>(droppedLines)));
    json_object_set_new(root.get(), "dropped", dropped);
    return serialise(root.get());
}

// Without a running scene the answer is the text "null", which is still valid JSON.
std::string dumpTree()
{
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return "null";
    Json tree(nodeJson(*scene));
    return serialise(tree.get());
}

}  // namespace statedump
