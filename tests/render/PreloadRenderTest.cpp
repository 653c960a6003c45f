#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "RenderFixture.h"
#include "engine/Gles2Renderer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TextureUploader.h"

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

// A preloaded picture comes out as the same picture uploaded whole, whether the worker gave it
// to the GPU through a context of its own or this thread sends it in bands: drawn once it is
// all up, drawn while bands still go up (the draw sends the rest), after the context was lost
// once it was up, and with the context lost while the worker may be uploading (what the old
// context held is void; the file is read again).
TEST_F(PreloadRenderTest, APreloadedPictureDrawsAsTheWholePicture)
{
    TextureCache& cache = TextureCache::instance();
    enum class When { afterTheUpload, midway, afterAContextLoss, contextLostWhileUploading };
    for (bool onWorker : {true, false}) {
        SCOPED_TRACE(onWorker ? "uploaded on the worker" : "uploaded in bands");
        director().setRenderer(nullptr);
        director().setRenderer(createGles2Renderer(true, onWorker));
        ASSERT_EQ(director().renderer().textureUploader() != nullptr, onWorker)
            << "the offscreen context is an EGL one, which a second context can share";
        Image whole = drawBackground();
        ASSERT_FALSE(whole.empty());

        for (When when :
             {When::afterTheUpload, When::midway, When::afterAContextLoss, When::contextLostWhileUploading}) {
            SCOPED_TRACE(static_cast<int>(when));
            if (when == When::midway && onWorker) continue;  // nothing goes up in bands
            director().runWithScene(Scene::create());
            frame();
            cache.removeAllTextures();
            std::size_t loadsBefore = cache.loadsOnCallingThread();
            std::string error;
            cache.preloadAsync({background});
            if (when == When::contextLostWhileUploading) {
                ASSERT_TRUE(RenderHarness::loseContext(error)) << error;
            }
            cache.finishPreloads();  // decoded, and uploaded or its first band sent
            Ref<Texture2D> texture = cache.addImage(background);
            ASSERT_TRUE(texture);
            EXPECT_EQ(cache.loadsOnCallingThread(), loadsBefore) << "decoded again on this thread";
            if (when != When::contextLostWhileUploading) {
                EXPECT_GT(texture->uploadedRows(), 0);
                EXPECT_EQ(texture->isUploaded(), onWorker);
                if (onWorker) {
                    EXPECT_TRUE(texture->pendingPixels().empty()) << "kept pixels the GPU holds";
                }
            }
            if (when == When::afterTheUpload) {
                for (int i = 0; i < 10 && !texture->isUploaded(); ++i) frame();
                EXPECT_TRUE(texture->isUploaded());
                EXPECT_TRUE(texture->pendingPixels().empty()) << "kept pixels a file can give again";
            } else if (when == When::afterAContextLoss) {
                ASSERT_TRUE(RenderHarness::loseContext(error)) << error;
            }
            texture = nullptr;
            Image drawn = drawBackground();
            EXPECT_EQ(drawn.pixels(), whole.pixels());
        }
    }
}

// A texture a worker made is taken while the context it shared lives: from the renderer's
// upload context of now, or from one released as the app went away that has not lost its
// context since. Once that context is lost, its handle is refused and its uploader makes
// nothing more, while the new context's uploader works from any thread.
TEST_F(PreloadRenderTest, AWorkersTextureIsTakenOnlyWhileTheContextItSharedLives)
{
    Renderer& renderer = director().renderer();
    Image pixels;
    ASSERT_TRUE(pixels.loadFile(background));
    pixels.premultiplyAlpha();
    auto uploadElsewhere = [&](TextureUploader& uploader) {
        uint32_t handle = 0;
        std::thread([&] { handle = uploader.upload(pixels); }).join();
        return handle;
    };
    auto fileTexture = [&] { return Texture2D::createForFile(background, pixels.width(), pixels.height()); };

    std::shared_ptr<TextureUploader> first = renderer.textureUploader();
    ASSERT_TRUE(first);
    uint32_t handle = uploadElsewhere(*first);
    ASSERT_NE(handle, 0u);
    renderer.releaseUploadContext();  // the app goes away; its context stays
    EXPECT_EQ(uploadElsewhere(*first), 0u) << "a released upload context still uploads";
    Ref<Texture2D> texture = fileTexture();
    EXPECT_TRUE(renderer.adoptUploadedTexture(*texture, *first, handle));
    EXPECT_TRUE(texture->isUploaded());
    frame();

    std::shared_ptr<TextureUploader> second = renderer.textureUploader();
    ASSERT_TRUE(second) << "not made again at the next frame";
    ASSERT_NE(second, first);
    handle = uploadElsewhere(*second);
    ASSERT_NE(handle, 0u);
    std::string error;
    ASSERT_TRUE(RenderHarness::loseContext(error)) << error;
    texture = fileTexture();
    EXPECT_FALSE(renderer.adoptUploadedTexture(*texture, *second, handle));
    EXPECT_EQ(texture->deviceHandle(), 0u);
    EXPECT_FALSE(renderer.adoptUploadedTexture(*texture, *first, handle));

    std::shared_ptr<TextureUploader> now = renderer.textureUploader();
    ASSERT_TRUE(now);
    handle = uploadElsewhere(*now);
    ASSERT_NE(handle, 0u);
    EXPECT_TRUE(renderer.adoptUploadedTexture(*texture, *now, handle));
    EXPECT_TRUE(texture->isUploaded());
}
