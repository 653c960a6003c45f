package com.medirush.test;

import com.medirush.engine.ChartboostBridge;
import com.medirush.engine.EngineRenderer;
import com.medirush.hoststub.HostRecorder;
import com.tolmoapps.AdNetworks.AdsHandler;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

import static com.medirush.test.Checks.expect;
import static com.medirush.test.Checks.expectEquals;
import static com.medirush.test.Checks.finish;

/**
 * Loads libmedirush.so into this JVM, starts the game through the renderer's entry points and
 * checks the ad service from the Java side: what the start asks of the ad handler and of the
 * Chartboost bridge, call by call, and the ad handler's callbacks arriving through the real
 * entry points. Runs against the recording stand-ins ("host"). Ends with "N passed, N failed".
 */
public final class AdsTest {
    private static final String CHARTBOOST_ID = "String \"0123456789abcdef01234567\"";
    private static final String CHARTBOOST_SIGNATURE = "String \"0123456789abcdef0123456789abcdef01234567\"";

    public static void main(String[] argv) {
        if (argv.length != 2 || !argv[0].equals("host")) {
            System.out.println("usage: AdsTest host LIBRARY");
            System.exit(2);
        }
        System.load(argv[1]);
        // The start comes first: it is what the app does once, when its surface exists.
        run("the start requests the default interstitials call by call", AdsTest::startUpSequence);
        run("interstitial callbacks arrive through the ad handler's entry points", AdsTest::interstitialCallbacks);
        run("a ready report sent from inside the show call is kept", AdsTest::readyReportDuringShow);
        run("banner callbacks move the banner down its list and back", AdsTest::bannerCallbacks);
        run("reward, message box, installed-app and sign-in callbacks", AdsTest::hostUtilityCallbacks);
        run("a tap on the house banner opens the store through the activity", AdsTest::houseBannerOpensTheStore);
        run("the Chartboost bridge's questions are answered yes", AdsTest::chartboostQuestions);
        finish();
    }

    private static void run(String name, Checks.Check check) {
        HostRecorder.reset();
        logLines();
        Checks.check(name, check);
    }

    private static List<String> logLines() {
        List<String> out = new ArrayList<>();
        for (byte[] line : AdsDriver.takeLogLines()) out.add(new String(line, StandardCharsets.UTF_8));
        return out;
    }

    private static List<String> logLines(String prefix) {
        List<String> out = new ArrayList<>();
        for (String line : logLines())
            if (line.startsWith(prefix)) out.add(line);
        return out;
    }

    /** The Java calls since the last take, "Class.method(args)" with the class's simple name. */
    private static List<String> javaCalls() {
        List<String> out = new ArrayList<>();
        for (HostRecorder.Call call : HostRecorder.take())
            out.add(call.className().substring(call.className().lastIndexOf('/') + 1) + "." + call.describe());
        return out;
    }

    private static String event(String category, String action, String label) {
        return "AdsHandler.GASendEvent(String \"" + category + "\", String \"" + action + "\", String \"" + label + "\")";
    }

    private static String initLine(String network, String placement) {
        return "log Tolmo Ad Services | Ad Type: Interstistial | Method: Init | Network: " + network + " | Placement: " + placement;
    }

    private static void startUpSequence() {
        // One list of what happened: each Java call, preceded by the ad service's log lines
        // written before it.
        List<String> happened = new ArrayList<>();
        Runnable collectLog = () -> {
            for (String line : logLines())
                if (line.startsWith("Tolmo Ad Services")) happened.add("log " + line);
        };
        HostRecorder.beforeEachCall(() -> {
            collectLog.run();
            happened.add(null);  // the call itself, filled in below
        });
        EngineRenderer.nativeInit(1280, 800);
        EngineRenderer.nativeRender(1 / 60f);
        HostRecorder.beforeEachCall(null);
        collectLog.run();
        List<String> calls = javaCalls();
        for (int i = 0, c = 0; i < happened.size(); i++)
            if (happened.get(i) == null) happened.set(i, calls.get(c++));

        expectEquals(Arrays.asList(
            event("Monetization v2", "Ad Requested", "Interstitial AdMob game_start"),
            initLine("AdMob", "game_start"),
            event("Monetization v2", "Ad Requested", "Interstitial Chartboost game_start"),
            initLine("Chartboost", "game_start"),
            "ChartboostBridge.setAppId(" + CHARTBOOST_ID + ")",
            "ChartboostBridge.setAppSignature(" + CHARTBOOST_SIGNATURE + ")",
            "ChartboostBridge.startSession()",
            "ChartboostBridge.cacheInterstitial(String \"cb_rev_loop\")",
            event("CrossPromotion", "Ad Requested", "Interstitial Chartboost game_end"),
            initLine("Chartboost", "game_end"),
            "ChartboostBridge.setAppId(" + CHARTBOOST_ID + ")",
            "ChartboostBridge.setAppSignature(" + CHARTBOOST_SIGNATURE + ")",
            "ChartboostBridge.startSession()",
            "ChartboostBridge.cacheInterstitial(String \"cb_end_loop\")",
            event("CrossPromotion", "Ad Requested", "Interstitial AdMob game_end"),
            initLine("AdMob", "game_end"),
            "ChartboostBridge.cacheMoreApps()"), happened, "the start, in order");

        // Nothing has reported ready: the first show of the game finds nothing.
        AdsDriver.showInterstitial("game_start");
        expectEquals(List.of(), javaCalls(), "a show before any ready report");
    }

    private static void interstitialCallbacks() {
        AdsHandler.interstitialReady(8, "game_start");
        AdsHandler.interstitialReady(6, "game_start");
        expectEquals("[8, 6]", Arrays.toString(AdsDriver.readyList("game_start")), "ready reports in order");
        AdsDriver.showInterstitial("game_start");
        expectEquals(Arrays.asList("AdsHandler.adMobPresentInterstaial()",
            event("Monetization v2", "Ad Show Call", "Interstitial AdMob game_start")), javaCalls(), "AdMob shows first");
        AdsDriver.showInterstitial("game_start");
        expectEquals(Arrays.asList("ChartboostBridge.showInterstitial(String \"cb_rev_loop\")",
            event("Monetization v2", "Ad Show Call", "Interstitial Chartboost game_start")), javaCalls(), "then Chartboost");
        logLines();

        AdsHandler.interstitialFailedToLoad(6, "game_end");
        expectEquals(List.of("Tolmo Ad Services | Ad Type: Interstistial | Method: Failed to Load | Network: Chartboost | Placement: game_end"),
            logLines("Tolmo"), "a failed load is logged");

        // The placement's text comes through whole, outside the BMP too.
        String placement = "caf\u00e9 \uD83D\uDC89";
        AdsHandler.interstitialReady(5, placement);
        expectEquals("[5]", Arrays.toString(AdsDriver.readyList(placement)), "a report under an emoji placement");
        expectEquals(List.of("Tolmo Ad Services | Ad Type: Interstistial | Method: Ready | Network: Heyzap | Placement: " + placement),
            logLines("Tolmo"), "its log line");

        AdsHandler.interstitialReady(8, null);
        AdsHandler.interstitialFailedToLoad(8, null);
        expectEquals("[]", Arrays.toString(AdsDriver.readyList("game_start")), "a report without a placement is dropped");
        expectEquals(2, logLines("AdsHandler: ").size(), "and logged");
        expectEquals(List.of(), javaCalls(), "callbacks ask nothing of the host");
    }

    private static void readyReportDuringShow() {
        AdsDriver.configure(new String[] {"at_launch"}, new String[] {"ADMOB"}, new int[] {1}, new String[] {"Interstitial"});
        AdsDriver.showInterstitial("game_start");  // uses up what earlier checks left
        AdsDriver.showInterstitial("game_start");
        AdsHandler.interstitialReady(8, "game_start");
        HostRecorder.take();
        // The ad handler loads the next ad at once and reports it from inside the show call.
        boolean[] reported = {false};
        HostRecorder.beforeEachCall(() -> {
            if (reported[0]) return;
            reported[0] = true;
            for (int i = 0; i < 40; i++) AdsHandler.interstitialReady(6, "game_start");  // room for the list to move
            AdsHandler.interstitialReady(8, "game_start");
        });
        AdsDriver.showInterstitial("game_start");
        HostRecorder.beforeEachCall(null);
        expectEquals("AdsHandler.adMobPresentInterstaial()", javaCalls().get(0), "AdMob shows");
        int[] ready = AdsDriver.readyList("game_start");
        expectEquals(41, ready.length, "the reports made during the show stay");
        expectEquals(8, ready[40], "the new AdMob report is the last");
    }

    private static void bannerCallbacks() {
        AdsDriver.configure(new String[] {"at_launch", "at_launch"}, new String[] {"ADMOB", "HOUSE_AD"}, new int[] {1, 2},
            new String[] {"Banner", "Banner"});
        expectEquals(List.of(event("Monetization", "Ad Requested", "Banner_Requested_AdMob")), javaCalls(),
            "the configuration starts its first banner network");
        AdsHandler.bannerFailedToLoad(8);
        EngineRenderer.nativeRender(1 / 60f);
        expectEquals(1, AdsDriver.bannerCursor(), "AdMob failed: the house banner is in charge");
        expect(AdsDriver.houseBannerShown(), "the house banner is up");
        AdsHandler.bannerLoaded(8);
        EngineRenderer.nativeRender(1 / 60f);
        expectEquals(0, AdsDriver.bannerCursor(), "AdMob loaded again");
        expect(!AdsDriver.houseBannerShown(), "the house banner went");
        AdsHandler.bannerLoaded(6);
        AdsHandler.bannerFailedToLoad(8);
        AdsHandler.bannerFailedToLoad(-1);
        expectEquals(2, AdsDriver.bannerCursor(), "past the end");
        AdsDriver.hideHouseBanner();
    }

    private static void hostUtilityCallbacks() {
        AdsHandler.rewardUser();
        expectEquals(Arrays.asList("Reward Called!", "MessageBox: Character Unlocked: Success !!"), logLines(), "the reward");
        AdsHandler.showNativeMessageBox("H\u00f4pital \uD83D\uDE91", "Bonjour");
        AdsHandler.showNativeMessageBox(null, "no title");
        AdsHandler.showNativeMessageBox("no message", null);
        expectEquals(List.of("MessageBox: H\u00f4pital \uD83D\uDE91: Bonjour"), logLines(), "only a box with both texts");
        AdsHandler.checkApplicationInstalled(1);
        AdsHandler.checkApplicationInstalled(0);
        expectEquals(Arrays.asList("isAppInstalled TRUE!", "isAppInstalled called!", "isAppInstalled FALSE!", "isAppInstalled called!"),
            logLines(), "installed-app answers");
        for (int status : new int[] {0, 1, 2, 9}) AdsHandler.signInStatus(status);
        expectEquals(Arrays.asList("GPS>> status connected", "GPS>> status failed", "GPS>> status suspended"), logLines(),
            "sign-in statuses");
        expectEquals(List.of(), javaCalls(), "none of them asks the host anything");
    }

    private static void houseBannerOpensTheStore() {
        AdsDriver.setResourceDirectory("Images");  // the build's pictures, beside the working folder
        AdsDriver.showHouseBanner();
        EngineRenderer.nativeRender(1 / 60f);
        expect(AdsDriver.houseBannerShown(), "the banner is in the running scene");
        // Surface pixels, origin top-left: just under the top edge, in the middle.
        EngineRenderer.nativeTouchesBegin(new int[] {1}, new float[] {640}, new float[] {20});
        EngineRenderer.nativeTouchesEnd(new int[] {1}, new float[] {640}, new float[] {20});
        expectEquals(List.of("EngineActivity.openURL(String \"market://search?q=pub:Tolmo Apps\")"), javaCalls(),
            "the publisher page opens");
        EngineRenderer.nativeRender(1 / 60f);
        expect(AdsDriver.houseBannerShown(), "the banner stays");
        AdsDriver.hideHouseBanner();
    }

    private static void chartboostQuestions() {
        expect(ChartboostBridge.shouldRequestInterstitial("cb_rev_loop"), "shouldRequestInterstitial");
        expect(ChartboostBridge.shouldDisplayInterstitial(null), "shouldDisplayInterstitial");
        expect(ChartboostBridge.shouldDisplayLoadingViewForMoreApps(), "shouldDisplayLoadingViewForMoreApps");
        expect(ChartboostBridge.shouldRequestMoreApps(), "shouldRequestMoreApps");
        expect(ChartboostBridge.shouldDisplayMoreApps(), "shouldDisplayMoreApps");
        ChartboostBridge.didCacheInterstitial("cb_end_loop");
        ChartboostBridge.didFailToLoadInterstitial("cb_end_loop");
        ChartboostBridge.didDismissInterstitial("cb_end_loop");
        ChartboostBridge.didCloseInterstitial("cb_end_loop");
        ChartboostBridge.didClickInterstitial("cb_end_loop");
        ChartboostBridge.didFailToLoadMoreApps();
        ChartboostBridge.didDismissMoreApps();
        ChartboostBridge.didCloseMoreApps();
        ChartboostBridge.didClickMoreApps();
        expectEquals(List.of(), javaCalls(), "the events are dropped");
    }
}
