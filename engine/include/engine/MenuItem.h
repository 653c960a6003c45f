#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

/// Something a menu can press. It is activated when a touch that began on it ends on it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem& sender)>;

    static Ref<MenuItem> create(Callback callback);
    bool initWithCallback(Callback callback);
    const char* className() const override { return "MenuItem"; }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSelected() const { return selected_; }
    /// A touch went down on the item.
    virtual void selected() { selected_ = true; }
    /// The touch left the item or ended.
    virtual void unselected() { selected_ = false; }
    /// Calls the callback (if enabled).
    virtual void activate();
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    /// The touch area in the parent's coordinates.
    virtual Rect rect() const { return boundingBox(); }

protected:
    MenuItem() = default;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

/// An item drawn by up to three nodes (normal, selected, disabled), usually sprites.
class MenuItemSprite : public MenuItem {
public:
    static Ref<MenuItemSprite> create(const Ref<Node>& normal, const Ref<Node>& selected, const Ref<Node>& disabled,
                                      Callback callback);
    static Ref<MenuItemSprite> create(const Ref<Node>& normal, const Ref<Node>& selected, Callback callback)
    {
        return create(normal, selected, nullptr, std::move(callback));
    }
    bool initWithNodes(const Ref<Node>& normal, const Ref<Node>& selected, const Ref<Node>& disabled,
                       Callback callback);
    const char* className() const override { return "MenuItemSprite"; }
    std::string imagePath() const override;

    Node* normalImage() const { return normal_.get(); }
    Node* selectedImage() const { return selected_.get(); }
    Node* disabledImage() const { return disabled_.get(); }
    /// Replaces the picture shown normally; the item takes its size.
    void setNormalImage(const Ref<Node>& node);
    void setSelectedImage(const Ref<Node>& node);
    void setDisabledImage(const Ref<Node>& node);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    /// Puts `node` in `slot` (one of the three pictures) as a child drawn from the item's corner.
    void replaceImage(Ref<Node>& slot, const Ref<Node>& node);
    void updateImages();
    Ref<Node> normal_;
    Ref<Node> selected_;
    Ref<Node> disabled_;
};

/// An item drawn from picture files (relative to the resource folder).
class MenuItemImage : public MenuItemSprite {
public:
    static Ref<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile, Callback callback);
    static Ref<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback);
    const char* className() const override { return "MenuItemImage"; }
};

/// An item drawn by a text node; it grows a little while pressed.
class MenuItemLabel : public MenuItem {
public:
    static Ref<MenuItemLabel> create(const Ref<Node>& label, Callback callback);
    bool initWithLabel(const Ref<Node>& label, Callback callback);
    const char* className() const override { return "MenuItemLabel"; }
    std::string text() const override { return label_ ? label_->text() : std::string(); }
    bool hasText() const override { return true; }
    Node* label() const { return label_.get(); }
    void setLabel(const Ref<Node>& label);
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Ref<Node> label_;
    float originalScale_ = 1;
    Color3B enabledColor_ = colors::white;
};

}  // namespace engine
