#!/usr/bin/env python3
"""Writes the pop-up's card pictures and their press scenes (run here after changing the table)."""
import json

from icons import ICONS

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


ICON_STYLE = 'stroke="#2b1f17" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'


def icon_group(icon, x, y, scale=1):
    return f'  <g transform="translate({x} {y}) scale({scale})" {ICON_STYLE}>{ICONS[icon]}</g>\n'


def drawn_card(name, icon, fill="#fff8e7", border="#e0a030", w=120, h=120):
    """A card with one of the drawn icons in the middle."""
    svg = name + ".svg"
    write(svg, card_svg(w, h, fill, border, icon_group(icon, (w - 84) // 2, (h - 84) // 2)))
    press_scene(name + ".scene", svg, w, h)


def rig_node(rig, pose, scale, x, y):
    return {"name": "thing", "rig": rig, "scale": scale, "play": [{"frame": 0, "pose": pose}],
            "path": [{"frame": 0, "at": [x, y]}]}


def cast_card(name, node, fill="#fff8e7", border="#e0a030", w=120, h=120):
    """A card with one of the cast (or another rig of the game) on it, drawn from its rig."""
    svg = name + ".svg"
    write(svg, card_svg(w, h, fill, border))
    press_scene(name + ".scene", svg, w, h, [node])


def arrow(direction):
    # A fat arrow pointing left or right, centred on (60, 50) of a 120 x 100 card.
    pts = "28,50 62,18 62,36 92,36 92,64 62,64 62,82" if direction == "left" else \
          "92,50 58,18 58,36 28,36 28,64 58,64 58,82"
    return f'  <polygon points="{pts}" fill="#3f8fd2" stroke="#1f5a8c" stroke-width="4" stroke-linejoin="round"/>\n'


def main():
    categories = ["cat", "bus", "bed", "honey", None, "family", "hat", "box", "hug"]
    for i, icon in enumerate(categories):
        if icon:
            drawn_card(f"category_{i}", icon, border="#d9822b")
    # Things outside: the smiling sun of the passages.
    cast_card("category_4", rig_node("../trans/sun.rig", "shine", 0.56, 60, 60), border="#d9822b")
    drawn_card("speed_0", "snail", border="#4a9d4a")
    # Steady as a tortoise: Earnest himself.
    cast_card("speed_1", rig_node("../cast/earnest.rig", "stand", 0.58, 57, 77), border="#4a9d4a")
    drawn_card("speed_2", "puppy", border="#4a9d4a")
    drawn_card("speed_3", "rabbit", border="#4a9d4a")
    # Quillby picks the words, or the child does.
    cast_card("mode_0", rig_node("../cast/quillby.rig", "stand", 0.72, 64, 95), border="#8a5cc2")
    drawn_card("mode_1", "sign_in", border="#8a5cc2")
    drawn_card("sound_on", "sound_on", border="#3f8fd2")
    drawn_card("sound_off", "sound_off", border="#3f8fd2")
    drawn_card("settings", "settings", border="#d9822b")
    drawn_card("main_menu", "main_menu", border="#4a9d4a")
    drawn_card("sign_in", "sign_in", border="#8a5cc2")
    drawn_card("stop", "stop", border="#c74c38")
    # The activities at the top of their pages: a round frame, unlike the cards, since it names the
    # page and is not pressed. The word train is the train of its passage.
    ring = ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="110" viewBox="0 0 120 110">\n'
            f'  <circle cx="60" cy="55" r="52" fill="#fffdf5" stroke="{BROWN}" stroke-width="5"/>\n')
    for i, icon in enumerate(["cards", "sorter", "label", None]):
        svg = f"activity_{i}.svg"
        write(svg, ring + (icon_group(icon, 24, 19, 0.86) if icon else "") + "</svg>\n")
        nodes = [{"name": "ring", "picture": svg}]
        if not icon:
            nodes.append(rig_node("../trans/train.rig", "in_front", 0.22, 22, 28))
        scene = {"size": [120, 110], "frames": 1, "end": "end", "nodes": nodes}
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
