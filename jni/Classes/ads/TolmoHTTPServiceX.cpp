/*
 * Fetches a JSON configuration with ad priorities and a catalogue of promoted games, and hands
 * both to a delegate. The server's answer is split into its two sections, and a section that is
 * missing or malformed is replaced by the same section of the stored document. The two section
 * parsers are told which source they read: a bad section from the server leads to the file, one
 * from the file ends in a failure callback, so the fallback cannot loop. Set the delegate before
 * making a call, because the offline path answers before the call returns.
 */
#include "TolmoHTTPServiceX.h"

#include <jansson.h>

#include <cstdarg>
#include <cstdio>

#include "FileOperation.h"
#include "IconFileName.h"
#include "PrioritySort.h"
#include "ServerSettings.h"
#include "bridge/TolmoReachabilityX.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace {

constexpr const char* gameImplementationTag = "gameImplementationAPI";

// Releases a parsed document when it goes out of scope.
struct JsonDocument {
    // Owns one reference. Values got through json_object_get and json_array_get are borrowed from
    // this tree, so they are valid only while the JsonDocument is in scope.
    json_t* root = nullptr;
    ~JsonDocument()
    {
        if (root) json_decref(root);
    }
};

// Gives an empty string when the member is absent or is not a JSON string, so callers cannot tell
// these cases from a member that is really empty. The text is copied and may outlive the document.
std::string stringMember(json_t* object, const char* key)
{
    const char* value = json_string_value(json_object_get(object, key));
    return value ? value : "";
}

// Gives 0 when the member is absent or is not a JSON integer: 3 is read as 3, but "3" and 3.5 both
// give 0. The caller gets no sign that a default was used.
std::int32_t integerMember(json_t* object, const char* key)
{
    return static_cast<std::int32_t>(json_integer_value(json_object_get(object, key)));
}

// With wantsCatalogue this decodes a part: 0 selects both sections, 1 only the ads, 2 only the
// catalogue, and another number selects neither.
bool wantsAds(int part) { return part == TolmoHTTPServiceX::everything || part == TolmoHTTPServiceX::adConfiguration; }
bool wantsCatalogue(int part)
{
    return part == TolmoHTTPServiceX::everything || part == TolmoHTTPServiceX::crossPromotion;
}

}  // namespace

engine::Ref<TolmoHTTPServiceX> TolmoHTTPServiceX::create() { return engine::makeInitialised<TolmoHTTPServiceX>(); }

// Both addresses are copied here, so setDevMode can switch between them at any time, while a later
// change to the settings does not reach an existing worker.
TolmoHTTPServiceX::TolmoHTTPServiceX()
    : baseUrl_(ServerSettings::current().baseUrl), testBaseUrl_(ServerSettings::current().testBaseUrl)
{
}

// The pointer is used again when a response arrives, so the delegate has to outlive the requests
// still under way. As null is ignored, a delegate once set can be replaced but not cleared.
void TolmoHTTPServiceX::setDelagate(TolmoServiceDelegate* delegate)
{
    if (!delegate) {
        engine::log("SDK::TEST::delegate not fine");
        return;
    }
    delegate_ = delegate;
    engine::log("SDK::TEST::delegate is fine");
}

void TolmoHTTPServiceX::setTimeouts(double connectSeconds, double overallSeconds)
{
    connectTimeoutSeconds_ = connectSeconds;
    overallTimeoutSeconds_ = overallSeconds;
}

// Writes one line per call, and nothing when the stream is null. Text taken from a document must
// be passed as an argument and never as the format, since a percent sign in it would be read as a
// conversion.
void TolmoHTTPServiceX::reportError(const char* format, ...)
{
    if (!errorStream_) return;
    std::fputs("error: ", errorStream_);
    va_list args;
    va_start(args, format);
    std::vfprintf(errorStream_, format, args);
    va_end(args);
    std::fputc('\n', errorStream_);
}

// Document and icon requests both leave through here, so a sender that has been set replaces the
// HTTP client for both.
void TolmoHTTPServiceX::send(const engine::Ref<engine::HttpRequest>& request)
{
    if (sender_) {
        sender_(request);
        return;
    }
    engine::HttpClient::instance().send(request);
}

std::string TolmoHTTPServiceX::getURL() const { return devMode_ ? testBaseUrl_ : baseUrl_; }

void TolmoHTTPServiceX::makeGameImplementationCall(const std::string& key, const std::string& email,
                                                   const std::string& token)
{
    if (TolmoReachabilityX::ReturnNetworkStatus() == TolmoReachabilityX::reachable)
        getGameImplementationDetails(key, email, token);
    else
        getGameImplementationFromFile(everything);
}

void TolmoHTTPServiceX::getGameImplementationDetails(const std::string& key, const std::string& email,
                                                     const std::string& token)
{
    engine::Ref<engine::HttpRequest> request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    // The key and the token never reach the log, nor does a URL that holds the key.
    if (!token.empty()) {
        engine::log("SDK::Game Center Singned In ");
        engine::log("SDK::email address == %s", email.c_str());
        // The path is simply appended, so the base address must not end in a slash: base B and key
        // K give B/rest/game/impl/K without a token, while with one the key travels in a header.
        request->setUrl(getURL() + "/rest/game/impl");
        request->setHeaders({"Authorization:" + token, "GIK:" + key});
    } else {
        engine::log("SDK::User not signed in");
        request->setUrl(getURL() + "/rest/game/impl/" + key);
    }
    request->setTag(gameImplementationTag);
    // The callback holds a bare this, which stays valid only because keepAlive makes the request
    // hold on to the worker until the handler has run.
    request->setResponseCallback(
        this,
        [this](engine::HttpClient& client, engine::HttpResponse& response) {
            onHttpResponseGameImplementation(&client, &response);
        },
        engine::HttpRequest::TargetLifetime::keepAlive);
    engine::HttpClient& client = engine::HttpClient::instance();
    // The time-outs belong to the client and not to the request, so they are set on it just before
    // sending, even when another sender does the sending.
    client.setTimeoutForConnect(connectTimeoutSeconds_);
    client.setTimeoutForRead(overallTimeoutSeconds_);
    send(request);
}

void TolmoHTTPServiceX::readCrossPromoMode(json_t* root)
{
    json_t* mode = json_object_get(root, "crossPromoMode");
    // An absent or non-boolean member leaves the mode as it was. The mode is read ahead of the
    // catalogue because sendCrossromoDelegate passes it along with the list.
    if (!json_is_boolean(mode)) return;
    superCrossPromoMode_ = json_is_true(mode);
    engine::log("crossPromoMode = %s", superCrossPromoMode_ ? "TRUE" : "FALSE");
}

void TolmoHTTPServiceX::onHttpResponseGameImplementation(engine::HttpClient* client, engine::HttpResponse* response)
{
    engine::log("SDK::Http Response Game Implementation");
    // A transfer that failed (time-out, cut short, too large, refused redirect) has no whole
    // body to parse: it counts as no response. Whatever the status, a complete body that parses
    // is used.
    if (!response || !response->succeeded()) {
        getGameImplementationFromFile(everything);
        return;
    }
    const std::string body = response->responseData();
    json_error_t error;
    // JSON_DECODE_ANY also accepts a bare value as a document, so a body such as 42 parses and is
    // then turned down by the object check below, with its own message, instead of being reported
    // as a syntax error.
    JsonDocument document{json_loadb(body.data(), body.size(), JSON_DECODE_ANY, &error)};
    if (!document.root) {
        getGameImplementationFromFile(everything);
        reportError("on line %d: %s", error.line, error.text);
        return;
    }
    if (!json_is_object(document.root)) {
        getGameImplementationFromFile(everything);
        reportError("root is not a valid JSON object");
        return;
    }
    readCrossPromoMode(document.root);

    engine::log("SDK::ADMEDIATION PARSING");
    bool adsUsable = false;
    json_t* placements = json_object_get(document.root, "adPlacementPriorities");
    if (json_is_array(placements)) {
        // From here on the parser answers for the ads: if a placement is bad it turns to the file
        // itself. Only a missing or non-array section needs the fallback in the else branch, so
        // the delegate is not told twice.
        adsUsable = parseAdPlacementPriorities(placements, false);
    } else {
        engine::log("SDK::adPlacementPriorities data not find");
        reportError("Ad Placement Priorities is not a valid JSON Array");
        getGameImplementationFromFile(adConfiguration);
    }

    engine::log("SDK::CROSS PROMO PARSING");
    bool catalogueUsable = false;
    json_t* crossPromo = json_object_get(document.root, "crossPromo");
    if (json_is_object(crossPromo))
        catalogueUsable = parseCrossPromo(crossPromo, false);
    else
        getGameImplementationFromFile(crossPromotion);

    // The stored document is replaced only by one whose two sections both parsed. With good
    // placements but no crossPromo, the new ads are used now, yet the older file is kept for later
    // fallbacks.
    if (adsUsable && catalogueUsable) {
        engine::log("SDK::Saving Server Response : %s", body.c_str());
        FileOperation::saveToFile(body);
    }
}

void TolmoHTTPServiceX::getGameImplementationFromFile(int part)
{
    engine::log("SDK::Reading game implementation From File");
    parseResponseFromFile(FileOperation::readFile(), part);
}

// The last stop of the fallback: failures in here go to the delegate and never back to the file.
// Only the sections chosen by part are delivered, so a section already taken from the server is
// not overwritten by the stored one.
void TolmoHTTPServiceX::parseResponseFromFile(const std::optional<std::string>& text, int part)
{
    if (!text) {
        sendResponseCallBacksInCaseOfFailure(part);
        return;
    }
    json_error_t error;
    JsonDocument document{json_loadb(text->data(), text->size(), JSON_DECODE_ANY, &error)};
    if (!document.root) {
        reportError("on line %d: %s", error.line, error.text);
        sendResponseCallBacksInCaseOfFailure(part);
        return;
    }
    if (!json_is_object(document.root)) {
        reportError("root is not a valid JSON object");
        sendResponseCallBacksInCaseOfFailure(part);
        return;
    }
    readCrossPromoMode(document.root);

    if (wantsAds(part)) {
        json_t* placements = json_object_get(document.root, "adPlacementPriorities");
        if (json_is_array(placements)) {
            parseAdPlacementPriorities(placements, true);
        } else {
            reportError("Ad Placement Priorities is not a valid JSON Array");
            if (delegate_) {
                engine::log("SDK::Sending Ad Mediation Delegate");
                // Null is how the delegate learns that there is no ad configuration; for the
                // catalogue the same role is played by an empty list.
                delegate_->onAdMediationResponse(nullptr);
            }
        }
    }
    if (wantsCatalogue(part)) {
        engine::log("SDK::CROSS PROMO PARSING");
        json_t* crossPromo = json_object_get(document.root, "crossPromo");
        if (json_is_object(crossPromo))
            parseCrossPromo(crossPromo, true);
        else
            sendCrossromoDelegate({});
    }
}

// Stores each placement under its tag and then passes on the whole dictionary. An empty array
// counts as usable. On a bad entry the result is false even if the file then supplied the ads,
// which keeps the server's body from being saved.
bool TolmoHTTPServiceX::parseAdPlacementPriorities(json_t* array, bool fromFile)
{
    engine::log("SDK::Inside parseAdPlacementPriorities");
    engine::log("SDK::adPlacementPriorities data find");
    bool usable = true;
    for (std::size_t i = 0; usable && i < json_array_size(array); ++i) {
        json_t* placement = json_array_get(array, i);
        if (!json_is_object(placement)) {
            engine::log("SDK::adPlacementPriorities data not find 1");
            reportError("commit data %d is not an object", static_cast<int>(i + 1));
            usable = false;
            break;
        }
        engine::log("SDK::adPlacementPriorities data find 1");
        const std::string tag = stringMember(placement, "adPlacementTag");
        engine::log("SDK::id: %d, Placement Tag: %s", static_cast<int>(i), tag.c_str());
        json_t* networks = json_object_get(placement, "adPriorities");
        if (!json_is_array(networks)) {
            engine::log("SDK::adNetworks data not find");
            reportError("Ad Network Priorities is not a valid JSON Array");
            usable = false;
            break;
        }
        engine::log("SDK::adNetworks data find");
        NetworkAdList entries;
        for (std::size_t d = 0; d < json_array_size(networks); ++d) {
            json_t* network = json_array_get(networks, d);
            if (!json_is_object(network)) {
                reportError("commit data %d is not an object", static_cast<int>(d + 1));
                // This leaves only the inner loop; the check after it ends the outer one.
                usable = false;
                break;
            }
            const std::string name = stringMember(network, "adNetworkName");
            const std::string type = stringMember(network, "adTypeTag");
            const std::int32_t priority = integerMember(network, "priority");
            engine::log("SDK::Network id: %d | Name: %s | Priority : %d | Type: %s", static_cast<int>(d), name.c_str(),
                        priority, type.c_str());
            // The position in the array becomes the entry's id, and the entries stay in document
            // order: nothing is sorted by priority here.
            entries.push_back(NetworkAdObj::create(name, static_cast<std::int32_t>(d), priority, type));
        }
        // Must come before the store below, or a list cut short by a bad network would replace the
        // placement's earlier entries.
        if (!usable) break;
        // A repeated tag overwrites the earlier list, so the last placement with that tag wins.
        // Tags that this document does not mention keep what was stored before.
        adPlacementDictionary_[tag] = std::move(entries);
    }
    if (!usable) {
        // The placements stored before the bad one stay in the dictionary.
        if (fromFile) {
            if (delegate_) delegate_->onAdMediationResponse(nullptr);
        } else {
            // Parses the stored placements with fromFile set, so a second failure ends in the null
            // callback above and this branch is not entered again.
            getGameImplementationFromFile(adConfiguration);
        }
        return false;
    }
    engine::log("SDK::Done Parsing Ad Mediation");
    if (delegate_) {
        engine::log("SDK::TEST::Sending Ad Mediation Delegate");
        delegate_->onAdMediationResponse(&adPlacementDictionary_);
    } else {
        engine::log("SDK::TEST::_tolmDelegate is NULL");
    }
    return true;
}

// All or nothing for the list: it is built locally and reaches crossPromoList_ only when every
// item was valid. Icon requests go out as items are read, so if the third item is bad, those of
// the first two have already been sent.
bool TolmoHTTPServiceX::parseCrossPromo(json_t* object, bool fromFile)
{
    // Each failure below leaves through here, so the delegate hears one answer: an empty list for
    // the file, or whatever the stored catalogue yields for the server.
    auto fail = [&] {
        if (fromFile)
            sendCrossromoDelegate({});
        else
            getGameImplementationFromFile(crossPromotion);
        return false;
    };
    json_t* details = json_object_get(object, "crossPromoDetails");
    if (!json_is_array(details)) {
        engine::log("SDK::cross Promo Details tag empty");
        reportError("Cross Promo Details is not a valid JSON Array");
        return fail();
    }
    const std::size_t count = json_array_size(details);
    // Unlike the placements, an empty catalogue counts as a failure, so an empty list from the
    // server gives way to the stored one.
    if (count == 0) return fail();
    engine::log("SDK::cross promo array size %i", static_cast<int>(count));

    // The local path given to each promo has to match the one onImageDownLoaded builds: this
    // folder, iconFileName of the name, then ".png". Change both together.
    const std::string writable = engine::FileUtils::instance().writablePath();
    CrossPromoList list;
    for (std::size_t i = 0; i < count; ++i) {
        json_t* item = json_array_get(details, i);
        if (!json_is_object(item)) {
            engine::log("SDK::cross Promo Details object empty == %i", static_cast<int>(i));
            reportError("commit data %d is not an object", static_cast<int>(i + 1));
            return fail();
        }
        const std::int32_t priority = integerMember(item, "priority");
        json_t* game = json_object_get(item, "gameImpl");
        if (!json_is_object(game)) {
            engine::log("SDK::Game Implementation Details object empty == %i", static_cast<int>(i));
            reportError("commit data %d is not an object", static_cast<int>(i + 1));
            return fail();
        }
        const std::string name = stringMember(game, "gameImplementationName");
        const std::string icon = stringMember(game, "icon");
        // The server's name is shown as it is but names a file only in a safe form.
        engine::Ref<CrossPromo> promo =
            CrossPromo::create(priority, name, icon, writable + iconFileName(name) + ".png", stringMember(game, "link"),
                               stringMember(game, "gameImplementationKey"), stringMember(game, "packageName"));
        list.push_back(promo);
        engine::log(
            "SDK::cPromoObj Name : %s, Image url : %s, LocalImagePath : %s , Market url == %s, Package Name : %s",
            promo->getName().c_str(), promo->getImageUrl().c_str(), promo->getLocalImagePath().c_str(),
            promo->getMarketUrl().c_str(), promo->getPackageName().c_str());
        // The request is sent whether the catalogue came from the server or the file. The delegate
        // may be told before the icon is on disk.
        downLoadImageWithParams(icon, name);
    }
    engine::log("SDK::coss Promo Games Array %i", static_cast<int>(list.size()));
    // Sorted in place, then copied into the member, so the delegate and getCrossPromoList see the
    // same order.
    crossPromoList_ = sortPriorities(list);
    engine::log("SDK::Going to send delegate");
    if (delegate_) {
        engine::log("SDK::TEST::Sending Delegate");
        sendCrossromoDelegate(crossPromoList_);
        engine::log("SDK::Done Sending Delegate");
    } else {
        engine::log("SDK::TEST::_tolmDelegate is NULL");
    }
    return true;
}

// Works on the caller's list and returns that same list. A promo whose priority was missing counts
// as 0 and so comes ahead of positive ones.
CrossPromoList& TolmoHTTPServiceX::sortPriorities(CrossPromoList& list)
{
    sortByPriorityLogged(list, [](const engine::Ref<CrossPromo>& item) { return item->getPriority(); });
    for (const engine::Ref<CrossPromo>& item : list) engine::log("priority List %i", item->getPriority());
    return list;
}

void TolmoHTTPServiceX::downLoadImageWithParams(const std::string& url, const std::string& name)
{
    engine::log("gameName == %s", name.c_str());
    engine::Ref<engine::HttpRequest> request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(url);
    // The tag names the file the icon is saved in.
    request->setTag(iconFileName(name));
    request->setResponseCallback(
        this,
        [this](engine::HttpClient& client, engine::HttpResponse& response) { onImageDownLoaded(&client, &response); },
        engine::HttpRequest::TargetLifetime::keepAlive);
    send(request);
}

void TolmoHTTPServiceX::onImageDownLoaded(engine::HttpClient* client, engine::HttpResponse* response)
{
    if (!response) {
        engine::log("No Response");
        return;
    }
    engine::log("response code: %d", static_cast<int>(response->responseCode()));
    if (!response->succeeded()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->errorBuffer().c_str());
        return;
    }
    const std::string& data = response->responseData();
    // Only PNG, JPEG and TIFF decode, within the engine's picture limits.
    engine::Image image;
    // The picture is decoded and written again as PNG, so the ".png" name holds whatever format
    // the server sent.
    bool decoded = image.loadMemory(data.data(), data.size());
    const std::string fileName = response->request()->tag() + ".png";
    const std::string path = engine::FileUtils::instance().writablePath() + fileName;
    engine::log("name == %s", fileName.c_str());
    engine::log("image saved writable path %s", path.c_str());
    // Written beside the icon and renamed over it, so that the catalogue never loads half a file.
    const std::string partial = path + ".part";
    // The steps run left to right and stop at the first failure: decode, write x.png.part, rename
    // it to x.png. If one fails, an icon saved earlier stays in place and only the partial file is
    // removed.
    bool saved = decoded && image.savePng(partial, engine::Image::PngChannels::rgb) &&
                 std::rename(partial.c_str(), path.c_str()) == 0;
    if (!saved) std::remove(partial.c_str());
    engine::log(saved ? "Image saved successfully" : "Image saved unsuccessfully");
}

void TolmoHTTPServiceX::sendCrossromoDelegate(const CrossPromoList& list)
{
    if (!delegate_) return;
    engine::log("SDK::Sending Empty Array in Delegate");
    // The delegate gets the address of the caller's list. On failure that is a temporary which
    // ends with the call, so the delegate must copy what it wants to keep.
    delegate_->onCrossPromoResponse(&list, superCrossPromoMode_);
    engine::log("SDK::Done Sending Delegate");
}

// Gives the failure answer for the sections in part, the ads first: with 0 the delegate hears null
// and then an empty list, with 2 only the empty list.
void TolmoHTTPServiceX::sendResponseCallBacksInCaseOfFailure(int part)
{
    if (!delegate_) return;
    if (wantsAds(part)) delegate_->onAdMediationResponse(nullptr);
    if (wantsCatalogue(part)) sendCrossromoDelegate({});
}
