#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Object.h"

/// One tumbling E of the eye chart. Direction 0 opens to the right; each step turns it a
/// quarter clockwise, so 0 is answered RIGHT, 1 DOWN, 2 LEFT and 3 UP.
class LetterE : public engine::Object {
public:
    /// The letter's label: "+" in `font` (the optotype font draws that glyph as an E), at
    /// `size` points, grey, turned by direction × 90 degrees.
    static engine::Ref<LetterE> create(int id, float size, int direction, int row, const std::string& font);
    bool init(int id, float size, int direction, int row, const std::string& font);

    int getID() const { return id; }
    int getDirection() const { return direction; }
    int getRow() const { return row; }
    engine::Label* getLabel() const { return label.get(); }

    static constexpr engine::Color3B color{71, 71, 71};

    /// 0 to 9, in the order the chart is built.
    int id = 0;
    std::string font;
    int direction = 0;
    float size = 0;
    /// Always 0 on the chart.
    int row = 0;
    engine::Ref<engine::Label> label;
};
