#pragma once

#include <string>

#include "TolmoHTTPServiceX.h"
#include "engine/Object.h"

/// The configuration client as the game sees it: one instance for the whole process, made on
/// first use, that hands every call to its worker.
class TolmoGRPServer : public engine::Object {
public:
    static TolmoGRPServer* instance();
    /// Drops the instance; the next instance() makes a new one. For tests only.
    static void resetForTests();

    virtual bool init() { return true; }
    void setAdDelegate(TolmoServiceDelegate* delegate) { service_->setDelagate(delegate); }
    /// Obtains the game implementation: from the server when the network is up, else from the files.
    void gameImplementationAPI(const std::string& key, const std::string& email, const std::string& token)
    {
        service_->makeGameImplementationCall(key, email, token);
    }
    bool isSuperCrossPromoMode() const { return service_->getSuperCrossPromoMode(); }
    const AdPlacementDictionary& getAdPlacementData() const { return service_->getAdPlacementDictionay(); }
    const CrossPromoList& getCrossPromoData() const { return service_->getCrossPromoList(); }
    void setDevMode(bool on) { service_->setDevMode(on); }
    bool isDevMode() const { return service_->isDevMode(); }
    /// The worker, for tests that shorten its time-outs or catch its error lines.
    TolmoHTTPServiceX& service() { return *service_; }

private:
    TolmoGRPServer() : service_(TolmoHTTPServiceX::create()) {}
    engine::Ref<TolmoHTTPServiceX> service_;
};
