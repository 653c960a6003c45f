#pragma once

#include "NetworkAdObj.h"
#include "crosspromo/CrossPromo.h"

/// Receives what the configuration client obtained. One launch delivers one ad configuration
/// and then one catalogue, on the game thread.
class TolmoServiceDelegate {
public:
    virtual ~TolmoServiceDelegate() = default;
    /// The catalogue (possibly empty; null never comes from the client) and the super
    /// cross-promotion mode.
    virtual void onCrossPromoResponse(const CrossPromoList* list, bool superCrossPromoMode) = 0;
    /// The ad configuration, or null when none could be obtained.
    virtual void onAdMediationResponse(const AdPlacementDictionary* dictionary) = 0;
};
