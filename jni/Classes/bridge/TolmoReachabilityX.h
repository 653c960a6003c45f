#pragma once

/// Network reachability from the app's ad handler.
class TolmoReachabilityX {
public:
    /// Value of a reachable network.
    static constexpr int reachable = 2;
    /// The ad handler's network status, unchanged (`reachable` when a network can be reached);
    /// 0 when it cannot be asked.
    static int ReturnNetworkStatus();
};
