/*
 * create passes its arguments to init, which stores them and makes the label, and init fails when
 * no label comes back; direction 3, for example, turns the label 270 degrees.
 */
#include "LetterE.h"

engine::Ref<LetterE> LetterE::create(int id, float size, int direction, int row, const std::string& font)
{
    return engine::makeInitialised<LetterE>(id, size, direction, row, font);
}

bool LetterE::init(int id, float size, int direction, int row, const std::string& font)
{
    this->id = id;
    this->font = font;
    this->direction = direction;
    this->size = size;
    this->row = row;
    label = engine::Label::create("+", font, size);
    if (!label) return false;
    label->setColor(color);
    label->setRotation(static_cast<float>(direction) * 90.0f);
    return true;
}
