#pragma once

/// The ad networks' ids, as the app's Java ad handler reports them and as the mediation's
/// priority lists hold them.
namespace AdNetworkId {
inline constexpr int houseAds = -1;
inline constexpr int none = 0;
inline constexpr int iAds = 1;
inline constexpr int leadbolt = 2;
inline constexpr int playHaven = 3;
inline constexpr int inMobi = 4;
inline constexpr int heyzap = 5;
inline constexpr int chartboost = 6;
inline constexpr int adColony = 7;
inline constexpr int adMob = 8;
inline constexpr int vungle = 9;
inline constexpr int mobiGirl = 10;
inline constexpr int airpush = 11;
inline constexpr int appLovin = 12;
inline constexpr int startApp = 14;
inline constexpr int appNext = 15;
inline constexpr int mobileCore = 16;
inline constexpr int revMob = 17;
}  // namespace AdNetworkId
