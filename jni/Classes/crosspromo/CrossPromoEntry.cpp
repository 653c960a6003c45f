/*
 * Opens a cross-promotion view by name. The two scenes are built by the catalogue and then handed
 * to the director, while the banner is added to the screen already running. The error text is
 * written only on failure.
 */
#include "CrossPromoEntry.h"

#include "CrossPromoX.h"
#include "HouseIconsBannerLayer.h"
#include "engine/Director.h"
#include "floors/SceneFactory.h"

// Has to be kept in step with the names compared in open, which quotes it for an unknown name.
const char* CrossPromoEntry::knownNames() { return "LoadingScene, PlayGameScene, HouseIconsBannerLayer"; }

bool CrossPromoEntry::open(const std::string& name, std::string& error)
{
    engine::Director& director = engine::Director::instance();
    CrossPromoX& catalogue = *CrossPromoX::sharedCrossPromoX();
    engine::Ref<engine::Scene> scene;
    if (name == "LoadingScene") {
        scene = catalogue.CPX_showLoadingScene(makeWaitingRoomScene());
    } else if (name == "PlayGameScene") {
        scene = catalogue.CPX_showPlayGameSceneFromServer(makeWaitingRoomScene());
    } else if (name == "HouseIconsBannerLayer") {
        engine::Scene* running = director.runningScene();
        engine::Ref<HouseIconsBannerLayer> banner = catalogue.CPX_showHouseIconsBannerFromServer();
        if (!running || !banner) {
            error = "no running screen to add the banner to";
            return false;
        }
        running->addChild(banner, 1000);
        // Returns here because the banner has no scene of its own to hand to the director.
        return true;
    } else {
        error = "unknown scene \"" + name + "\" (known: " + knownNames() + ")";
        return false;
    }
    if (!scene) {
        error = name + " could not be built";
        return false;
    }
    // Replacing needs a running scene; without one, this scene is started as the first.
    if (director.runningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
    return true;
}
