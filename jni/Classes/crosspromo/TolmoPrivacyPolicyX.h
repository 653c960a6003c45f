#pragma once

#include <functional>
#include <string>

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

/// The privacy notice: a panel that drops in from the top, shows the notice in a scrolling
/// text box with a link to the maker's privacy-policy page, and an accept button that stores
/// "TolmoPrivacyPolicy" and slides the panel away. Only its buttons take touches: the screen
/// below it keeps working.
class TolmoPrivacyPolicyX : public engine::Layer {
public:
    /// Stored with its target and never called: the notice reports to nobody.
    using Callback = std::function<void()>;

    /// A notice that keeps `target` (not owning) and `callback` without calling them.
    static engine::Ref<TolmoPrivacyPolicyX> create(engine::Object* target, Callback callback);
    static engine::Ref<TolmoPrivacyPolicyX> create();
    /// Same as create().
    static engine::Ref<TolmoPrivacyPolicyX> layer();
    ~TolmoPrivacyPolicyX() override;

    /// Both text sections on, the panel and its buttons, then the notice text.
    bool init() override;
    /// Drops in from above the window over 3 s.
    void onEnter() override;
    /// The slide-out's end: the notice stays, out of view, until its host removes it.
    void removeFromParent();
    /// Single touches at the highest priority, swallowed; touch handling itself stays off, so
    /// nothing below the notice is blocked.
    void registerWithTouchDispatcher();

    /// The panel, its header, the link and the accept button.
    void setBackground();
    /// The scrolling notice text, scrolled to its top.
    void setPrivacyText();
    /// The notice text of the sections that are switched on.
    std::string privacyText() const;

    /// Opens the privacy-policy page; the notice stays and is not accepted.
    void privacyPolicyLinkCallback();
    /// Stores the acceptance at once, then slides the notice away.
    void okayBtnCallback(engine::MenuItem* sender);
    /// Slides the notice up out of view over 1.5 s; `sender` is not used.
    void removeFromParentWithAnimation(engine::MenuItem* sender);

    /// Settings-store key of the accepted notice.
    static constexpr const char* acceptedKey = "TolmoPrivacyPolicy";
    static constexpr float dropInSeconds = 3.0f;
    static constexpr float slideOutSeconds = 1.5f;

    engine::Size windowSize;
    engine::Ref<engine::Sprite> panel;
    engine::Ref<engine::MenuItemImage> acceptButton;
    /// The kids-games wording of the first section.
    bool kidsGamesText = false;
    /// The advertisement section.
    bool advertisementText = false;
    /// Not owning.
    engine::Object* target = nullptr;
    Callback callback;

    engine::Ref<engine::MenuItem> linkButton;
    engine::Ref<engine::ScrollView> textView;
    engine::Ref<engine::Label> textLabel;
};
