/*
 * Pins down the game's built-in tables: image paths, names, order, counts, coordinates and
 * colours. Each DataProvider getter builds a list of records, and the tests read those records
 * directly or through their image-name methods. One large test drives the path methods from a
 * table of patterns, and the others check chosen rows and values. Because callers change the
 * records during play, the tests also require that two calls share no records and that run-time
 * fields start clear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "StateFixture.h"
#include "state/DataProvider.h"

namespace {

class DataProviderTest : public StateFixture {};

// Every row's path must be the pattern with that row's image name put in; an empty pattern
// stands for an empty path.
struct PatternCase {
    // A label for failure messages; it plays no part in the lookup.
    const char* getter;
    const char* pattern;
    // Called when the case is checked, not when the table of cases is built. It hides the record
    // type, so patients, floors and bones can sit in one array.
    std::function<std::vector<std::pair<std::string, std::string>>()> rows;  // (imageName, path)
};

// Binds a list function to a path method of its records. T is deduced from the list's return type,
// and std::invoke applies the member pointer to each record. The image name is taken from the same
// record as the path, so the test can work out the expected path without a second table.
template <class T, class Getter>
std::function<std::vector<std::pair<std::string, std::string>>()> paths(std::vector<engine::Ref<T>> (*list)(),
                                                                        Getter getter)
{
    return [list, getter] {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& item : list()) out.emplace_back(item->imageName, std::invoke(getter, *item));
        return out;
    };
}

std::string fill(std::string pattern, const std::string& imageName)
{
    // Replaces the two characters of the first "%s": "Common/%s_popup.png" with "floor_3" gives
    // "Common/floor_3_popup.png". The pattern must contain "%s"; without it find returns npos and
    // replace throws std::out_of_range, so empty patterns must not get here.
    pattern.replace(pattern.find("%s"), 2, imageName);
    return pattern;
}

}  // namespace

TEST_F(DataProviderTest, EveryImageGetterFollowsItsPatternOverItsWholeTable)
{
    using DP = DataProvider;
    // Several pairs of getters share a pattern on purpose: a patient in bed uses the waiting
    // picture, and eye drops, bandages and injections use one picture both in the game and in the
    // grid. A new image getter needs its own row here to be covered.
    const PatternCase cases[] = {
        {"Patient waiting", "Patient/%s_waiting.png", paths(&DP::getPatientsData, &Patient::getWaitingImageName)},
        {"Patient bed", "Patient/%s_waiting.png", paths(&DP::getPatientsData, &Patient::getBedImageName)},
        {"Patient celeb", "Patient/%s_celeb.png", paths(&DP::getPatientsData, &Patient::getCelebImageName)},
        {"Patient angel", "Patient/%s_angel.png", paths(&DP::getPatientsData, &Patient::getAngelImageName)},
        {"Patient injection", "Patient/%s_inject.png", paths(&DP::getPatientsData, &Patient::getInjectionImageName)},
        {"Treatment in game", "4_Lab/%s.png", paths(&DP::getTreatmentsData, &Treatment::getInGameImageName)},
        {"Treatment lab", "4_Lab/%s_lab.png", paths(&DP::getTreatmentsData, &Treatment::getLabImageName)},
        {"Treatment pocket", "4_Lab/%s_pocket.png", paths(&DP::getTreatmentsData, &Treatment::getPocketImageName)},
        {"Treatment disease", "4_Lab/%s_disease.png", paths(&DP::getTreatmentsData, &Treatment::getDiseaseImageName)},
        {"Floor number", "Common/%s.png", paths(&DP::getFloorsList, &Floor::getFloorNumberImageName)},
        {"Floor number selected", "Common/%s_selected.png",
         paths(&DP::getFloorsList, &Floor::getFloorNumberSelectedImageName)},
        {"Floor popup", "Common/%s_popup.png", paths(&DP::getFloorsList, &Floor::getPopupImageName)},
        {"Nurse pocket", "Common/%s.png", paths(&DP::getNursePocketData, &NursePocket::getInGameImageName)},
        {"Eye drops in game", "PopupLayer/GridItems/Eyedrops/eye_drops_%s.png",
         paths(&DP::getEyeDropsData, &EyeDrops::getInGameImageName)},
        {"Eye drops grid", "PopupLayer/GridItems/Eyedrops/eye_drops_%s.png",
         paths(&DP::getEyeDropsData, &EyeDrops::getGridImageName)},
        {"Bandage in game", "PopupLayer/GridItems/Bandages/bandages_%s.png",
         paths(&DP::getBandagesData, &Bandage::getInGameImageName)},
        {"Bandage grid", "PopupLayer/GridItems/Bandages/bandages_%s.png",
         paths(&DP::getBandagesData, &Bandage::getGridImageName)},
        {"Injection in game", "PopupLayer/GridItems/Injections/%s.png",
         paths(&DP::getInjectionsData, &Injection::getInGameImageName)},
        {"Injection grid", "PopupLayer/GridItems/Injections/%s.png",
         paths(&DP::getInjectionsData, &Injection::getGridImageName)},
        {"Maze", "Minigames/PillMaze/%s.png", paths(&DP::getMazesData, &Maze::getInGameImageName)},
        {"Bone", "Minigames/BoneFixing/%s.png", paths(&DP::getBonesData, &Bone::getInGameImageName)},
        // Kinds without a picture of that sort give an empty path.
        {"Patient in game", "", paths(&DP::getPatientsData, &Patient::getInGameImageName)},
        {"Patient grid", "", paths(&DP::getPatientsData, &Patient::getGridImageName)},
        {"Treatment grid", "", paths(&DP::getTreatmentsData, &Treatment::getGridImageName)},
        {"Floor in game", "", paths(&DP::getFloorsList, &Floor::getInGameImageName)},
        {"Floor grid", "", paths(&DP::getFloorsList, &Floor::getGridImageName)},
        {"Nurse pocket grid", "", paths(&DP::getNursePocketData, &NursePocket::getGridImageName)},
        {"Maze grid", "", paths(&DP::getMazesData, &Maze::getGridImageName)},
    };
    for (const PatternCase& c : cases) {
        auto rows = c.rows();
        // An empty table would otherwise pass without a single path being compared.
        ASSERT_FALSE(rows.empty()) << c.getter;
        for (const auto& [imageName, path] : rows) {
            // An empty pattern is recognised by its first character being the terminator, and then
            // fill is not called.
            std::string expected = *c.pattern ? fill(c.pattern, imageName) : "";
            EXPECT_EQ(path, expected) << c.getter << " of " << imageName;
        }
    }
}

TEST_F(DataProviderTest, NamedPathsComeOutWhole)
{
    // Indexes count from 0 while the picture names count from 1, so patients[3] is patient_4 and
    // the floor at index 2 is floor_3. The literal paths also guard against a mistake shared by
    // the patterns and fill in the test above.
    auto patients = DataProvider::getPatientsData();
    EXPECT_EQ(patients[3]->getBedImageName(), "Patient/patient_4_waiting.png");
    EXPECT_EQ(patients[3]->getWaitingImageName(), "Patient/patient_4_waiting.png");
    EXPECT_EQ(DataProvider::getFloorsList()[2]->getPopupImageName(), "Common/floor_3_popup.png");
    EXPECT_EQ(DataProvider::getTreatmentsData()[3]->getPocketImageName(), "4_Lab/tummy_button_pocket.png");
    EXPECT_EQ(DataProvider::getNursePocketData()[0]->getInGameImageName(), "Common/nurse_pocket_background.png");
    EXPECT_EQ(DataProvider::getMazesData()[1]->getInGameImageName(), "Minigames/PillMaze/maze_2.png");
    // An image name is data: a '%' in it is copied, never read as a format.
    auto floor = Floor::create("Odd", "%s%d", 9);
    EXPECT_EQ(floor->getPopupImageName(), "Common/%s%d_popup.png");
}

TEST_F(DataProviderTest, TwoCallsGiveIndependentListsWithEqualContents)
{
    auto first = DataProvider::getPatientsData();
    auto second = DataProvider::getPatientsData();
    ASSERT_EQ(first.size(), 6u);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Different addresses with equal values: the records are built anew, not handed out again.
        EXPECT_NE(first[i].get(), second[i].get());
        EXPECT_EQ(first[i]->imageName, second[i]->imageName);
        EXPECT_EQ(first[i]->injectionPoint, second[i]->injectionPoint);
    }
    // A change to one list's record shows nowhere else.
    first[0]->state = PatientState::Cured;
    first[0]->imageName = "changed";
    EXPECT_EQ(second[0]->state, PatientState::Away);
    // This list is built after the change, so it also shows that the edit did not reach whatever
    // the lists are built from.
    EXPECT_EQ(DataProvider::getPatientsData()[0]->imageName, "patient_1");

    auto bonesA = DataProvider::getBonesData();
    auto bonesB = DataProvider::getBonesData();
    bonesA[0]->fixed = true;
    EXPECT_FALSE(bonesB[0]->fixed);
    auto mazesA = DataProvider::getMazesData();
    auto mazesB = DataProvider::getMazesData();
    // The edges are records of their own behind pointers, so separate mazes are not enough; their
    // edges must be separate too.
    EXPECT_NE(mazesA[0]->edges[0].get(), mazesB[0]->edges[0].get());
}

TEST_F(DataProviderTest, NewRecordsStartWithTheirRunTimeFieldsClear)
{
    for (const auto& p : DataProvider::getPatientsData()) {
        // The six patients share one name, so imageName is what tells them apart.
        EXPECT_EQ(p->name, "Patient");
        EXPECT_EQ(p->state, PatientState::Away);
        EXPECT_EQ(p->treatment, nullptr);
    }
    auto pockets = DataProvider::getNursePocketData();
    ASSERT_EQ(pockets.size(), 5u);
    for (const auto& pocket : pockets) {
        EXPECT_EQ(pocket->name, "Nurse Pocket");
        EXPECT_TRUE(pocket->isEmpty);
        EXPECT_EQ(pocket->treatment, nullptr);
    }
    for (const auto& bone : DataProvider::getBonesData()) {
        EXPECT_EQ(bone->name, "Hand");
        EXPECT_FALSE(bone->fixed);
        EXPECT_FALSE(bone->sprite);
    }
}

TEST_F(DataProviderTest, NamesCompareExactlyAndCaseSensitively)
{
    auto treatments = DataProvider::getTreatmentsData();
    // Gives a pointer into treatments, valid while that vector keeps the record, or null when no
    // name matches exactly. That is why "Eye Drops" is asserted to exist before it is
    // dereferenced.
    auto byName = [&](const std::string& name) -> Treatment* {
        auto it = std::find_if(treatments.begin(), treatments.end(), [&](const auto& t) { return t->name == name; });
        return it == treatments.end() ? nullptr : it->get();
    };
    ASSERT_NE(byName("Eye Drops"), nullptr);
    EXPECT_EQ(byName("Eye Drops")->imageName, "eye_drop_button");
    EXPECT_EQ(byName("eye drops"), nullptr);
    EXPECT_EQ(byName("Eye Drops "), nullptr);
    EXPECT_EQ(byName("Injections"), nullptr);
    EXPECT_EQ(byName("Pill"), nullptr);

    // The treatment "Eye Drops" and the eye-drop variants share a name; "Injection" and the
    // syringe variants "Injections" do not.
    EXPECT_EQ(DataProvider::getEyeDropsData()[0]->name, byName("Eye Drops")->name);
    EXPECT_NE(DataProvider::getInjectionsData()[0]->name, byName("Injection")->name);
    EXPECT_EQ(DataProvider::getInjectionsData()[0]->name, "Injections");
    EXPECT_EQ(DataProvider::getBandagesData()[0]->name, "Bandages");

    std::vector<std::string> names;
    for (const auto& t : treatments) names.push_back(t->name);
    // Comparing whole vectors fixes the order and the number of entries as well as the names. The
    // order matters because code that picks a treatment by index, as the tests do, would silently
    // get another one.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Pill Maze", "Eye Drops", "Injection", "Tummy", "Pill Throw", "Bone Fixing"}));
    std::vector<std::string> floors;
    for (const auto& f : DataProvider::getFloorsList())
        floors.push_back(f->name + "/" + std::to_string(f->floorNumber));
    // The floor number is the index plus one: "Waiting Room" at index 0 is floor 1 and "Lab" at
    // index 3 is floor 4.
    EXPECT_EQ(floors, (std::vector<std::string>{"Waiting Room/1", "Ward 1/2", "Ward 2/3", "Lab/4"}));
}

TEST_F(DataProviderTest, PointsAreStoredAsFractionsOfTheirPictures)
{
    auto bones = DataProvider::getBonesData();
    ASSERT_EQ(bones.size(), 7u);
    // Bone points are divided by a picture size of 1280 x 768: x is 1038 / 1280 = 0.8109375, and y
    // is 602 / 768 = 0.78385417.
    EXPECT_FLOAT_EQ(bones[0]->startPoint.x, 0.8109375f);
    EXPECT_NEAR(bones[0]->startPoint.y, 0.78385417f, 1e-7);
    EXPECT_FLOAT_EQ(bones[2]->targetPoint.x, 815.5f / 1280.0f);
    EXPECT_FLOAT_EQ(bones[5]->startPoint.y, 212.5f / 768.0f);
    EXPECT_EQ(bones[6]->imageName, "bone7");

    auto mazes = DataProvider::getMazesData();
    ASSERT_EQ(mazes.size(), 3u);
    // Image name and number of walls for each maze, in table order. A wall lost or added while
    // editing the long tables changes the count.
    const std::pair<const char*, std::size_t> expected[] = {{"maze_1", 45}, {"maze_2", 37}, {"maze_3", 44}};
    for (std::size_t i = 0; i < mazes.size(); ++i) {
        EXPECT_EQ(mazes[i]->name, "Maze");
        EXPECT_EQ(mazes[i]->imageName, expected[i].first);
        EXPECT_EQ(mazes[i]->edges.size(), expected[i].second) << expected[i].first;
        for (const auto& e : mazes[i]->edges)
            for (engine::Vec2 p : {e->startPoint, e->endPoint}) {
                // Wall points are measured from the centre of the picture, so they lie around -0.5
                // to 0.5. The limit is 0.51 because some walls reach slightly past the edge: 888 /
                // 1764 is about 0.5034.
                EXPECT_LE(std::abs(p.x), 0.51f);
                EXPECT_LE(std::abs(p.y), 0.51f);
            }
    }
    // (-878, 588)-(888, 588), the first wall of maze_1; the last of maze_3 is (872, -593)-(872, 513).
    EXPECT_NEAR(mazes[0]->edges[0]->startPoint.x, -0.49773f, 1e-5);
    // x is divided by 1764 and y by 1202: -878 / 1764 = -0.49773 and 588 / 1202 = 0.48918. A
    // positive y stays positive, so the axis is not flipped on the way.
    EXPECT_NEAR(mazes[0]->edges[0]->startPoint.y, 0.48918f, 1e-5);
    EXPECT_FLOAT_EQ(mazes[0]->edges[0]->endPoint.x, 888.0f / 1764.0f);
    EXPECT_FLOAT_EQ(mazes[2]->edges.back()->startPoint.y, -593.0f / 1202.0f);
    EXPECT_FLOAT_EQ(mazes[2]->edges.back()->endPoint.y, 513.0f / 1202.0f);

    auto patients = DataProvider::getPatientsData();
    EXPECT_EQ(patients[5]->injectionPoint, engine::Vec2(0.53f, 0.59f));
    auto drops = DataProvider::getEyeDropsData();
    EXPECT_EQ(drops[1]->getColor(), (engine::Color3B{254, 252, 80}));
    auto syringes = DataProvider::getInjectionsData();
    EXPECT_EQ(syringes[4]->imageName, "darkblue");
    EXPECT_EQ(syringes[4]->getColor(), (engine::Color3B{88, 123, 236}));
    auto bandages = DataProvider::getBandagesData();
    ASSERT_EQ(bandages.size(), 9u);
    // These image names are digits kept as text, which go into the path as they are: "9" gives
    // "bandages_9.png".
    EXPECT_EQ(bandages.front()->imageName, "1");
    EXPECT_EQ(bandages.back()->imageName, "9");
}
