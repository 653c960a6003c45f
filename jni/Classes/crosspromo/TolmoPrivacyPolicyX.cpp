/*
 * Shows the privacy notice as a layer that drops in from above, with scrolling text, a link to the
 * policy page and an accept button. Building runs in a fixed order: flags and window size, then
 * the panel with its buttons, then the text, which is measured from the panel and the accept
 * button. Accepting writes a flag to the settings store, tries to save it and slides the notice
 * upwards. The link opens the page and leaves the notice where it is.
 */
#include "TolmoPrivacyPolicyX.h"

#include <climits>
#include <cmath>

#include "PrivacySettings.h"
#include "bridge/HostBridge.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/SettingsStore.h"

namespace {
// The notice shows the page's address without its scheme.
std::string withoutScheme(const std::string& url)
{
    // Adding 3 steps over the colon and the two slashes: with a five-letter scheme the separator
    // is found at index 5 and the text kept starts at index 8. An address without a separator is
    // returned whole.
    std::string::size_type scheme = url.find("://");
    return scheme == std::string::npos ? url : url.substr(scheme + 3);
}
}  // namespace

TolmoPrivacyPolicyX::~TolmoPrivacyPolicyX() = default;

engine::Ref<TolmoPrivacyPolicyX> TolmoPrivacyPolicyX::create(engine::Object* target, Callback callback)
{
    engine::Ref<TolmoPrivacyPolicyX> screen = create();
    if (!screen) return {};
    // Stored only after create() has run init, so nothing called from init can rely on the target
    // or the callback.
    screen->target = target;
    screen->callback = std::move(callback);
    return screen;
}

engine::Ref<TolmoPrivacyPolicyX> TolmoPrivacyPolicyX::create()
{
    return engine::makeInitialised<TolmoPrivacyPolicyX>();
}

engine::Ref<TolmoPrivacyPolicyX> TolmoPrivacyPolicyX::layer() { return create(); }

bool TolmoPrivacyPolicyX::init()
{
    if (!engine::Layer::init()) return false;
    // Both flags must be set before setPrivacyText, which puts the notice's wording together from
    // them once.
    kidsGamesText = true;
    advertisementText = true;
    windowSize = engine::Director::instance().winSize();
    registerWithTouchDispatcher();
    setBackground();
    setPrivacyText();
    return true;
}

void TolmoPrivacyPolicyX::registerWithTouchDispatcher()
{
    setTouchMode(TouchMode::OneByOne);
    // Just one int value lies below this priority. Together with swallowing, it is meant to keep
    // touches from the screen underneath while the notice is up.
    setTouchPriority(INT_MIN + 1);
    setSwallowsTouches(true);
}

void TolmoPrivacyPolicyX::setBackground()
{
    using namespace engine;
    float scaleFactor = Director::instance().contentScaleFactor();

    panel = Sprite::create("TolmoParentalControls/ppx_background.png");
    panel->setPosition(windowSize.width * 0.5f, windowSize.height * 0.5f);
    addChild(panel);
    Size panelSize = panel->contentSize();

    Ref<Sprite> header = Sprite::create("TolmoParentalControls/ppx_header.png");
    // Puts the header's upper edge flush with the panel's: with a panel 600 high and a header of
    // 80, its centre is at 560.
    header->setPosition(panelSize.width * 0.5f, panelSize.height - header->contentSize().height * 0.5f);
    panel->addChild(header);

    Ref<Sprite> icon = Sprite::create("Icon@2x.png");
    icon->setPosition(icon->contentSize().width * 0.9f, header->contentSize().height * 0.5f);
    header->addChild(icon);

    Ref<Label> linkText = Label::create("Privacy Policy", "Arial", 20.0f / scaleFactor);
    linkText->setColor(Color3B{0, 0, 255});
    linkButton = MenuItemLabel::create(linkText, [this](MenuItem&) { privacyPolicyLinkCallback(); });
    linkButton->setPosition(linkButton->contentSize().width * 0.6f, linkButton->contentSize().height * 0.8f);

    acceptButton = MenuItemImage::create("TolmoParentalControls/ppx_accept.png", "TolmoParentalControls/ppx_accept.png",
                                         [this](MenuItem& sender) { okayBtnCallback(&sender); });
    // Leaves 10 units between the button's lower edge and the panel's.
    acceptButton->setPosition(panelSize.width * 0.5f, acceptButton->contentSize().height * 0.5f + 10);

    Ref<Menu> menu = Menu::create({acceptButton, linkButton});
    menu->setPosition(0, 0);
    panel->addChild(menu, 1);
}

// The two parts are independent, and with both flags off the text is empty. The label takes a copy
// when it is built, so changing a flag later does not alter a notice already on screen.
std::string TolmoPrivacyPolicyX::privacyText() const
{
    std::string text;
    if (kidsGamesText) {
        text += "PRIVACY POLICY:\nAs a designer of kids games, we understand how important privacy is in this modern, "
                "digital world. You can read our privacy policy here: ";
        text += withoutScheme(PrivacySettings::privacyPolicyUrl());
        text += ".\n\n";
    }
    if (advertisementText) {
        text += "ADVERTISEMENT:\nThis app contains advertisements which may take you outside of our app.\n\n"
                "NEED HELP?\nContact us with any questions or comments: ";
        text += PrivacySettings::feedbackEmail();
    }
    return text;
}

void TolmoPrivacyPolicyX::setPrivacyText()
{
    using namespace engine;
    float scaleFactor = Director::instance().contentScaleFactor();
    Size panelSize = panel->contentSize();
    Size acceptSize = acceptButton->contentSize();

    // The view shows 0.4 of the panel's height and its content is 0.9 high, so the player can
    // scroll by half a panel height.
    textView = ScrollView::create(Size(panelSize.width * 0.94f, panelSize.height * 0.4f));
    textView->setPosition(acceptSize.width * 0.1f, acceptSize.height * 1.9f);
    textView->setDirection(ScrollView::Direction::Vertical);
    textView->setBounceable(true);
    textView->setContentSize(Size(panelSize.width * 0.94f, panelSize.height * 0.9f));
    panel->addChild(textView);

    // The font size is rounded down to a whole number: at a scale factor of 3, 20 / 3 becomes 6.
    textLabel =
        Label::create(privacyText(), "Arial", std::floor(20.0f / scaleFactor),
                      Size(panelSize.width * 0.9f, panelSize.height), TextHAlignment::Left, TextVAlignment::Top);
    Ref<LayerColor> page = LayerColor::create(Color4B{255, 255, 255, 0}, textLabel->contentSize());
    textView->container()->addChild(page);
    // The label is as high as the panel and placed by its centre. With a panel 1000 high it
    // reaches from -100 to 900, so its top, where the text begins, meets the top of the 900 high
    // content.
    textLabel->setPosition(textLabel->contentSize().width * 0.5f, panelSize.height * 0.4f);
    textLabel->setColor(Color3B{0, 0, 0});
    page->addChild(textLabel);

    // Starts at the beginning of the text. In the example above the offset is 400 - 900 = -500; at
    // offset 0 the view would open on the lower end of the content.
    textView->setContentOffset(Vec2(0, textView->minContainerOffset().y), false);
}

void TolmoPrivacyPolicyX::onEnter()
{
    using namespace engine;
    Layer::onEnter();
    // Reset on each entry, so the drop starts above the window every time. It ends at y 0 as long
    // as the layer is as high as the window.
    setPosition(0, windowSize.height);
    runAction(EaseElasticOut::create(MoveBy::create(dropInSeconds, Vec2(0, -contentSize().height)), 0.5f));
}

void TolmoPrivacyPolicyX::removeFromParent() {}

// Uses the full address with its scheme, unlike the shortened form in the text, because the scheme
// tells the system what to open it with.
void TolmoPrivacyPolicyX::privacyPolicyLinkCallback() { openURLJNI(PrivacySettings::privacyPolicyUrl()); }

void TolmoPrivacyPolicyX::okayBtnCallback(engine::MenuItem* sender)
{
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setBoolForKey(acceptedKey, true);
    // A failed save is only logged; the notice slides away in either case and does not hold the
    // player up.
    if (!store.flush()) engine::log("Privacy notice: the acceptance is kept for this launch but could not be saved");
    removeFromParentWithAnimation(sender);
}

void TolmoPrivacyPolicyX::removeFromParentWithAnimation(engine::MenuItem*)
{
    using namespace engine;
    // The panel is centred, so one and a half times its height carries it fully out of the window
    // if it is at least half as high as the window. At 800 in a window of 1000, its lower edge
    // goes from 100 to 1300.
    float rise = panel->contentSize().height * 1.5f;
    runAction(Sequence::create(EaseElasticOut::create(MoveBy::create(slideOutSeconds, Vec2(0, rise)), 1.5f),
                               CallFunc::create([this] { removeFromParent(); })));
}
