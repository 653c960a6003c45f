// N moving sprites through the engine: scene graph, batching, the GLES2 renderer; no actions.
// "--copy" makes the renderer copy each batch into its vertex buffer instead of mapping it (to
// see what mapping buys).
#include <cstring>
#include <vector>

#include "BenchSupport.h"
#include "engine/Director.h"
#include "engine/Gles2Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

int main(int argc, char** argv)
{
    // The window comes first, since the GLES2 renderer created below needs a GL context to work
    // with.
    auto window = bench::openWindow("bunnymark");
    engine::Director& director = engine::Director::instance();
    bool copyBatches = false;
    for (int i = 1; i < argc; ++i) copyBatches = copyBatches || std::strcmp(argv[i], "--copy") == 0;
    director.setRenderer(engine::createGles2Renderer(!copyBatches));
    director.setFrameSize(engine::Size(bench::windowWidth, bench::windowHeight));
    for (const bench::Case& c : bench::casesFromArguments(argc, argv)) {
        engine::Ref<engine::Texture2D> picture = engine::Texture2D::createWithImage(bench::bunnyPicture(c.pictureSize));
        bench::BunnyField field(c.count, c.pictureSize);
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        std::vector<engine::Sprite*> sprites;
        for (std::size_t i = 0; i < field.bunnies.size(); ++i) {
            engine::Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(picture);
            // Bunny positions are bottom-left corners, so the anchor moves there to match the
            // quads of raw_gl.
            sprite->setAnchorPoint({0, 0});
            scene->addChild(sprite);
            // The local Ref ends with each turn of the loop; these plain pointers rely on the
            // scene keeping its children through the measurement.
            sprites.push_back(sprite.get());
        }
        director.runWithScene(scene);
        // Simulation and position updates are timed along with the drawing, as in raw_gl. The
        // motion advances by a fixed amount per call, whatever the time step given to the main
        // loop.
        double ms = bench::medianFrameMilliseconds(*window, [&]() {
            field.step();
            for (std::size_t i = 0; i < sprites.size(); ++i)
                sprites[i]->setPosition(field.bunnies[i].x, field.bunnies[i].y);
            director.mainLoop(1.0f / 60.0f);
        });
        bench::report("bunnymark", c, ms);
        director.reset();
    }
    // The director is a singleton that outlasts main's locals, so it lets go of the renderer here,
    // while the window still exists.
    director.setRenderer(nullptr);
    return 0;
}
