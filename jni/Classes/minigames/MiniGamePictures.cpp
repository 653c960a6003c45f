/*
 * Turns a game number into lists of file names for the preloaders. The public functions share one
 * guard, isGame, and then use number - 1 as the index into parallel tables, so a number outside 1
 * to 6 gives an empty list. Intro and particle lists come from constant tables. Game lists are
 * filled by one function per game, because some names depend on the patient, on the maze and bone
 * data or on the items the game manager holds.
 */
#include "MiniGamePictures.h"

#include "TreatedPatient.h"
#include "floors/FloorPictures.h"
#include "state/Bone.h"
#include "state/DataProvider.h"
#include "state/GameManager.h"
#include "state/Maze.h"

#include <iterator>

namespace {

constexpr const char* exitButton = "1_WaitingRoom/button_exit.png";
// What the particle files of the mini-games draw with.
constexpr const char* blobParticle = "Particles/blob.png";
constexpr const char* sparkParticle = "Particles/spark.png";

struct IntroPictures {
    const char* background;
    const char* card;
};
// Game numbers 1 to 6 in order; the tummy intro stands on the pill maze's background.
constexpr IntroPictures intros[] = {
    {"Minigames/PillMaze/background.png", "Tutorial/Minigames/maze_tutorial.png"},
    {"Minigames/PillThrow/bg.png", "Tutorial/Minigames/throw_tutorial.png"},
    {"Minigames/PillMaze/background.png", "Tutorial/Minigames/tummy_tutorial.png"},
    {"Minigames/Eyecheckup/Background.png", "Tutorial/Minigames/eye_tutorial.png"},
    {"Minigames/Injection/Background.png", "Tutorial/Minigames/injection_tutorial.png"},
    {"Minigames/BoneFixing/bg.png", "Tutorial/Minigames/bone_tutorial.png"},
};

// Appends in the given order after what `files` already holds and does not look for duplicates, so
// a name that two callers add stands in the list twice.
void add(std::vector<std::string>& files, std::initializer_list<const char*> names)
{
    for (const char* name : names) files.push_back(name);
}

// The item picker: its panel, the picture its grid is laid out by, and each item's button and
// the picture of it in use.
template <class Item>
void picker(std::vector<std::string>& files, const std::vector<engine::Ref<Item>>& items)
{
    // These two are added whatever `items` holds, so a picker for injections or bandages lists
    // this eye-drops picture as well, and so does an empty one.
    add(files, {"PopupLayer/background.png", "PopupLayer/GridItems/Eyedrops/eye_drops_1.png"});
    for (const engine::Ref<Item>& item : items) {
        // `file` is a copy, because the elements of a braced list are const and could not be moved
        // from. An item without one of its pictures gives an empty name, which is left out so that
        // it is not passed on as a file to load.
        for (std::string file : {item->getGridImageName(), item->getInGameImageName()})
            if (!file.empty()) files.push_back(std::move(file));
    }
}

void pillMaze(std::vector<std::string>& files)
{
    FloorPictures::addBackground(files, "Minigames/PillMaze/background.png");
    // The maze is picked at random.
    for (const engine::Ref<Maze>& maze : DataProvider::getMazesData()) files.push_back(maze->getInGameImageName());
    add(files, {"Minigames/PillMaze/Pills/1.png", "Minigames/PillMaze/Pills/2.png", "Minigames/PillMaze/Pills/3.png",
                "Minigames/PillMaze/Pills/4.png", "Minigames/PillMaze/Bacteria_Full.png", blobParticle});
}

void pillThrow(std::vector<std::string>& files)
{
    FloorPictures::addBackground(files, "Minigames/PillThrow/bg.png");
    add(files, {"Minigames/PillThrow/pill.png", "Minigames/PillThrow/happy.png", "Minigames/PillThrow/angry.png",
                "Minigames/PillThrow/bacteria.png", "Minigames/PillThrow/eye.png", "Minigames/PillThrow/label.png",
                sparkParticle});
}

void tummy(std::vector<std::string>& files)
{
    FloorPictures::addBackground(files, "Minigames/PillMaze/background.png");
    add(files, {"Minigames/TummyClean/Black_Hole.png", "Minigames/TummyClean/crosshair_outer.png",
                "Minigames/TummyClean/crosshair_inner.png", "Minigames/TummyClean/yellow_arrow.png", sparkParticle,
                blobParticle, "Particles/bubble.png"});
    // Every kind of germ, alive and dead.
    add(files, {"Minigames/TummyClean/Bacterias/Aloo/1.png", "Minigames/TummyClean/Bacterias/Aloo/2.png",
                "Minigames/TummyClean/Bacterias/Aloo/3.png", "Minigames/TummyClean/Bacterias/Blue/1.png",
                "Minigames/TummyClean/Bacterias/Blue/2.png", "Minigames/TummyClean/Bacterias/Blue/3.png",
                "Minigames/TummyClean/Bacterias/Green/1.png", "Minigames/TummyClean/Bacterias/Green/3.png",
                "Minigames/TummyClean/Bacterias/Red/1.png", "Minigames/TummyClean/Bacterias/Sleepy/1.png",
                "Minigames/TummyClean/Bacterias/Sleepy/2.png"});
}

void eyes(std::vector<std::string>& files)
{
    FloorPictures::addBackground(files, "Minigames/Eyecheckup/Background.png");
    add(files, {"Minigames/Eyecheckup/E_Chart_BG.png", "Minigames/Eyecheckup/Btn_BG.png",
                "Minigames/Eyecheckup/Eye_drop/dropper_body.png", "Minigames/Eyecheckup/Eye_drop/dropper_white.png",
                "Minigames/Eyecheckup/Eye_drop/dropper_shade.png", "Minigames/Eyecheckup/Eye_drop/drop_white.png",
                "Minigames/Eyecheckup/Eye_drop/drop_shade.png"});
    // The %d makes these names depend on the patient, which is why they are asked for on each call
    // and cannot stand in a constant table as the intros do.
    files.push_back(treatedPatientPicture("Patient/patient_%d_eye.png"));
    files.push_back(treatedPatientPicture("Patient/patient_%d_red_eye.png"));
    // Which drops the player will pick is not known yet, so both pictures of every item go in.
    picker(files, GameManager::sharedGameManager().eyeDrops);
}

void injection(std::vector<std::string>& files)
{
    FloorPictures::addBackground(files, "Minigames/Injection/Background.png");
    add(files, {"Minigames/Injection/Blood.png", "Minigames/Injection/Tray.png", "Minigames/Injection/Body.png",
                "Minigames/Injection/Bottom.png", "Minigames/Injection/Alpha_White.png"});
    files.push_back(treatedPatientPicture("Patient/patient_%d_inject.png"));
    // This game shows two pickers, one after the other. Each call adds the shared panel and grid
    // picture again, so those two names appear twice in the list.
    picker(files, GameManager::sharedGameManager().injections);
    picker(files, GameManager::sharedGameManager().bandages);
}

void bones(std::vector<std::string>& files)
{
    FloorPictures::addBackground(files, "Minigames/BoneFixing/bg.png");
    files.push_back("Minigames/BoneFixing/bg_xray.png");
    files.push_back(treatedPatientPicture("Patient/patient_%d_xray.png"));
    // Lists the picture of every bone in the data, not just those of one round.
    for (const engine::Ref<Bone>& bone : DataProvider::getBonesData()) files.push_back(bone->getInGameImageName());
}

// Game numbers 1 to 6 in order: the germ's burst in the maze, the hits on the thrown-at germ,
// every tummy germ's aura, sleep bubbles and burst with the clean tummy's sparkles.
const std::vector<std::string> particleFiles[] = {
    {"Particles/greenBlast.plist"},
    {"Particles/BacteriaHit.plist"},
    {"Particles/redBacteriaAura.plist", "Particles/sleepParticle.plist", "Particles/redBlast.plist",
     "Particles/greenBlast.plist", "Particles/brownBlast.plist", "Particles/blueBlast.plist",
     "Particles/beigeBlast.plist", "Particles/tummySparkles.plist"},
    {},
    {},
    {},
};

using GameLister = void (*)(std::vector<std::string>&);
// Position is the game number minus one: number 5 calls games[4], which is `injection`. A new game
// needs a row at the same position in this table, in `intros` and in `particleFiles`.
constexpr GameLister games[] = {&pillMaze, &pillThrow, &tummy, &eyes, &injection, &bones};
// These checks compare lengths only. Two rows swapped in one table would still compile and pair a
// game with another game's pictures, so the order has to be kept by hand.
static_assert(std::size(games) == std::size(intros));
static_assert(std::size(particleFiles) == std::size(intros));

// The guard for every table lookup below: 1 and 6 pass, 0 and 7 do not. The size is cast to int so
// that the comparison stays signed.
bool isGame(int number) { return number >= 1 && number <= static_cast<int>(std::size(games)); }

}  // namespace

std::vector<std::string> MiniGamePictures::intro(int number)
{
    if (!isGame(number)) return {};
    const IntroPictures& row = intros[number - 1];
    std::vector<std::string> files;
    // The background goes through FloorPictures here too, as it does in the game lists, so an
    // intro and its game name their shared background in the same way.
    FloorPictures::addBackground(files, row.background);
    files.push_back(row.card);
    files.push_back("Tutorial/pointer_hand.png");
    return files;
}

std::vector<std::string> MiniGamePictures::game(int number)
{
    if (!isGame(number)) return {};
    std::vector<std::string> files;
    // The game's own function fills the list first; the exit button, which all six games share, is
    // added once here and not in each function.
    games[number - 1](files);
    files.push_back(exitButton);
    return files;
}

std::vector<std::string> MiniGamePictures::particles(int number)
{
    // An empty result has two sources: a number without a game, and games 4 to 6, whose rows are
    // empty. The caller gets a copy, so changing it leaves the table as it is.
    if (!isGame(number)) return {};
    return particleFiles[number - 1];
}
