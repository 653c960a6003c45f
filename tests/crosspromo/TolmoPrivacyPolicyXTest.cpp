/*
 * Checks the privacy notice that the main menu shows on a first run: its drop into the window, its
 * layout, its text, its scrolling and its two buttons. Tests of behaviour get the notice from a
 * running menu through shownNotice(), which lets the drop finish, so that touches land on a notice
 * at rest. The layout and text tests create it alone, because both are complete after create().
 * Acceptance is checked in the settings store in memory and in the file behind it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "crosspromo/PrivacySettings.h"
#include "crosspromo/TolmoPrivacyPolicyX.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ScrollView.h"
#include "floors/MainMenuScene.h"

namespace {

using engine::Vec2;

class TolmoPrivacyPolicyXTest : public ScreenFixture {
protected:
    /// The main menu of a first run, with its notice dropped into place.
    TolmoPrivacyPolicyX& shownNotice()
    {
        // The local Ref ends with this method. The returned reference stays valid because the
        // running scene keeps the menu, which holds the notice.
        engine::Ref<MainMenuScene> menu = MainMenuScene::create();
        run(BaseScene::sceneWith(menu));
        advance(TolmoPrivacyPolicyX::dropInSeconds);
        EXPECT_NE(menu->privacyScreen, nullptr);
        return *menu->privacyScreen;
    }

    // Compares each axis on its own, so a failure names the coordinate that is off.
    static void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }
};

}  // namespace

TEST_F(TolmoPrivacyPolicyXTest, DropsInFromAboveTheWindow)
{
    engine::Ref<MainMenuScene> menu = MainMenuScene::create();
    // The starting position is read before any time is advanced, as the drop begins with the first
    // step.
    director().runWithScene(BaseScene::sceneWith(menu));
    TolmoPrivacyPolicyX& notice = *menu->privacyScreen;
    float height = director().winSize().height;
    EXPECT_EQ(notice.position(), Vec2(0, height)) << "starts above the window";
    advance(1.0);
    // Most of the way is covered in the first second: in a window 768 high, less than 153.6 may be
    // left.
    EXPECT_LT(notice.position().y, height * 0.2f);
    // Adds up to exactly the drop time together with the second above.
    advance(TolmoPrivacyPolicyX::dropInSeconds - 1.0);
    expectNear(notice.position(), {0, 0});
    // No action may be left running, or the notice could still move after it has arrived.
    EXPECT_EQ(notice.numberOfRunningActions(), 0);
}

// Sizes follow the content scale: the link's text is 20 ÷ factor points, the notice's the whole
// part of that.
TEST_F(TolmoPrivacyPolicyXTest, PanelHeaderLinkAndAcceptButtonAreLaidOutOnThePanel)
{
    struct Case {
        engine::Size frame;
        float linkFontSize;
        float noticeFontSize;
    };
    // At 1080 high the factor is 768 / 1080 = 0.711, so the link gets 28.125 points and the notice
    // 28. At 800 the factor is 0.96, which gives 20.83 and 20.
    const Case cases[] = {
        {{1024, 768}, 20.0f, 20.0f},
        {{1280, 800}, 20.0f / 0.96f, 20.0f},
        {{1920, 1080}, 20.0f / (768.0f / 1080.0f), 28.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.height);
        // The director is shared by the passes, so it is reset first. Frame size and scale must
        // both be set before create(), which computes the layout from them.
        director().reset();
        director().setFrameSize(c.frame);
        director().setContentScaleFactor(768.0f / c.frame.height);
        engine::Ref<TolmoPrivacyPolicyX> notice = TolmoPrivacyPolicyX::create();
        ASSERT_TRUE(notice);
        // The window size stays the frame size; the content scale does not divide it, only the
        // fonts follow it.
        EXPECT_EQ(notice->windowSize, c.frame);
        EXPECT_TRUE(notice->kidsGamesText);
        EXPECT_TRUE(notice->advertisementText);

        engine::Sprite& panel = *notice->panel;
        engine::Size ps = panel.contentSize();
        EXPECT_EQ(panel.file(), "TolmoParentalControls/ppx_background.png");
        expectNear(panel.position(), {c.frame.width * 0.5f, c.frame.height * 0.5f});

        // Taken by index, so the header has to remain the first child added to the panel.
        auto* header = dynamic_cast<engine::Sprite*>(panel.children().at(0).get());
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->file(), "TolmoParentalControls/ppx_header.png");
        // The header sits at the panel's top: for a panel 600 high and a header 100 high its y is
        // 550.
        expectNear(header->position(), {ps.width * 0.5f, ps.height - header->contentSize().height * 0.5f});
        ASSERT_EQ(header->children().size(), 1u);
        auto* icon = dynamic_cast<engine::Sprite*>(header->children()[0].get());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->file(), "Icon@2x.png");
        expectNear(icon->position(), {icon->contentSize().width * 0.9f, header->contentSize().height * 0.5f});

        engine::MenuItem& link = *notice->linkButton;
        EXPECT_EQ(link.text(), "Privacy Policy");
        auto* linkText = dynamic_cast<engine::Label*>(static_cast<engine::MenuItemLabel&>(link).label());
        ASSERT_NE(linkText, nullptr);
        EXPECT_EQ(linkText->fontName(), "Arial");
        EXPECT_NEAR(linkText->fontSize(), c.linkFontSize, 1e-3f);
        EXPECT_EQ(linkText->displayedColor(), (engine::Color3B{0, 0, 255}));
        expectNear(link.position(), {link.contentSize().width * 0.6f, link.contentSize().height * 0.8f});

        engine::MenuItemImage& accept = *notice->acceptButton;
        EXPECT_EQ(accept.imagePath(), "TolmoParentalControls/ppx_accept.png");
        // Half the button's own height plus a fixed 10, so the distance does not grow with the
        // panel.
        expectNear(accept.position(), {ps.width * 0.5f, accept.contentSize().height * 0.5f + 10});
        engine::Node* menu = accept.parent();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(link.parent(), menu);
        // Both buttons share one menu, and their order in it is part of the check.
        EXPECT_EQ(menu->children().front().get(), &accept) << "accept button first";
        EXPECT_EQ(menu->parent(), &panel);
        EXPECT_EQ(menu->zOrder(), 1);
        EXPECT_EQ(menu->position(), Vec2(0, 0));

        engine::ScrollView& view = *notice->textView;
        EXPECT_EQ(view.parent(), &panel);
        // The view shows 0.4 of the panel's height and its container has 0.9. For a panel 600 high
        // that is 240 of 540, which leaves 300 to scroll.
        EXPECT_EQ(view.viewSize(), (engine::Size{ps.width * 0.94f, ps.height * 0.4f}));
        expectNear(view.position(), {accept.contentSize().width * 0.1f, accept.contentSize().height * 1.9f});
        EXPECT_EQ(view.direction(), engine::ScrollView::Direction::Vertical);
        EXPECT_TRUE(view.isBounceable());
        EXPECT_EQ(view.container()->contentSize(), (engine::Size{ps.width * 0.94f, ps.height * 0.9f}));

        engine::Label& text = *notice->textLabel;
        EXPECT_EQ(text.fontName(), "Arial");
        EXPECT_FLOAT_EQ(text.fontSize(), c.noticeFontSize);
        // The text box is slightly narrower than the view, 0.9 against 0.94 of the panel's width.
        EXPECT_EQ(text.dimensions(), (engine::Size{ps.width * 0.9f, ps.height}));
        EXPECT_EQ(text.horizontalAlignment(), engine::TextHAlignment::Left);
        EXPECT_EQ(text.verticalAlignment(), engine::TextVAlignment::Top);
        EXPECT_EQ(text.color(), (engine::Color3B{0, 0, 0}));
        // The label hangs on a page layer and the page on the scroll container, so scrolling the
        // container carries the text along.
        auto* page = dynamic_cast<engine::LayerColor*>(text.parent());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->parent(), view.container());
        EXPECT_EQ(page->opacity(), 0) << "the page behind the text is clear";
        EXPECT_EQ(page->contentSize(), text.contentSize());
        expectNear(text.position(), {text.contentSize().width * 0.5f, ps.height * 0.4f});
    }
}

TEST_F(TolmoPrivacyPolicyXTest, NoticeNamesThePolicyPageWithoutItsSchemeAndTheFeedbackAddress)
{
    engine::Ref<TolmoPrivacyPolicyX> notice = TolmoPrivacyPolicyX::create();
    std::string url = PrivacySettings::privacyPolicyUrl();
    // Drops everything up to and including the separator. For a URL starting with https the
    // separator is found at 5, and 3 more characters lead to index 8. The URL must contain the
    // separator.
    std::string bare = url.substr(url.find("://") + 3);
    std::string expected =
        "PRIVACY POLICY:\nAs a designer of kids games, we understand how important privacy is in this modern, digital "
        "world. You can read our privacy policy here: " +
        bare +
        ".\n\nADVERTISEMENT:\nThis app contains advertisements which may take you outside of our app.\n\nNEED "
        "HELP?\nContact us with any questions or comments: " +
        PrivacySettings::feedbackEmail();
    // The label and privacyText() are compared with the same string, so the text shown cannot
    // drift from the text the method returns.
    EXPECT_EQ(notice->textLabel->string(), expected);
    EXPECT_EQ(notice->privacyText(), expected);
}

TEST_F(TolmoPrivacyPolicyXTest, NoticeStartsAtItsTopAndScrollsVertically)
{
    TolmoPrivacyPolicyX& notice = shownNotice();
    engine::ScrollView& view = *notice.textView;
    // A precondition: with text shorter than the view there would be nothing to drag.
    ASSERT_GT(view.container()->contentSize().height, view.viewSize().height) << "longer than the view";
    // The lowest offset is the one that shows the top of the text; dragging up raises it.
    EXPECT_EQ(view.contentOffset(), Vec2(0, view.minContainerOffset().y));

    engine::Rect box = view.viewRectInWorld();
    engine::Touch finger;
    finger.location = {box.midX(), box.midY()};
    director().handleTouchesBegin({finger});
    for (int i = 1; i <= 10; ++i) {
        // Ten steps move the finger 20 to the right and 100 up. The sideways part is deliberate
        // input for the check that x stays 0.
        finger.location = {box.midX() + 2.0f * i, box.midY() + 10.0f * i};
        director().handleTouchesMove({finger});
        frame();
    }
    director().handleTouchesEnd({finger});
    // Gives any movement after the release time to play out before the offset is read.
    advance(0.5);
    // More than half of the 100 dragged must remain as scrolling.
    EXPECT_GT(view.contentOffset().y, view.minContainerOffset().y + 50) << "dragged up";
    EXPECT_EQ(view.contentOffset().x, 0) << "vertical only";
}

// Accepting is stored and written at once, before the slide-out, so that killing the app
// during it keeps the acceptance; the notice stays a child of the menu, out of view.
TEST_F(TolmoPrivacyPolicyXTest, AcceptStoresTheKeyAtOnceThenSlidesTheNoticeAway)
{
    TolmoPrivacyPolicyX& notice = shownNotice();
    // Remembered before the tap, to show afterwards that the notice was not taken out of its
    // parent.
    engine::Node* host = notice.parent();
    float panelHeight = notice.panel->contentSize().height;

    tapNode(*notice.acceptButton);
    EXPECT_TRUE(store().boolForKey("TolmoPrivacyPolicy"));
    // A second store opened on the same file can only know what has been written, so this fails if
    // the key is held in memory alone.
    EXPECT_TRUE(engine::SettingsStore(store().filePath()).boolForKey("TolmoPrivacyPolicy")) << "on disk already";

    advance(TolmoPrivacyPolicyX::slideOutSeconds);
    frame();
    // The notice ends 1.5 panel heights up: y 900 for a panel 600 high.
    expectNear(notice.position(), {0, panelHeight * 1.5f});
    EXPECT_EQ(notice.parent(), host) << "left in place, out of view";
    EXPECT_GT(notice.panel->worldBoundingBox().minY(), director().winSize().height * 0.5f);
}

TEST_F(TolmoPrivacyPolicyXTest, LinkOpensThePolicyPageAndLeavesTheNoticeUnaccepted)
{
    TolmoPrivacyPolicyX& notice = shownNotice();
    // Drops the calls recorded while the menu started, so that the count below is that of the
    // taps.
    engine::JniHelper::takeHostCalls();
    // Tapped twice to show that the link still works after its first use.
    for (int i = 0; i < 2; ++i) tapNode(*notice.linkButton);

    std::vector<engine::HostCall> calls = engine::JniHelper::takeHostCalls();
    ASSERT_EQ(calls.size(), 2u);
    for (const engine::HostCall& call : calls) {
        EXPECT_EQ(call.className, engine::JniHelper::activityClassPath);
        EXPECT_EQ(call.method, "openURL");
        EXPECT_EQ(call.args, (std::vector<engine::HostCallArg>{std::string(PrivacySettings::privacyPolicyUrl())}));
    }
    // Asks for the key's presence, not its value, so even a stored false would fail. The second
    // check does the same for the file.
    EXPECT_FALSE(store().hasKey("TolmoPrivacyPolicy"));
    EXPECT_FALSE(engine::SettingsStore(store().filePath()).hasKey("TolmoPrivacyPolicy"));
    expectNear(notice.position(), {0, 0});
    EXPECT_EQ(notice.numberOfRunningActions(), 0);
}
