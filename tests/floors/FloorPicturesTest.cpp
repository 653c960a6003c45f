#include "floors/FloorPictures.h"
#include "FloorFixture.h"
#include "engine/ParticleFileCache.h"
#include "engine/TextureCache.h"
#include "floors/MainMenuScene.h"
#include "floors/SceneFactory.h"
#include "floors/TutorialScene.h"
#include "floors/WaitingRoomScene.h"
#include "floors/WardScene.h"
#include "minigames/Bacteria.h"
#include "minigames/EyeDropScene.h"
#include "minigames/InjectionScene.h"
#include "minigames/MiniGamePictures.h"
#include "minigames/PillThrowScene.h"
#include "minigames/TummyCleanScene.h"
#include "state/GameManager.h"
#include "state/Patient.h"
#include "state/Treatment.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

namespace {

class FloorPicturesTest : public FloorFixture {
protected:
    // Patients on every floor, every pocket full and a life lost: each kind of picture a floor
    // can show is on show.
    void fillTheHospital()
    {
        const PatientState states[] = {PatientState::Waiting, PatientState::InWard1, PatientState::InWard2,
                                       PatientState::Waiting, PatientState::InWard1, PatientState::InWard2};
        auto& patients = game().patients;
        for (std::size_t i = 0; i < patients.size(); ++i) {
            patients[i]->state = states[i % std::size(states)];
            patients[i]->treatment = game().treatments[i % game().treatments.size()].get();
        }
        for (std::size_t i = 0; i < game().nursePockets.size(); ++i)
            game().nursePockets[i]->fill(*game().treatments[i % game().treatments.size()]);
        game().player->lives = 2;
    }
};

}  // namespace

// What the lift preloads for a floor is all the floor shows: built after the preload, through
// its arrival, the opening of the floor chooser and its play (two admissions with their illness
// bubbles and ward signs, a patient treated with the intro that follows), no floor decodes a
// picture or parses a particle file of its own.
TEST_F(FloorPicturesTest, AFloorBuiltAfterItsPreloadDecodesNothingItself)
{
    // The test's own class, through which the plays reach the fixture.
    using Test = std::remove_reference_t<decltype(*this)>;
    struct Case {
        const char* floorName;
        std::function<void(Test&)> play;
    };
    const auto admitTwo = [](Test& t) {
        auto* room = t.screenAs<WaitingRoomScene>();
        ASSERT_TRUE(room);
        for (int admission = 0; admission < 2; ++admission) {
            auto seated = std::find_if(room->seats.begin(), room->seats.end(),
                                       [](const auto& seat) { return seat->patient && seat->waitingSprite; });
            ASSERT_NE(seated, room->seats.end());
            const engine::Sprite& patient = *(*seated)->waitingSprite;
            t.tapAt(patient, {patient.contentSize().width * 0.5f, patient.contentSize().height * 0.5f});
            ASSERT_GE(room->selectedSeat, 0);
            t.advance(6);  // to the patient, the look, the patient to the lift, the sign
        }
    };
    const auto treatOne = [](Test& t) {
        auto* ward = t.screenAs<WardScene>();
        ASSERT_TRUE(ward);
        auto treatable = std::find_if(ward->bedPatients.begin(), ward->bedPatients.end(), [](const auto& bed) {
            return bed->patient->treatment && WardScene::pocketWith(*bed->patient->treatment) >= 0;
        });
        ASSERT_NE(treatable, ward->bedPatients.end());
        const engine::Sprite& patient = *(*treatable)->bedSprite;
        int number = BaseGameScene::miniGameNumber((*treatable)->patient->treatment->name);
        t.tapAt(patient, {patient.contentSize().width * 0.5f, patient.contentSize().height * 0.5f});
        // The intro's pictures are ready while she is still on her way: it is built as soon as
        // she has looked, and a worker with a long queue needs the time.
        t.advance(0.1);
        for (const std::string& file : MiniGamePictures::intro(number)) engine::TextureCache::instance().addImage(file);
        t.advance(6);  // the walk, the look, the fade to the intro
        ASSERT_NE(t.shownMiniGame(), 0);
    };
    const Case cases[] = {{"Waiting Room", admitTwo}, {"Ward 1", treatOne}, {"Ward 2", treatOne}, {"Lab", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floorName);
        engine::TextureCache& cache = engine::TextureCache::instance();
        engine::ParticleFileCache& particleFiles = engine::ParticleFileCache::instance();
        director().reset();
        cache.reset();
        particleFiles.clear();
        GameManager::resetForTests();
        fillTheHospital();
        cache.preloadAsync(FloorPictures::forFloor(c.floorName));
        cache.finishPreloads();
        ASSERT_EQ(cache.pendingPreloads(), 0u);
        particleFiles.preload(FloorPictures::particles());
        // Frames wait for what the floor preloads itself, as in a headless run.
        cache.setWaitForPreloadsEachFrame(true);

        director().runWithScene(makeFloorScene(c.floorName));
        advance(1.6);  // the doors open
        auto* floor = screenAs<BaseGameScene>();
        ASSERT_TRUE(floor && floor->liftLayer);
        floor->liftLayer->liftButtonPressed();
        advance(0.8);
        EXPECT_EQ(cache.loadsOnCallingThread(), 0u);
        if (c.play) {
            floor->liftLayer->crossButtonPressed();  // the chooser closes
            advance(0.5);
            c.play(*this);
        }
        EXPECT_EQ(cache.loadsOnCallingThread(), 0u);
        EXPECT_EQ(particleFiles.parsesOnUse(), 0u);
        for (const std::string& line : engine::takeLogLines())
            EXPECT_EQ(line.find("Texture:"), std::string::npos) << line;
    }
}

namespace {

// A screen other than a floor: what is preloaded before it shows, and how it is built and played
// through to the pictures it shows only late (a germ's death, a particle burst, a later step).
template <class Test>
struct ScreenCase {
    const char* name;
    std::function<std::vector<std::string>()> pictures;
    // The particle files preloaded with the pictures.
    std::function<std::vector<std::string>()> particles;
    std::function<void(Test&)> play;
    // A picture the play shows: without it in the list, the screen decodes it itself.
    const char* shownInPlay;
};

const std::vector<std::string> noFiles;

std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

template <class T>
T* layerOf(engine::Scene* scene)
{
    return scene && !scene->children().empty() ? dynamic_cast<T*>(scene->children().front().get()) : nullptr;
}

}  // namespace

class ScreenPicturesTest : public FloorPicturesTest {
protected:
    // A patient in treatment, cured or lost as `state` says once the game is over.
    void treatPatient(PatientState state)
    {
        game().patients[1]->state = state;
        game().patients[1]->treatment = game().treatments[0].get();
    }
    engine::Scene* show(const engine::Ref<engine::Scene>& scene)
    {
        director().runWithScene(scene);
        advance(0.1);
        return scene.get();
    }
    // Loads on the calling thread while `screen` is built and played after its list is decoded.
    // Particle files parsed at their use then are counted too.
    template <class Test>
    std::size_t loadsAfterPreload(const ScreenCase<Test>& screen, const std::vector<std::string>& files)
    {
        engine::TextureCache& cache = engine::TextureCache::instance();
        engine::ParticleFileCache& particleFiles = engine::ParticleFileCache::instance();
        director().reset();
        cache.reset();
        particleFiles.clear();
        particleFiles.preload(screen.particles());
        // As the intro's seconds give them: every queued file parsed before the game starts.
        while (particleFiles.pendingPreloads() > 0) particleFiles.parseNext();
        // As in a headless run, the frames wait for what the screens preload themselves.
        cache.setWaitForPreloadsEachFrame(true);
        cache.preloadAsync(files);
        cache.finishPreloads();
        screen.play(static_cast<Test&>(*this));
        return cache.loadsOnCallingThread() + particleFiles.parsesOnUse();
    }
};

// Every picture a screen other than a floor shows is on the list decoded before it is built: the
// intros, each mini-game played to its late pictures, the result screen both ways, the tutorial
// through all its steps. Each case is also run without one picture it shows, which it then
// decodes itself: the play reaches that picture, and the check would see a list fall short.
TEST_F(ScreenPicturesTest, AScreenBuiltAfterItsPreloadDecodesNothingItself)
{
    // The test's own class, through which the cases reach the fixture.
    using Test = std::remove_reference_t<decltype(*this)>;
    std::vector<ScreenCase<Test>> cases;
    for (int number = 1; number <= 6; ++number)
        cases.push_back({"intro", [number] { return MiniGamePictures::intro(number); }, [] { return noFiles; },
                         [number](Test& t) {
                             t.show(MiniTutorialScene::scene(number));
                             t.advance(1.5);  // the card is down, the hand shows
                         },
                         "Tutorial/pointer_hand.png"});
    // As the intro preloads them: the game's and those of the result screen it may end on.
    const auto game = [](int number) {
        return [number] { return joined(MiniGamePictures::game(number), FloorPictures::result()); };
    };
    const auto particles = [](int number) {
        return [number] { return joined(MiniGamePictures::particles(number), FloorPictures::particles()); };
    };
    cases.push_back({"pill maze", game(1), particles(1),
                     [](Test& t) { t.show(MiniTutorialScene::miniGameSceneMaker(1)()), t.advance(1); },
                     "Minigames/PillMaze/Bacteria_Full.png"});
    cases.push_back({"pill throw", game(2), particles(2),
                     [](Test& t) {
                         auto* throwing = layerOf<PillThrowScene>(t.show(PillThrowScene::scene()));
                         ASSERT_TRUE(throwing && throwing->bacterium);
                         // Pills landing on the germ until it dies.
                         for (int hit = 0; hit < 20 && throwing->bacterium; ++hit) {
                             engine::Ref<engine::Sprite> pill = engine::Sprite::create("Minigames/PillThrow/pill.png");
                             pill->setPosition(throwing->bacterium->position());
                             throwing->bacterium->parent()->addChild(pill);
                             throwing->removePillCallback(pill.get());
                             t.advance(0.2);
                         }
                         t.advance(3);
                     },
                     "Particles/spark.png"});
    cases.push_back({"tummy", game(3), particles(3),
                     [](Test& t) {
                         auto* tummy = layerOf<TummyCleanScene>(t.show(TummyCleanScene::scene()));
                         ASSERT_TRUE(tummy);
                         t.advance(1);
                         ASSERT_FALSE(tummy->bacteria.empty());
                         for (const engine::Ref<Bacteria>& germ : tummy->bacteria) {
                             germ->playDeathAnimation();
                             germ->playBlast();
                         }
                         t.advance(2);
                     },
                     "Particles/blob.png"});
    cases.push_back({"eye test", game(4), particles(4),
                     [](Test& t) { t.show(MiniTutorialScene::miniGameSceneMaker(4)()), t.advance(1); },
                     "Minigames/Eyecheckup/E_Chart_BG.png"});
    cases.push_back({"eye drops", game(4), particles(4),
                     [](Test& t) {
                         auto* drops = layerOf<EyeDropScene>(t.show(EyeDropScene::scene()));
                         ASSERT_TRUE(drops);
                         drops->eyeDropSelected(t.game().eyeDrops.front().get());
                         t.advance(1);
                         drops->dropIt();
                         t.advance(2);
                     },
                     "Minigames/Eyecheckup/Eye_drop/drop_white.png"});
    cases.push_back({"injection", game(5), particles(5),
                     [](Test& t) {
                         auto* injection = layerOf<InjectionScene>(t.show(InjectionScene::scene()));
                         ASSERT_TRUE(injection);
                         injection->onInjectionSelected(t.game().injections.front().get());
                         t.advance(1);
                         injection->onBandageSelected(t.game().bandages.front().get());
                         t.advance(1);
                     },
                     "Minigames/Injection/Body.png"});
    cases.push_back({"bone fixing", game(6), particles(6),
                     [](Test& t) { t.show(MiniTutorialScene::miniGameSceneMaker(6)()), t.advance(3); },
                     "Minigames/BoneFixing/bg_xray.png"});
    cases.push_back({"result, cured", &FloorPictures::result, &FloorPictures::particles,
                     [](Test& t) {
                         t.treatPatient(PatientState::Cured);
                         t.show(makeEndGameScene());
                         t.advance(8);
                     },
                     "EndGame/well_done.png"});
    cases.push_back({"result, lost and game over", &FloorPictures::result, &FloorPictures::particles,
                     [](Test& t) {
                         t.treatPatient(PatientState::Lost);
                         t.game().player->lives = 0;
                         t.show(makeEndGameScene());
                         t.advance(8);
                     },
                     "EndGame/wing_left.png"});
    // As the main menu preloads them: the tutorial's, and the waiting room's it ends in.
    cases.push_back({"tutorial",
                     [] { return joined(FloorPictures::tutorial(), FloorPictures::forFloor("Waiting Room")); },
                     &FloorPictures::particles,
                     [](Test& t) {
                         t.show(TutorialScene::scene());
                         for (int step = 1; step < 10; ++step) {
                             t.advance(6);
                             t.tap(t.director().winSize().width * 0.5f, t.director().winSize().height * 0.5f);
                         }
                         t.advance(6);
                     },
                     "Tutorial/tutorial_lab.png"});

    for (const ScreenCase<Test>& screen : cases) {
        SCOPED_TRACE(screen.name);
        fillTheHospital();
        treatPatient(PatientState::InTreatment);
        std::vector<std::string> files = screen.pictures();
        EXPECT_EQ(loadsAfterPreload(screen, files), 0u);
        for (const std::string& line : engine::takeLogLines())
            EXPECT_EQ(line.find("Texture:"), std::string::npos) << line;

        GameManager::resetForTests();
        fillTheHospital();
        treatPatient(PatientState::InTreatment);
        files = screen.pictures();
        auto dropped = std::remove(files.begin(), files.end(), screen.shownInPlay);
        ASSERT_NE(dropped, files.end()) << screen.shownInPlay << " is not on the list";
        files.erase(dropped, files.end());
        EXPECT_GE(loadsAfterPreload(screen, files), 1u) << "without " << screen.shownInPlay;
        engine::takeLogLines();
        GameManager::resetForTests();
    }
}
