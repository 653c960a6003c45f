#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "NetworkAdObj.h"
#include "TolmoServiceDelegate.h"
#include "crosspromo/CrossPromo.h"
#include "engine/Object.h"

struct json_t;

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace engine

/// The configuration client's worker: asks the server for the game implementation document,
/// parses it (ad configuration first, catalogue second), falls back to the cached or sample
/// document part by part, downloads the promoted games' icons and tells its delegate. Game
/// thread only; a request keeps the worker alive until its handler has run.
class TolmoHTTPServiceX : public engine::Object {
public:
    /// What the file and failure operations are asked for.
    enum Part { everything = 0, adConfiguration = 1, crossPromotion = 2 };
    /// Sends a request; the HTTP client's by default.
    using RequestSender = std::function<void(const engine::Ref<engine::HttpRequest>&)>;

    static engine::Ref<TolmoHTTPServiceX> create();
    TolmoHTTPServiceX();

    virtual const AdPlacementDictionary& getAdPlacementDictionay() const { return adPlacementDictionary_; }
    virtual void setAdPlacementDictionay(const AdPlacementDictionary& dictionary)
    {
        adPlacementDictionary_ = dictionary;
    }
    virtual const CrossPromoList& getCrossPromoList() const { return crossPromoList_; }
    virtual void setCrossPromoList(const CrossPromoList& list) { crossPromoList_ = list; }
    virtual bool getSuperCrossPromoMode() const { return superCrossPromoMode_; }
    virtual void setSuperCrossPromoMode(bool on) { superCrossPromoMode_ = on; }
    virtual bool init() { return true; }

    /// Keeps a non-null `delegate` (not owning); null is ignored.
    void setDelagate(TolmoServiceDelegate* delegate);
    /// Asks the server when the network is reachable, else answers from the files at once.
    void makeGameImplementationCall(const std::string& key, const std::string& email, const std::string& token);
    /// Sends the request: with a token to "<base>/rest/game/impl" with the headers
    /// "Authorization:<token>" and "GIK:<key>", without one to "<base>/rest/game/impl/<key>".
    void getGameImplementationDetails(const std::string& key, const std::string& email, const std::string& token);
    /// The server's answer (null: none came).
    void onHttpResponseGameImplementation(engine::HttpClient* client, engine::HttpResponse* response);
    void getGameImplementationFromFile(int part);
    void parseResponseFromFile(const std::optional<std::string>& text, int part);
    /// True when every placement parsed; the delegate has heard the dictionary then.
    bool parseAdPlacementPriorities(json_t* array, bool fromFile);
    /// True when the catalogue parsed; the delegate has heard it then.
    bool parseCrossPromo(json_t* object, bool fromFile);
    /// Ascending priority; equal priorities keep their order.
    static CrossPromoList& sortPriorities(CrossPromoList& list);
    void downLoadImageWithParams(const std::string& url, const std::string& name);
    void onImageDownLoaded(engine::HttpClient* client, engine::HttpResponse* response);
    void sendCrossromoDelegate(const CrossPromoList& list);
    void sendResponseCallBacksInCaseOfFailure(int part);
    /// The test base URL in dev mode, the production one otherwise.
    std::string getURL() const;
    void setDevMode(bool on) { devMode_ = on; }
    bool isDevMode() const { return devMode_; }

    /// Connect and overall time-outs of the document request, in seconds; 60 and 60.
    void setTimeouts(double connectSeconds, double overallSeconds);
    void setRequestSender(RequestSender sender) { sender_ = std::move(sender); }
    /// Where the "error: ..." lines of bad documents go; standard error by default.
    void setErrorStream(std::FILE* stream) { errorStream_ = stream; }

private:
    void reportError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void readCrossPromoMode(json_t* root);
    void send(const engine::Ref<engine::HttpRequest>& request);

    bool devMode_ = false;
    std::string baseUrl_;
    std::string testBaseUrl_;
    TolmoServiceDelegate* delegate_ = nullptr;  // not owning
    AdPlacementDictionary adPlacementDictionary_;
    CrossPromoList crossPromoList_;
    bool superCrossPromoMode_ = false;
    double connectTimeoutSeconds_ = 60;
    double overallTimeoutSeconds_ = 60;
    RequestSender sender_;
    std::FILE* errorStream_ = stderr;
};
