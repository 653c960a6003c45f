#pragma once

#include <string>
#include <string_view>

#include "engine/Object.h"

/// Base of the game's item records: a name that logic compares exactly (case-sensitive) and
/// the base name of the item's pictures. Every image getter puts `imageName` into a fixed
/// path pattern and returns a new string; kinds without a picture of that sort return "".
class BaseItem : public engine::Object {
public:
    static engine::Ref<BaseItem> create(const std::string& name, const std::string& imageName);

    bool init(const std::string& name, const std::string& imageName);

    virtual std::string getInGameImageName() const { return {}; }
    virtual std::string getGridImageName() const { return {}; }

    std::string name;
    std::string imageName;

protected:
    /// `pattern` with its "%s" replaced by `imageName`.
    std::string imagePath(std::string_view pattern) const;
};
