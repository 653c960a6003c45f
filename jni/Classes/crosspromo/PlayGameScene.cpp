/*
 * Builds the play screen in two parts, a panel with this game's play button and a scrolling strip
 * of other games, both hung on the background picture and sized as fractions of it. The strip is
 * built from the stored list, and a tapped icon finds its game there by its tag. The play button
 * fades to the stored next scene.
 */
#include "PlayGameScene.h"

#include "CrossPromoArt.h"
#include "bridge/GoogleAnalyticsX.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ScrollView.h"
#include "engine/Transition.h"

namespace {
constexpr const char* analyticsCategory = "CrossPromoX";
// The strip's scroll area is never laid out for fewer icons than this.
constexpr int minimumStripSlots = 5;
}  // namespace

engine::Ref<PlayGameScene> PlayGameScene::create(const engine::Ref<engine::Scene>& nextScene,
                                                 const CrossPromoList& list)
{
    engine::Ref<PlayGameScene> screen(new PlayGameScene());
    if (!screen->init(nextScene, list)) return {};
    return screen;
}

engine::Ref<PlayGameScene> PlayGameScene::create() { return create(nullptr, {}); }

engine::Ref<engine::Scene> PlayGameScene::scene() { return sceneWith(create()); }

// On a newly made screen both members are still empty, which gives a screen without a strip and
// with a play button that does nothing.
bool PlayGameScene::init() { return init(nextScene_, list_); }

bool PlayGameScene::init(const engine::Ref<engine::Scene>& nextScene, const CrossPromoList& list)
{
    if (!BaseScene::init()) return false;
    // The list has to be stored before addIconStrip, which reads the member and not the parameter.
    list_ = list;
    nextScene_ = nextScene;
    GoogleAnalyticsX::GA_sendScreenMeasurement("CrossPromoX Scene");
    // Comes before the two add calls, since they measure from backgroundSize and attach their
    // nodes to background.
    setBackground(CrossPromoArt::playSceneBackground());
    addTopPanel();
    addIconStrip();
    return true;
}

void PlayGameScene::addTopPanel()
{
    const float W = backgroundSize.width;
    const float H = backgroundSize.height;
    // Fully transparent: it only serves as a frame whose size the positions below are fractions
    // of. On a background of 1000 by 600 it measures 600 by 120 and sits at 200, 321.
    engine::Ref<engine::LayerColor> panel = engine::LayerColor::create({0, 0, 0, 0}, {0.6f * W, 0.2f * H});
    panel->setPosition(0.2f * W, 0.535f * H);
    background->addChild(panel);
    const float w = panel->contentSize().width;
    const float h = panel->contentSize().height;

    if (engine::Ref<engine::Sprite> icon = engine::Sprite::create("Icon-144.png")) {
        icon->setPosition(0.2f * w, 0.5f * h);
        panel->addChild(icon);
    }
    const float scale = engine::Director::instance().contentScaleFactor();
    // Dividing by the content scale factor keeps the text in proportion to the artwork: at a
    // factor of 2 the size asked for is 14.
    engine::Ref<engine::Label> title = engine::Label::create("Medirush", "Images/CrossPromoX/Vani.ttf", 28 / scale,
                                                             {0.5f * w, 0.7f * h}, engine::TextHAlignment::Center);
    if (title) {
        title->setColor({0, 0, 0});
        title->setAnchorPoint({0, 0});
        title->setPosition(0.425f * w, 0.185f * h);
        panel->addChild(title);
    }
    engine::Ref<engine::MenuItemImage> play =
        engine::MenuItemImage::create("CrossPromoX/cpx_scene_play_button.png", "CrossPromoX/cpx_scene_play_button.png",
                                      [this](engine::MenuItem&) { moveToNextScene(); });
    if (play) {
        play->setPosition(0.68f * w, 0.25f * h);
        engine::Ref<engine::Menu> menu = engine::Menu::create({play});
        menu->setPosition(0, 0);
        panel->addChild(menu);
    }
}

void PlayGameScene::addIconStrip()
{
    const float W = backgroundSize.width;
    const float H = backgroundSize.height;
    const engine::Size stripSize{0.6f * W, 0.18f * H};
    const float scale = engine::Director::instance().contentScaleFactor();
    float x = 0.05f * engine::Director::instance().winSize().width;
    std::vector<engine::Ref<engine::MenuItem>> menuItems;
    for (std::size_t i = 0; i < list_.size(); ++i) {
        engine::Ref<engine::MenuItemImage> item =
            CrossPromoStore::makeIconItem(list_, i, [this](engine::MenuItem& sender) { gameItemCallBack(sender); });
        // A game without an item takes no room in the strip. After such a gap the positions in
        // items_ no longer match those in list_, which is why the callback goes by the tag and not
        // by the place in the strip.
        if (!item) continue;
        const CrossPromo& game = *list_[i];
        const engine::Size icon = item->contentSize();
        item->setPosition(x, 0.35f * stripSize.height);
        // The caption's box is as wide as the icon and twice as high, with the text at its top.
        // For an icon 100 high it reaches from 205 to 5 below the icon's lower edge, so the text
        // starts just under the picture. As a child of the item it scrolls along with it.
        engine::Ref<engine::Label> caption =
            engine::Label::create(game.getName(), "Arial", 15 / scale, {icon.width, 2 * icon.height},
                                  engine::TextHAlignment::Center, engine::TextVAlignment::Top);
        if (caption) {
            caption->setColor({0, 0, 0});
            caption->setAnchorPoint({0, 0});
            caption->setPosition(0, -2.05f * icon.height);
            item->addChild(caption);
        }
        // Each step is the icon's width plus a gap of 0.4 of it: icons 100 wide that start at 50
        // stand at 50, 190 and 330.
        x += 1.4f * icon.width;
        items_.push_back(item);
        menuItems.push_back(item);
    }
    // Leaves strip_ and scrollView_ null, so users of the two accessors must expect that.
    if (items_.empty()) return;

    strip_ = engine::LayerColor::create({0, 0, 0, 0}, stripSize);
    strip_->setPosition(0.2f * W, 0.225f * H);
    scrollView_ = engine::ScrollView::create(stripSize);
    scrollView_->setPosition(0, 0);
    scrollView_->setDirection(engine::ScrollView::Direction::Horizontal);
    scrollView_->setBounceable(false);
    engine::Ref<engine::Menu> menu = engine::Menu::create(menuItems);
    menu->setPosition(0, 0);
    // The menu goes into the container, the part that moves when the player scrolls, and not onto
    // the scroll view itself.
    scrollView_->container()->addChild(menu, 2);
    const engine::Size first = items_.front()->contentSize();
    // The scroll width takes the first icon as the measure for all of them. With icons 100 wide,
    // ten give 1400, while three still count as five and give 700.
    const float slots = static_cast<float>(std::max<std::size_t>(items_.size(), minimumStripSlots));
    scrollView_->setContentSize({1.4f * first.width * slots, first.height * 0.2f * H});
    strip_->addChild(scrollView_);
    background->addChild(strip_);
}

void PlayGameScene::moveToNextScene()
{
    // Without a next scene the tap is not reported to analytics either.
    if (!nextScene_) return;
    GoogleAnalyticsX::GA_sendEvent(analyticsCategory, "Scene>PlayNow", "Clicked");
    engine::Director::instance().replaceScene(engine::TransitionFade::create(0.5f, nextScene_, {255, 255, 255}));
}

// The tag is an index into list_, so the list must not be reordered after the strip is built.
void PlayGameScene::gameItemCallBack(engine::MenuItem& sender)
{
    CrossPromoStore::openGameAt(list_, sender.tag(), "Scene>MarketAppURL");
}
