#!/usr/bin/env python3
"""Moves stages between level and stage slots: each stage's four word files, its entry in the
picture manifest and its picture go together.

  python3 authoring/redeal.py 3/1=33/3 4/0=36/2        # swap those slots
  python3 authoring/redeal.py 2/4>32/4 32/4>9/3 9/3>2/4 # a cycle of moves
  python3 authoring/redeal.py --dry-run 3/1=33/3       # only print what would move

Slots are LEVEL/STAGE, both counted from 0 as the folders and the manifest count them (stage k
is word files 11+4k to 14+4k and picture k+1). "A=B" swaps two slots; "A>B" moves the stage in A
into B. Every slot a stage leaves must be filled by another, so every level keeps its 20 words;
the moves are read whole before anything is written. Run pictile-levels check afterwards.
"""

import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, ".."))
FIRST_FILE, PER_STAGE, STAGES = 11, 4, 5


def Slot(text):
    match = re.fullmatch(r"(\d+)/(\d+)", text)
    if not match or int(match.group(2)) >= STAGES:
        raise SystemExit(f"redeal: '{text}' is not LEVEL/STAGE with a stage 0..{STAGES - 1}")
    return int(match.group(1)), int(match.group(2))


def Moves(args):
    """The moves as {destination: source}; a swap is two moves."""
    moves = {}
    for arg in args:
        if "=" in arg:
            a, b = (Slot(t) for t in arg.split("=", 1))
            pairs = [(a, b), (b, a)]
        elif ">" in arg:
            a, b = (Slot(t) for t in arg.split(">", 1))
            pairs = [(a, b)]
        else:
            raise SystemExit(f"redeal: '{arg}' is neither A=B (a swap) nor A>B (a move)")
        for source, destination in pairs:
            if source == destination:
                raise SystemExit(f"redeal: '{arg}' moves a slot onto itself")
            if destination in moves:
                raise SystemExit(f"redeal: {destination[0]}/{destination[1]} is filled twice")
            moves[destination] = source
    sources = sorted(moves.values())
    if len(set(sources)) != len(sources):
        raise SystemExit("redeal: a stage is moved into two slots")
    left = set(sources) - set(moves)
    if left:
        raise SystemExit("redeal: the slots " + ", ".join(f"{l}/{s}" for l, s in sorted(left)) +
                         " would be left empty; every slot a stage leaves needs another stage")
    return moves


def WordFile(levels, slot, i):
    return os.path.join(levels, f"Level_{slot[0]}", "text", f"{FIRST_FILE + slot[1] * PER_STAGE + i}.txt")


def Picture(images, slot):
    return os.path.join(images, f"Level_{slot[0]}", "image", f"{slot[1] + 1}.png")


def English(text):
    for line in text.splitlines():
        if line.startswith("e:"):
            return line[2:].strip()
    return "?"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("moves", nargs="+", help="A=B swaps slots A and B; A>B moves A into B")
    parser.add_argument("--levels", default=os.path.join(REPO, "levels"))
    parser.add_argument("--images", default=os.path.join(REPO, "Resources"))
    parser.add_argument("--dry-run", action="store_true", help="print the moves, write nothing")
    args = parser.parse_args()

    moves = Moves(args.moves)
    manifest_path = os.path.join(args.levels, "stages.json")
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)
    entries = {(m["level"], m["stage"]): m for m in manifest}

    # Everything is read before anything is written, so a cycle of moves loses nothing.
    stages = {}
    for slot in set(moves.values()):
        if slot not in entries:
            raise SystemExit(f"redeal: {os.path.relpath(manifest_path)} has no level {slot[0]} "
                             f"stage {slot[1]}")
        files = []
        for i in range(PER_STAGE):
            with open(WordFile(args.levels, slot, i), encoding="utf-8") as f:
                files.append(f.read())
        with open(Picture(args.images, slot), "rb") as f:
            picture = f.read()
        stages[slot] = dict(files=files, entry=entries[slot], picture=picture)

    for destination, source in sorted(moves.items(), key=lambda m: m[1]):
        stage = stages[source]
        words = " ".join(English(t) for t in stage["files"])
        print(f"redeal: {source[0]}/{source[1]} -> {destination[0]}/{destination[1]}: "
              f"{stage['entry'].get('theme', '?')} ({words})")
    if args.dry_run:
        return

    for destination, source in moves.items():
        stage = stages[source]
        for i, text in enumerate(stage["files"]):
            with open(WordFile(args.levels, destination, i), "w", encoding="utf-8") as f:
                f.write(text)
        with open(Picture(args.images, destination), "wb") as f:
            f.write(stage["picture"])
        entries[destination] = dict(stage["entry"], level=destination[0], stage=destination[1])
    ordered = [entries[key] for key in sorted(entries)]
    with open(manifest_path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(m, ensure_ascii=False) for m in ordered) +
                "\n]\n")
    print(f"redeal: {len(moves)} stages moved; run pictile-levels check", file=sys.stderr)


if __name__ == "__main__":
    main()
