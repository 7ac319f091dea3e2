#!/usr/bin/env python3
"""Pictile's picture composer: builds the stage pictures and interface pictures from emoji.

Each stage picture is an SVG made here (gradient backdrop, floor, emoji resting on a baseline
with soft shadows), rendered by rsvg-convert and quantised by pngquant. Run
scripts/install-authoring-deps first; see README.md beside this file.
"""

import argparse
import base64
import colorsys
import concurrent.futures
import json
import math
import os
import random
import re
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
EMOJI_DIR = os.path.join(HERE, "node_modules", "fluentui-emoji", "icons", "modern")

WIDTH, HEIGHT = 800, 600
MAX_BYTES = 150 * 1024

# Stage layout, in picture pixels: the word objects fill the frame two by two, a back row standing
# just below the horizon and a front row on the floor, each object about 250 pixels tall and up
# to 300 wide, so that on a phone each still reads. The extras, smaller, stand (or float) in the
# column between them, behind the word objects.
HORIZON = 236
BACK = dict(baseline=322, target=236, max_w=300, max_h=250)
FRONT = dict(baseline=580, target=246, max_w=310, max_h=252)
COLUMNS = (205, 595)  # the two columns of word objects; the extras take the middle
EXTRA = dict(target=128, max_w=150, max_h=140)

# Things that belong in the air hover above their baseline with a fainter shadow; behind the
# front row they float in the sky with none.
AIRBORNE = {
    "sun", "sun-with-face", "sun-behind-cloud", "sun-behind-small-cloud", "sun-behind-large-cloud",
    "sun-behind-rain-cloud", "cloud", "cloud-with-rain", "cloud-with-snow", "cloud-with-lightning",
    "cloud-with-lightning-and-rain", "rainbow", "fog", "tornado", "wind-face", "snowflake",
    "high-voltage", "droplet", "crescent-moon", "full-moon", "new-moon", "first-quarter-moon",
    "last-quarter-moon", "waxing-crescent-moon", "waxing-gibbous-moon", "waning-crescent-moon",
    "waning-gibbous-moon", "full-moon-face", "new-moon-face", "first-quarter-moon-face",
    "last-quarter-moon-face", "star", "glowing-star", "shooting-star", "comet", "ringed-planet",
    "satellite", "sparkles", "dizzy", "bubbles", "musical-note", "musical-notes", "balloon",
    "kite", "parachute", "airplane", "small-airplane", "helicopter", "flying-saucer", "rocket",
    "bird", "dove", "eagle", "butterfly", "honeybee", "bat", "fly", "mosquito", "ghost",
    "speech-balloon", "thought-balloon", "zzz", "fireworks",
}
SKY_Y = 92  # where an airborne extra's centre floats

# Interface pictures: one emoji centred on a transparent square, same shadow as the stages.
UI_SIZE = 256
UI_ICONS = {
    "coins": "coin",
    "sound-on": "speaker-high-volume",
    "sound-off": "muted-speaker",
    "hint": "light-bulb",
    "lock": "locked",
    "done": "check-mark-button",
    "watch-video": "television",
    "star": "glowing-star",
    "reveal-word": "magic-wand",
    "shuffle": "shuffle-tracks-button",
}

# The application icon: a photo over two letter tiles on a warm rounded square, drawn at 512 and
# rendered at each size of the hicolor theme; the smallest sizes drop the letters, which would
# only blur there.
APP_ID = "com.pictile.game"
APP_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
APP_ICON_PHOTO = "framed-picture"
APP_ICON_LETTERED = 48  # the smallest size that shows the tiles' letters
APP_ICON_DIR = os.path.join(REPO, "packaging", "linux", "icons", "hicolor")

# ---------------------------------------------------------------------------------------------
# Emoji: finding, trimming, inlining


def EmojiPath(name):
    for candidate in (name, name + "-default"):
        path = os.path.join(EMOJI_DIR, candidate + ".svg")
        if os.path.isfile(path):
            return path
    raise SystemExit(f"compose: no emoji named '{name}' in {os.path.relpath(EMOJI_DIR, REPO)}")


def Run(args, **kw):
    result = subprocess.run(args, capture_output=True, **kw)
    if result.returncode != 0:
        raise SystemExit(f"compose: {args[0]} failed: {result.stderr.decode(errors='replace')}")
    return result


def AlphaBox(png_bytes, threshold=12):
    """Bounding box (x0, y0, x1, y1) of the pixels whose alpha passes threshold, in pixels."""
    if png_bytes[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width = 8, [], 0
    while pos < len(png_bytes):
        (length,) = struct.unpack(">I", png_bytes[pos:pos + 4])
        kind = png_bytes[pos + 4:pos + 8]
        body = png_bytes[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour != 6 or interlace:
                raise ValueError("expected 8-bit RGBA, not interlaced")
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(idat))
    stride = width * 4
    prev = bytearray(stride)
    x0, y0, x1, y1 = width, height, -1, -1
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(4, stride):
                row[i] = (row[i] + row[i - 4]) & 255
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = row[i - 4] if i >= 4 else 0
                row[i] = (row[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - 4] if i >= 4 else 0
                b = prev[i]
                c = prev[i - 4] if i >= 4 else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                row[i] = (row[i] + pred) & 255
        alphas = row[3::4]
        hits = [i for i, v in enumerate(alphas) if v > threshold]
        if hits:
            x0, x1 = min(x0, hits[0]), max(x1, hits[-1] + 1)
            y0 = min(y0, y)
            y1 = y + 1
        prev = row
    if x1 < 0:
        raise ValueError("empty picture")
    return x0, y0, x1, y1


def TrimBox(name):
    """The drawn part of an emoji, in its viewBox units (x, y, w, h)."""
    path = EmojiPath(name)
    with open(path, encoding="utf-8") as f:
        vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', f.read()).group(1).split()]
    px = 160
    png = Run(["rsvg-convert", "-w", str(px), "-h", str(px), path]).stdout
    x0, y0, x1, y1 = AlphaBox(png)
    sx, sy = vb[2] / px, vb[3] / px
    return (vb[0] + x0 * sx, vb[1] + y0 * sy, (x1 - x0) * sx, (y1 - y0) * sy)


def TrimBoxes(names):
    unique = sorted(set(names))
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 2)) as pool:
        return dict(zip(unique, pool.map(TrimBox, unique)))


def InlineEmoji(name, prefix, x, y, w, h, box):
    """The emoji's own SVG as a nested viewport showing exactly its trimmed box at (x, y, w, h).

    Ids get a prefix so that two copies, or two emoji, never share a gradient or filter."""
    with open(EmojiPath(name), encoding="utf-8") as f:
        text = f.read()
    body = re.sub(r"^\s*<svg[^>]*>|</svg>\s*$", "", text)
    body = re.sub(r'id="', f'id="{prefix}', body)
    body = re.sub(r"url\(#", f"url(#{prefix}", body)
    body = re.sub(r'href="#', f'href="#{prefix}', body)
    bx, by, bw, bh = box
    return (f'<svg x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" '
            f'viewBox="{bx:.3f} {by:.3f} {bw:.3f} {bh:.3f}" overflow="visible" fill="none" '
            f'preserveAspectRatio="none">{body}</svg>')


# ---------------------------------------------------------------------------------------------
# Colours


def Rgb(hex_colour):
    h = hex_colour.lstrip("#")
    if not re.fullmatch(r"[0-9a-fA-F]{6}", h):
        raise SystemExit(f"compose: bad colour '{hex_colour}'")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def Hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c))):02x}" for c in rgb)


def Mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def Deepen(rgb, darker, saturate):
    """The colour a shade darker and richer, for a floor that grounds pale backdrops too."""
    h, l, s = colorsys.rgb_to_hls(*(c / 255 for c in rgb))
    r, g, b = colorsys.hls_to_rgb(h, max(0.0, l - darker), min(1.0, s * saturate))
    return (r * 255, g * 255, b * 255)


BLACK = (0, 0, 0)

# ---------------------------------------------------------------------------------------------
# Stage pictures


def Fit(box, sizing):
    """Picture size of an emoji: equal visual area for all, within the row's limits."""
    _, _, w, h = box
    s = min(sizing["target"] / math.sqrt(w * h), sizing["max_w"] / w, sizing["max_h"] / h)
    return w * s, h * s


def Shadow(cx, baseline, width, strength):
    rx = max(22.0, width * 0.46)
    ry = rx * 0.17
    return (f'<ellipse cx="{cx:.2f}" cy="{baseline + ry * 0.25:.2f}" rx="{rx:.2f}" ry="{ry:.2f}" '
            f'fill="url(#shadow)" opacity="{strength:.2f}"/>')


def ShadowGradient(colour):
    return (f'<radialGradient id="shadow"><stop offset="0" stop-color="{colour}" stop-opacity="0.55"/>'
            f'<stop offset="0.55" stop-color="{colour}" stop-opacity="0.28"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')


def IsFigure(name):
    """A person (the set draws people in skin tones, so a -default variant marks one)."""
    return name.endswith("-default") or os.path.isfile(os.path.join(EMOJI_DIR, name + "-default.svg"))


def ArrangeRows(items, boxes):
    """The word objects by row, back row first: things of the air and tall things stand at the
    back, where the sky is behind them; each row keeps the words' own order."""
    def Tallness(e):
        _, _, w, h = boxes[e["name"]]
        return (e["name"] in AIRBORNE, h / w)

    if len(items) <= 2:
        return [[], list(items)]
    ranked = sorted(items, key=Tallness, reverse=True)
    back_count = (len(items) + 1) // 2
    back = {id(e) for e in ranked[:back_count]}
    return [[e for e in items if id(e) in back], [e for e in items if id(e) not in back]]


def RowCentres(count):
    if count == 1:
        return [WIDTH / 2]
    if count == 2:
        return list(COLUMNS)
    step = (COLUMNS[1] - COLUMNS[0]) / (count - 1)
    return [COLUMNS[0] + i * step for i in range(count)]


def Placements(item, companions, boxes, sizing, cx, baseline):
    """The object and its companions as (emoji, x, y, w, h, at), the group centred on cx."""
    box = boxes[item["name"]]
    if any(c.get("at") == "top" for c in companions):
        sizing = dict(sizing, target=sizing["target"] * 0.8, max_h=sizing["max_h"] * 0.72)
    w, h = Fit(box, sizing)
    bottom = baseline
    if item["name"] in AIRBORNE:
        bottom = baseline - 14 - 0.14 * h
    figure = IsFigure(item["name"])
    placed = [(item, cx - w / 2, bottom - h, w, h, None)]
    for c in companions:
        at = c.get("at", "hand" if figure else "side")
        placed.append((c, *CompanionBox(at, boxes[c["name"]], cx, bottom, w, h, c.get("size"),
                                        figure), at))
    left = min(p[1] for p in placed)
    right = max(p[1] + p[3] for p in placed)
    shift = cx - (left + right) / 2
    # Within the picture, whatever the companions' reach.
    shift = max(shift, 8 - left)
    shift = min(shift, WIDTH - 8 - right)
    return [(e, x + shift, y, cw, ch, at) for e, x, y, cw, ch, at in placed]


def StageSvg(stage, boxes):
    top, bottom = (Rgb(c) for c in stage["background"])
    groups = {}
    for e in stage["emoji"]:
        if IsWord(e):
            groups.setdefault(e["word"], []).append(e)
    # A word shown by several emoji is one object: the first, with the others as its companions.
    words = [group[0] for group in groups.values()]
    companions = {id(group[0]): group[1:] for group in groups.values()}
    extras = [e for e in stage["emoji"] if not IsWord(e)]
    if not words:
        raise SystemExit(f"compose: level {stage['level']} stage {stage['stage']} has no word objects")
    rng = random.Random(stage["level"] * 100 + stage["stage"])

    floor_top = Deepen(bottom, 0.04, 1.12)
    floor_bottom = Deepen(bottom, 0.11, 1.18)
    shade = Hex(Mix(bottom, BLACK, 0.62))

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
           f'viewBox="0 0 {WIDTH} {HEIGHT}">',
           "<defs>",
           f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           f'<stop offset="0" stop-color="{Hex(top)}"/>'
           f'<stop offset="1" stop-color="{Hex(bottom)}"/></linearGradient>',
           f'<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">'
           f'<stop offset="0" stop-color="{Hex(floor_top)}"/>'
           f'<stop offset="1" stop-color="{Hex(floor_bottom)}"/></linearGradient>',
           '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
           '<stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/>'
           '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>',
           '<linearGradient id="rim" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#ffffff" stop-opacity="0.7"/>'
           '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>',
           ShadowGradient(shade),
           "</defs>",
           f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sky)"/>',
           f'<ellipse cx="{WIDTH / 2}" cy="{HORIZON - 20}" rx="{WIDTH * 0.55}" ry="{HEIGHT * 0.48}" '
           f'fill="url(#glow)"/>']
    # A few soft bubbles in the sky, placed by the stage number so a re-render is identical.
    for _ in range(5):
        r = rng.uniform(14, 40)
        out.append(f'<circle cx="{rng.uniform(0, WIDTH):.1f}" cy="{rng.uniform(16, HORIZON - 60):.1f}" '
                   f'r="{r:.1f}" fill="#ffffff" opacity="{rng.uniform(0.10, 0.2):.2f}"/>')
    out.append(f'<rect y="{HORIZON}" width="{WIDTH}" height="{HEIGHT - HORIZON}" fill="url(#floor)"/>')
    out.append(f'<rect y="{HORIZON}" width="{WIDTH}" height="10" fill="url(#rim)"/>')

    # The extras first, behind everything: in the sky above the middle, or standing in the middle
    # of the back row, then of the front row.
    ground = [BACK["baseline"], FRONT["baseline"]]
    for index, item in enumerate(extras):
        w, h = Fit(boxes[item["name"]], EXTRA)
        cx = WIDTH / 2
        if item["name"] in AIRBORNE:
            y = SKY_Y - h / 2
        else:
            baseline = ground.pop(0) if ground else FRONT["baseline"]
            y = baseline - h
            out.append(Shadow(cx, baseline, w, 0.8))
        out.append(InlineEmoji(item["name"], f"x{index}-", cx - w / 2, y, w, h, boxes[item["name"]]))

    index = 0
    for row, sizing in zip(ArrangeRows(words, boxes), (BACK, FRONT)):
        baseline = sizing["baseline"]
        for cx, item in zip(RowCentres(len(row)), row):
            placed = Placements(item, companions[id(item)], boxes, sizing, cx, baseline)
            _, x, _, w, _, _ = placed[0]
            airborne = item["name"] in AIRBORNE
            out.append(Shadow(x + w / 2, baseline, w * (0.7 if airborne else 1.0),
                              0.5 if airborne else 1.0))
            # Flowers rising out of a vase stand behind it; everything else is held, worn or set
            # in front.
            for n, (c, cx2, cy2, cw, ch, at) in enumerate(placed[1:]):
                if at == "top":
                    out.append(InlineEmoji(c["name"], f"o{index}c{n}-", cx2, cy2, cw, ch,
                                           boxes[c["name"]]))
            e, x, y, w, h, _ = placed[0]
            out.append(InlineEmoji(e["name"], f"o{index}-", x, y, w, h, boxes[e["name"]]))
            for n, (c, cx2, cy2, cw, ch, at) in enumerate(placed[1:]):
                if at == "side":
                    out.append(Shadow(cx2 + cw / 2, baseline, cw, 0.8))
                if at != "top":
                    out.append(InlineEmoji(c["name"], f"o{index}c{n}-", cx2, cy2, cw, ch,
                                           boxes[c["name"]]))
            index += 1
    out.append("</svg>")
    return "\n".join(out)


COMPANION_AT = {"side": 0.62, "front": 0.5, "top": 0.8, "hand": 0.6, "worn": 0.5}
FIGURE_PROP = 0.5  # a person's prop is at least half the person's height, or it does not read


def CompanionBox(at, box, cx, bottom, w, h, size=None, figure=False):
    """Where a companion emoji goes with its object of width w and height h standing at
    (cx, bottom): "side" stands in front of its lower right, "front" sits on its lower middle
    like a label, "top" rises out of its top (flowers from a vase), "hand" is held at a person's
    hand, "worn" is worn over a person's body. Its height is `size` times the object's (a default
    per place, of the object's visual size, or of a person's height); a person's companion is
    never below half the person's height. Returns x, y, width, height."""
    if at not in COMPANION_AT:
        raise SystemExit(f"compose: companion position '{at}' is not one of {', '.join(COMPANION_AT)}")
    if size is not None and not 0 < size <= 1:
        raise SystemExit(f"compose: companion size {size} is not in (0, 1]")
    share = size if size is not None else COMPANION_AT[at]
    if figure:
        share = max(share, FIGURE_PROP)
    # A person's prop is measured by the person's height; a thing's companion by the thing's
    # visual size, so an ant in a wide, low hole still shows. Wide props (a newspaper) are kept
    # narrow enough that the person still shows.
    base = h if at in ("hand", "worn") else min(math.sqrt(w * h), h * 1.3)
    widest = base * share * (1.25 if at in ("hand", "worn") else 1.5)
    cw, ch = Fit(box, dict(target=1e9, max_w=max(w, widest), max_h=base * share))
    if at == "side":
        return cx + w / 2 - cw * 0.55, bottom - ch, cw, ch
    if at == "front":
        return cx - cw / 2, bottom - h * 0.45 - ch / 2, cw, ch
    if at == "hand":  # gripped by its left side at the hand on the viewer's right
        return cx + w * 0.38 - cw * 0.12, bottom - h * 0.42 - ch / 2, cw, ch
    if at == "worn":
        return cx - cw / 2, bottom - h * 0.55 - ch / 2, cw, ch
    return cx - cw / 2, bottom - h - ch * 0.55, cw, ch


def IconSvg(name, box):
    w, h = Fit(box, dict(target=200, max_w=216, max_h=206))
    baseline = UI_SIZE - 26
    cx = UI_SIZE / 2
    return "\n".join([
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{UI_SIZE}" height="{UI_SIZE}" '
        f'viewBox="0 0 {UI_SIZE} {UI_SIZE}">',
        f"<defs>{ShadowGradient('#3a2a1a')}</defs>",
        Shadow(cx, baseline, w, 0.8),
        InlineEmoji(name, "i-", cx - w / 2, baseline - h, w, h, box),
        "</svg>"])


def AppIconSvg(box, lettered):
    """The application icon at 512 x 512; `lettered` puts the letters on the tiles."""
    w, h = Fit(box, dict(target=300, max_w=330, max_h=270))
    tile_w, tile_h, gap, tile_y = 180, 128, 20, 322
    left = 256 - tile_w - gap / 2
    photo_bottom = 300
    out = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">',
        "<defs>",
        '<linearGradient id="back" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#ff9a62"/><stop offset="1" stop-color="#e9546b"/>'
        "</linearGradient>",
        '<filter id="blur" x="-30%" y="-30%" width="160%" height="160%">'
        '<feGaussianBlur stdDeviation="9"/></filter>',
        ShadowGradient("#5a1030"),
        "</defs>",
        '<rect x="16" y="16" width="480" height="480" rx="112" fill="url(#back)"/>',
        '<ellipse cx="256" cy="170" rx="230" ry="150" fill="#ffffff" opacity="0.10"/>',
        Shadow(256, photo_bottom - 4, w, 0.9),
        InlineEmoji(APP_ICON_PHOTO, "a-", 256 - w / 2, photo_bottom - h, w, h, box),
    ]
    # One tile as the tray shows it and one chosen, in one of the tiles' highlight colours.
    tiles = [(left, "#ffffff", "#323232", "PI"), (256 + gap / 2, "#6b75ff", "#ffffff", "CT")]
    for x, fill, ink, text in tiles:
        out.append(f'<rect x="{x:.1f}" y="{tile_y + 10}" width="{tile_w}" height="{tile_h}" '
                   f'rx="36" fill="#5a1030" opacity="0.35" filter="url(#blur)"/>')
        out.append(f'<rect x="{x:.1f}" y="{tile_y}" width="{tile_w}" height="{tile_h}" rx="36" '
                   f'fill="{fill}"/>')
        if lettered:
            out.append(f'<text x="{x + tile_w / 2:.1f}" y="{tile_y + tile_h / 2 + 31:.1f}" '
                       f'text-anchor="middle" font-family="Comfortaa" font-weight="bold" '
                       f'font-size="88" fill="{ink}">{text}</text>')
    out.append("</svg>")
    return "\n".join(out)


def ComposeAppIcon(out_dir):
    boxes = TrimBoxes([APP_ICON_PHOTO])
    results = []
    with tempfile.TemporaryDirectory() as tmp:
        for lettered in (False, True):
            svg = os.path.join(tmp, f"icon-{int(lettered)}.svg")
            with open(svg, "w", encoding="utf-8") as f:
                f.write(AppIconSvg(boxes[APP_ICON_PHOTO], lettered))
            for size in APP_ICON_SIZES:
                if (size >= APP_ICON_LETTERED) != lettered:
                    continue
                path = os.path.join(out_dir, f"{size}x{size}", "apps", APP_ID + ".png")
                os.makedirs(os.path.dirname(path), exist_ok=True)
                Run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", path, svg])
                results.append((path, os.path.getsize(path)))
    Report(results, out_dir)


def RenderPng(svg, path, quantise=True, quality="65-95"):
    """Renders an SVG to a PNG at path, quantised unless asked not to; returns the file's size."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg)
        if not quantise:
            Run(["rsvg-convert", "-o", path, src])
            return os.path.getsize(path)
        full = os.path.join(tmp, "full.png")
        Run(["rsvg-convert", "-o", full, src])
        # Quantising keeps the pictures small; dithering keeps the gradients free of bands.
        Run(["pngquant", "--force", "--strip", "--speed", "1", "--quality", quality,
             "--output", path, full])
    return os.path.getsize(path)


# ---------------------------------------------------------------------------------------------
# Manifest


def LoadManifest(path):
    with open(path, encoding="utf-8") as f:
        stages = json.load(f)
    seen = set()
    for s in stages:
        key = (s["level"], s["stage"])
        if key in seen:
            raise SystemExit(f"compose: level {key[0]} stage {key[1]} appears twice")
        seen.add(key)
        if not 0 <= s["stage"] <= 4:
            raise SystemExit(f"compose: level {key[0]} has a stage {key[1]} outside 0..4")
        if len(s["background"]) != 2:
            raise SystemExit(f"compose: level {key[0]} stage {key[1]} needs two background colours")
        for e in s["emoji"]:
            EmojiPath(e["name"])
    return stages


def IsWord(item):
    """Word objects carry the index of the word they show; extras carry null."""
    return item.get("word") is not None


def StagePath(out_dir, stage):
    """Stages count from 0 like the words; their pictures are named 1.png to 5.png."""
    return os.path.join(out_dir, f"Level_{stage['level']}", "image", f"{stage['stage'] + 1}.png")


def ComposeStages(manifest, out_dir, only, keep_svg):
    stages = LoadManifest(manifest)
    if only:
        stages = [s for s in stages if f"{s['level']}/{s['stage']}" in only or str(s["level"]) in only]
    boxes = TrimBoxes(e["name"] for s in stages for e in s["emoji"])

    def One(stage):
        svg = StageSvg(stage, boxes)
        path = StagePath(out_dir, stage)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if keep_svg:
            with open(path[:-4] + ".svg", "w", encoding="utf-8") as f:
                f.write(svg)
        return path, RenderPng(svg, path)

    print(f"compose: {len(stages)} stage pictures to render", flush=True)
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 2)) as pool:
        for result in pool.map(One, stages):
            results.append(result)
            if len(results) % 25 == 0 or len(results) == len(stages):
                print(f"compose: {len(results)}/{len(stages)} rendered", flush=True)
    Report(results, out_dir)


def ComposeUi(out_dir):
    boxes = TrimBoxes(UI_ICONS.values())
    results = []
    for file, name in UI_ICONS.items():
        path = os.path.join(out_dir, "ui", file + ".png")
        # Kept full RGBA: they are small anyway and get scaled on many screens.
        results.append((path, RenderPng(IconSvg(name, boxes[name]), path, quantise=False)))
    Report(results, out_dir)


def Report(results, out_dir):
    too_big = [(p, n) for p, n in results if n > MAX_BYTES]
    largest = max(results, key=lambda r: r[1]) if results else None
    print(f"compose: {len(results)} pictures written", end="")
    if largest:
        print(f", largest {os.path.relpath(largest[0], out_dir)} {largest[1]} bytes", end="")
    print()
    for p, n in too_big:
        print(f"compose: {os.path.relpath(p, out_dir)} is {n} bytes, over {MAX_BYTES}", file=sys.stderr)
    if too_big:
        sys.exit(1)


def StageWords(levels_dir, stage, language="e"):
    """The stage's four words in one language, read from the plain word files."""
    words = []
    for index in range(4):
        path = os.path.join(levels_dir, f"Level_{stage['level']}", "text",
                            f"{11 + stage['stage'] * 4 + index}.txt")
        word = "?"
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith(language + ":"):
                    word = line[len(language) + 1:].strip()
        words.append(word)
    return words


def Escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def ContactSheet(manifest, out_dir, levels_dir, sheet_dir, per_page, thumb_w):
    """Pages of every stage picture, one row a level, each captioned with its English words, so
    that a reviewer sees at a glance whether each picture names its words."""
    stages = LoadManifest(manifest)
    levels = sorted({s["level"] for s in stages})
    by_stage = {(s["level"], s["stage"]): s for s in stages}
    thumb_h = thumb_w * 3 // 4
    label_w, gap, cap = 70, 6, 34
    os.makedirs(sheet_dir, exist_ok=True)
    pages = [levels[i:i + per_page] for i in range(0, len(levels), per_page)]
    for number, page in enumerate(pages, 1):
        width = label_w + 5 * (thumb_w + gap) + gap
        height = len(page) * (thumb_h + cap + gap) + gap
        parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                 f'width="{width}" height="{height}">',
                 '<rect width="100%" height="100%" fill="#2b2b2b"/>']
        for row, level in enumerate(page):
            y = gap + row * (thumb_h + cap + gap)
            parts.append(f'<text x="8" y="{y + thumb_h // 2}" font-family="DejaVu Sans" font-size="15" '
                         f'font-weight="bold" fill="#fff">Level {level}</text>')
            for k in range(5):
                s = by_stage.get((level, k))
                if not s:
                    continue
                x = label_w + gap + k * (thumb_w + gap)
                # Inline data: rsvg-convert refuses files outside the SVG's own folder.
                with open(StagePath(out_dir, s), "rb") as f:
                    href = "data:image/png;base64," + base64.b64encode(f.read()).decode()
                parts.append(f'<image x="{x}" y="{y}" width="{thumb_w}" height="{thumb_h}" '
                             f'xlink:href="{href}"/>')
                words = StageWords(levels_dir, s)
                lines = (f"{k + 1}: " + " · ".join(words[:2]), "    " + " · ".join(words[2:]))
                for line, text in enumerate(lines):
                    parts.append(f'<text x="{x + 2}" y="{y + thumb_h + 14 + line * 14}" '
                                 f'font-family="DejaVu Sans" font-size="12" fill="#eee" '
                                 f'xml:space="preserve">{Escape(text)}</text>')
        parts.append("</svg>")
        path = os.path.join(sheet_dir, f"levels-{page[0]:02d}-{page[-1]:02d}.png")
        # Hundreds of pictures on a page do not fit the stages' palette quality; a sheet is for
        # looking at, so it takes the best palette there is.
        RenderPng("\n".join(parts), path, quality="0-95")
        print(f"compose: contact sheet page {number}/{len(pages)}: {os.path.relpath(path, REPO)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--manifest", default=os.path.join(REPO, "levels", "stages.json"))
    parser.add_argument("--out", default=os.path.join(REPO, "Resources"))
    sub = parser.add_subparsers(dest="command", required=True)
    st = sub.add_parser("stages", help="render the stage pictures of the manifest")
    st.add_argument("only", nargs="*", help="levels (7) or stages (7/3) to render; all if none")
    st.add_argument("--keep-svg", action="store_true", help="also write each composed SVG beside it")
    sub.add_parser("ui", help="render the interface pictures into OUT/ui")
    ic = sub.add_parser("icon", help="render the application icon at each size of the hicolor theme")
    ic.add_argument("dir", nargs="?", default=APP_ICON_DIR)
    sh = sub.add_parser("sheet", help="contact sheet pages of every stage picture with its words")
    sh.add_argument("dir", nargs="?", default=os.path.join(HERE, "contact-sheet"))
    sh.add_argument("--levels-per-page", type=int, default=10)
    # The width a phone shows a stage picture at: 784 of the 1080 canvas pixels on a phone 390
    # points wide.
    sh.add_argument("--thumb", type=int, default=284)
    args = parser.parse_args()

    if not os.path.isdir(EMOJI_DIR):
        raise SystemExit("compose: emoji set missing: run scripts/install-authoring-deps")
    if args.command == "stages":
        ComposeStages(args.manifest, args.out, set(args.only), args.keep_svg)
    elif args.command == "ui":
        ComposeUi(args.out)
    elif args.command == "icon":
        ComposeAppIcon(args.dir)
    else:
        ContactSheet(args.manifest, args.out, os.path.join(REPO, "levels"), args.dir,
                     args.levels_per_page, args.thumb)


if __name__ == "__main__":
    main()
