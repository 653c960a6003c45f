#include "FloorRenderFixture.h"
#include "RenderHarness.h"
#include "floors/TutorialScene.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::RenderHarness;

namespace {

class TutorialRenderTest : public FloorRenderFixture {
protected:
    /// A touch where no button is.
    void touchAnywhere() { tap(10, 10); }
};

}  // namespace

// Three steps of the tutorial: the waiting patient with the arrow over her and the help bar in;
// once their help bars have gone, the ward's circles on the bubble and the pockets, and the tool
// carried in the first pocket.
TEST_F(TutorialRenderTest, ThreeStepsOnceShown)
{
    struct Shot {
        int touches;
        double settle;
        const char* reference;
    };
    director().runWithScene(TutorialScene::scene());
    advance(0.6);
    int done = 0;
    for (Shot shot :
         {Shot{1, 0.6, "tutorial_step2"}, Shot{7, 4.2, "tutorial_step8"}, Shot{9, 4.2, "tutorial_step10"}}) {
        SCOPED_TRACE(shot.reference);
        for (; done < shot.touches; ++done) {
            touchAnywhere();
            // The third touch starts the nurse's walk and the ninth the tool's flight.
            advance(done == 2 ? 2.1 : done == 8 ? 2.6 : 0.6);
        }
        advance(shot.settle);
        EXPECT_TRUE(RenderHarness::matchesReference(RenderHarness::drawFrames(), shot.reference));
    }
}
