#pragma once

#include <string>

#include "CrossPromo.h"
#include "engine/MenuItem.h"

/// The brand pictures of the cross-promotion views, chosen by the game manager's publisher
/// (1 Tolmo Apps, 2 Vindel) and orientation (1 portrait, 2 landscape).
namespace CrossPromoArt {
/// The loading splash: vindel unless the publisher is 1, landscape for orientation 2.
std::string loadingSplash();
/// The play screen's background, chosen as the splash is.
std::string playSceneBackground();
/// The banner's brand picture: vindel for publisher 2, portrait for orientation 1.
std::string bannerBrand();
/// "Vindel Games" for publisher 2, else "Tolmo Apps".
std::string publisherName();
}  // namespace CrossPromoArt

/// The tap on a game icon of a cross-promotion view: the game at `index` of `list`, if it has
/// a market address, is reported as `action` with its package name and its store page opened.
namespace CrossPromoStore {
void openGameAt(const CrossPromoList& list, int index, const char* action);
/// The icon item of the game at `index` of `list`: its local picture (the same when pressed),
/// anchored at its lower-left corner and tagged with `index`; null when the game is installed
/// or its picture cannot be loaded.
engine::Ref<engine::MenuItemImage> makeIconItem(const CrossPromoList& list, std::size_t index,
                                                engine::MenuItem::Callback callback);
}  // namespace CrossPromoStore
