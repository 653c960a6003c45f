/*
 * Shows a hint on a bar that slides in, waits and fades, after which the bar and its layer remove
 * themselves.
 */
#include "HelpLayer.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "state/GameManager.h"

namespace {
constexpr engine::Color3B textColor{255, 0, 255};
}  // namespace

engine::Ref<HelpLayer> HelpLayer::create(engine::Size size) { return engine::makeInitialised<HelpLayer>(size); }

bool HelpLayer::init(engine::Size size)
{
    if (!engine::Layer::init()) return false;
    setContentSize(size);
    setPosition(0, 0);
    return true;
}

void HelpLayer::addHelpBar(const std::string& text)
{
    using namespace engine;
    Size size = contentSize();
    Ref<Sprite> bar = Sprite::create("Common/help_bar.png");
    Size barSize = bar->contentSize();
    // The bar starts just outside the layer, its centre half a bar above the top edge. With a
    // layer 600 high and a bar 100 high, the centre slides from 650 to 550.
    bar->setPosition(size.width / 2, size.height + barSize.height / 2);
    addChild(bar);

    Ref<Label> label = Label::create(text, "Arial", GameManager::getWidthAdjustedPoint(20), Size(),
                                     TextHAlignment::Center, TextVAlignment::Center);
    label->setColor(textColor);
    label->setPosition(0.5f * barSize.width, 0.4f * barSize.height);
    bar->addChild(label, 0, textTag);

    // The bar carries the timeline; its end takes the bar and then this layer away. The layer is
    // kept alive by the running call until the call returns.
    bar->runAction(Sequence::create(
        EaseElasticOut::create(MoveTo::create(slideSeconds, Vec2(size.width / 2, size.height - barSize.height / 2))),
        DelayTime::create(shownSeconds), FadeOut::create(fadeSeconds), CallFunc::create([this, bar = bar.get()] {
            // The bar is captured as a plain pointer, since a Ref held by its own action would
            // make the bar keep itself alive.
            Ref<HelpLayer> keep(this);
            bar->removeFromParent(true);
            removeFromParent(true);
        })));
    // The text has its own fade, timed to match the bar's: both begin after 0.5 + 3 = 3.5 s and
    // end at 4 s.
    label->runAction(Sequence::create(DelayTime::create(slideSeconds + shownSeconds), FadeOut::create(fadeSeconds)));
}
