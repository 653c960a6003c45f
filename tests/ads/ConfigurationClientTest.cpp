/*
 * Checks the configuration client from request to result: what it sends, what the delegate hears,
 * and what ends up in the cache and icon files. Most tests route a reply on the local server,
 * start a call and run settle; those without a network, or which parse text directly, expect the
 * results as soon as the call returns. Server, cache and sample documents use different network
 * and game names, so each recorded line shows which source it came from. Later tests cover the
 * hand-over to the game's services, the file names made from game names, and the documented
 * examples.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "ConfigClientSupport.h"
#include "ads/FileOperation.h"
#include "ads/IconFileName.h"
#include "engine/Image.h"

#include <set>
#include <unistd.h>

using configtest::ConfigFixture;
using configtest::document;
using configtest::Game;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testsupport::LocalHttpServer;

namespace {

// CHARTBOOST and "Cached" mark results taken from the cache, as the server documents here name
// other networks and games.
const std::string cachedDocument = document({"CHARTBOOST"}, {{"Cached", 1, "CrossPromoX/none.png"}});

class ConfigurationClientTest : public ConfigFixture {
protected:
    std::string serverDocument()
    {
        const std::string icons = server.baseUrl() + "/icons/";
        // The priorities 3, 1, 1 are out of order and hold a tie, so both the sorting and its
        // stability show in the result.
        return document({"ADMOB", "HOUSE_AD"},
                        {{"First", 3, icons + "png"}, {"Second", 1, icons + "jpg"}, {"Third", 1, icons + "tif"}},
                        "\"crossPromoMode\": true, ");
    }
    void routeIcons()
    {
        // The png route serves icon_rgba.png while the others serve icon.jpg and icon.tif, so
        // three picture formats go through the same conversion.
        for (const char* kind : {"png", "jpg", "tif"}) {
            std::string file = std::string(MEDIRUSH_TEST_DATA_DIR) + "/icons/" +
                               (std::string(kind) == "png" ? "icon_rgba.png" : std::string("icon.") + kind);
            server.route(std::string("/icons/") + kind, {LocalHttpServer::Behaviour::answer, 200, readText(file), {}});
        }
    }
    // This is the route with the key in the path, which the client uses when it has no token, so
    // it suits calls that pass empty strings after the key.
    void answerWith(LocalHttpServer::Reply reply) { server.route("/rest/game/impl/" + key(), std::move(reply)); }
    void answerWith(const std::string& body) { answerWith({LocalHttpServer::Behaviour::answer, 200, body, {}}); }
};

TEST_F(ConfigurationClientTest, TheRequestCarriesTheTokenAndKeyAsHeadersOrTheKeyInThePath)
{
    struct Case {
        GameCenter::Account account;
        std::string target;
        std::vector<std::string> headers;
    };
    const std::vector<Case> cases = {
        {{true, "nurse@example.com", "tok-123"}, "/rest/game/impl", {"Authorization:tok-123", "GIK:" + key()}},
        // The bridge's "no token" is a single space, which counts as a token (HTTP drops the
        // blank value's space).
        {{true, "nurse@example.com", " "}, "/rest/game/impl", {"Authorization:", "GIK:" + key()}},
        {{false, " ", " "}, "/rest/game/impl/" + key(), {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Starting is a one-time step for each game manager, so without these resets the second
        // and third cases would send nothing.
        GameManager::resetForTests();
        TolmoGRPServer::resetForTests();
        GameCenter::setStandIn(cases[i].account);
        // The server keeps its requests across the cases, so each case counts from here.
        const std::size_t before = server.requests().size();
        GameManager::sharedGameManager().initiateTolmoGRPSDK();
        settle();
        ASSERT_EQ(server.requests().size(), before + 1);
        const LocalHttpServer::Request request = server.requests().back();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.target, cases[i].target);
        std::vector<std::string> headers;
        // The Host line names the local server's own address, so it is left out; whatever remains
        // must match exactly, and an unexpected extra header fails the test.
        for (const std::string& line : request.headers)
            if (line.rfind("Host:", 0) != 0) headers.push_back(line);
        EXPECT_EQ(headers, cases[i].headers);
        // Neither the key nor the token may appear in the log, whichever way the request carried
        // them.
        for (const std::string& line : engine::takeLogLines()) {
            EXPECT_THAT(line, testing::Not(HasSubstr(key())));
            EXPECT_THAT(line, testing::Not(HasSubstr("tok-123")));
        }
    }
}

TEST_F(ConfigurationClientTest, AGoodAnswerGivesAdsThenTheSortedCatalogueIsCachedAndItsIconsSavedWithoutAlpha)
{
    routeIcons();
    answerWith(serverDocument());
    auto worker = makeWorker();
    worker->makeGameImplementationCall(key(), "", "");
    EXPECT_THAT(delegate.calls, IsEmpty()) << "the answer comes in a later frame";
    settle();
    // Priorities 3, 1, 1: the second and third keep their order ahead of the first.
    EXPECT_THAT(delegate.calls, ElementsAre("ads:at_launch=ADMOB/1,HOUSE_AD/2", "catalogue:Second,Third,First"));
    EXPECT_TRUE(delegate.lastMode);
    EXPECT_TRUE(worker->getSuperCrossPromoMode());
    // The cache holds the body byte for byte, not a document written anew from the parsed values.
    EXPECT_EQ(readText(cachePath()), serverDocument());
    EXPECT_THAT(errorLines(), IsEmpty());
    for (const auto& item : delegate.lastList) {
        SCOPED_TRACE(item->getName());
        EXPECT_EQ(item->getLocalImagePath(), engine::FileUtils::instance().writablePath() + item->getName() + ".png");
        const std::string png = readText(item->getLocalImagePath());
        // The colour type sits at offset 25: 8 signature bytes, 4 for the chunk length, 4 for its
        // type, 4 each for width and height, and 1 for the bit depth. At least 26 bytes are
        // therefore needed before png[25] is read.
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        EXPECT_EQ(static_cast<int>(png[25]), 2) << "PNG colour type 2: red, green and blue only";
        // Decoding the file again shows that it is a complete picture and not just a correct
        // header.
        engine::Image image;
        ASSERT_TRUE(image.loadFile(item->getLocalImagePath()));
        EXPECT_EQ(image.width(), 57);
    }
}

TEST_F(ConfigurationClientTest, AGarbageIconIsLoggedAndSkippedAndAFailedDownloadLeavesNoFile)
{
    answerWith(document({"ADMOB"}, {{"Garbage", 1, server.baseUrl() + "/garbage"},
                                    {"Missing", 2, server.baseUrl() + "/missing"},
                                    {"Text", 3, server.baseUrl() + "/text"}}));
    // The body begins with a genuine PNG signature, so only decoding it can reveal that it is no
    // picture; "/text" fails without even that.
    server.route("/garbage", {LocalHttpServer::Behaviour::answer, 200, "\x89PNG\r\n\x1a\nnot really", {}});
    server.route("/text", {LocalHttpServer::Behaviour::answer, 200, "GIF89a or whatever", {}});
    auto worker = makeWorker();
    worker->makeGameImplementationCall(key(), "", "");
    settle();
    // "/missing" has no route, yet it is expected to log the same line as the two bad bodies,
    // which makes three.
    std::vector<std::string> saves = adstest::takeLogLines("Image saved");
    // A 404 page is an answer too, just not a picture.
    EXPECT_THAT(saves,
                ElementsAre("Image saved unsuccessfully", "Image saved unsuccessfully", "Image saved unsuccessfully"));
    for (const char* name : {"Garbage", "Missing", "Text"})
        EXPECT_FALSE(std::filesystem::exists(dataDir / (std::string(name) + ".png"))) << name;
    EXPECT_TRUE(std::filesystem::exists(cachePath())) << "the document itself was good";
}

TEST_F(ConfigurationClientTest, AnUnusableAnswerTakesTheBrokenPartsFromTheCacheAndLeavesTheCacheAlone)
{
    using B = LocalHttpServer::Behaviour;
    const std::string good = serverDocument();
    // The first placement is good and the second is the bare number 7. The expected error counts
    // from one, hence "commit data 2".
    const std::string badPlacement =
        "{\"adPlacementPriorities\": [{\"adPlacementTag\": \"at_end\", \"adPriorities\": "
        "[{\"adNetworkName\": \"ADMOB\", \"adTypeTag\": \"Interstitial\", \"priority\": 1}]},"
        " 7], \"crossPromo\": {\"crossPromoDetails\": [{\"priority\": 1, \"gameImpl\": "
        "{\"gameImplementationName\": \"Fresh\"}}]}}";
    struct Case {
        const char* what;
        LocalHttpServer::Reply reply;
        std::vector<std::string> calls;
        std::vector<std::string> errors;
    };
    const std::string fromCache = "catalogue:Cached";
    // Answers that arrive but cannot be parsed leave one error line, while failed transfers leave
    // none. The two parts fall back separately: with empty crossPromoDetails the server's ADMOB
    // stays and just the catalogue comes from the cache.
    const std::vector<Case> cases = {
        {"empty object",
         {B::answer, 200, "{}", {}},
         {"ads:at_launch=CHARTBOOST/1", fromCache},
         {"error: Ad Placement Priorities is not a valid JSON Array"}},
        {"not JSON",
         {B::answer, 200, "<html>busy</html>", {}},
         {"ads:at_launch=CHARTBOOST/1", fromCache},
         {"error: on line 1: invalid token near '<'"}},
        {"root not an object",
         {B::answer, 200, "[1, 2]", {}},
         {"ads:at_launch=CHARTBOOST/1", fromCache},
         {"error: root is not a valid JSON object"}},
        // The good first placement stays; the cache's at_launch joins it.
        {"malformed second placement",
         {B::answer, 200, badPlacement, {}},
         {"ads:at_end=ADMOB/1 at_launch=CHARTBOOST/1", "catalogue:Fresh"},
         {"error: commit data 2 is not an object"}},
        {"empty crossPromoDetails",
         {B::answer, 200, document({"ADMOB"}, {}), {}},
         {"ads:at_launch=ADMOB/1", fromCache},
         {}},
        {"never answers", {B::acceptAndSayNothing, 200, "", {}}, {"ads:at_launch=CHARTBOOST/1", fromCache}, {}},
        {"stalls after its headers",
         {B::stallAfterHeaders, 200, good, {}},
         {"ads:at_launch=CHARTBOOST/1", fromCache},
         {}},
        {"truncated", {B::truncated, 200, good, {}}, {"ads:at_launch=CHARTBOOST/1", fromCache}, {}},
        {"over the size limit",
         {B::chunked, 200, good + std::string(64 * 1024, ' '), {}},
         {"ads:at_launch=CHARTBOOST/1", fromCache},
         {}},
        {"redirect to another scheme",
         {B::answer, 302, good, {"Location: ftp://127.0.0.1/impl"}},
         {"ads:at_launch=CHARTBOOST/1", fromCache},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written afresh for each case, so the comparison at the end shows that this case left it
        // alone.
        writeText(cachePath(), cachedDocument);
        // Rewinding comes before truncating: if the stream kept its old position, the next error
        // would be written after a gap of zero bytes.
        std::rewind(errors);
        ASSERT_EQ(::ftruncate(fileno(errors), 0), 0);
        delegate.calls.clear();
        answerWith(c.reply);
        auto worker = makeWorker();
        // The oversized reply adds 64 KiB of spaces to a good document. Trailing spaces are valid
        // JSON, so this 32 KiB limit is the only reason to refuse it.
        engine::HttpClient::instance().setMaxResponseBytes(32 * 1024);
        auto start = std::chrono::steady_clock::now();
        worker->makeGameImplementationCall(key(), "", "");
        settle();
        // Keeps the silent and stalled servers bound to the worker's short time-outs, well below
        // the 10 seconds after which settle gives up.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(delegate.calls, c.calls);
        EXPECT_EQ(errorLines(), c.errors);
        EXPECT_EQ(readText(cachePath()), cachedDocument);
        engine::HttpClient::instance().reset();
    }
}

TEST_F(ConfigurationClientTest, AnErrorStatusWithAGoodBodyIsUsedAndCached)
{
    // The body decides, not the status: a 500 with a usable document counts as a good answer and
    // goes to the cache too.
    answerWith({LocalHttpServer::Behaviour::answer, 500, document({"ADMOB"}, {{"Only", 1, "x"}}), {}});
    auto worker = makeWorker();
    worker->makeGameImplementationCall(key(), "", "");
    settle();
    EXPECT_THAT(delegate.calls, ElementsAre("ads:at_launch=ADMOB/1", "catalogue:Only"));
    EXPECT_EQ(readText(cachePath()), document({"ADMOB"}, {{"Only", 1, "x"}}));
}

TEST_F(ConfigurationClientTest, WithoutNetworkBothResultsComeFromTheFilesBeforeTheCallReturns)
{
    TolmoReachabilityX::setStandIn([] { return 1; });
    struct Case {
        const char* what;
        const char* cache;
        const char* sample;
        std::vector<std::string> calls;
    };
    const std::string sample = document({"HEYZAP"}, {{"Sampled", 1, "x"}});
    // The cache comes before the sample, and the sample is used only when there is no cache file.
    // A broken cache does not lead on to the sample: it ends in null ads and an empty, non-null
    // catalogue.
    const std::vector<Case> cases = {
        {"cache", cachedDocument.c_str(), sample.c_str(), {"ads:at_launch=CHARTBOOST/1", "catalogue:Cached"}},
        {"sample", nullptr, sample.c_str(), {"ads:at_launch=HEYZAP/1", "catalogue:Sampled"}},
        {"nothing", nullptr, nullptr, {"ads:null", "catalogue:"}},
        {"broken cache", "{\"crossPromo\": 3", sample.c_str(), {"ads:null", "catalogue:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed first, so a null entry in a case really means that the file is
        // absent.
        std::filesystem::remove(cachePath());
        std::filesystem::remove(resources / FileOperation::sampleFileName);
        if (c.cache) writeText(cachePath(), c.cache);
        if (c.sample) writeText(resources / FileOperation::sampleFileName, c.sample);
        delegate.calls.clear();
        auto worker = makeWorker();
        // There is no settle here on purpose: the delegate must have heard both results by the
        // time this returns.
        worker->makeGameImplementationCall(key(), "", "");
        EXPECT_EQ(delegate.calls, c.calls);
        EXPECT_THAT(server.requests(), IsEmpty());
    }
    EXPECT_FALSE(std::filesystem::exists(resources / "ads.data")) << "the files are never written back";
}

TEST_F(ConfigurationClientTest, TheGameAsksOnceAndHandsTheResultsToTheAdServiceAndTheCatalogue)
{
    TolmoReachabilityX::setStandIn(nullptr);  // no Java side: no network
    GameManager& game = GameManager::sharedGameManager();
    service().NAS_Initialize();
    game.initiateTolmoGRPSDK();
    // Neither cache nor sample: the defaults, before the call has returned.
    EXPECT_THAT(adstest::takeLogLines("SDK::Ad Mediation"), ElementsAre("SDK::Ad Mediation Dictionary Received"));
    EXPECT_THAT(adstest::takeLogLines("GRPSDK"), IsEmpty());
    std::optional<CrossPromoList> list = CrossPromoX::sharedCrossPromoX()->getGameItemsFromServer();
    // A value holding an empty list means that the catalogue was delivered and had no games, so
    // having a value is checked apart from being empty.
    ASSERT_TRUE(list.has_value());
    EXPECT_THAT(*list, IsEmpty());
    EXPECT_FALSE(game.sdkInitPending);
    EXPECT_EQ(game.grpServer, TolmoGRPServer::instance());

    // Now there is something to find: if the second start read the files again, "Cached" would
    // appear in the catalogue, which must stay empty.
    writeText(cachePath(), cachedDocument);
    game.initiateTolmoGRPSDK();
    EXPECT_THAT(engine::takeLogLines(), IsEmpty()) << "a second start does nothing";
    EXPECT_THAT(CrossPromoX::sharedCrossPromoX()->getGameItemsFromServer().value(), IsEmpty());
}

TEST_F(ConfigurationClientTest, DeliveryLogsDelegateLinesAndTheGameManagerRoutesBoth)
{
    TolmoReachabilityX::setStandIn([] { return 0; });
    // The mode is given explicitly as false, which the second expected log line reports.
    writeText(cachePath(), document({"CHARTBOOST", "ADMOB"}, {{"Cached", 1, "x"}}, "\"crossPromoMode\": false, "));
    GameManager::sharedGameManager().initiateTolmoGRPSDK();
    EXPECT_THAT(adstest::takeLogLines("GRPSDK"),
                ElementsAre("GRPSDK::Delegate Received", "GRPSDK::SuperCrossPromo Value : False"));
    const auto* launch = service().interstitialPriorityList(TolmoAdServiceX::placementGameStart);
    ASSERT_NE(launch, nullptr);
    // CHARTBOOST has priority 1 and ADMOB 2, and the ad service holds networks as numbers, so the
    // expected list is 6 and then 8.
    EXPECT_EQ(*launch, (TolmoAdServiceX::NetworkList{6, 8}));
}

TEST_F(ConfigurationClientTest, ACrossPromoModeThatIsNotABooleanChangesNothingAndLogsNothing)
{
    auto worker = makeWorker();
    // Starts from true, so that reading the quoted "false" as a boolean would show up as a change.
    worker->setSuperCrossPromoMode(true);
    worker->parseResponseFromFile(document({"ADMOB"}, {{"A", 1, "x"}}, "\"crossPromoMode\": \"false\", "), 0);
    EXPECT_TRUE(worker->getSuperCrossPromoMode());
    EXPECT_THAT(adstest::takeLogLines("crossPromoMode"), IsEmpty());
    // The same document with an unquoted false does change the mode, and logs it.
    worker->parseResponseFromFile(document({"ADMOB"}, {{"A", 1, "x"}}, "\"crossPromoMode\": false, "), 0);
    EXPECT_FALSE(worker->getSuperCrossPromoMode());
    EXPECT_THAT(adstest::takeLogLines("crossPromoMode"), ElementsAre("crossPromoMode = FALSE"));
}

TEST_F(ConfigurationClientTest, HostileGameNamesNameFilesOnlyInsideTheWritableFolder)
{
    routeIcons();
    // The doubled backslashes are for JSON, since document does not escape: "C:\\\\evil" is
    // C:\\evil in the document and C:\evil once parsed. The list also has an empty name and one of
    // 65 characters.
    const std::vector<std::string> hostile = {
        "../../evil", "../evil",   "..",         ".", "/tmp/evil",          "a/b",
        "evil/",      "..%2fevil", "C:\\\\evil", "",  std::string(65, 'a'), "..\\\\..\\\\evil",
        "evil.png/.."};
    std::vector<Game> games;
    // All the games share one good picture, so every download can succeed and a missing icon can
    // only come from its file name.
    for (const std::string& name : hostile) games.push_back({name, 1, server.baseUrl() + "/icons/png"});
    answerWith(document({"ADMOB"}, games));
    // The writable folder one level down, so that anything escaping it shows up in dataDir.
    const std::filesystem::path writable = dataDir / "writable";
    std::filesystem::create_directories(writable);
    engine::FileUtils::instance().setWritablePath(writable.string());
    auto worker = makeWorker();
    worker->makeGameImplementationCall(key(), "", "");
    settle();
    // Odd names do not cost a game its place: all of them, even the empty one, must reach the
    // delegate.
    ASSERT_EQ(delegate.lastList.size(), hostile.size());
    std::set<std::string> beside;
    // The settings store of the fixture's folder keeps its lock file there; it is not the client's.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        if (entry.path().filename() != "settings.json.lock") beside.insert(entry.path().filename());
    EXPECT_EQ(beside, (std::set<std::string>{"resources", "writable"})) << "nothing new beside the folder";
    EXPECT_FALSE(std::filesystem::exists("/tmp/evil.png"));
    std::set<std::string> icons;
    for (const auto& entry : std::filesystem::directory_iterator(writable))
        if (entry.path().extension() == ".png") icons.insert(entry.path().filename().string());
    for (const auto& item : delegate.lastList) {
        const std::filesystem::path local = item->getLocalImagePath();
        // Comparing the parent folder catches a path that leaves the writable folder as well as
        // one that goes into a subfolder of it.
        EXPECT_EQ(local.parent_path(), writable) << item->getName();
        EXPECT_TRUE(icons.count(local.filename().string())) << item->getName() << " has its icon at " << local;
    }
}

// Checks the naming rule on its own, without fixture or server. A name of 64 plain characters is
// still kept and one of 65 is hashed, as are names with a space, a separator or no characters at
// all.
TEST(IconFileNameTest, PlainNamesStayAndEveryOtherNameBecomesAStableHash)
{
    EXPECT_EQ(iconFileName("Baby_Hospital-2"), "Baby_Hospital-2");
    EXPECT_EQ(iconFileName(std::string(64, 'z')), std::string(64, 'z'));
    // The explicit length 3 keeps the zero byte inside the string; without it the name would end
    // at "a", a plain name that needs no hash.
    for (const std::string& name : {std::string("../../evil"), std::string(""), std::string(65, 'z'),
                                    std::string("Baby Hospital"), std::string("a\0b", 3)}) {
        const std::string file = iconFileName(name);
        EXPECT_THAT(file, testing::MatchesRegex("game-[0-9a-f]{16}")) << name;
        EXPECT_EQ(iconFileName(name), file);
    }
    // Replacing both kinds of slash with one character would give these two games the same icon
    // file; the hash keeps them apart.
    EXPECT_NE(iconFileName("a/b"), iconFileName("a\\b"));
    EXPECT_EQ(iconFileName("../../evil"), "game-" + iconFileName("../../evil").substr(5));
}

}  // namespace

namespace {

// The examples that docs/config-server gives a studio are documents this client takes whole.
TEST_F(ConfigurationClientTest, TheDocumentedExamplesAreUsableInBothParts)
{
    struct Case {
        const char* file;
        std::vector<std::string> calls;
    };
    // Priorities can start again within one tag, as in at_launch with ADMOB/1, CHARTBOOST/2,
    // INMOBI/1, so the expected line is not a single rising sequence.
    const Case cases[] = {
        {"ad-configuration.example.json",
         {"ads:at_end=CHARTBOOST/1,ADMOB/2 at_launch=ADMOB/1,CHARTBOOST/2,INMOBI/1,LEADBOLT/2,HOUSE_AD/3,HEYZAP/1 "
          "at_mid=HEYZAP/1",
          "catalogue:Baby_Hospital"}},
        {"cross-promotion.example.json", {"ads:at_end=HOUSE_AD/1", "catalogue:Zoo Doctor,Pet_Vet_Clinic,Space-Kids"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        delegate.calls.clear();
        auto worker = makeWorker();
        // Requests go to an empty function, so the icons named in the examples are never fetched
        // and the test needs no network.
        worker->setRequestSender([](const engine::Ref<engine::HttpRequest>&) {});
        const std::string text = readText(std::string(MEDIRUSH_TEST_DATA_DIR) + "/../../docs/config-server/" + c.file);
        // A missing example reads as an empty string, so this stops the test here instead of
        // letting it fail later as a parsing problem.
        ASSERT_FALSE(text.empty());
        worker->parseResponseFromFile(text, TolmoHTTPServiceX::everything);
        EXPECT_EQ(delegate.calls, c.calls);
        EXPECT_THAT(errorLines(), IsEmpty());
    }
}

}  // namespace
