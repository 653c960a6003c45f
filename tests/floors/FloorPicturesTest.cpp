#include "floors/FloorPictures.h"
#include "FloorFixture.h"
#include "engine/TextureCache.h"
#include "floors/SceneFactory.h"
#include "state/Patient.h"
#include "state/Treatment.h"

#include <gtest/gtest.h>
#include <string>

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
// its arrival and the opening of the floor chooser, no floor decodes a picture of its own.
TEST_F(FloorPicturesTest, AFloorBuiltAfterItsPreloadDecodesNothingItself)
{
    for (const char* floorName : {"Waiting Room", "Ward 1", "Ward 2", "Lab"}) {
        SCOPED_TRACE(floorName);
        engine::TextureCache& cache = engine::TextureCache::instance();
        director().reset();
        cache.reset();
        fillTheHospital();
        cache.preloadAsync(FloorPictures::forFloor(floorName));
        cache.finishPreloads();
        ASSERT_EQ(cache.pendingPreloads(), 0u);

        director().runWithScene(makeFloorScene(floorName));
        advance(1.6);  // the doors open
        auto* floor = screenAs<BaseGameScene>();
        ASSERT_TRUE(floor && floor->liftLayer);
        floor->liftLayer->liftButtonPressed();
        advance(0.8);
        EXPECT_EQ(cache.loadsOnCallingThread(), 0u);
        for (const std::string& line : engine::takeLogLines())
            EXPECT_EQ(line.find("Texture:"), std::string::npos) << line;
    }
}
