#!/bin/sh
# The test user's default program for web addresses, mail, folders and documents: records what the
# host asked to open (one line per address) instead of opening it.
for a in "$@"; do printf '%s\n' "$a" >> "$VELORT_TEST_OPEN_LOG"; done
