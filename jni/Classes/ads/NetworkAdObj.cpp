/*
 * Builds ad network entries from four values, with the free function as a shorthand for create.
 */
#include "NetworkAdObj.h"

engine::Ref<NetworkAdObj> NetworkAdObj::create(const std::string& name, std::int32_t id, std::int32_t priority,
                                               const std::string& type)
{
    return engine::makeInitialised<NetworkAdObj>(name, id, priority, type);
}

// Stores the values unchecked and always returns true, so an odd id or priority is not refused
// here.
bool NetworkAdObj::init(const std::string& name, std::int32_t id, std::int32_t priority, const std::string& type)
{
    adName_ = name;
    adId_ = id;
    adPriority_ = priority;
    adType_ = type;
    return true;
}

engine::Ref<NetworkAdObj> networkAdObj(const std::string& name, std::int32_t id, std::int32_t priority,
                                       const std::string& type)
{
    return NetworkAdObj::create(name, id, priority, type);
}
