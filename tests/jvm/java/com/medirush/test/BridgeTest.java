package com.medirush.test;

import com.android.googleplayservices.GameCenter;
import com.medirush.engine.EngineRenderer;
import com.medirush.hoststub.HostRecorder;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

import static com.medirush.test.Checks.expect;
import static com.medirush.test.Checks.expectEquals;
import static com.medirush.test.Checks.finish;

/**
 * Loads libmedirush.so into this JVM and drives the Java host bridge and the renderer's entry
 * points. "host" runs against the recording stand-ins of the app's Java classes; "missing"
 * against a class path where the ad handler is absent and the games helper and the activity
 * lack every method. Ends with the line "N passed, N failed".
 */
public final class BridgeTest {
    private static final String ADS = "com/tolmoapps/AdNetworks/AdsHandler";
    private static final String GAMES = "com/android/googleplayservices/GameCenter";
    private static final String ACTIVITY = "com/medirush/engine/EngineActivity";
    private static final String EMOJI = "Caf\u00e9 \uD83D\uDE00 na\u00efve";

    /** One row of the bridge table: the wrapper, what it is given, what arrives in Java and what it returns. */
    private record Row(String wrapper, String[] args, long number, String javaClass, String arrives, String result,
                       String resultWhenMissing) {}

    private static final Row[] TABLE = {
        new Row("AdMobX::AM_presentInterstial", new String[] {}, 0, ADS, "adMobPresentInterstaial()", "", ""),
        new Row("AdMobX::AM_hideBanner", new String[] {}, 0, ADS, "adMobHideBanner()", "", ""),
        new Row("GoogleAnalyticsX::GA_sendScreenMeasurement", new String[] {"Waiting Room"}, 0, ADS,
            "GASendScreenMeasure(String \"Waiting Room\")", "", ""),
        new Row("GoogleAnalyticsX::GA_sendEvent", new String[] {"Monetization v2", "Ad Requested", "Interstitial AdMob game_start"},
            0, ADS, "GASendEvent(String \"Monetization v2\", String \"Ad Requested\", String \"Interstitial AdMob game_start\")", "", ""),
        new Row("HeyZapX::HZ_InitInterstitial", new String[] {"game_end"}, -2147483648L, ADS,
            "initHZInterstitial(String \"game_end\", int -2147483648)", "", ""),
        new Row("HeyZapX::HZ_ShowInterstitial", new String[] {"game_start"}, 0, ADS, "showHZInterstitial(String \"game_start\")", "", ""),
        new Row("HeyZapX::HZ_InitIncentiveAd", new String[] {}, 0, ADS, "initHZIncentivizedAd()", "", ""),
        new Row("HeyZapX::HZ_ShowIncentiveAd", new String[] {}, 0, ADS, "showHZIncentivizedAd()", "", ""),
        new Row("InMobiX::IM_initBanenr", new String[] {"4028cb8b2c3a0b45012c"}, 5000000000L, ADS,
            "IM_InitBanner(String \"4028cb8b2c3a0b45012c\", long 5000000000)", "", ""),
        new Row("LeadboltX::startAds", new String[] {"section-9"}, 0, ADS, "startLeadBoltServices(String \"section-9\")", "", ""),
        new Row("LeadboltX::hideBannerAds", new String[] {}, 0, ADS, "hideLeadBoltBannerAd()", "", ""),
        new Row("isApplicationInstalledJNI", new String[] {"com.example.pets"}, 0, ADS,
            "isApplicationInstalled(String \"com.example.pets\")", "false", "false"),
        new Row("TolmoReachabilityX::ReturnNetworkStatus", new String[] {}, 0, ADS, "NetworkIsPresent()", "2", "0"),
        new Row("RateX::rateApp", new String[] {"Love Medi Rush?"}, 0, ADS, "rateApp(String \"Love Medi Rush?\")", "", ""),
        new Row("RevMobX::RM_initInterstial", new String[] {}, 0, ADS, "initRevMobInterstitial()", "", ""),
        new Row("RevMobX::RM_presentInterstial", new String[] {}, 0, ADS, "showRevMobInterstitial()", "", ""),
        new Row("GameCenter::isSignedIn", new String[] {}, 0, GAMES, "isSignedIn()", "false", "false"),
        new Row("GameCenter::getUserEmailAddress", new String[] {}, 0, GAMES, "getUserEmailAddress()", " ", " "),
        new Row("GameCenter::getUserGPAuthToken", new String[] {}, 0, GAMES, "getUserGPAuthToken()", " ", " "),
        new Row("openURLJNI", new String[] {"market://details?id=com.example.pets"}, 0, ACTIVITY,
            "openURL(String \"market://details?id=com.example.pets\")", "", ""),
    };

    /** Whether this run has the Java side's methods ("host") or lacks them ("missing"). */
    private static boolean javaMethodsPresent;

    public static void main(String[] argv) {
        if (argv.length != 2 || !(argv[0].equals("host") || argv[0].equals("missing"))) {
            System.out.println("usage: BridgeTest host|missing LIBRARY");
            System.exit(2);
        }
        System.load(argv[1]);
        boolean host = argv[0].equals("host");
        javaMethodsPresent = host;
        run("JNI_OnLoad hands over the VM and asks for JNI 1.4", BridgeTest::onLoad);
        run("renderer entry points start the game once", BridgeTest::rendererEntryPoints);
        run("cloudDataReceived exists and drops the data", () -> GameCenter.cloudDataReceived(EMOJI));
        if (host) {
            run("every call arrives with its arguments, types and order", BridgeTest::everyCallArrives);
            run("results pass back unchanged", BridgeTest::resultsPassBack);
            run("a second getUserEmailAddress overwrites the first string", BridgeTest::secondStringOverwrites);
            run("emoji and accents arrive intact both ways", BridgeTest::unicodeBothWays);
            run("a Java exception gives the default result and the next call works", BridgeTest::javaExceptionCleared);
            run("a thread the VM never saw is attached for the call", BridgeTest::callOnNewThread);
        } else {
            run("every call without its Java method is a no-op with its default", BridgeTest::everyCallMissing);
        }
        run("10,000 calls in one native frame leave no local reference", BridgeTest::manyCallsInOneFrame);
        finish();
    }

    private static void run(String name, Checks.Check check) {
        HostRecorder.reset();
        BridgeDriver.takeHostCalls();
        Checks.check(name, check);
    }

    private static byte[][] utf8(String... texts) {
        byte[][] out = new byte[texts.length][];
        for (int i = 0; i < texts.length; i++) out[i] = texts[i].getBytes(StandardCharsets.UTF_8);
        return out;
    }

    private static String call(String wrapper, long number, String... args) {
        return new String(BridgeDriver.call(wrapper, utf8(args), number), StandardCharsets.UTF_8);
    }

    private static Map<String, String> engineState() {
        Map<String, String> state = new HashMap<>();
        for (String pair : BridgeDriver.engineState().split(" ")) {
            String[] kv = pair.split("=", 2);
            state.put(kv[0], kv[1]);
        }
        return state;
    }

    private static List<String> hostCalls() {
        List<String> out = new ArrayList<>();
        for (byte[] line : BridgeDriver.takeHostCalls()) out.add(new String(line, StandardCharsets.UTF_8));
        return out;
    }

    private static void onLoad() {
        expect(BridgeDriver.engineHoldsThisVm(), "System.load must hand the VM to the engine");
        expectEquals(0x00010004, BridgeDriver.jniOnLoadAgain(), "JNI_OnLoad's version");
    }

    private static void rendererEntryPoints() {
        EngineRenderer.nativeTouchesBegin(new int[] {1}, new float[] {5}, new float[] {5});
        EngineRenderer.nativeInit(0, 0);
        expectEquals("(nil)", engineState().get("app"), "a surface without pixels starts nothing");

        EngineRenderer.nativeInit(1280, 800);
        Map<String, String> first = engineState();
        expect(!first.get("app").equals("(nil)"), "the first nativeInit creates the application");
        expectEquals("0.9600", first.get("scale"), "content scale 768 / 800");
        EngineRenderer.nativeRender(1 / 60f);
        Map<String, String> running = engineState();
        expect(!running.get("scene").equals("(nil)"), "a scene runs after the first frame");

        EngineRenderer.nativeInit(1280, 800);
        EngineRenderer.nativeRender(1 / 60f);
        Map<String, String> again = engineState();
        expectEquals(first.get("app"), again.get("app"), "a second nativeInit keeps the application");
        expectEquals(running.get("scene"), again.get("scene"), "a second nativeInit keeps the scene");
        expectEquals(Long.parseLong(running.get("frames")) + 1, Long.parseLong(again.get("frames")), "frames run on");

        expect(BridgeDriver.installInputRecorder(), "the recorder joins the running scene");
        EngineRenderer.nativeTouchesBegin(new int[] {3, 4}, new float[] {10, 640}, new float[] {10, 800});
        EngineRenderer.nativeTouchesMove(new int[] {3}, new float[] {20}, new float[] {30});
        EngineRenderer.nativeTouchesEnd(new int[] {3, 4}, new float[] {20, 640}, new float[] {30});
        EngineRenderer.nativeTouchesCancel(null, null, null);
        EngineRenderer.nativeTouchesBegin(new int[] {7}, new float[] {Float.NaN}, new float[] {1});
        EngineRenderer.nativeKeyBack();
        EngineRenderer.nativeKeyMenu();
        expectEquals(Arrays.asList("began 3 10 790", "began 4 640 0", "moved 3 20 770", "ended 3 20 770", "key back", "key menu"),
            Arrays.asList(BridgeDriver.takeInputEvents()), "touches in window points, origin bottom-left");

        EngineRenderer.nativeOnPause();
        expectEquals("1", engineState().get("paused"), "pause reaches the engine");
        EngineRenderer.nativeRender(-5f);
        EngineRenderer.nativeRender(Float.NaN);
        EngineRenderer.nativeOnResume();
        expectEquals("0", engineState().get("paused"), "resume reaches the engine");
    }

    private static void everyCallArrives() {
        for (Row row : TABLE) {
            String result = call(row.wrapper, row.number, row.args);
            List<HostRecorder.Call> calls = HostRecorder.take();
            expectEquals(1, calls.size(), row.wrapper + " calls Java once");
            expectEquals(row.javaClass, calls.get(0).className(), row.wrapper + " class");
            expectEquals(row.arrives, calls.get(0).describe(), row.wrapper + " arguments");
            expectEquals(row.result, result, row.wrapper + " result");
            List<String> recorded = hostCalls();
            expectEquals(1, recorded.size(), row.wrapper + " is recorded for the dump");
            expectEquals(row.javaClass + " " + calls.get(0).method() + " ", recorded.get(0).substring(0,
                row.javaClass.length() + calls.get(0).method().length() + 2), row.wrapper + " recorded name");
        }
    }

    private static void everyCallMissing() {
        for (Row row : TABLE) {
            expectEquals(row.resultWhenMissing, call(row.wrapper, row.number, row.args), row.wrapper + " without Java");
            List<String> recorded = hostCalls();
            expectEquals(1, recorded.size(), row.wrapper + " is still recorded");
            expect(recorded.get(0).startsWith(row.javaClass + " "), row.wrapper + " recorded class: " + recorded.get(0));
        }
        expect(HostRecorder.take().isEmpty(), "nothing reached a Java method");
    }

    private static void resultsPassBack() {
        Object[][] cases = {
            {"isApplicationInstalled", true, "isApplicationInstalledJNI", "true"},
            {"isApplicationInstalled", false, "isApplicationInstalledJNI", "false"},
            {"isSignedIn", true, "GameCenter::isSignedIn", "true"},
            {"NetworkIsPresent", 2, "TolmoReachabilityX::ReturnNetworkStatus", "2"},
            {"NetworkIsPresent", -5, "TolmoReachabilityX::ReturnNetworkStatus", "-5"},
            {"NetworkIsPresent", 0, "TolmoReachabilityX::ReturnNetworkStatus", "0"},
            {"getUserEmailAddress", "nurse@example.com", "GameCenter::getUserEmailAddress", "nurse@example.com"},
            {"getUserEmailAddress", null, "GameCenter::getUserEmailAddress", " "},
            {"getUserEmailAddress", "", "GameCenter::getUserEmailAddress", ""},
            {"getUserGPAuthToken", "ya29.token", "GameCenter::getUserGPAuthToken", "ya29.token"},
        };
        for (Object[] c : cases) {
            HostRecorder.willReturn((String) c[0], c[1]);
            expectEquals(c[3], call((String) c[2], 0, "com.example.pets"), c[2] + " when Java returns " + c[1]);
        }
    }

    private static void secondStringOverwrites() {
        HostRecorder.willReturn("getUserEmailAddress", "first@example.com");
        expectEquals("first@example.com", call("GameCenter::getUserEmailAddress", 0), "first call");
        HostRecorder.willReturnInTurn("getUserEmailAddress", "second@example.com", "third@example.com");
        expectEquals("second@example.com|third@example.com", call("GameCenter::getUserEmailAddress twice", 0),
            "the string of the first call now reads the second");
        HostRecorder.willReturn("getUserEmailAddress", null);
        expectEquals(" ", call("GameCenter::getUserEmailAddress", 0), "no address clears the old one");
    }

    private static void unicodeBothWays() {
        String nul = "a\u0000b";
        call("GoogleAnalyticsX::GA_sendEvent", 0, EMOJI, "\u00c9t\u00e9", nul);
        List<Object> args = HostRecorder.take().get(0).args();
        expectEquals(Arrays.asList(EMOJI, "\u00c9t\u00e9", nul), args, "strings as Java sees them");

        HostRecorder.willReturn("getUserEmailAddress", "\uD83D\uDC89 nurse@h\u00f4pital.example");
        byte[] bytes = BridgeDriver.call("GameCenter::getUserEmailAddress", utf8(), 0);
        expectEquals(Arrays.toString("\uD83D\uDC89 nurse@h\u00f4pital.example".getBytes(StandardCharsets.UTF_8)),
            Arrays.toString(bytes), "a returned emoji is plain 4-byte UTF-8");

        HostRecorder.willReturn("getUserGPAuthToken", "x\uD83Dy");
        expectEquals("x\uFFFDy", call("GameCenter::getUserGPAuthToken", 0), "an unpaired surrogate becomes U+FFFD");

        HostRecorder.take();
        byte[][] invalid = {new byte[] {'o', 'k', (byte) 0xC3, ' ', (byte) 0xF0, (byte) 0x9F}};
        BridgeDriver.call("RateX::rateApp", invalid, 0);
        expectEquals(Arrays.asList("ok\uFFFD \uFFFD"), HostRecorder.take().get(0).args(), "invalid UTF-8 is replaced");
    }

    private static void javaExceptionCleared() {
        HostRecorder.willThrow("isApplicationInstalled");
        HostRecorder.willThrow("getUserEmailAddress");
        HostRecorder.willThrow("GASendEvent");
        HostRecorder.willReturn("isApplicationInstalled", true);
        HostRecorder.willReturn("getUserEmailAddress", "lost@example.com");
        expectEquals("false", call("isApplicationInstalledJNI", 0, "com.example.pets"), "boolean of a throwing method");
        expectEquals(" ", call("GameCenter::getUserEmailAddress", 0), "string of a throwing method");
        call("GoogleAnalyticsX::GA_sendEvent", 0, "a", "b", "c");
        expectEquals("2", call("TolmoReachabilityX::ReturnNetworkStatus", 0), "the next call works");
        expectEquals(4, HostRecorder.take().size(), "every call reached Java");
    }

    private static void callOnNewThread() {
        HostRecorder.willReturn("getUserEmailAddress", EMOJI);
        byte[] result = BridgeDriver.callOnNewThread("GameCenter::getUserEmailAddress", utf8(), 0);
        expectEquals(EMOJI, new String(result, StandardCharsets.UTF_8), "result from another thread");
        List<HostRecorder.Call> calls = HostRecorder.take();
        expectEquals(1, calls.size(), "one call");
        String worker = calls.get(0).threadName();
        expect(!worker.equals(Thread.currentThread().getName()), "made on the other thread");
        boolean stillAttached = Thread.getAllStackTraces().keySet().stream().anyMatch(t -> t.getName().equals(worker));
        expect(!stillAttached, "the ended thread was detached from the VM");
    }

    private static void manyCallsInOneFrame() {
        String[][] loops = {
            {"GoogleAnalyticsX::GA_sendEvent", "Monetization v2", "Ad Requested", EMOJI},
            {"InMobiX::IM_initBanenr", "app"},
            {"isApplicationInstalledJNI", "com.example.pets"},
            {"GameCenter::getUserEmailAddress"},
            {"openURLJNI", "market://search?q=pub:Example"},
        };
        expectEquals(5L, BridgeDriver.callRepeatedly("test::leakOneString", utf8(), 0, 5), "a leak is counted");
        HostRecorder.willReturn("getUserEmailAddress", "nurse@example.com");
        for (String[] loop : loops) {
            String[] args = Arrays.copyOfRange(loop, 1, loop.length);
            expectEquals(0L, BridgeDriver.callRepeatedly(loop[0], utf8(args), 7, 10000), loop[0] + " local references left");
        }
        expectEquals(javaMethodsPresent ? 50000 : 0, HostRecorder.take().size(), "calls that reached Java");
    }
}
