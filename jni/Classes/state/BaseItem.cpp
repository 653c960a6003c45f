#include "BaseItem.h"

engine::Ref<BaseItem> BaseItem::create(const std::string& name, const std::string& imageName)
{
    return engine::makeInitialised<BaseItem>(name, imageName);
}

bool BaseItem::init(const std::string& name, const std::string& imageName)
{
    this->name = name;
    this->imageName = imageName;
    return true;
}

std::string BaseItem::imagePath(std::string_view pattern) const
{
    // Plain substitution rather than printf: an image name is data and must never be read as
    // a format.
    std::string path(pattern);
    if (auto at = path.find("%s"); at != std::string::npos) path.replace(at, 2, imageName);
    return path;
}
