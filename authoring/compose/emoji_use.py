#!/usr/bin/env python3
"""How the game uses the emoji set: the plain things it never shows, and the emoji it reuses.

  emoji_use.py unused   emoji that alone draw a plain, nameable thing and appear nowhere in the
                        game's stages, grouped as Unicode groups them (an interface picture is
                        marked as one)
  emoji_use.py reused   emoji that alone draw a word and also stand in another word's picture

Faces, hands, gestures, families, the man/woman and skin-tone variants of people, symbols and
national flags are left out of `unused`; people in their neutral form (a cook, a mage) get a
section of their own at the end. Run scripts/install-authoring-deps first (emoji set, Unicode
data).
"""

import argparse
import collections
import os
import re
import sys
import unicodedata

import compose

EMOJI_TEST = "/usr/share/unicode/emoji/emoji-test.txt"

# Subgroups that never draw a plain thing on their own.
LEFT_OUT_GROUPS = {"Smileys & Emotion", "Symbols", "Component"}
LEFT_OUT_SUBGROUPS = {
    "hand-fingers-open", "hand-fingers-partial", "hand-single-finger", "hand-fingers-closed",
    "hands", "hand-prop", "person", "person-gesture", "family", "person-symbol", "skin-tone",
    "hair-style", "country-flag", "subdivision-flag",
}
PEOPLE_SUBGROUPS = {"person-role", "person-fantasy", "person-activity", "person-sport",
                    "person-resting"}
# Names within the kept groups that are faces, symbols or near-copies rather than things.
LEFT_OUT_NAMES = re.compile(
    r"oclock$|-thirty$|-face$|^map-of-japan$|^silhouette-of-japan$|-suit$|^rainbow-flag$|"
    r"^transgender-flag$|^muted-speaker$|^speaker-(low|medium)-volume$|^bell-with-slash$|"
    r"^(man|woman|men|women)-|^(man|woman)$|-(man|woman)$|^(mrs|mx)-claus$|^oncoming-|-(light|medium|dark|medium-light|medium-dark)$")
# Plain enough in name, but a drink or a vice for a family game, a rite, or a thing most of our
# players would not name.
NOT_FOR_THE_GAME = {
    "beer-mug", "clinking-beer-mugs", "cocktail-glass", "wine-glass", "bottle-with-popping-cork",
    "sake", "tumbler-glass", "cigarette", "love-hotel", "funeral-urn", "hamsa", "nazar-amulet",
    "kaaba", "shinto-shrine", "prayer-beads", "person-with-skullcap", "moon-viewing-ceremony",
    "tanabata-tree", "pine-decoration", "japanese-dolls", "carp-streamer", "red-envelope",
    "mahjong-red-dragon", "flower-playing-cards", "japanese-post-office", "reminder-ribbon",
    "hot-springs", "locked-with-pen", "mobile-phone-with-arrow", "envelope-with-arrow",
    "incoming-envelope", "chart-increasing-with-yen", "person-in-suit-levitating", "biting-lip",
    "ear-with-hearing-aid", "breast-feeding",
}
# Animal faces are how the set draws many animals; they stay.
ANIMAL_FACE = re.compile(r"^(monkey|dog|cat|tiger|horse|cow|pig|mouse|rabbit|bear|dragon|"
                         r"wolf|fox|lion|panda|hamster|frog|unicorn|koala)-face$")

# Emoji of the set that the Unicode data here names otherwise, or does not yet know.
ALIASES = {
    "blackbird": ("Animals & Nature", "animal-bird"),
    "phoenix-bird": ("Animals & Nature", "animal-bird"),
    "lime": ("Food & Drink", "food-fruit"),
    "brown-mushroom": ("Food & Drink", "food-vegetable"),
    "stuffedbread": ("Food & Drink", "food-prepared"),
    "broken-chain": ("Objects", "tool"),
    "person-mage-default": ("People & Body", "person-fantasy"),
    "person-fairy-default": ("People & Body", "person-fantasy"),
    "person-vampire-default": ("People & Body", "person-fantasy"),
    "person-elf-default": ("People & Body", "person-fantasy"),
    "person-merpeople-default": ("People & Body", "person-fantasy"),
    "person-superhero-default": ("People & Body", "person-fantasy"),
    "person-supervillain-default": ("People & Body", "person-fantasy"),
    "person-genie": ("People & Body", "person-fantasy"),
    "person-zombie": ("People & Body", "person-fantasy"),
}


def Slug(name):
    """The set's file name for a Unicode emoji name: "man’s shoe" is mans-shoe."""
    name = unicodedata.normalize("NFKD", name)
    name = "".join(c for c in name if not unicodedata.combining(c)).lower()
    name = name.replace("’", "").replace("'", "")
    return re.sub(r"[^a-z0-9]+", "-", name).strip("-")


def BaseName(file_name):
    return file_name[: -len("-default")] if file_name.endswith("-default") else file_name


def SetEmoji():
    """Every emoji of the set by base name: (group, subgroup, character)."""
    if not os.path.isfile(EMOJI_TEST):
        raise SystemExit("emoji_use: Unicode data missing: run scripts/install-authoring-deps")
    files = {f[:-4] for f in os.listdir(compose.EMOJI_DIR) if f.endswith(".svg")}
    found = {}
    group = subgroup = None
    with open(EMOJI_TEST, encoding="utf-8") as f:
        for line in f:
            if line.startswith("# group:"):
                group = line.split(":", 1)[1].strip()
            elif line.startswith("# subgroup:"):
                subgroup = line.split(":", 1)[1].strip()
            elif "; fully-qualified" in line:
                char, rest = line.split("#", 1)[1].strip().split(" ", 1)
                name = Slug(rest.split(" ", 1)[1])  # after the version, such as E0.6
                if name in files or name + "-default" in files:
                    found.setdefault(name, (group, subgroup, char))
    for file_name, (group, subgroup) in ALIASES.items():
        if file_name in files:
            found.setdefault(BaseName(file_name), (group, subgroup, ""))
    return found


def WordSets(stages):
    """For each stage word: (stage, word index, [emoji names]), object first."""
    for s in stages:
        groups = collections.OrderedDict()
        for e in s["emoji"]:
            if compose.IsWord(e):
                groups.setdefault(e["word"], []).append(BaseName(e["name"]))
        for word, names in groups.items():
            yield s, word, names


def Unused(stages):
    used = {BaseName(e["name"]) for s in stages for e in s["emoji"]}
    # The interface pictures are buttons, not stage objects: listed, with a note.
    interface = {BaseName(n) for n in compose.UI_ICONS.values()} | {compose.APP_ICON_PHOTO}
    things, people = collections.defaultdict(list), collections.defaultdict(list)
    for name, (group, subgroup, char) in sorted(SetEmoji().items()):
        if name in used or name in NOT_FOR_THE_GAME or group in LEFT_OUT_GROUPS or subgroup in LEFT_OUT_SUBGROUPS:
            continue
        if LEFT_OUT_NAMES.search(name) and not ANIMAL_FACE.match(name):
            continue
        (people if subgroup in PEOPLE_SUBGROUPS else things)[f"{group} / {subgroup}"].append(
            (name, f"{char}  (an interface picture)" if name in interface else char))
    lines = [f"# {sum(map(len, things.values()))} emoji that alone draw a plain thing and appear "
             "nowhere in the game, then people in their neutral form",
             "# made by authoring/compose/emoji_use.py unused"]
    for title, table in (("", things), ("people, neutral form: ", people)):
        for section, entries in sorted(table.items()):
            lines.append("")
            lines.append(f"## {title}{section} ({len(entries)})")
            lines += [f"{name}  {char}".rstrip() for name, char in entries]
    return lines


def Reused(stages, levels_dir):
    sets = list(WordSets(stages))
    words = {}
    for s in stages:
        words[(s["level"], s["stage"])] = compose.StageWords(levels_dir, s)

    def Label(s, word):
        return f"L{s['level']} S{s['stage']} {words[(s['level'], s['stage'])][word]}"

    alone = collections.defaultdict(list)
    for s, word, names in sets:
        if len(names) == 1:
            alone[names[0]].append(Label(s, word))
    lines = []
    for name in sorted(alone):
        others = [f"{Label(s, word)} ({' + '.join(names)})" for s, word, names in sets
                  if len(names) > 1 and name in names]
        if others:
            lines.append(f"{name}: alone {', '.join(alone[name])}; also in {'; '.join(others)}")
    return [f"# {len(lines)} emoji that alone draw a word and also stand in another word's picture",
            "# made by authoring/compose/emoji_use.py reused", ""] + lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=("unused", "reused"))
    parser.add_argument("--manifest", default=os.path.join(compose.REPO, "levels", "stages.json"))
    parser.add_argument("--levels", default=os.path.join(compose.REPO, "levels"))
    args = parser.parse_args()
    if not os.path.isdir(compose.EMOJI_DIR):
        raise SystemExit("emoji_use: emoji set missing: run scripts/install-authoring-deps")
    stages = compose.LoadManifest(args.manifest)
    lines = Unused(stages) if args.command == "unused" else Reused(stages, args.levels)
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
