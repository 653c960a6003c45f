#include "TolmoReachabilityX.h"

#include "HostBridge.h"
#include "JavaStaticCall.h"

// The only host call that has no JNI function of its own.
int TolmoReachabilityX::ReturnNetworkStatus()
{
    return javacall::callStatic<std::int32_t>(adsHandlerClassPath, "NetworkIsPresent", "()I").value_or(0);
}
