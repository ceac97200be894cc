#!/usr/bin/env python3
"""Writes the pop-up's card pictures and their press scenes (run here after changing the table)."""
import json

FONT = 'font-family="Andika" font-weight="bold"'
BROWN = "#6b4a2f"


def card_svg(w, h, fill, border, inner=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <rect x="3" y="3" width="{w-6}" height="{h-6}" rx="18" fill="{fill}" stroke="{border}" stroke-width="6"/>\n'
            f'{inner}</svg>\n')


def write(name, text):
    with open(name, "w") as f:
        f.write(text)


def press_scene(name, card, w, h, extra_nodes=()):
    """Two pictures: the card up, then pushed down a little, as a finger presses it."""
    nodes = [{"name": "button", "path": [{"frame": 0, "at": [0, 0]}, {"frame": 1, "at": [0, 4], "ease": "hold"}]},
             {"name": "card", "picture": card, "parent": "button"}]
    for n in extra_nodes:
        nodes.append(dict(n, parent="button"))
    scene = {"size": [w, h + 4], "rate": 8, "frames": 2, "end": "end", "nodes": nodes}
    write(name, json.dumps(scene, indent=1) + "\n")


def emoji_node(cp, size, x, y):
    return {"name": "thing", "draw": "emoji", "args": [cp], "box": [size, size], "path": [{"frame": 0, "at": [x, y]}]}


def emoji_card(name, cp, fill="#fff8e7", border="#e0a030", w=120, h=120, size=84):
    svg = name + ".svg"
    write(svg, card_svg(w, h, fill, border))
    press_scene(name + ".scene", svg, w, h, [emoji_node(cp, size, (w - size) // 2, (h - size) // 2)])


def arrow(direction):
    # A fat arrow pointing left or right, centred on (60, 50) of a 120 x 100 card.
    pts = "28,50 62,18 62,36 92,36 92,64 62,64 62,82" if direction == "left" else \
          "92,50 58,18 58,36 28,36 28,64 58,64 58,82"
    return f'  <polygon points="{pts}" fill="#3f8fd2" stroke="#1f5a8c" stroke-width="4" stroke-linejoin="round"/>\n'


def main():
    categories = [0x1F431, 0x1F68C, 0x1F6CF, 0x1F36F, 0x1F31E, 0x1F46A, 0x1F3A9, 0x1F4E6, 0x1F917]
    for i, cp in enumerate(categories):
        emoji_card(f"category_{i}", cp, border="#d9822b")
    for i, cp in enumerate([0x1F40C, 0x1F422, 0x1F415, 0x1F407]):
        emoji_card(f"speed_{i}", cp, border="#4a9d4a")
    for i, cp in enumerate([0x1F994, 0x1F9D2]):
        emoji_card(f"mode_{i}", cp, border="#8a5cc2")
    emoji_card("sound_on", 0x1F50A, border="#3f8fd2")
    emoji_card("sound_off", 0x1F507, border="#3f8fd2")
    emoji_card("settings", 0x1F9E9, border="#d9822b")
    emoji_card("main_menu", 0x1F3E0, border="#4a9d4a")
    emoji_card("sign_in", 0x1F64B, border="#8a5cc2")
    emoji_card("stop", 0x1F6AA, border="#c74c38")
    for i, cp in enumerate([0x1F0CF, 0x1F5C2, 0x1F3F7, 0x1F682]):
        svg = f"activity_{i}.svg"
        # A round frame, unlike the cards: it names the page and is not pressed.
        write(svg, f'<svg xmlns="http://www.w3.org/2000/svg" width="120" height="110" viewBox="0 0 120 110">\n'
                   f'  <circle cx="60" cy="55" r="52" fill="#fffdf5" stroke="{BROWN}" stroke-width="5"/>\n</svg>\n')
        scene = {"size": [120, 110], "frames": 1, "end": "end",
                 "nodes": [{"name": "ring", "picture": svg}, emoji_node(cp, 74, 23, 18)]}
        write(f"activity_{i}.scene", json.dumps(scene, indent=1) + "\n")
    # The levels: a stair of three numbered steps.
    steps = "".join(
        f'  <rect x="{18 + 28 * i}" y="{78 - 22 * i}" width="28" height="{22 + 22 * i}" fill="{c}" stroke="{BROWN}" stroke-width="3"/>\n'
        f'  <text x="{32 + 28 * i}" y="{96}" text-anchor="middle" {FONT} font-size="20" fill="#ffffff">{i + 1}</text>\n'
        for i, c in enumerate(["#4a9d4a", "#e0a030", "#c74c38"]))
    write("levels.svg", card_svg(120, 120, "#fff8e7", "#e0a030", steps))
    press_scene("levels.scene", "levels.svg", 120, 120)
    for i in range(6):
        digit = f'  <text x="50" y="54" text-anchor="middle" {FONT} font-size="46" fill="{BROWN}">{i + 1}</text>\n'
        write(f"level_{i}.svg", card_svg(100, 70, "#fff8e7", "#c9b48f", digit))
        press_scene(f"level_{i}.scene", f"level_{i}.svg", 100, 70)
        star = (f'  <path d="M82 6 l5 10 11 1 -8 7 3 11 -11 -6 -11 6 3 -11 -8 -7 11 -1z" fill="#ffd23f" stroke="{BROWN}" stroke-width="2"/>\n'
                f'  <text x="46" y="54" text-anchor="middle" {FONT} font-size="46" fill="#ffffff">{i + 1}</text>\n')
        write(f"level_{i}_chosen.svg", card_svg(100, 70, "#4a9d4a", "#2f6e2f", star))
        press_scene(f"level_{i}_chosen.scene", f"level_{i}_chosen.svg", 100, 70)
    for name, direction in (("previous", "left"), ("next", "right")):
        write(f"{name}.svg", card_svg(120, 100, "#eef6fd", "#3f8fd2", arrow(direction)))
        press_scene(f"{name}.scene", f"{name}.svg", 120, 100)
    back = ('  <path d="M84 76 C100 50 84 28 58 28 L40 28" fill="none" stroke="#1f5a8c" stroke-width="14" stroke-linecap="round"/>\n'
            '  <path d="M84 76 C100 50 84 28 58 28 L40 28" fill="none" stroke="#3f8fd2" stroke-width="8" stroke-linecap="round"/>\n'
            '  <polygon points="20,28 46,8 46,48" fill="#3f8fd2" stroke="#1f5a8c" stroke-width="4" stroke-linejoin="round"/>\n')
    write("back.svg", card_svg(120, 100, "#eef6fd", "#3f8fd2", back))
    press_scene("back.scene", "back.svg", 120, 100)
    small = '  <polygon points="52,20 30,6 30,14 12,14 12,26 30,26 30,34" fill="#3f8fd2" stroke="#1f5a8c" stroke-width="3" stroke-linejoin="round"/>\n'
    write("small_next.svg", card_svg(70, 40, "#eef6fd", "#3f8fd2", small.replace("52,20", "58,20")))
    press_scene("small_next.scene", "small_next.svg", 70, 40)


main()
