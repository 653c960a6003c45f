package com.medirush.test;

import com.medirush.engine.EngineAudio;
import com.medirush.engine.EngineRenderer;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;

import static com.medirush.test.Checks.check;
import static com.medirush.test.Checks.expect;
import static com.medirush.test.Checks.fail;
import static com.medirush.test.Checks.finish;

/**
 * Drives libmedirush.so as Android's GL thread does: on one thread, which has an offscreen EGL
 * context current, the folders, nativeInit and nativeRender once a frame; a finger through the
 * touch entry points; a lost context and nativeInit again. The frames are compared with the
 * desktop's reference pictures. Arguments: host LIBRARY DRIVER IMAGES REFERENCE_FOLDER.
 * Ends with the line "N passed, N failed".
 */
public final class DeviceTest {
    private static final int WIDTH = 640;
    private static final int HEIGHT = 400;
    // The render tests' tolerance: each channel within 6, at most 4 pixels beyond it.
    private static final int TOLERANCE = 6;
    private static final int STRAY_PIXELS = 4;

    public static void main(String[] argv) throws Exception {
        if (argv.length != 5) {
            System.out.println("usage: DeviceTest host LIBRARY DRIVER IMAGES REFERENCE_FOLDER");
            System.exit(2);
        }
        System.load(argv[2]);
        System.load(argv[1]);
        String images = argv[3];
        Path references = Path.of(argv[4]);
        Path writable = Files.createTempDirectory("medirush-device-");
        // Android's renderer thread: everything from the first nativeInit on runs here.
        Thread glThread = new Thread(() -> runOnGlThread(images, writable, references), "GLThread 1");
        glThread.start();
        glThread.join();
        deleteAll(writable.toFile());
        finish();
    }

    private static void runOnGlThread(String images, Path writable, Path references) {
        if (!EglSurface.create(WIDTH, HEIGHT)) {
            fail("no offscreen EGL context: " + EglSurface.error());
            return;
        }
        EngineAudio.take();
        check("4 s of frames show the main menu with the privacy notice", () -> {
            EngineRenderer.nativeSetFolders(images, writable.toString());
            EngineRenderer.nativeInit(WIDTH, HEIGHT);
            for (int i = 0; i < 4 * 60; i++) EngineRenderer.nativeRender(1 / 60f);
            expectFrame(references.resolve("main_menu_privacy_notice_4s.png"));
        });
        check("the menu music starts through the Java audio class", () -> {
            List<String> calls = EngineAudio.take();
            String music = "playBackgroundMusic(" + images + "/Sounds/background_loop_medirush.wav, true)";
            expect(calls.contains(music), "no " + music + " among " + calls);
        });
        check("a new context and nativeInit again bring every texture back", () -> {
            EglSurface.destroy();
            expect(EglSurface.create(WIDTH, HEIGHT), "a second context: " + EglSurface.error());
            EngineRenderer.nativeInit(WIDTH, HEIGHT);
            // No game time passes: the same frame is drawn again from the new textures.
            EngineRenderer.nativeRender(0f);
            expectFrame(references.resolve("main_menu_privacy_notice_4s.png"));
        });
        check("a tap on Accept stores the key in the writable folder's settings", () -> {
            // The accept button's middle, in surface pixels from the top-left.
            float x = 320, y = HEIGHT - 70.4f;
            EngineRenderer.nativeTouchesBegin(new int[] {0}, new float[] {x}, new float[] {y});
            EngineRenderer.nativeTouchesEnd(new int[] {0}, new float[] {x}, new float[] {y});
            for (int i = 0; i < 30; i++) EngineRenderer.nativeRender(1 / 60f);
            Path settings = writable.resolve("settings.json");
            expect(Files.exists(settings), "no " + settings);
            String text = Files.readString(settings, StandardCharsets.UTF_8);
            expect(Pattern.compile("\"TolmoPrivacyPolicy\"\\s*:\\s*true").matcher(text).find(),
                "the settings file holds no accepted notice: " + text);
        });
        EglSurface.destroy();
    }

    private static void expectFrame(Path reference) throws Exception {
        byte[] frame = EglSurface.readPixels();
        expect(frame != null && frame.length == WIDTH * HEIGHT * 4, "no frame read back");
        BufferedImage expected = ImageIO.read(reference.toFile());
        expect(expected != null, "cannot read " + reference);
        expect(expected.getWidth() == WIDTH && expected.getHeight() == HEIGHT, reference + " is not " + WIDTH + " x " + HEIGHT);
        int bad = 0, worst = 0;
        for (int y = 0; y < HEIGHT; y++) {
            for (int x = 0; x < WIDTH; x++) {
                int argb = expected.getRGB(x, y);
                int[] want = {(argb >> 16) & 255, (argb >> 8) & 255, argb & 255, (argb >>> 24)};
                int at = (y * WIDTH + x) * 4;
                int d = 0;
                for (int c = 0; c < 4; c++) d = Math.max(d, Math.abs((frame[at + c] & 255) - want[c]));
                if (d > TOLERANCE) bad++;
                worst = Math.max(worst, d);
            }
        }
        if (bad > STRAY_PIXELS) {
            Path kept = Files.createTempFile("medirush-device-frame-", ".png");
            BufferedImage actual = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_ARGB);
            for (int y = 0; y < HEIGHT; y++)
                for (int x = 0; x < WIDTH; x++) {
                    int at = (y * WIDTH + x) * 4;
                    actual.setRGB(x, y, ((frame[at + 3] & 255) << 24) | ((frame[at] & 255) << 16) | ((frame[at + 1] & 255) << 8)
                        | (frame[at + 2] & 255));
                }
            ImageIO.write(actual, "png", kept.toFile());
            throw new AssertionError(bad + " pixels differ from " + reference + " by more than " + TOLERANCE + " (worst " + worst
                + "); frame kept as " + kept);
        }
    }

    private static void deleteAll(File file) {
        File[] children = file.listFiles();
        if (children != null) for (File child : children) deleteAll(child);
        file.delete();
    }
}
