/*
 * Checks how a server configuration becomes the service's ad lists, and the static helpers on that
 * path. Entries are filtered by type and turned from names into network ids, with the launch and
 * end entries also put through the sort. The interstitial lists are stored per placement,
 * at_launch serving game_start, at_mid game_mid and at_end game_end, and launch banners fill one
 * banner list. The list tests read these back, while the log tests pin the exact lines and their
 * order.
 */
#include <gmock/gmock.h>

#include "AdsTestSupport.h"

using adstest::entries;
using adstest::takeLogLines;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using ServerAdListsTest = adstest::AdsFixture;
using List = TolmoAdServiceX::NetworkList;

// "at_launch" and "at_end" are sorted by priority (equal ones in document order), "at_mid" is
// kept in document order; only the launch banners make the banner list.
TEST_F(ServerAdListsTest, ListsAreSortedForLaunchAndEndAndKeptInDocumentOrderForMid)
{
    TolmoAdServiceX& ads = initialisedService();
    const std::vector<adstest::Entry> twoThenOne = {{"CHARTBOOST", 2, "Interstitial"}, {"ADMOB", 1, "Interstitial"}};
    // Types match exactly, so "Video" and lower-case "banner" land in no list. From at_launch,
    // ADMOB 1 and CHARTBOOST 2 give 8, 6, and HOUSE_AD 0 and LEADBOLT 3 give the banners -1, 2. In
    // at_end ADMOB 4 comes first, then HEYZAP and CHARTBOOST, tied at 5, keep their order: 8, 5,
    // 6.
    AdPlacementDictionary configuration{
        {"at_launch", entries({{"CHARTBOOST", 2, "Interstitial"},
                               {"ADMOB", 1, "Interstitial"},
                               {"LEADBOLT", 3, "Banner"},
                               {"HOUSE_AD", 0, "Banner"},
                               {"VUNGLE", 0, "Video"},
                               {"INMOBI", 0, "banner"}})},
        {"at_mid", entries(twoThenOne)},
        {"at_end", entries({{"HEYZAP", 5, "Interstitial"},
                            {"CHARTBOOST", 5, "Interstitial"},
                            {"ADMOB", 4, "Interstitial"},
                            {"INMOBI", 1, "Banner"}})},
    };
    ads.NAS_Initialize(configuration);

    EXPECT_EQ(*ads.interstitialPriorityList("game_start"), (List{8, 6}));
    EXPECT_EQ(*ads.interstitialPriorityList("game_mid"), (List{6, 8}));
    EXPECT_EQ(*ads.interstitialPriorityList("game_end"), (List{8, 5, 6}));
    // The built-in list for this placement is gone as well, though the configuration says nothing
    // about it.
    EXPECT_EQ(ads.interstitialPriorityList("game_incentive"), nullptr);
    EXPECT_EQ(ads.bannerPriorityList(), (List{-1, 2}));
    EXPECT_EQ(ads.bannerCursor(), 0u);
    EXPECT_TRUE(ads.showAds());
}

TEST_F(ServerAdListsTest, MissingTagsGiveEmptyListsAndTheShowAdsFlagStays)
{
    TolmoAdServiceX& ads = initialisedService();
    // Turned off first, since a flag still at true could not show whether the configuration had
    // set it again.
    ads.setShowAds(false);
    ads.NAS_Initialize(AdPlacementDictionary{{"at_mid", entries({{"ADMOB", 1, "Interstitial"}})}});
    // These lists exist and are empty, unlike the nullptr that a placement without a list gives.
    EXPECT_THAT(*ads.interstitialPriorityList("game_start"), IsEmpty());
    EXPECT_THAT(*ads.interstitialPriorityList("game_end"), IsEmpty());
    EXPECT_EQ(*ads.interstitialPriorityList("game_mid"), (List{8}));
    EXPECT_THAT(ads.bannerPriorityList(), IsEmpty());
    EXPECT_FALSE(ads.showAds());
}

TEST_F(ServerAdListsTest, EveryEntryIsLoggedUnderItsTagAndEachListAsItIsMade)
{
    TolmoAdServiceX& ads = initialisedService();
    ads.NAS_Initialize(
        AdPlacementDictionary{{"at_launch", entries({{"ADMOB", 1, "Interstitial"}, {"HOUSE_AD", 1, "Banner"}})},
                              {"at_end", entries({{"CHARTBOOST", 1, "Video"}})},
                              {"at_mid", entries({{"HEYZAP", 1, "Interstitial"}})}});
    // The sort's own lines are checked with bubble_sort below.
    auto fromTheSort = [](const std::string& line) {
        // rfind with position 0 is a starts-with test. The sort logs "priority List " plus an
        // entry name, the list building logs "priority List Array", so the longer prefix decides
        // which lines stay.
        return line.rfind("Sorted Array", 0) == 0 ||
               (line.rfind("priority List ", 0) == 0 && line.rfind("priority List Array", 0) != 0);
    };
    std::vector<std::string> lines;
    for (const std::string& line : takeLogLines())
        if (!fromTheSort(line)) lines.push_back(line);
    EXPECT_THAT(lines,
                ElementsAre("At_Launch ADMOB", "At_Launch HOUSE_AD", "at_end", "AT_End CHARTBOOST", "At_Mid HEYZAP",
                            "priority List Array Interstitals Start", "priority List Array Interstitals Start ADMOB",
                            "priority List Array Interstitals End", "priority List Array Banner", "HOUSE_AD"));
}

TEST_F(ServerAdListsTest, BubbleSortLogsEveryComparisonAndSwap)
{
    NetworkAdList list = entries({{"A", 2, "Interstitial"}, {"B", 1, "Interstitial"}});
    takeLogLines();
    NetworkAdList& sorted = TolmoAdServiceX::bubble_sort(list);
    EXPECT_EQ(&sorted, &list);
    EXPECT_EQ(list[0]->getAdName(), "B");
    // x numbers the pass and y the pair. Pass 0 compares 2 with 1 and swaps, which adds the Count
    // line; pass 1 compares 1 with 2 and leaves them. The final order is logged last.
    EXPECT_THAT(takeLogLines(),
                ElementsAre("Sorted Array y==0 x==0", "Sorted Array obj==2 obj1==1", "Sorted Array Count 2",
                            "Sorted Array y==0 x==1", "Sorted Array obj==1 obj1==2", "Sorted Array Count End 2",
                            "priority List B", "priority List A"));

    // An empty list gets no comparison at all, just the closing count.
    NetworkAdList empty;
    TolmoAdServiceX::bubble_sort(empty);
    EXPECT_THAT(takeLogLines(), ElementsAre("Sorted Array Count End 0"));
}

TEST_F(ServerAdListsTest, BubbleSortIsStableForEqualPriorities)
{
    // Three entries share priority 1 with B in between, and they must come out in document order.
    // The tie between HEYZAP and CHARTBOOST in the first test depends on this.
    NetworkAdList list = entries(
        {{"C", 3, "Banner"}, {"A1", 1, "Banner"}, {"B", 2, "Banner"}, {"A2", 1, "Banner"}, {"A3", 1, "Banner"}});
    std::vector<std::string> names;
    for (const auto& entry : TolmoAdServiceX::bubble_sort(list)) names.push_back(entry->getAdName());
    EXPECT_THAT(names, ElementsAre("A1", "A2", "A3", "B", "C"));
}

TEST_F(ServerAdListsTest, ConfigurationNamesToNetworkIds)
{
    const std::vector<std::pair<std::string, int>> names = {
        {"iADS", 1},
        {"LEADBOLT", 2},
        {"PLAYHAVEN", 3},
        {"INMOBI", 4},
        {"HEYZAP", 5},
        {"CHARTBOOST", 6},
        {"ADCOLONY", 7},
        {"ADMOB", 8},
        {"VUNGLE", 9},
        {"MOBIGIRL", 10},
        {"AIRPUSH", 11},
        {"HOUSE_AD", -1},
        // Unknown names, wrong case and stray spaces are all served by the house ads.
        {"AdMob", -1},
        {"IADS", -1},
        {"ADMOB ", -1},
        {"", -1},
        {"REVMOB", -1}};
    for (const auto& [name, id] : names) EXPECT_EQ(TolmoAdServiceX::IntegerValueforString(name), id) << name;
}

TEST_F(ServerAdListsTest, NetworkAdObjKeepsItsOwnCopies)
{
    std::string name = "ADMOB";
    std::string type = "Banner";
    engine::Ref<NetworkAdObj> entry = networkAdObj(name, 3, 7, type);
    // Overwriting the sources would show through if the entry kept references to them.
    name = "changed";
    type = "changed";
    EXPECT_EQ(entry->getAdName(), "ADMOB");
    EXPECT_EQ(entry->getAdID(), 3);
    EXPECT_EQ(entry->getAdPriority(), 7);
    EXPECT_EQ(entry->getAdType(), "Banner");
}

TEST_F(ServerAdListsTest, IndexAndAvailabilityInALists)
{
    // -1 is both an id that can be in the list and the not-found result, so looking up -1 here
    // gives position 1, while a result of -1 means absent. For the repeated 8 the first position
    // counts.
    const List list = {8, -1, 8};
    EXPECT_EQ(TolmoAdServiceX::indexOfNetworkInList(8, list), 0);
    EXPECT_EQ(TolmoAdServiceX::indexOfNetworkInList(-1, list), 1);
    EXPECT_EQ(TolmoAdServiceX::indexOfNetworkInList(6, list), -1);
    EXPECT_TRUE(TolmoAdServiceX::isNetworkAvailable(-1, list));
    EXPECT_FALSE(TolmoAdServiceX::isNetworkAvailable(6, {}));
}

}  // namespace
