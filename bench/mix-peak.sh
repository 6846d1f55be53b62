#!/usr/bin/env bash
# How loud and how close to clipping the game's mixed sound gets over a whole winning run: the
# bot's recorded win (tests/replays/won-seed-1.vdr) replayed at its own pace, the audio library
# writing what it mixes to a WAV file instead of a device. Prints the peak as a share of full
# scale and how many samples reached full scale (clipped), which should stay below 1 and at 0, and
# the run's gated (integrated) loudness and loudness range as libebur128 meters them.
#   bench/mix-peak.sh [BUILD_DIR] [RECORDING]
# (default: build; needs xvfb-run, python3 and libebur128, which scripts/deps.sh test installs)
# The replay takes as long as the game it recorded (about a minute for the shipped win).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$HERE/../build}" && pwd)
RECORDING=$(realpath "${2:-$HERE/../tests/replays/won-seed-1.vdr}")
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$work/mix.wav" >"$work/alsoft.conf"
cd "$BUILD"
env -u ALSOFT_DRIVERS ALSOFT_CONF="$work/alsoft.conf" LP_NUM_THREADS=1 \
    xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' ./valdrune --replay "$RECORDING" \
    >/dev/null 2>&1
python3 - "$work/mix.wav" <<'PY'
import array, ctypes, ctypes.util, struct, sys
data = open(sys.argv[1], 'rb').read()
at, fmt, samples = 12, None, b''
while at + 8 <= len(data):
    chunk, size = data[at:at + 4], struct.unpack('<I', data[at + 4:at + 8])[0]
    body = data[at + 8:at + 8 + size]
    if chunk == b'fmt ':
        tag, channels, rate, _, _, bits = struct.unpack('<HHIIHH', body[:16])
        if tag == 0xFFFE:  # extensible: the real format sits in the sub-format
            tag = struct.unpack('<H', body[24:26])[0]
        fmt = (tag, channels, rate, bits)
    elif chunk == b'data':
        samples = body
    at += 8 + size + (size & 1)
tag, channels, rate, bits = fmt
if tag == 3 and bits == 32:
    values, full = array.array('f'), 1.0
elif tag == 1 and bits == 16:
    values, full = array.array('h'), 32767
else:
    sys.exit('unexpected WAV format %r' % (fmt,))
values.frombytes(samples[:len(samples) // values.itemsize * values.itemsize])
peak = max((abs(v) for v in values), default=0)
clipped = sum(1 for v in values if abs(v) >= full)
print('mix: %.1f s, peak %.3f of full scale, %d samples at full scale'
      % (len(values) / channels / rate, peak / full, clipped))

# The loudness comes from the EBU R 128 meter of libebur128, fed the samples as doubles.
name = ctypes.util.find_library('ebur128')
if name is None:
    sys.exit('libebur128 is missing: scripts/deps.sh test installs it')
meter = ctypes.CDLL(name)
meter.ebur128_init.restype = ctypes.c_void_p
meter.ebur128_init.argtypes = [ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
meter.ebur128_add_frames_double.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double),
                                            ctypes.c_size_t]
meter.ebur128_loudness_global.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double)]
meter.ebur128_loudness_range.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double)]
meter.ebur128_destroy.argtypes = [ctypes.POINTER(ctypes.c_void_p)]
MODE_I, MODE_LRA = (1 << 0) | (1 << 2), (1 << 0) | (1 << 1) | (1 << 3)
state = ctypes.c_void_p(meter.ebur128_init(channels, rate, MODE_I | MODE_LRA))
frames = len(values) // channels
block = 44100
for first in range(0, frames, block):
    part = values[first * channels:min(frames, first + block) * channels]
    buf = (ctypes.c_double * len(part))(*(v / full for v in part))
    meter.ebur128_add_frames_double(state, buf, len(part) // channels)
integrated, spread = ctypes.c_double(), ctypes.c_double()
meter.ebur128_loudness_global(state, ctypes.byref(integrated))
meter.ebur128_loudness_range(state, ctypes.byref(spread))
meter.ebur128_destroy(ctypes.byref(state))
print('mix: gated loudness %.1f LUFS, loudness range %.1f LU' % (integrated.value, spread.value))
PY
