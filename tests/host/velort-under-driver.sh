#!/bin/sh
# WebKitWebDriver starts this in place of velort: it runs velort with the driver's arguments and
# records velort's start time (ns since the epoch), pid and exit code in $VELORT_TEST_STATE for the real-window tests.
date +%s%N > "$VELORT_TEST_STATE/start"
"$VELORT_TEST_BINARY" "$@" &
child=$!
echo "$child" > "$VELORT_TEST_STATE/pid"
trap 'kill -TERM "$child" 2>/dev/null' TERM INT
while :; do
  wait "$child"
  code=$?
  kill -0 "$child" 2>/dev/null || break
done
echo "$code" > "$VELORT_TEST_STATE/exit"
exit "$code"
