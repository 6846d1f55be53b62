#!/usr/bin/env python3
"""The checker's schema, held by a real validator: the shipped dungeon is valid, and each of the
checker's own mistakes that it calls an error is invalid.
    schema.py CHECKER SHIPPED_DUNGEON"""
import json
import re
import subprocess
import sys
import tempfile

import jsonschema

checker, shipped = sys.argv[1], sys.argv[2]


def without_comments(text):
    """The JSON an editor's JSON-with-comments mode reads: comments outside strings dropped."""
    return re.sub(r'("(?:\\.|[^"\\])*")|//[^\n]*|/\*.*?\*/',
                  lambda m: m.group(1) or "", text, flags=re.S)


schema = json.loads(subprocess.run([checker, "--schema"], check=True, capture_output=True,
                                   text=True).stdout)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

faults = 0
with open(shipped, encoding="utf-8") as f:
    errors = list(validator.iter_errors(json.loads(without_comments(f.read()))))
for error in errors:
    print(f"shipped dungeon: {error.json_path}: {error.message}")
    faults += 1

GOAL = '{"x": 2, "y": 0, "type": 10}'


def room(extra="", objects=GOAL):
    return '{"rooms": [{"w": 3, "h": 1, "objects": [' + objects + ']' + extra + '}]}'


# name, document: each a mistake the checker calls an error.
cases = [
    ("unknown key", room(', "colour": 3')),
    ("misspelt key", room(', "mesage": "hi"')),
    ("null for a number", room(objects='{"x": 2, "y": 0, "type": 10, "mod": null}')),
    ("cell off the grid", room(objects='{"x": 7, "y": 0, "type": 10}')),
    ("room too wide", '{"rooms": [{"w": 8, "h": 1, "objects": [' + GOAL + ']}]}'),
    ("number as a string", '{"rooms": [{"w": "3", "h": 1, "objects": [' + GOAL + ']}]}'),
    ("object without type", room(objects=GOAL + ', {"x": 1, "y": 0}')),
    ("message too long", room(', "message": "' + "a" * 43 + '"')),
    ("message outside the font", room(', "message": "caf\u00e9"')),
    ("enemy facing off the edges",
     room(', "enemies": [{"x": 1, "y": 0, "type": 0, "dir": 5, "object": {"type": -1}}]')),
    ("link without target", room(', "links": [{"x": 0, "y": 0, "dir": 3, "type": 1}]')),
    ("no rooms", '{}'),
    ("rooms empty", '{"rooms": []}'),
]
for name, document in cases:
    with tempfile.NamedTemporaryFile("w", suffix=".json") as f:
        f.write(document)
        f.flush()
        run = subprocess.run([checker, f.name], capture_output=True, text=True)
    if run.returncode != 1 or ": error: " not in run.stdout:
        print(f"{name}: the checker calls it no error:\n{run.stdout}")
        faults += 1
    if validator.is_valid(json.loads(document)):
        print(f"{name}: the schema takes it, the checker calls it an error")
        faults += 1

sys.exit(1 if faults else 0)
