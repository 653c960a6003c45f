#include "GameCenter.h"

#include "HostBridge.h"

bool GameCenter::isSignedIn() { return isSignedInJni(); }
const std::string& GameCenter::getUserEmailAddress() { return getUserEmailAddressJni(); }
const std::string& GameCenter::getUserGPAuthToken() { return getUserGPTokenJni(); }
