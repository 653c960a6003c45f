/*
 * Runs the loading screen from its first frame to the fade into the play screen, with a local HTTP
 * server as the far end. The configuration request is made at 2 s if a sign-in was answered by
 * then, otherwise at 8 s, and without a network the screen gives up at 3 s. Making the request or
 * giving up clears sdkInitPending; the screen then moves on at once, or after the catalogue
 * arrives if an account is signed in. Tests move game time with advance() and call settle() before
 * they look at finished HTTP work, which needs real time.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "CrossPromoFixture.h"
#include "crosspromo/LoadingScene.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/Transition.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::LocalHttpServer;

namespace {

// The loading screen against a local configuration server that answers with two games whose
// icons it serves too.
class LoadingSceneTest : public CrossPromoFixture {
protected:
    // The server's address is put in place before any request can be made. Everything a test may
    // change, such as reachability or the account, starts here from a reachable network.
    void SetUp() override
    {
        CrossPromoFixture::SetUp();
        ServerSettings::overrideBaseUrl(server.baseUrl());
        const std::string icon = readIcon();
        const std::string key = ServerSettings::current().gameImplementationKey;
        // The document is assembled by hand so that the icon addresses can point back at this
        // server, whose base URL is known only at run time. For i = 1 the entry is preceded by a
        // comma, is named Served1 and has its icon at /icon/Served1.
        std::string doc = "{\"adPlacementPriorities\": [], \"crossPromo\": {\"crossPromoDetails\": [";
        for (int i = 0; i < 2; ++i) {
            const std::string name = "Served" + std::to_string(i);
            server.route("/icon/" + name, {LocalHttpServer::Behaviour::answer, 200, icon, {}});
            doc += std::string(i ? "," : "") + "{\"priority\": " + std::to_string(i) +
                   ", \"gameImpl\": {\"gameImplementationName\": \"" + name + "\", \"icon\": \"" + server.baseUrl() +
                   "/icon/" + name + "\", \"link\": \"market://details?id=x" + std::to_string(i) + "\"}}";
        }
        doc += "]}}";
        // Both paths return the same document: the one ending in the key serves requests without
        // an account, the plain one those with an account. The path requested therefore tells the
        // tests which kind was sent.
        server.route("/rest/game/impl/" + key, {LocalHttpServer::Behaviour::answer, 200, doc, {}});
        server.route("/rest/game/impl", {LocalHttpServer::Behaviour::answer, 200, doc, {}});
        TolmoReachabilityX::setStandIn([] { return TolmoReachabilityX::reachable; });
        next = BaseScene::scene();
    }

    // Binary mode and the stream-buffer iterator keep every byte, including whitespace and line
    // ends, so the served PNG is the file unchanged.
    static std::string readIcon()
    {
        std::ifstream in(std::string(MEDIRUSH_TEST_DATA_DIR) + "/icons/icon_rgba.png", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Also checks that the catalogue knows this screen as the one waiting. The pointer is borrowed
    // and must not be used once the screen has faded out.
    LoadingScene* start()
    {
        run(catalogue().CPX_showLoadingScene(next));
        auto* loading = dynamic_cast<LoadingScene*>(runningScreen());
        EXPECT_EQ(catalogue().waitingLoadingScreen(), loading);
        return loading;
    }

    /// Frames, with the wall clock running too, until the HTTP client has nothing left.
    void settle()
    {
        // The limit of ten seconds keeps a stuck request from hanging the run; the caller's own
        // checks then fail instead.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine::HttpClient::instance().pendingCount() > 0 && std::chrono::steady_clock::now() < end) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // During the fade the running scene is the transition itself, so the play screen has to be
    // looked for in its incoming scene. False when no fade is running.
    bool fadingToPlayScreen()
    {
        auto* fade = dynamic_cast<engine::TransitionFade*>(director().runningScene());
        return fade && dynamic_cast<PlayGameScene*>(screenOf(fade->incomingScene()));
    }

    LocalHttpServer server;
    engine::Ref<engine::Scene> next;
};

TEST_F(LoadingSceneTest, NotSignedInAtEightSecondsTheRequestGoesWithoutAnAccountAndThePlayScreenFollowsAtOnce)
{
    LoadingScene* loading = start();
    // Stops just short of 8 s, so the next 0.1 s isolates the effect of the timer.
    advance(7.9);
    EXPECT_THAT(server.requests(), IsEmpty()) << "no games-service answer came: nothing at 2 s";
    EXPECT_TRUE(game().sdkInitPending);
    advance(0.1);
    EXPECT_FALSE(game().sdkInitPending);
    EXPECT_TRUE(loading->movedOn());
    // The screen has already moved on, but the transition becomes the running scene only with the
    // next frame.
    frame();
    EXPECT_TRUE(fadingToPlayScreen());
    // The request finishes while the fade is under way, so it has to be waited for before
    // counting.
    settle();
    ASSERT_EQ(server.requests().size(), 1u + 2u) << "the document and its two icons";
    EXPECT_EQ(server.requests()[0].target, "/rest/game/impl/" + ServerSettings::current().gameImplementationKey);
}

TEST_F(LoadingSceneTest, SignedInAtEightSecondsTheRequestCarriesTheAccountAndThePlayScreenWaitsForTheCatalogue)
{
    LoadingScene* loading = start();
    advance(5);
    // The account appears at 5 s, after the check at 2 s and before the one at 8 s, so only the
    // later one can find it.
    GameCenter::setStandIn(GameCenter::Account{true, "nurse@example.com", "tok"});
    advance(3);
    EXPECT_FALSE(game().sdkInitPending);
    EXPECT_TRUE(catalogue().signInAnswered());
    EXPECT_FALSE(loading->movedOn()) << "waits for the catalogue";
    settle();
    EXPECT_TRUE(loading->movedOn());
    ASSERT_FALSE(server.requests().empty());
    // A request with an account goes to the path without the key and carries the token in its
    // header.
    EXPECT_EQ(server.requests()[0].target, "/rest/game/impl");
    EXPECT_THAT(server.requests()[0].headers, testing::Contains("Authorization:tok"));
    frame();
    ASSERT_TRUE(fadingToPlayScreen());
    // The icons were not there yet when the catalogue arrived: the built-in list shows.
    auto* fade = dynamic_cast<engine::TransitionFade*>(director().runningScene());
    auto* play = dynamic_cast<PlayGameScene*>(screenOf(fade->incomingScene()));
    EXPECT_EQ(play->list().size(), 10u);
    // The icons are on disk now: the next use gets the server's two.
    EXPECT_EQ(catalogue().getGameItemsFromServer().value_or(CrossPromoList{}).size(), 2u);
}

TEST_F(LoadingSceneTest, ASignInAnsweredWithinTwoSecondsStartsTheRequestAtTwoSeconds)
{
    LoadingScene* loading = start();
    advance(1);
    // The handler is set by hand to pass the answer to the catalogue, and the answer is given at 1
    // s.
    TolmoAdServiceX::sharedTolmoAdServiceX()->setSignInResponseHandler(
        [] { CrossPromoX::sharedCrossPromoX()->CPX_onSignedInResponse(); });
    TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_signInStatus(1);
    // The answer alone sends nothing; the request waits for the 2-second mark.
    EXPECT_TRUE(game().sdkInitPending);
    advance(1);
    EXPECT_FALSE(game().sdkInitPending);
    settle();
    EXPECT_TRUE(loading->movedOn());
    // The 8-second timer finds the request made and does nothing more.
    const std::size_t requests = server.requests().size();
    // Takes game time past 9 s, beyond the second timer.
    advance(7);
    EXPECT_EQ(server.requests().size(), requests);
}

TEST_F(LoadingSceneTest, WithoutNetworkItWaitsThreeSecondsAndMovesOnWithTheFiles)
{
    TolmoReachabilityX::setStandIn([] { return 0; });
    LoadingScene* loading = start();
    advance(2.9);
    EXPECT_TRUE(game().sdkInitPending);
    EXPECT_FALSE(loading->movedOn());
    // Completes the 3 s: 2.9 and 0.1.
    advance(0.1);
    EXPECT_FALSE(game().sdkInitPending);
    EXPECT_TRUE(loading->movedOn());
    frame();
    EXPECT_TRUE(fadingToPlayScreen());
    EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(LoadingSceneTest, ACatalogueArrivingWhileTheScreenFadesOutMovesItNoFurtherAndTheBackKeyIsIgnored)
{
    TolmoReachabilityX::setStandIn([] { return 0; });
    LoadingScene* loading = start();
    director().handleKey(engine::DeviceKey::Back);
    EXPECT_FALSE(director().hasEnded());
    advance(3);
    frame();
    // Kept only for comparison: a second move would put another transition in its place.
    engine::Scene* fade = director().runningScene();
    ASSERT_TRUE(fadingToPlayScreen());
    // Both ways of moving on are tried during the fade, a catalogue arriving and a direct call.
    catalogue().CPX_setGamesItemsOnResponse(serverGames(1));
    loading->moveToNextScene();
    frame();
    EXPECT_EQ(director().runningScene(), fade) << "one fade only";
    advance(1);
    EXPECT_NE(dynamic_cast<PlayGameScene*>(runningScreen()), nullptr);
    EXPECT_EQ(catalogue().waitingLoadingScreen(), nullptr) << "the loading screen is gone and forgotten";
    catalogue().CPX_setGamesItemsOnResponse(serverGames(1));  // reaches no screen
}

}  // namespace
