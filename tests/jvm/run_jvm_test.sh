#!/usr/bin/env bash
# Runs the JVM bridge test and judges it. The JVM's exit status does not show what -Xcheck:jni
# found, so the run fails on any output line that starts with "WARNING" or "FATAL", and it must
# end with the line "N passed, 0 failed".
# Usage: run_jvm_test.sh JAVA CLASSPATH host|missing LIBRARY [LIBASAN [ARGUMENT...]]
# JVM_TEST_MAIN names another test class to run (default com.medirush.test.BridgeTest); the
# arguments after LIBASAN go to it after the mode and the library.
set -u
java=$1 classpath=$2 mode=$3 library=$4 libasan=${5:-}
shift $(($# < 5 ? $# : 5))
main=${JVM_TEST_MAIN:-com.medirush.test.BridgeTest}

out=$(mktemp)
err=$(mktemp)
# A library started without folders falls back to the user's data folder; not in a test. HOME
# too is one of the test's own, so that nothing reaches the real one.
data=$(mktemp -d)
trap 'rm -rf "$out" "$err" "$data"' EXIT

env=(HOME="$data/home")
if [[ -n $libasan ]]; then
    # The JVM takes SIGSEGV for its own purposes and keeps memory that it never frees; leak
    # detection cannot run in it at all (its tracer dies on the JVM's threads at exit).
    env+=(LD_PRELOAD="$libasan" ASAN_OPTIONS="handle_segv=0:allow_user_segv_handler=1:detect_leaks=0:abort_on_error=1")
fi
# -XX:+DisplayVMOutputToStderr: the VM writes its JNI warnings to standard output otherwise.
env XDG_DATA_HOME="$data" "${env[@]}" "$java" -Xcheck:jni -XX:+DisplayVMOutputToStderr -cp "$classpath" \
    "$main" "$mode" "$library" "$@" >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2

if grep -qE '^(WARNING|FATAL)' "$out" "$err"; then
    echo "jvm test: the JVM reported a JNI problem (the lines above that start WARNING or FATAL)" >&2
    exit 1
fi
if [[ $status -ne 0 ]]; then
    echo "jvm test: the JVM exited with status $status" >&2
    exit 1
fi
last=$(tail -n 1 "$out")
if ! [[ $last =~ ^[0-9]+\ passed,\ 0\ failed$ ]]; then
    echo "jvm test: the run did not end with \"N passed, 0 failed\" (last line: \"$last\")" >&2
    exit 1
fi
