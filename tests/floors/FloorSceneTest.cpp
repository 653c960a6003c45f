#include "floors/FloorScene.h"

#include "FloorFixture.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "floors/LabScene.h"
#include "floors/SceneFactory.h"
#include "floors/WaitingRoomScene.h"
#include "floors/WardScene.h"
#include "state/Patient.h"
#include "state/Treatment.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// A node and its subtree in drawing order, a line a node, with what a player sees and touches.
void describe(const engine::Node& node, std::vector<std::string>& lines, int depth = 0)
{
    std::ostringstream out;
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << typeid(node).name() << " '" << node.imagePath()
        << "' '" << node.text() << "' at " << node.position().x << "," << node.position().y << " size "
        << node.contentSize().width << "x" << node.contentSize().height << " scale " << node.scaleX() << ","
        << node.scaleY() << " z " << node.zOrder() << " tag " << node.tag() << (node.isVisible() ? "" : " hidden")
        << " opacity " << int(node.opacity()) << " actions " << node.numberOfRunningActions();
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) out << (item->isEnabled() ? " on" : " off");
    if (const auto* menu = dynamic_cast<const engine::Menu*>(&node)) out << (menu->isEnabled() ? " on" : " off");
    if (const auto* layer = dynamic_cast<const engine::Layer*>(&node)) out << (layer->isTouchEnabled() ? " touch" : "");
    lines.push_back(out.str());
    for (const engine::Node* child : node.sortedChildren()) describe(*child, lines, depth + 1);
}

// "" when the two trees are alike, else their first line that differs.
std::string firstDifference(const engine::Node& a, const engine::Node& b)
{
    std::vector<std::string> left, right;
    describe(a, left);
    describe(b, right);
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        std::string l = i < left.size() ? left[i] : "(none)", r = i < right.size() ? right[i] : "(none)";
        if (l != r) return "node " + std::to_string(i) + ":\n" + l + "\n" + r;
    }
    return {};
}

class FloorSceneTest : public FloorFixture {
protected:
    // Patients waiting and in both wards, some pockets full and a life lost: each part of a
    // floor that reads the game has something to show.
    void fillTheHospital()
    {
        const PatientState states[] = {PatientState::Waiting, PatientState::InWard1, PatientState::InWard2,
                                       PatientState::Waiting, PatientState::InWard1, PatientState::Away};
        auto& patients = game().patients;
        for (std::size_t i = 0; i < patients.size(); ++i) {
            patients[i]->state = i < std::size(states) ? states[i] : PatientState::Away;
            patients[i]->treatment = game().treatments[i % game().treatments.size()].get();
        }
        for (std::size_t i = 0; i < 3; ++i) game().nursePockets[i]->fill(*game().treatments[i]);
        game().player->score = 4;
        game().player->lives = 2;
    }
    // The patients' seats of a waiting room, or their beds of a ward.
    static std::vector<const Patient*> shownPatients(FloorScene& floor)
    {
        std::vector<const Patient*> shown;
        if (auto* room = dynamic_cast<WaitingRoomScene*>(&floor))
            for (const auto& seat : room->seats) shown.push_back(seat->patient);
        if (auto* ward = dynamic_cast<WardScene*>(&floor))
            for (const auto& bed : ward->bedPatients) shown.push_back(bed->patient);
        return shown;
    }
};

}  // namespace

// The lift builds the floor it rides to a step a frame and its last step on arrival; a patient
// who arrives during the ride, after the early steps, is on a seat all the same.
TEST_F(FloorSceneTest, AFloorBuiltInStepsIsTheFloorBuiltAtOnce)
{
    for (const char* name : {"Waiting Room", "Ward 1", "Ward 2", "Lab"}) {
        SCOPED_TRACE(name);
        director().reset();
        GameManager::resetForTests();
        fillTheHospital();
        game().player->currentFloor = game().floors[1].get();

        engine::Ref<FloorScene> stepped = beginFloor(name);
        ASSERT_TRUE(stepped);
        EXPECT_FALSE(stepped->isBuilt());
        int early = 0;
        while (stepped->buildNextStep(false)) ++early;
        EXPECT_GE(early, 5) << "the ride has most of the build to do";
        EXPECT_FALSE(stepped->isBuilt()) << "the last step waits for the arrival";
        EXPECT_EQ(game().waitingRoomScene, nullptr) << "no waiting room is the game's before it arrives";
        EXPECT_TRUE(takeHostCalls().empty()) << "nor asks for its interstitial";

        // During the ride: a patient arrives (the first one away), and the lift reaches its floor.
        const Patient* arriving = game().patients[5].get();
        game().updatePatients(0);
        ASSERT_EQ(arriving->state, PatientState::Waiting);
        game().player->currentFloor = game().floors[2].get();
        ASSERT_TRUE(stepped->buildNextStep(true));
        EXPECT_TRUE(stepped->isBuilt());
        EXPECT_FALSE(stepped->buildNextStep(true));
        WaitingRoomScene* steppedRoom = dynamic_cast<WaitingRoomScene*>(stepped.get());
        EXPECT_EQ(game().waitingRoomScene, steppedRoom);
        std::vector<std::string> steppedCalls = takeHostCalls();

        engine::Ref<engine::Scene> atOnce = makeFloorScene(name);
        ASSERT_TRUE(atOnce);
        auto* whole = dynamic_cast<FloorScene*>(screenOf(atOnce.get()));
        ASSERT_TRUE(whole);
        EXPECT_EQ(firstDifference(*stepped, *whole), "");
        EXPECT_EQ(shownPatients(*stepped), shownPatients(*whole));
        EXPECT_EQ(steppedCalls, takeHostCalls());
        if (steppedRoom) {
            std::vector<const Patient*> seated = shownPatients(*stepped);
            EXPECT_NE(std::find(seated.begin(), seated.end(), arriving), seated.end())
                << "the patient who came during the ride is seated";
            EXPECT_EQ(game().waitingRoomScene, dynamic_cast<WaitingRoomScene*>(whole)) << "the later one is the game's";
        }
    }
}
