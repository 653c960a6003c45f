package com.medirush.test;

/**
 * The bookkeeping the JVM tests share: each named check prints "ok   NAME" or "FAIL NAME: why",
 * and finish() prints the last line that run_jvm_test.sh judges, "N passed, N failed", and exits
 * with status 1 when any check failed.
 */
final class Checks {
    interface Check {
        void run() throws Exception;
    }

    private static int passed;
    private static int failed;

    private Checks() {}

    static void check(String name, Check check) {
        try {
            check.run();
            passed++;
            System.out.println("ok   " + name);
        } catch (Throwable t) {
            failed++;
            System.out.println("FAIL " + name + ": " + t);
        }
    }

    /** A failure that keeps the checks from running at all. */
    static void fail(String why) {
        failed++;
        System.out.println("FAIL " + why);
    }

    static void expect(boolean condition, String what) {
        if (!condition) throw new AssertionError(what);
    }

    static void expectEquals(Object expected, Object actual, String what) {
        if (!expected.equals(actual)) throw new AssertionError(what + ":\n expected <" + expected + ">\n but was  <" + actual + ">");
    }

    static void finish() {
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
