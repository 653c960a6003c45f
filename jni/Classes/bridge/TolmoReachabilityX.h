#pragma once

#include <functional>

/// Network reachability from the app's ad handler.
class TolmoReachabilityX {
public:
    /// Value of a reachable network.
    static constexpr int reachable = 2;
    /// The ad handler's network status, unchanged (`reachable` when a network can be reached);
    /// 0 when it cannot be asked.
    static int ReturnNetworkStatus();
    /// Where the process has no Java side (the desktop program, tests), `status` answers
    /// instead of the host; empty puts the host back.
    static void setStandIn(std::function<int()> status);
};
