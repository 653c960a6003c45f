#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"

/// One entry of a server ad configuration: the network that may serve one ad type of a
/// placement, and how much it is preferred.
class NetworkAdObj : public engine::Object {
public:
    /// `name` is the network's configuration name ("ADMOB", "HOUSE_AD", ...), `id` the entry's
    /// position in its placement's list (not a network id), `priority` smaller-is-preferred and
    /// `type` "Interstitial", "Banner" or "Video". The texts are copied.
    static engine::Ref<NetworkAdObj> create(const std::string& name, std::int32_t id, std::int32_t priority,
                                            const std::string& type);
    bool init(const std::string& name, std::int32_t id, std::int32_t priority, const std::string& type);

    virtual const std::string& getAdName() const { return adName_; }
    virtual void setAdName(const std::string& name) { adName_ = name; }
    virtual std::int32_t getAdID() const { return adId_; }
    virtual void setAdID(std::int32_t id) { adId_ = id; }
    virtual std::int32_t getAdPriority() const { return adPriority_; }
    virtual void setAdPriority(std::int32_t priority) { adPriority_ = priority; }
    virtual const std::string& getAdType() const { return adType_; }
    virtual void setAdType(const std::string& type) { adType_ = type; }

private:
    std::string adName_;
    std::int32_t adId_ = 0;
    std::int32_t adPriority_ = 0;
    std::string adType_;
};

/// Same as NetworkAdObj::create.
engine::Ref<NetworkAdObj> networkAdObj(const std::string& name, std::int32_t id, std::int32_t priority,
                                       const std::string& type);

/// The entries of one placement, in document order unless sorted.
using NetworkAdList = std::vector<engine::Ref<NetworkAdObj>>;
/// A server ad configuration: placement tag ("at_launch", "at_mid", "at_end") to its entries.
using AdPlacementDictionary = std::map<std::string, NetworkAdList>;
