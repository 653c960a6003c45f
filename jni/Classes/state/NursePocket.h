#pragma once

#include "BaseItem.h"

class Treatment;

/// One of the nurse's five pockets; holds at most one treatment fetched from the Lab.
class NursePocket : public BaseItem {
public:
    /// An empty pocket.
    static engine::Ref<NursePocket> create(const std::string& name, const std::string& imageName);

    bool init(const std::string& name, const std::string& imageName);

    /// The pocket's background picture.
    std::string getInGameImageName() const override;

    /// Puts `what` into the pocket; the pocket does not own it (it points into the shared
    /// treatments). Both fields change together, so a pocket is never "full" of nothing.
    void fill(Treatment& what);
    /// Empties the pocket.
    void clear();

    /// Read these two freely; change them only through fill() and clear().
    bool isEmpty = true;
    /// What the pocket holds; not owning (points into the shared treatments), null when empty.
    Treatment* treatment = nullptr;
};
