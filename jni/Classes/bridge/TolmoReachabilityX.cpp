#include "TolmoReachabilityX.h"

#include "HostBridge.h"
#include "JavaStaticCall.h"

namespace {
std::function<int()>& standIn()
{
    static std::function<int()> status;
    return status;
}
}  // namespace

// The only host call that has no JNI function of its own.
int TolmoReachabilityX::ReturnNetworkStatus()
{
    if (standIn()) return standIn()();
    return javacall::callStatic<std::int32_t>(adsHandlerClassPath, "NetworkIsPresent", "()I").value_or(0);
}

void TolmoReachabilityX::setStandIn(std::function<int()> status) { standIn() = std::move(status); }
