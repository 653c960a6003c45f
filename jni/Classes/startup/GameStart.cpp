/*
 * Hands the host a factory that builds the AppDelegate on request.
 */
#include "GameStart.h"

#include <memory>

#include "AppDelegate.h"
#include "engine/Host.h"

namespace game {

void registerApplication()
{
    engine::host::setApplicationFactory([] { return std::make_unique<AppDelegate>(); });
}

}  // namespace game
