/*
 * Checks the ad service's small host utilities: the unlock message, the native message box, the
 * installed-app and network questions, and the sign-in status callback. The fixture puts a
 * recording handler behind the engine's message box, so a box the service opens lands in boxes.
 * Results are read back from there, from the captured log lines and from the recorded host calls.
 */
#include <gmock/gmock.h>

#include "AdsTestSupport.h"
#include "engine/MessageBox.h"

using adstest::takeHostCalls;
using adstest::takeLogLines;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class HostUtilitiesTest : public adstest::AdsFixture {
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        engine::setMessageBoxHandler(
            [this](const std::string& message, const std::string& title) { boxes.push_back(title + ": " + message); });
    }
    void TearDown() override
    {
        // The handler captures this, so it has to go before the fixture object does; a box opened
        // afterwards would write into a destroyed vector.
        engine::setMessageBoxHandler(nullptr);
        AdsFixture::TearDown();
    }
    std::vector<std::string> boxes;
};

TEST_F(HostUtilitiesTest, ARewardShowsTheUnlockMessage)
{
    service().NAS_RewardUser();
    EXPECT_THAT(boxes, ElementsAre("Character Unlocked: Success !!"));
    EXPECT_EQ(takeLogLines("Reward").size(), 1u);
}

TEST_F(HostUtilitiesTest, TheNativeMessageBoxNeedsBothTexts)
{
    service().NAS_showNativeMessageBox("Title", "Message");
    service().NAS_showNativeMessageBox(nullptr, "Message");
    service().NAS_showNativeMessageBox("Title", nullptr);
    // A null text suppresses the box, but empty strings count as given and leave just the
    // separator, ": ".
    service().NAS_showNativeMessageBox("", "");
    EXPECT_THAT(boxes, ElementsAre("Title: Message", ": "));
}

TEST_F(HostUtilitiesTest, TheInstalledAppAnswerIsLogged)
{
    service().NAS_checkApplicationInstalled(true);
    service().NAS_checkApplicationInstalled(false);
    // The answer is logged before the line that marks the call.
    EXPECT_THAT(takeLogLines("isAppInstalled"), ElementsAre("isAppInstalled TRUE!", "isAppInstalled called!",
                                                            "isAppInstalled FALSE!", "isAppInstalled called!"));
}

// Without a Java VM the host cannot be asked: not installed, no network.
TEST_F(HostUtilitiesTest, HostQuestionsAnswerNoWhenTheHostCannotBeAsked)
{
    EXPECT_FALSE(service().NAS_isApplicationInstalled("com.tolmoapps.other"));
    EXPECT_FALSE(service().NAS_checkNetworkAvailability());
    EXPECT_THAT(takeHostCalls(),
                ElementsAre("AdsHandler.isApplicationInstalled(com.tolmoapps.other)", "AdsHandler.NetworkIsPresent()"));
}

TEST_F(HostUtilitiesTest, SignInStatuses)
{
    struct Case {
        int status;
        std::vector<std::string> lines;
        int answered;
    };
    // Statuses 0 and 1 log a line and run the response handler once, 2 logs without answering, and
    // values outside 0 to 2, tried here with 3 and -1, do neither.
    const std::vector<Case> cases = {
        {0, {"GPS>> status connected"}, 1},
        {1, {"GPS>> status failed"}, 1},
        {2, {"GPS>> status suspended"}, 0},
        {3, {}, 0},
        {-1, {}, 0},
    };
    for (const Case& c : cases) {
        int answered = 0;
        service().setSignInResponseHandler([&] { ++answered; });
        service().NAS_signInStatus(c.status);
        EXPECT_EQ(takeLogLines("GPS"), c.lines) << c.status;
        EXPECT_EQ(answered, c.answered) << c.status;
    }
}

TEST_F(HostUtilitiesTest, UtilitiesWorkWithShowAdsOff)
{
    service().setShowAds(false);
    service().NAS_RewardUser();
    service().NAS_signInStatus(2);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_THAT(takeLogLines("GPS"), ElementsAre("GPS>> status suspended"));
}

}  // namespace
