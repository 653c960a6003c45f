package com.medirush.hoststub;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Deque;
import java.util.HashMap;
import java.util.HashSet;
import java.util.LinkedList;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * What the stand-ins of the app's Java classes were asked, and what they answer. Each
 * stand-in method records its call here and returns what a test set with willReturn.
 */
public final class HostRecorder {
    /** One call of a stand-in method, with its arguments as Java received them. */
    public record Call(String className, String method, List<Object> args, String threadName) {
        /** "initHZInterstitial(String "game_end", int 7)": the method, the arguments' Java types and values. */
        public String describe() {
            StringBuilder out = new StringBuilder(method).append('(');
            for (int i = 0; i < args.size(); i++) {
                if (i > 0) out.append(", ");
                Object arg = args.get(i);
                if (arg == null) out.append("null");
                else if (arg instanceof String s) out.append("String \"").append(s).append('"');
                else if (arg instanceof Integer n) out.append("int ").append(n);
                else if (arg instanceof Long n) out.append("long ").append(n);
                else out.append(arg.getClass().getSimpleName()).append(' ').append(arg);
            }
            return out.append(')').toString();
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static final Map<String, Deque<Object>> results = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();
    private static Runnable beforeEachCall;

    private HostRecorder() {}

    /** Records a call; throws when a test asked this method to throw. */
    public static synchronized void record(String className, String method, Object... args) {
        if (beforeEachCall != null) beforeEachCall.run();
        calls.add(new Call(className, method, Arrays.asList(args), Thread.currentThread().getName()));
        if (throwing.contains(method)) throw new IllegalStateException("stand-in " + method + " was told to throw");
    }

    /** The calls since the last take, oldest first. */
    public static synchronized List<Call> take() {
        List<Call> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }

    /** The next answer a test set for `method`, else `fallback`. */
    public static synchronized Object result(String method, Object fallback) {
        Deque<Object> answers = results.get(method);
        if (answers == null) return fallback;
        return answers.size() > 1 ? answers.poll() : answers.peek();
    }

    /** `method` answers `value`, from now on. */
    public static void willReturn(String method, Object value) { willReturnInTurn(method, value); }

    /** `method` answers the values one call after the other, then keeps answering the last. */
    public static synchronized void willReturnInTurn(String method, Object... values) {
        results.put(method, new LinkedList<>(Arrays.asList(values)));
    }

    public static synchronized void willThrow(String method) { throwing.add(method); }

    /** Runs `hook` as each call arrives, before it is recorded (null: nothing), e.g. to collect what the native side logged before the call. */
    public static synchronized void beforeEachCall(Runnable hook) { beforeEachCall = hook; }

    /** Forgets calls, answers and throwing methods. */
    public static synchronized void reset() {
        calls.clear();
        results.clear();
        throwing.clear();
        beforeEachCall = null;
    }
}
