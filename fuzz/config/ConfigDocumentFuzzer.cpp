// libFuzzer target: the configuration client's document parsing, both parts, along both roads
// a document takes (a server answer, with the file fall-backs behind it, and a cached file).
// The whole input is the document; its length picks the road, so seed files stay byte for byte
// as they came. Icon downloads are dropped, the
// writable folder is a temporary one and the resource folder has no sample.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ads/TolmoHTTPServiceX.h"
#include "engine/FileUtils.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"

namespace {

// Takes what it is told and checks that the two results are whole.
class CheckingDelegate : public TolmoServiceDelegate {
public:
    void onCrossPromoResponse(const CrossPromoList* list, bool) override
    {
        if (!list) std::abort();
        for (const auto& item : *list)
            if (!item || item->getLocalImagePath().find("/../") != std::string::npos) std::abort();
    }
    void onAdMediationResponse(const AdPlacementDictionary* dictionary) override
    {
        if (!dictionary) return;
        for (const auto& [tag, list] : *dictionary)
            for (const auto& entry : list)
                if (!entry) std::abort();
    }
};

struct Setup {
    Setup()
    {
        engine::setLogToStderr(false);
        char folder[] = "/tmp/medirush-fuzz-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        engine::FileUtils::instance().setWritablePath(folder);
        engine::FileUtils::instance().setResourceDirectory(std::string(folder) + "/no-resources");
        errors = std::fopen("/dev/null", "w");
    }
    std::FILE* errors = nullptr;
    CheckingDelegate delegate;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    const bool asServerAnswer = size % 2 == 0;
    const int part = static_cast<int>(size / 2 % 3);
    const std::string document(reinterpret_cast<const char*>(data), size);
    {
        engine::Ref<TolmoHTTPServiceX> worker = TolmoHTTPServiceX::create();
        worker->setDelagate(&setup.delegate);
        worker->setErrorStream(setup.errors);
        worker->setRequestSender([](const engine::Ref<engine::HttpRequest>&) {});
        if (asServerAnswer) {
            engine::Ref<engine::HttpRequest> request = engine::HttpRequest::create();
            engine::Ref<engine::HttpResponse> response =
                engine::makeInitialised<engine::HttpResponse>(request.get(), true, 200, document, std::string());
            worker->onHttpResponseGameImplementation(nullptr, response.get());
        } else {
            worker->parseResponseFromFile(document, part);
        }
    }
    // A usable server answer was cached; the next input starts without it.
    std::remove((engine::FileUtils::instance().writablePath() + "ads.data").c_str());
    engine::takeLogLines();
    return 0;
}
