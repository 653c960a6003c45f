/*
 * Sends each batch of touches first to the one-by-one layers, which claim touches singly, and then
 * passes what was not swallowed to the standard layers as a set. A claim is a touch id stored in
 * the layer's entry in handlers_; it is made when touchBegan returns true, steers the later phases
 * of that touch, and goes when the touch ends, is cancelled or is taken by takeTouch. Layer
 * callbacks may add or remove handlers in the middle of a dispatch, so the loops run over copied
 * lists and look each layer up again.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Layer.h"

namespace engine {

namespace {

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// The result points into handlers_, so it must not be used after a call that may add or remove
// handlers.
TouchDispatcher::Handler* TouchDispatcher::find(const Layer* layer)
{
    for (auto& handler : handlers_)
        if (handler.layer == layer) return &handler;
    return nullptr;
}

void TouchDispatcher::addHandler(Layer* layer)
{
    // Adding a layer again changes nothing, so the claims it holds survive.
    if (!find(layer)) handlers_.push_back({layer, {}});
}

void TouchDispatcher::removeHandler(Layer* layer)
{
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(), [layer](const Handler& h) { return h.layer == layer; }),
        handlers_.end());
}

bool TouchDispatcher::isRegistered(const Layer* layer) const
{
    return std::any_of(handlers_.begin(), handlers_.end(), [layer](const Handler& h) { return h.layer == layer; });
}

// Strips the touch from every claimer except the taker, then cancels it for each of them. The
// taker gains no claim here: it goes on receiving the touch only if it had claimed it already.
void TouchDispatcher::takeTouch(Layer* taker, Touch& touch)
{
    std::vector<Ref<Layer>> losers;
    for (Handler& handler : handlers_) {
        if (handler.layer == taker || !contains(handler.claimed, touch.id)) continue;
        auto& ids = handler.claimed;
        ids.erase(std::remove(ids.begin(), ids.end(), touch.id), ids.end());
        losers.push_back(Ref<Layer>(handler.layer));
    }
    // Told after the bookkeeping: a cancelled handler may add or remove handlers.
    for (const Ref<Layer>& layer : losers) layer->touchCancelled(touch);
}

void TouchDispatcher::dispatch(Phase phase, const TouchSet& touches, Node* root)
{
    if (!enabled_ || touches.empty() || handlers_.empty()) return;

    // Drawing order, topmost first, of the registered layers that are visible in the scene:
    // each layer's place is found from it up to the root, which costs per layer, where a walk
    // of the whole scene cost per node on every touch event.
    std::vector<Ref<Layer>> targeted;
    std::vector<Ref<Layer>> standard;
    if (root) {
        struct Placed {
            std::vector<uint32_t> key;
            Layer* layer;
        };
        std::vector<Placed> placed;
        placed.reserve(handlers_.size());
        for (const Handler& handler : handlers_) {
            Placed entry{{}, handler.layer};
            if (handler.layer->drawOrderKey(*root, true, entry.key)) placed.push_back(std::move(entry));
        }
        // Keys compare element by element, and a longer key beats its own prefix: {0,2,1} comes
        // before {0,2}, which comes before {0,1,5}.
        std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.key > b.key; });
        for (const Placed& entry : placed)
            (entry.layer->touchMode() == Layer::TouchMode::OneByOne ? targeted : standard)
                .push_back(Ref<Layer>(entry.layer));
    }
    // A touch already claimed goes on to its claimer even if the claimer was hidden meanwhile.
    if (phase != Phase::Began) {
        // From here the order is that of registration, not of drawing; the standard list still
        // holds visible layers only.
        targeted.clear();
        for (const Handler& handler : handlers_)
            if (handler.layer->touchMode() == Layer::TouchMode::OneByOne && !handler.claimed.empty())
                targeted.push_back(Ref<Layer>(handler.layer));
    }
    // Lower numbers go first, and the stable sort keeps the existing order among equals:
    // priorities 0, -1, 0 become -1 and then the two zeros as they stood.
    std::stable_sort(targeted.begin(), targeted.end(),
                     [](const Ref<Layer>& a, const Ref<Layer>& b) { return a->touchPriority() < b->touchPriority(); });

    // Swallowed touches are erased from this copy, so the loop over the original set is not
    // disturbed.
    TouchSet remaining = touches;
    if (!targeted.empty()) {
        for (Touch* touch : touches) {
            for (const Ref<Layer>& layer : targeted) {
                Handler* handler = find(layer.get());
                if (!handler) continue;  // unregistered by an earlier handler
                bool claimed = false;
                if (phase == Phase::Began) {
                    if (layer->touchBegan(*touch)) {
                        // touchBegan may have changed handlers_, which leaves the earlier pointer
                        // unusable. A layer that unregistered itself gets no claim recorded, yet
                        // the touch still counts as claimed below.
                        handler = find(layer.get());
                        if (handler) handler->claimed.push_back(touch->id);
                        claimed = true;
                    }
                } else if (contains(handler->claimed, touch->id)) {
                    claimed = true;
                    if (phase == Phase::Ended || phase == Phase::Cancelled) {
                        // The claim goes before the callback, as the handler pointer may no longer
                        // be valid after it.
                        auto& ids = handler->claimed;
                        ids.erase(std::remove(ids.begin(), ids.end(), touch->id), ids.end());
                    }
                    if (phase == Phase::Moved)
                        layer->touchMoved(*touch);
                    else if (phase == Phase::Ended)
                        layer->touchEnded(*touch);
                    else
                        layer->touchCancelled(*touch);
                }
                // A claimer that does not swallow lets the touch go on to the next layers, so
                // several can claim the same one.
                if (claimed && layer->swallowsTouches()) {
                    remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
                    break;
                }
            }
        }
    }
    if (remaining.empty()) return;
    for (const Ref<Layer>& layer : standard) {
        if (!find(layer.get())) continue;
        switch (phase) {
        case Phase::Began: layer->touchesBegan(remaining); break;
        case Phase::Moved: layer->touchesMoved(remaining); break;
        case Phase::Ended: layer->touchesEnded(remaining); break;
        case Phase::Cancelled: layer->touchesCancelled(remaining); break;
        }
    }
}

}  // namespace engine
