#include "TreatmentPlayer.h"

#include "MazePlayer.h"
#include "MiniGameGestures.h"
#include "state/DataProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <sstream>

using engine::Vec2;
using testsupport::SceneNode;

namespace {

// The first shown node whose picture path starts with `prefix`, or null.
const SceneNode* firstShown(const ScreenView& view, const std::string& prefix)
{
    for (const SceneNode* node : testsupport::withImage(view.tree, prefix))
        if (node->shown) return node;
    ADD_FAILURE() << "nothing shown from " << prefix << " on " << view.scene << " at " << view.time << " s";
    return nullptr;
}

const SceneNode* shownOrFail(const ScreenView& view, const std::string& image)
{
    const SceneNode* node = view.shown(image);
    if (!node) ADD_FAILURE() << "no " << image << " on " << view.scene << " at " << view.time << " s";
    return node;
}

}  // namespace

bool TreatmentPlayer::play(const std::string& treatment, bool win, bool quickly)
{
    // A touch anywhere on the intro opens the mini-game through a 2 s fade.
    player.tap({640, 384});
    if (treatment == "Eye Drops") {
        if (win) return cureEyes();
        if (quickly) return start("EyeCheckupScene") && leaveByTheExit();
        // The eye test's minute runs out at its tick at 62 s.
        player.advance(61.5);
        return waitForTheResult(4);
    }
    static const std::map<std::string, std::string> scenes = {{"Pill Maze", "PillMazeScene"},
                                                              {"Pill Throw", "PillThrowScene"},
                                                              {"Tummy", "TummyCleanScene"},
                                                              {"Injection", "InjectionScene"},
                                                              {"Bone Fixing", "BoneScene"}};
    auto scene = scenes.find(treatment);
    if (scene == scenes.end() || !start(scene->second)) {
        ADD_FAILURE() << "no mini-game for " << treatment;
        return false;
    }
    if (!win) {
        if (treatment == "Pill Throw" && !quickly) {
            player.advance(28);  // no throw: the time runs out
            return waitForTheResult(12);
        }
        if (treatment == "Bone Fixing") player.advance(1);  // the exit button comes with the bones
        return leaveByTheExit();
    }
    if (treatment == "Bone Fixing") return cureBones();
    if (treatment == "Injection") return cureInjection();
    if (treatment == "Tummy") return cureTummy();
    if (treatment == "Pill Throw") return hitWithPills();
    return steerThroughTheMaze();
}

bool TreatmentPlayer::start(const std::string& scene) { return player.waitFor(scene, 3); }

bool TreatmentPlayer::waitForTheResult(double within) { return player.waitFor("EndGameScene", within); }

bool TreatmentPlayer::leaveByTheExit()
{
    std::optional<ScreenView> view = player.look();
    return view && player.tapImage(*view, "1_WaitingRoom/button_exit.png") && waitForTheResult(3);
}

bool TreatmentPlayer::cureBones()
{
    player.advance(2);  // the hand and its bones fade in
    std::optional<ScreenView> view = player.look();
    if (!view) return false;
    const SceneNode* hand = shownOrFail(*view, "Minigames/BoneFixing/bg_xray.png");
    if (!hand) return false;
    // Each bone onto its place in the hand, which a player sees on the x-ray.
    for (const auto& bone : DataProvider::getBonesData()) {
        const SceneNode* sprite = shownOrFail(*view, bone->getInGameImageName());
        if (!sprite) return false;
        Vec2 place(hand->world.minX() + bone->targetPoint.x * hand->world.size.width,
                   hand->world.minY() + bone->targetPoint.y * hand->world.size.height);
        player.drag(sprite->centre(), place);
        player.advance(0.6);
    }
    return waitForTheResult(3);
}

bool TreatmentPlayer::cureInjection()
{
    player.advance(1.2);  // the picker slides down
    std::optional<ScreenView> view = player.look();
    const SceneNode* colour = view ? firstShown(*view, "PopupLayer/GridItems/Injections/") : nullptr;
    if (!colour) return false;
    player.tap(colour->centre());
    player.advance(1.2);  // the tray slides in
    view = player.look();
    if (!view || !player.tapImage(*view, "Minigames/Injection/Body.png")) return false;
    player.advance(8.2);  // the syringe turns, travels, empties and moves aside; the bandages come
    view = player.look();
    const SceneNode* item = view ? firstShown(*view, "PopupLayer/GridItems/Bandages/") : nullptr;
    if (!item) return false;
    const std::string bandage = item->image;
    player.tap(item->centre());
    player.advance(1.8);
    view = player.look();
    const SceneNode* placed = view ? shownOrFail(*view, bandage) : nullptr;
    const SceneNode* blood = view ? shownOrFail(*view, "Minigames/Injection/Blood.png") : nullptr;
    if (!placed || !blood) return false;
    player.drag(placed->centre(), blood->centre());
    return waitForTheResult(6);  // 3 s on the spot, then the fade
}

bool TreatmentPlayer::cureEyes()
{
    // The chart from the touch on the intro: a letter is outlined every 3 s. One look at each of
    // the first ten, then the answers, each as its letter lights up.
    std::string lines;
    for (int highlight = 1; highlight <= 10; ++highlight) lines += "advance 3\ndump\ndump-tree\n";
    player.advance(0.1);
    std::vector<ScreenView> chart = player.watch(lines);
    if (chart.size() != 10u) {
        ADD_FAILURE() << "the eye test showed " << chart.size() << " of ten highlights";
        return false;
    }
    const char* answers[] = {"RIGHT", "DOWN", "LEFT", "UP"};  // a quarter turn clockwise each
    for (const ScreenView& view : chart) {
        player.advance(3);
        auto outlines =
            testsupport::findNodes(view.tree, [](const SceneNode& n) { return n.className == "RenderTexture"; });
        if (outlines.size() != 1u) {
            ADD_FAILURE() << outlines.size() << " outlines at " << view.time << " s";
            return false;
        }
        const SceneNode* letter = nullptr;
        for (const SceneNode* e : view.labels("+"))
            if (e->centre().distance(outlines.front()->centre()) < 2) letter = e;
        if (!letter) {
            ADD_FAILURE() << "no letter under the outline at " << view.time << " s";
            return false;
        }
        int quarter = int(std::lround(letter->rotation / 90.0)) & 3;
        std::vector<const SceneNode*> button = view.labels(answers[quarter]);
        if (button.empty()) return false;
        player.tap(button.front()->centre());
    }
    return player.waitFor("EyeDropScene", 3) && dropIntoTheEye();
}

bool TreatmentPlayer::dropIntoTheEye()
{
    player.advance(1.2);  // the picker slides down
    std::optional<ScreenView> view = player.look();
    const SceneNode* bottle = view ? firstShown(*view, "PopupLayer/GridItems/Eyedrops/") : nullptr;
    if (!bottle) return false;
    player.tap(bottle->centre());
    player.advance(1.2);  // the dropper slides in
    view = player.look();
    const SceneNode* dropper = view ? shownOrFail(*view, "Minigames/Eyecheckup/Eye_drop/dropper_body.png") : nullptr;
    const SceneNode* redEye = nullptr;
    if (view)
        for (const SceneNode* n : testsupport::withImage(view->tree, "Patient/"))
            if (n->image.size() > 12 && n->image.compare(n->image.size() - 12, 12, "_red_eye.png") == 0) redEye = n;
    if (!dropper || !redEye) {
        ADD_FAILURE() << "no dropper or red eye";
        return false;
    }
    // Over the eye a drop falls at once; held there, a small move lets one more fall after each
    // landing; the fourth ends the treatment.
    Vec2 eye = redEye->centre();
    player.drag(dropper->centre(), eye, false);
    for (int drop = 2; drop <= 4; ++drop) {
        player.advance(1.4);
        player.add(testsupport::at("touch move", eye + Vec2(float(drop), 0)));
    }
    player.advance(1.4);
    player.add(testsupport::at("touch up", eye));
    return waitForTheResult(3);
}

bool TreatmentPlayer::cureTummy()
{
    std::optional<ScreenView> view = player.look();
    if (!view) return false;
    // The gestures go twice round the germs, with a dump after each; the game ends with the tenth
    // germ, so the player stops there, as the screen fades to the result.
    std::string gestures = testsupport::tummyGestures(view->tree);
    std::vector<ScreenView> steps = player.peek(gestures);
    std::size_t end = 0, step = 0;
    for (std::size_t at = 0; step < steps.size(); ++step) {
        end = gestures.find("dump\n", at) + 5;
        at = end;
        if (steps[step].inTransition || steps[step].scene != "TummyCleanScene") break;
    }
    if (step == steps.size()) {
        ADD_FAILURE() << "the tummy game did not end";
        return false;
    }
    player.add(gestures.substr(0, end) + "touch up 640 384\n");
    return waitForTheResult(3);
}

bool TreatmentPlayer::hitWithPills()
{
    std::string lines;
    for (int i = 0; i < 120; ++i) lines += "dump\ndump-tree\nadvance 0.1\n";
    std::vector<SceneNode> trees;
    for (ScreenView& view : player.watch(lines)) trees.push_back(std::move(view.tree));
    int throws = 0;
    std::string gestures = testsupport::pillThrows(trees, throws);
    if (throws < 5) {
        ADD_FAILURE() << "the bacterium came over the pill " << throws << " times";
        return false;
    }
    player.add(gestures);
    return waitForTheResult(8);
}

bool TreatmentPlayer::steerThroughTheMaze()
{
    std::optional<ScreenView> view = player.look();
    if (!view) return false;
    std::string gestures = testsupport::MazePlayer(view->tree).gestures();
    if (gestures.empty()) {
        ADD_FAILURE() << "no way through the maze to every bacterium";
        return false;
    }
    player.add(gestures);
    return waitForTheResult(6);
}
