#include "TolmoGRPServer.h"

namespace {
// Owned through one reference taken at creation; the game never gives it back.
TolmoGRPServer* theServer = nullptr;
}  // namespace

TolmoGRPServer* TolmoGRPServer::instance()
{
    if (!theServer) {
        theServer = new TolmoGRPServer();
        theServer->retain();
        theServer->init();
    }
    return theServer;
}

void TolmoGRPServer::resetForTests()
{
    if (TolmoGRPServer* old = std::exchange(theServer, nullptr)) old->release();
}
