#!/usr/bin/env python3
"""Writes the hand-made seeds of the fuzz corpus (run once; the files are committed).

The files named found-<sha1> are what long fuzzing runs added to these, merged down to the ones that
reach new code. Crashers go in beside them as crash-<sha1> once fixed, and are never removed."""
import os
import random
import struct
import zlib

here = os.path.dirname(os.path.abspath(__file__))


def hash_name(name):
    h = 5381
    for b in name.encode():
        c = b - 256 if b > 127 else b
        h = (h * 33 + c) & 0xFFFFFFFF
    return h


def header(name_hash, stored, unpacked):
    return struct.pack("<Iqq", name_hash, stored, unpacked)


def stored(name, body):
    return header(hash_name(name), len(body), 0) + body


def compressed(name, text):
    packed = zlib.compress(text)
    return header(hash_name(name), len(packed), len(text)) + packed


def write(kind, name, data):
    with open(os.path.join(here, "corpus", kind, name), "wb") as f:
        f.write(data)


SIG = b"PAK*"
small_dungeon = b'{"rooms": [{"w": 3, "h": 2}]}'

packs = {
    "empty": SIG,
    "stored-one": SIG + stored("dungeon.json", small_dungeon),
    "compressed-one": SIG + compressed("dungeon.json", small_dungeon * 4),
    "mixed": SIG + stored("font.png", b"\x89PNG\r\n\x1a\n" + bytes(24))
    + compressed("dungeon.json", small_dungeon)
    + stored("hit.wav", b"RIFF" + bytes(40)),
    "same-hash-twice": SIG + stored("move.wav", b"first") + stored("move.wav", b"second"),
    "partial-header": SIG + stored("take.wav", b"abc") + header(hash_name("win.png"), 4, 0)[:11],
    "past-end": SIG + header(hash_name("band.png"), 1000, 0) + b"short",
    "negative-size": SIG + header(hash_name("title.png"), -20, 0) + bytes(20),
    "oversized-unpacked": SIG + header(hash_name("dungeon.json"), 8, 1 << 40) + zlib.compress(b"x")[:8],
    "bad-adler": SIG + compressed("dungeon.json", small_dungeon)[:-1] + b"\x00",
    "bad-signature": b"PAK+" + stored("dungeon.json", small_dungeon),
    "empty-entry": SIG + stored("sprites.png", b"") + stored("intro.png", b"x"),
}
for name, data in packs.items():
    write("pack", name, data)

dungeons = {
    "smallest": small_dungeon,
    "two-rooms": b"""// comments are allowed
{"rooms": [
  {"message": "A damp hall", "w": 4, "h": 3, "data": [1,1,1,0, 1,0,1,1, 1,1,1,1],
   "objects": [{"x": 1, "y": 0, "type": 0, "mod": 0}, {"x": 2, "y": 2, "type": 10, "mod": 0}],
   "links": [{"x": 3, "y": 2, "target": {"room": 1, "x": 0, "y": 0}, "dir": 2, "type": 4},
             {"x": 0, "y": 0, "target": {"room": 1, "x": 1, "y": 1}, "dir": 0, "type": 2}],
   "enemies": [{"object": {"type": -1}, "x": 2, "y": 0, "type": 0, "dir": 1},
               {"object": {"type": 7, "mod": 3}, "x": 0, "y": 2, "type": 2, "dir": 3}]},
  {"w": 7, "h": 7,
   "links": [{"x": 0, "y": 0, "target": {"room": 0, "x": 3, "y": 2}, "dir": 3, "type": 0},
             {"x": 6, "y": 6, "target": {"room": 0, "x": 0, "y": 0}, "dir": 1, "type": 3}],
   "enemies": [{"x": 6, "y": 0, "type": 1, "dir": 2}]}
]}
""",
    "wide-data": b'{"rooms": [{"w": 9, "h": 2, "data": [1,1,1,1,1,1,1,1,1, 257,0,1,0,1,0,1,0,1]}]}',
    "unknown-types": b'{"rooms": [{"w": 2, "h": 2, "objects": [{"x": 0, "y": 1, "type": 42}],'
    b' "enemies": [{"x": 1, "y": 1, "type": 5, "dir": 0}], "links": [{"x": 1, "y": 0,'
    b' "target": {"room": 0}, "dir": 9, "type": 7}]}]}',
    "refused-coordinates": b'{"rooms": [{"w": 2, "h": 2, "objects": [{"x": 7, "y": -1}]}]}',
    "refused-target": b'{"rooms": [{"links": [{"target": {"room": 3}}]}]}',
    "refused-types": b'{"rooms": [{"w": "3", "h": [2], "data": {"a": 1}, "message": 5}]}',
    "no-rooms": b'{"rooms": []}',
    "not-json": b'{"rooms": [',
    "int-limits": b'{"rooms":[{"w":-2147483648,"h":2147483647,"links":[{"x":0,"y":0,"dir":2,'
    b'"type":1,"target":{"room":0,"x":1,"y":0}}],"objects":[{"x":1,"y":0,"type":3,'
    b'"mod":2147483647},{"x":2,"y":0,"type":6,"mod":-2147483648}]}]}',
    "link-type-limits": b'{"rooms":[{"w":2,"h":2,"links":[{"x":0,"y":0,"dir":3,"type":2147483647,'
    b'"target":{"room":0,"x":1,"y":0}},{"x":0,"y":0,"dir":0,"type":-2147483648,'
    b'"target":{"room":0,"x":1,"y":1}}]}]}',
    "many-keys": b'{"rooms":[{"w":7,"h":4,"objects":['
    + b",".join(b'{"x":%d,"y":%d,"type":0}' % (i % 7, i // 7) for i in range(20))
    + b',{"x":6,"y":3,"type":10}],"links":['
    + b",".join(b'{"x":%d,"y":3,"dir":1,"type":4,"target":{"room":0,"x":%d,"y":0}}' % (i, i)
                for i in range(6))
    + b"]}]}",
    "after-the-root": b'\xef\xbb\xbf{"rooms": [{"message": 12, "w": true, "h": 3.99}]} /* open',
}
for name, data in dungeons.items():
    write("dungeon", name, data)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, depth, colour, pixel_data, interlaced=0, before_pixels=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlaced)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + before_pixels
            + chunk(b"IDAT", pixel_data) + chunk(b"IEND", b""))


def with_window_field(stream, field):
    method = (field << 4) | 8
    flags = stream[1] & 0xC0
    flags += 31 - (method * 256 + flags) % 31
    return bytes([method, flags]) + stream[2:]


# 3 x 2 RGBA: two rows of a filter byte and 12 bytes; the pictures a decoder must stop short of.
rgba_rows = bytes([0] + list(range(12)) + [1] + list(range(12, 24)))
bomb = zlib.compress(bytes(1 << 20), 9)  # 1 MiB of zeros behind a 1 x 1 header
# 64 x 16 grey rows that deflate with Huffman tables of their own: cut short, a decoder that reads
# zeros past the end of its input can inflate them for ever.
shades = random.Random(3)
grey_rows = b"".join(bytes([0]) + bytes(shades.choice(b"\x00\x00\x00\x11\x22\xff") for _ in range(64))
                     for _ in range(16))
grey_data = zlib.compress(grey_rows, 9)
pictures = {
    "rgba": png(3, 2, 8, 6, zlib.compress(rgba_rows)),
    "grey-bit": png(9, 3, 1, 0, zlib.compress(bytes(3 * 3))),
    "palette": png(2, 2, 8, 3, zlib.compress(bytes(2 * 3)),
                   before_pixels=chunk(b"PLTE", bytes([0, 0, 0, 205, 205, 0]))),
    "rgba-16": png(2, 1, 16, 6, zlib.compress(bytes(1 + 16))),
    "interlaced": png(3, 2, 8, 6, zlib.compress(bytes(3 * (1 + 4) + 1 + 12)), interlaced=1),
    "cut-inside-the-data": png(3, 2, 8, 6, zlib.compress(rgba_rows)[:12]),
    "grey-rows": png(64, 16, 8, 0, grey_data),
    "grey-rows-cut-to-a-tenth": png(64, 16, 8, 0, grey_data[:len(grey_data) // 10]),
    "grey-rows-cut-in-half": png(64, 16, 8, 0, grey_data[:len(grey_data) // 2]),
    "one-byte-long": png(3, 2, 8, 6, zlib.compress(rgba_rows + b"\x00")),
    "window-field-8": png(1, 1, 1, 0, with_window_field(bomb, 8)),
    "window-field-15": png(1, 1, 1, 0, with_window_field(bomb, 15)),
    "raw-deflate-after-cgbi": png(1, 1, 1, 0, bomb[2:-4],
                                  before_pixels=chunk(b"CgBI", bytes(4))),
    "bad-checksum": png(3, 2, 8, 6, zlib.compress(rgba_rows)[:-1] + b"\x00"),
}
for name, data in pictures.items():
    write("picture", name, data)


def wav(channels, rate, samples, extra_chunks=b"", data_size=None):
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * 2, channels * 2, 16)
    data = struct.pack("<%dh" % len(samples), *samples)
    size = len(data) if data_size is None else data_size
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + extra_chunks
            + b"data" + struct.pack("<I", size) + data)
    return b"RIFF" + struct.pack("<I", len(body)) + body


sounds = {
    "mono": wav(1, 22050, [0, 1000, -1000, 32767, -32768]),
    "stereo": wav(2, 44100, [1, -1, 2, -2]),
    "odd-chunk-between": wav(1, 8000, [5, 6], extra_chunks=b"LIST" + struct.pack("<I", 3) + b"abc\x00"),
    "data-claims-more": wav(1, 8000, [5, 6], data_size=1 << 30),
    "half-frame": wav(2, 8000, [1, 2, 3]),
    "cut-short": wav(1, 8000, list(range(40)))[:50],
}
for name, data in sounds.items():
    write("wav", name, data)
