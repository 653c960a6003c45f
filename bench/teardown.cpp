// Time to tear a scene of N sprites down: the scene running, then replaced by an empty one on
// the next frame, which stops, pauses and releases every node. Headless (the null renderer), so
// only the engine's own bookkeeping is measured. Prints one line per N: milliseconds and
// nanoseconds per node, so that a cost growing faster than N shows at a glance.
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

int main()
{
    engine::Director& director = engine::Director::instance();
    director.setFrameSize(engine::Size(1280, 768));
    engine::Image pixel;
    pixel.assign(1, 1, {255, 255, 255, 255});
    engine::Ref<engine::Texture2D> picture = engine::Texture2D::createWithImage(pixel);
    for (int count : {10000, 50000, 100000, 300000}) {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        // nodes in small groups, as screens hold them: a parent with a few children
        for (int i = 0; i < count; i += 4) {
            engine::Ref<engine::Sprite> parent = engine::Sprite::createWithTexture(picture);
            for (int k = 1; k < 4 && i + k < count; ++k) parent->addChild(engine::Sprite::createWithTexture(picture));
            scene->addChild(parent);
        }
        director.runWithScene(scene);
        director.mainLoop(1.0f / 60.0f);
        scene = nullptr;
        const auto start = std::chrono::steady_clock::now();
        director.replaceScene(engine::Scene::create());
        director.mainLoop(1.0f / 60.0f);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("teardown nodes=%d ms=%.2f ns_per_node=%.1f\n", count, ms, ms * 1e6 / count);
        director.reset();
    }
    return 0;
}
