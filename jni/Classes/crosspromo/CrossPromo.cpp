/*
 * Builds catalogue items; the full factory starts from the default item and fills it through the
 * setters.
 */
#include "CrossPromo.h"

engine::Ref<CrossPromo> CrossPromo::create() { return engine::makeInitialised<CrossPromo>(); }

// Six of the parameters are strings, so two swapped arguments still compile; keep to the declared
// order.
engine::Ref<CrossPromo> CrossPromo::create(std::int32_t priority, const std::string& name, const std::string& imageUrl,
                                           const std::string& localImagePath, const std::string& marketUrl,
                                           const std::string& gameImplementationKey, const std::string& packageName)
{
    engine::Ref<CrossPromo> item = create();
    item->setPriority(priority);
    item->setName(name);
    item->setImageUrl(imageUrl);
    item->setLocalImagePath(localImagePath);
    item->setMarketUrl(marketUrl);
    item->setGameImplementationKey(gameImplementationKey);
    item->setPackageName(packageName);
    return item;
}
