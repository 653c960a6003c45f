/*
 * Draws the director's scenes with the GLES2 renderer on an offscreen surface, reads frames back
 * and compares them with stored pictures. A start installs a renderer on the surface, which is
 * kept between tests; stop removes only the renderer. Drawing, reading and context loss all go
 * through the renderer the director holds at that moment, so they belong between a successful
 * start and stop.
 */
#include "RenderHarness.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Director.h"
#include "engine/GlWindow.h"
#include "engine/Gles2Renderer.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace testsupport {

namespace {

// One surface for the whole test program: making a context costs more than a test.
std::unique_ptr<engine::GlWindow>& surface()
{
    // The holder is never deleted, so the last window's destructor does not run among the static
    // destructors at program exit.
    static auto* window = new std::unique_ptr<engine::GlWindow>();
    return *window;
}

// Unset, empty and "0" all mean compare; another value, such as "1", means write.
bool updatingReferences()
{
    const char* value = std::getenv("MEDIRUSH_UPDATE_REFERENCES");
    return value && *value && std::string(value) != "0";
}

// Set by the first start, whether or not it made a surface: a failed try may have loaded the
// GL driver and started its threads.
bool glStarted = false;

}  // namespace

bool RenderHarness::everStarted() { return glStarted; }

bool RenderHarness::start(engine::Size framePixels, std::string& error)
{
    glStarted = true;
    engine::Director& director = engine::Director::instance();
    // The earlier renderer has to go first, because the window whose context it used may be
    // destroyed just below.
    director.setRenderer(nullptr);
    auto& window = surface();
    // A surface is reused only at exactly the same size: going from 128 x 96 to 640 x 384 makes a
    // new one.
    if (window && !(window->drawableSize() == framePixels)) window.reset();
    if (!window) {
        engine::GlWindow::Options options;
        options.pixels = framePixels;
        options.offscreen = true;
        options.vsync = false;
        window = engine::GlWindow::create(options, error);
        // The holder is then empty, so the next start tries again from nothing.
        if (!window) return false;
    }
    std::unique_ptr<engine::Renderer> renderer = engine::createGles2Renderer();
    if (!renderer) {
        error = "the GLES2 renderer cannot start on this context";
        return false;
    }
    director.setRenderer(std::move(renderer));
    director.setFrameSize(framePixels);
    return true;
}

void RenderHarness::stop() { engine::Director::instance().setRenderer(nullptr); }

// Only the last frame is read; with `frames` 0 nothing is drawn and the present content is read.
engine::Image RenderHarness::drawFrames(int frames, float dt)
{
    for (int i = 0; i < frames; ++i) engine::Director::instance().mainLoop(dt);
    return readFrame();
}

engine::Image RenderHarness::readFrame()
{
    engine::Image image;
    // This records a failure without ending the test, so the caller still gets an image and goes
    // on with it.
    if (!engine::Director::instance().renderer().readPixels(image)) ADD_FAILURE() << "the renderer read no pixels";
    return image;
}

bool RenderHarness::loseContext(std::string& error)
{
    // As a host does before its surface may go.
    engine::Director::instance().renderer().releaseUploadContext();
    if (!surface() || !surface()->recreateContext(error)) return false;
    // The renderer must be ready on the new context before the textures are uploaded to it again.
    engine::Director::instance().renderer().contextRecreated();
    engine::TextureCache::instance().reloadAllTextures();
    return true;
}

std::string RenderHarness::picture(const std::string& name)
{
    return std::string(MEDIRUSH_TEST_DATA_DIR) + "/pictures/" + name;
}

testing::AssertionResult RenderHarness::matchesReference(const engine::Image& image, const std::string& name,
                                                         int tolerance, int strayPixels)
{
    namespace fs = std::filesystem;
    fs::path reference = fs::path(MEDIRUSH_TEST_DATA_DIR) / "render" / (name + ".png");
    // Nothing is compared in this mode, so success only means that the file was written.
    if (updatingReferences()) {
        if (!image.savePng(reference.string()))
            return testing::AssertionFailure() << "cannot write reference " << reference;
        return testing::AssertionSuccess() << "wrote " << reference;
    }
    // Called only while a failure message is built. Errors in writing are ignored, so they cannot
    // hide the mismatch itself.
    auto keepActual = [&]() {
        fs::path dir = fs::path(MEDIRUSH_BINARY_DIR) / "render-actual";
        std::error_code ec;
        fs::create_directories(dir, ec);
        fs::path out = dir / (name + ".png");
        (void)image.savePng(out.string());
        return out.string();
    };
    engine::Image expected;
    if (!expected.loadFile(reference.string()))
        return testing::AssertionFailure()
               << "no reference picture " << reference << " (MEDIRUSH_UPDATE_REFERENCES=1 writes it); frame kept as "
               << keepActual();
    // The loop below indexes both pictures with one offset, so unequal sizes must be turned away
    // first.
    if (expected.width() != image.width() || expected.height() != image.height())
        return testing::AssertionFailure() << "frame is " << image.width() << " x " << image.height() << ", reference "
                                           << expected.width() << " x " << expected.height();
    int bad = 0, worst = 0, firstX = -1, firstY = -1;
    const auto& a = image.pixels();
    const auto& b = expected.pixels();
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int d = 0;
        // The channel that differs most decides: with tolerance 2, a pixel off by 0, 3, 0, 0 is
        // bad.
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a[i + c]) - int(b[i + c])));
        if (d <= tolerance) continue;
        if (bad++ == 0) {
            // Four bytes make a pixel: at width 640, offset 5132 is pixel 1283, so x 3, y 2.
            firstX = static_cast<int>(i / 4) % image.width();
            firstY = static_cast<int>(i / 4) / image.width();
        }
        worst = std::max(worst, d);
    }
    if (bad <= strayPixels) return testing::AssertionSuccess();
    return testing::AssertionFailure() << bad << " pixels differ from " << reference << " by more than " << tolerance
                                       << " (worst " << worst << ", first at x " << firstX << ", y " << firstY
                                       << " from the top); frame kept as " << keepActual();
}

}  // namespace testsupport
