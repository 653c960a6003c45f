/*
 * Answers the sign-in questions from one process-wide optional account while it is set, otherwise
 * through the JNI bridge.
 */
#include "GameCenter.h"

#include "HostBridge.h"

namespace {
std::optional<GameCenter::Account>& standIn()
{
    static std::optional<GameCenter::Account> account;
    return account;
}
}  // namespace

bool GameCenter::isSignedIn() { return standIn() ? standIn()->signedIn : isSignedInJni(); }

const std::string& GameCenter::getUserEmailAddress()
{
    return standIn() ? standIn()->emailAddress : getUserEmailAddressJni();
}

const std::string& GameCenter::getUserGPAuthToken() { return standIn() ? standIn()->authToken : getUserGPTokenJni(); }

void GameCenter::setStandIn(std::optional<Account> account) { standIn() = std::move(account); }
