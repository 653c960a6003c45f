#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace engine;
using testsupport::RenderHarness;

namespace {

// A picture larger than one frame's upload, so that it goes to the GPU in several bands.
const std::string background = std::string(MEDIRUSH_RESOURCE_DIR) + "/2_Ward1/ward1_background.png";

class PreloadRenderTest : public testsupport::RenderFixture {
protected:
    Size frameSize() const override { return {171, 96}; }

    // The background, scaled to the frame, as the only thing on screen.
    Image drawBackground()
    {
        Ref<Scene> scene = Scene::create();
        Ref<Sprite> sprite = Sprite::create(background);
        sprite->setScale(171.0f / 1366.0f);
        sprite->setPosition(85.5f, 48);
        scene->addChild(sprite);
        director().runWithScene(scene);
        return RenderHarness::drawFrames();
    }
};

}  // namespace

// A preloaded picture drawn in its bands comes out as the same picture uploaded whole: drawn
// once all bands are up, drawn while they still go up (the draw sends the rest), and after the
// context was lost halfway (it goes up again on the new context).
TEST_F(PreloadRenderTest, APictureSentInBandsDrawsAsTheWholePicture)
{
    TextureCache& cache = TextureCache::instance();
    Image whole = drawBackground();
    ASSERT_FALSE(whole.empty());

    enum class When { afterEveryBand, midway, afterAContextLoss };
    for (When when : {When::afterEveryBand, When::midway, When::afterAContextLoss}) {
        SCOPED_TRACE(static_cast<int>(when));
        director().runWithScene(Scene::create());
        frame();
        cache.removeAllTextures();
        cache.preloadAsync({background});
        cache.finishPreloads();  // decoded, and the first band sent
        Ref<Texture2D> texture = cache.addImage(background);
        ASSERT_TRUE(texture);
        EXPECT_GT(texture->uploadedRows(), 0);
        EXPECT_FALSE(texture->isUploaded());
        if (when == When::afterEveryBand) {
            for (int i = 0; i < 10 && !texture->isUploaded(); ++i) frame();
            EXPECT_TRUE(texture->isUploaded());
            EXPECT_TRUE(texture->pendingPixels().empty()) << "kept pixels a file can give again";
        } else if (when == When::afterAContextLoss) {
            std::string error;
            ASSERT_TRUE(RenderHarness::loseContext(error)) << error;
        }
        texture = nullptr;
        Image drawn = drawBackground();
        EXPECT_EQ(drawn.pixels(), whole.pixels());
    }
}
