#!/bin/sh
# Runs a command on a display of its own, so that key presses, focus changes and screenshots meet
# no other test's windows.
exec xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' "$@"
