#!/bin/sh
# Runs a command on an X display of its own, so that key presses, focus changes and screenshots
# meet no other window. Every script, test and build target that needs a virtual display goes
# through here.
#     scripts/own-display.sh COMMAND [ARGUMENTS...]
exec xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' "$@"
