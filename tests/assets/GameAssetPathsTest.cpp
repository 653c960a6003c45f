/*
 * Ties the game's source text and data tables to the built resource folder and to the JSON data
 * that the maze and bone pictures are drawn from. Paths come from two sides: quoted file names
 * found by scanning the sources, and the paths that the table records' image getters return. Plain
 * literals are looked up on disk, while literals with a printf conversion have to match a path
 * from the tables. A second scan takes the pictures passed to setBackground and looks for a side
 * panel beside each. The last test compares coordinates instead of files, entry by entry in table
 * order.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ReadFile.h"
#include "state/DataProvider.h"
#include "state/Treatment.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readFile;

const fs::path resources = MEDIRUSH_RESOURCE_DIR;

// Every quoted string in the game's sources that names an asset file.
std::set<std::string> literalAssetPaths()
{
    // The file ending must stand right before the closing quote, and at least one character must
    // come before the dot, so a captured path is never empty. Neither a quote nor a backslash may
    // occur inside. The "re" delimiter is needed because the pattern itself contains a bracket
    // followed by a quote, which would end a plain raw string early.
    static const std::regex literal(R"re("([^"\\]+\.(png|jpg|wav|ogg|mp3|plist|ttf|txt))")re");
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(MEDIRUSH_GAME_SOURCE_DIR)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        // The text needs a name of its own: the regex iterator keeps pointers into it, so it must
        // outlive the loop below. Comments are scanned along with the code, so a quoted file name
        // in a comment counts too.
        std::string text = readFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) paths.insert((*it)[1]);
    }
    return paths;
}

// Every path the records' image getters give over the whole tables.
std::set<std::string> tablePaths()
{
    std::set<std::string> paths;
    // Getters may return an empty string for a record without such a picture; that is no path and
    // is left out. The set merges pictures that several records share.
    auto add = [&](const std::string& p) {
        if (!p.empty()) paths.insert(p);
    };
    for (const auto& p : DataProvider::getPatientsData()) {
        for (const std::string& path :
             {p->getWaitingImageName(), p->getBedImageName(), p->getCelebImageName(), p->getAngelImageName(),
              p->getInjectionImageName(), p->getInGameImageName(), p->getGridImageName()})
            add(path);
        // The mini-games' close-ups, numbered as the patients are listed.
        for (const char* closeUp : {"_xray.png", "_eye.png", "_red_eye.png"}) add("Patient/" + p->imageName + closeUp);
    }
    for (const auto& t : DataProvider::getTreatmentsData())
        for (const std::string& path : {t->getInGameImageName(), t->getLabImageName(), t->getPocketImageName(),
                                        t->getDiseaseImageName(), t->getGridImageName()})
            add(path);
    for (const auto& f : DataProvider::getFloorsList())
        for (const std::string& path :
             {f->getFloorNumberImageName(), f->getFloorNumberSelectedImageName(), f->getPopupImageName()})
            add(path);
    for (const auto& i : DataProvider::getNursePocketData()) add(i->getInGameImageName());
    for (const auto& i : DataProvider::getEyeDropsData()) {
        add(i->getInGameImageName());
        add(i->getGridImageName());
    }
    for (const auto& i : DataProvider::getBandagesData()) {
        add(i->getInGameImageName());
        add(i->getGridImageName());
    }
    for (const auto& i : DataProvider::getInjectionsData()) {
        add(i->getInGameImageName());
        add(i->getGridImageName());
    }
    for (const auto& m : DataProvider::getMazesData()) add(m->getInGameImageName());
    for (const auto& b : DataProvider::getBonesData()) add(b->getInGameImageName());
    return paths;
}

// "Patient/%s_waiting.png" -> a regex matching the paths it can make.
std::regex patternRegex(const std::string& pattern)
{
    // Builds the regex one character at a time: "Patient/%s_waiting.png" becomes
    // "Patient/.+_waiting\.png", which matches "Patient/patient_1_waiting.png".
    std::string re;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Only a bare %s, %d or %i is translated. In "%02d" the character after the percent sign
        // is a digit, so the sign stays literal, no real path matches, and the pattern is reported
        // as unexpanded.
        if (c == '%' && i + 1 < pattern.size() && std::string("sdi").find(pattern[i + 1]) != std::string::npos) {
            re += pattern[i + 1] == 's' ? ".+" : "-?[0-9]+";
            // Steps over the conversion letter, which would otherwise be added as literal text.
            ++i;
        } else if (std::string(".^$|()[]{}*+?\\").find(c) != std::string::npos) {
            // Without the backslash the dot before "png" would match any character.
            re += '\\';
            re += c;
        } else {
            re += c;
        }
    }
    return std::regex(re);
}

// A path as the game asks for it: relative to the resource folder, or from the folder that
// holds it ("Images/...").
bool built(const std::string& path)
{
    if (fs::is_regular_file(resources / path)) return true;
    // "Images/Common/lift_left.png" is looked up as "Common/lift_left.png" in the resource folder.
    const std::string prefix = "Images/";
    return path.rfind(prefix, 0) == 0 && fs::is_regular_file(resources / path.substr(prefix.size()));
}

}  // namespace

TEST(GameAssetPathsTest, EveryPathTheGameCanAskForIsBuilt)
{
    std::set<std::string> expanded = tablePaths();
    // With no table paths the first loop would check nothing and pass.
    ASSERT_FALSE(expanded.empty());
    // Failures are gathered, not asserted one by one, so a single run names every missing file.
    std::vector<std::string> missing, unexpanded;
    for (const std::string& path : expanded)
        if (!built(path)) missing.push_back(path + " (from the game's tables)");
    for (const std::string& path : literalAssetPaths()) {
        // A literal that starts with '_' is a suffix that the screens put on other paths (the side
        // panels of the backgrounds, checked below), not a path of its own.
        if (path.front() == '_') continue;
        if (path.find('%') == std::string::npos) {
            if (!built(path)) missing.push_back(path);
            continue;
        }
        // A pattern must be one the tables expand, so that every path it can make was checked.
        std::regex re = patternRegex(path);
        // One table path that matches the pattern from start to end covers it. The files
        // themselves were already looked up in the loop over the table paths.
        bool covered = false;
        for (const std::string& e : expanded)
            if (std::regex_match(e, re)) covered = true;
        if (!covered) unexpanded.push_back(path);
    }
    EXPECT_TRUE(missing.empty()) << "not in the resource folder: " << testing::PrintToString(missing);
    EXPECT_TRUE(unexpanded.empty()) << "patterns no table expands (add their expansion here): "
                                    << testing::PrintToString(unexpanded);
}

// Every background a screen sets continues past its edges, so wide frames show no black bars.
TEST(GameAssetPathsTest, EveryBackgroundHasItsSidePanels)
{
    // Captures the path without ".png", so that "_sides.png" can be put after it. Only calls with
    // a quoted path as their sole argument match; a path put together at run time does not.
    static const std::regex call(R"re(setBackground\("([^"]+)\.png"\))re");
    std::vector<std::string> backgrounds, missing;
    for (const auto& entry : fs::recursive_directory_iterator(MEDIRUSH_GAME_SOURCE_DIR)) {
        if (entry.path().extension() != ".cpp") continue;
        std::string text = readFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
            backgrounds.push_back((*it)[1]);
    }
    // The ward backgrounds are listed by hand and do not depend on the scan.
    for (const char* ward : {"2_Ward1/ward1_background", "3_Ward2/ward2_background"}) backgrounds.push_back(ward);
    // Two of the six come from the list above, so the scan itself has to find at least four calls;
    // fewer suggests that the regex no longer fits the sources.
    EXPECT_GE(backgrounds.size(), 6u) << "the screens' backgrounds were not found";
    for (const std::string& background : backgrounds)
        if (!built(background + "_sides.png")) missing.push_back(background + "_sides.png");
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}

// The maze pictures and the hand x-ray are drawn from data files; the game's own tables must
// say the same, or the walls on screen are not the walls the pill bumps into.
TEST(GameAssetPathsTest, MazeAndBoneTablesMatchThePicturesData)
{
    json_error_t error;
    json_t* mazes = json_load_file(MEDIRUSH_ASSET_DATA_DIR "/mazes.json", 0, &error);
    ASSERT_TRUE(mazes) << error.text;
    // Edge coordinates are stored in these units, and the game's table holds fractions of the
    // picture: with 1764 units across, a stored 882 is compared as 0.5.
    double unitsX = json_number_value(json_object_get(json_object_get(mazes, "units"), "x"));
    double unitsY = json_number_value(json_object_get(json_object_get(mazes, "units"), "y"));
    json_t* list = json_object_get(mazes, "mazes");
    auto game = DataProvider::getMazesData();
    // The loop pairs entries by index, so both sides need the same length and the same order.
    ASSERT_EQ(json_array_size(list), game.size());
    for (std::size_t m = 0; m < game.size(); ++m) {
        json_t* maze = json_array_get(list, m);
        EXPECT_EQ(json_string_value(json_object_get(maze, "imageName")), game[m]->imageName);
        json_t* edges = json_object_get(maze, "edges");
        ASSERT_EQ(json_array_size(edges), game[m]->edges.size()) << game[m]->imageName;
        for (std::size_t e = 0; e < game[m]->edges.size(); ++e) {
            // A row holds start x, start y, end x and end y, in that order.
            json_t* row = json_array_get(edges, e);
            const auto& edge = *game[m]->edges[e];
            SCOPED_TRACE(game[m]->imageName + " edge " + std::to_string(e));
            EXPECT_NEAR(edge.startPoint.x, json_number_value(json_array_get(row, 0)) / unitsX, 1e-6);
            EXPECT_NEAR(edge.startPoint.y, json_number_value(json_array_get(row, 1)) / unitsY, 1e-6);
            EXPECT_NEAR(edge.endPoint.x, json_number_value(json_array_get(row, 2)) / unitsX, 1e-6);
            EXPECT_NEAR(edge.endPoint.y, json_number_value(json_array_get(row, 3)) / unitsY, 1e-6);
        }
    }
    // Frees the whole tree. The list, maze, edge and row pointers above are borrowed from it, so
    // this has to come after their last use.
    json_decref(mazes);

    json_t* bones = json_load_file(MEDIRUSH_ASSET_DATA_DIR "/bones.json", 0, &error);
    ASSERT_TRUE(bones) << error.text;
    // Bone positions are in pixels of the picture whose size the file states; at a width of 1280,
    // pixel 640 is compared as 0.5.
    double width = json_number_value(json_object_get(json_object_get(bones, "picture"), "width"));
    double height = json_number_value(json_object_get(json_object_get(bones, "picture"), "height"));
    json_t* rows = json_object_get(bones, "bones");
    auto gameBones = DataProvider::getBonesData();
    ASSERT_EQ(json_array_size(rows), gameBones.size());
    for (std::size_t b = 0; b < gameBones.size(); ++b) {
        json_t* row = json_array_get(rows, b);
        SCOPED_TRACE(gameBones[b]->imageName);
        EXPECT_EQ(json_string_value(json_object_get(row, "imageName")), gameBones[b]->imageName);
        json_t* start = json_object_get(row, "start");
        json_t* target = json_object_get(row, "target");
        // Start and target are [x, y] pairs. The tolerance of 1e-6 allows for rounding only: on a
        // picture 1280 wide it is about a thousandth of a pixel.
        EXPECT_NEAR(gameBones[b]->startPoint.x, json_number_value(json_array_get(start, 0)) / width, 1e-6);
        EXPECT_NEAR(gameBones[b]->startPoint.y, json_number_value(json_array_get(start, 1)) / height, 1e-6);
        EXPECT_NEAR(gameBones[b]->targetPoint.x, json_number_value(json_array_get(target, 0)) / width, 1e-6);
        EXPECT_NEAR(gameBones[b]->targetPoint.y, json_number_value(json_array_get(target, 1)) / height, 1e-6);
    }
    json_decref(bones);
}
