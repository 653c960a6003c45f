/*
 * Turns a choice into a callback and shows the item's state, either by swapping pictures or by
 * enlarging and greying a label. The picture and label factories lead through initWithCallback(),
 * so the anchor, callback and cascading are set before a picture or label is attached. The shown
 * overrides of selected(), unselected() and setEnabled() pair the base call, which changes the
 * state, with the visual change; where the two stand relative to each other matters.
 */
#include "engine/MenuItem.h"

#include "engine/Sprite.h"

namespace engine {

Ref<MenuItem> MenuItem::create(Callback callback)
{
    Ref<MenuItem> item(new MenuItem());
    if (!item->initWithCallback(std::move(callback))) return {};
    return item;
}

bool MenuItem::initWithCallback(Callback callback)
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    Ref<MenuItem> keep(this);  // the callback may remove the item
    // A callback that replaces callback_ would otherwise destroy the function object it is still
    // running in.
    Callback callback = callback_;
    callback(*this);
}

Ref<MenuItemSprite> MenuItemSprite::create(const Ref<Node>& normal, const Ref<Node>& selected,
                                           const Ref<Node>& disabled, Callback callback)
{
    Ref<MenuItemSprite> item(new MenuItemSprite());
    if (!item->initWithNodes(normal, selected, disabled, std::move(callback))) return {};
    return item;
}

bool MenuItemSprite::initWithNodes(const Ref<Node>& normal, const Ref<Node>& selected, const Ref<Node>& disabled,
                                   Callback callback)
{
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

std::string MenuItemSprite::imagePath() const { return normal_ ? normal_->imagePath() : std::string(); }

// slot is a reference to one of the three picture members, so the old child is removed before the
// member is overwritten. The new node must have no parent by the time addChild() runs. An empty
// node simply clears the slot.
void MenuItemSprite::replaceImage(Ref<Node>& slot, const Ref<Node>& node)
{
    if (slot) removeChild(slot.get(), true);
    slot = node;
    if (node) {
        node->setAnchorPoint({0, 0});
        node->setPosition(0, 0);
        addChild(node);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(const Ref<Node>& node)
{
    replaceImage(normal_, node);
    // Only the normal picture sets the item's size; clearing it leaves the former size in place.
    if (node) setContentSize(node->contentSize());
}

void MenuItemSprite::setSelectedImage(const Ref<Node>& node) { replaceImage(selected_, node); }

void MenuItemSprite::setDisabledImage(const Ref<Node>& node) { replaceImage(disabled_, node); }

void MenuItemSprite::updateImages()
{
    // The normal picture is the fallback: a disabled item without a disabled picture shows the
    // normal one. If the chosen picture is empty, the loop hides the others too.
    Node* shown = normal_.get();
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_.get();
    for (Node* n : {normal_.get(), selected_.get(), disabled_.get()})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected()
{
    // The base call comes first because updateImages() reads the state it changes.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                         Callback callback)
{
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                         const std::string& disabledFile, Callback callback)
{
    Ref<MenuItemImage> item(new MenuItemImage());
    Ref<Node> normal = Sprite::create(normalFile);
    // An empty name leaves the slot empty, so updateImages() falls back to the normal picture for
    // that state.
    Ref<Node> selected = selectedFile.empty() ? Ref<Node>() : Ref<Node>(Sprite::create(selectedFile));
    Ref<Node> disabled = disabledFile.empty() ? Ref<Node>() : Ref<Node>(Sprite::create(disabledFile));
    if (!item->initWithNodes(normal, selected, disabled, std::move(callback))) return {};
    return item;
}

Ref<MenuItemLabel> MenuItemLabel::create(const Ref<Node>& label, Callback callback)
{
    Ref<MenuItemLabel> item(new MenuItemLabel());
    if (!item->initWithLabel(label, std::move(callback))) return {};
    return item;
}

bool MenuItemLabel::initWithLabel(const Ref<Node>& label, Callback callback)
{
    if (!initWithCallback(std::move(callback))) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(const Ref<Node>& label)
{
    if (label_) removeChild(label_.get(), true);
    label_ = label;
    if (label) {
        // With its bottom-left corner at the item's origin, the label fills the content size taken
        // from it below.
        label->setAnchorPoint({0, 0});
        label->setPosition(0, 0);
        addChild(label);
        setContentSize(label->contentSize());
    }
}

void MenuItemLabel::selected()
{
    // A repeated selected() must not record the enlarged scale. From scale 1 the item goes to 1.2,
    // and a second call still works from 1 instead of reaching 1.44.
    if (!isSelected()) originalScale_ = scale();
    MenuItem::selected();
    setScale(originalScale_ * 1.2f);
}

void MenuItemLabel::unselected()
{
    MenuItem::unselected();
    setScale(originalScale_);
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Compared before the base call changes the flag. Disabling twice would otherwise save the
    // grey as enabledColor_, and enabling could not bring the old colour back.
    if (isEnabled() != enabled) {
        if (!enabled) {
            enabledColor_ = color();
            setColor({126, 126, 126});
        } else {
            setColor(enabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
