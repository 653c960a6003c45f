/*
 * Forwards each operation to the static Java method of the same name, through two helpers that
 * differ in whether they pass a string. The app id and signature have to be sent before
 * startSession.
 */
#include "ChartboostX.h"

#include "bridge/JavaStaticCall.h"

namespace {

// The signature text must match the Java method exactly: one String in, void out. An operation
// with other arguments needs another helper.
void callWithText(const char* method, const std::string& text)
{
    javacall::callStatic<void>(ChartboostX::javaClassPath, method, "(Ljava/lang/String;)V", text);
}

void callWithoutArguments(const char* method) { javacall::callStatic<void>(ChartboostX::javaClassPath, method, "()V"); }

}  // namespace

ChartboostX* ChartboostX::sharedChartboostX()
{
    // Created on the first call and never deleted.
    static ChartboostX* instance = new ChartboostX();
    return instance;
}

void ChartboostX::setAppId(const std::string& appId) { callWithText("setAppId", appId); }

void ChartboostX::setAppSignature(const std::string& signature) { callWithText("setAppSignature", signature); }

void ChartboostX::startSession() { callWithoutArguments("startSession"); }

void ChartboostX::cacheInterstitial(const std::string& location) { callWithText("cacheInterstitial", location); }

void ChartboostX::showInterstitial(const std::string& location) { callWithText("showInterstitial", location); }

void ChartboostX::cacheMoreApps() { callWithoutArguments("cacheMoreApps"); }

void ChartboostX::showMoreApps() { callWithoutArguments("showMoreApps"); }
