#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"

/// One game of the cross-promotion catalogue: from the configuration server or built in.
class CrossPromo : public engine::Object {
public:
    static engine::Ref<CrossPromo> create();
    /// Copies the six texts into the item.
    static engine::Ref<CrossPromo> create(std::int32_t priority, const std::string& name, const std::string& imageUrl,
                                          const std::string& localImagePath, const std::string& marketUrl,
                                          const std::string& gameImplementationKey, const std::string& packageName);

    virtual std::int32_t getPriority() const { return priority_; }
    virtual void setPriority(std::int32_t priority) { priority_ = priority; }
    virtual const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    /// Server items: the icon's download address; built-in items: its resource path.
    virtual const std::string& getImageUrl() const { return imageUrl_; }
    virtual void setImageUrl(const std::string& url) { imageUrl_ = url; }
    /// The picture file shown for the item.
    virtual const std::string& getLocalImagePath() const { return localImagePath_; }
    virtual void setLocalImagePath(const std::string& path) { localImagePath_ = path; }
    virtual const std::string& getMarketUrl() const { return marketUrl_; }
    virtual void setMarketUrl(const std::string& url) { marketUrl_ = url; }
    /// The promoted game's own key: kept, never used.
    virtual const std::string& getGameImplementationKey() const { return gameImplementationKey_; }
    virtual void setGameImplementationKey(const std::string& key) { gameImplementationKey_ = key; }
    /// Android package id, used to hide games that are installed.
    virtual const std::string& getPackageName() const { return packageName_; }
    virtual void setPackageName(const std::string& name) { packageName_ = name; }
    virtual bool init() { return true; }

private:
    std::int32_t priority_ = 0;
    std::string name_;
    std::string imageUrl_;
    std::string localImagePath_;
    std::string marketUrl_;
    std::string gameImplementationKey_;
    std::string packageName_;
};

/// A catalogue, in the order shown.
using CrossPromoList = std::vector<engine::Ref<CrossPromo>>;
