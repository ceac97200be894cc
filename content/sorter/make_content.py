#!/usr/bin/env python3
"""Writes the Sorter's scenes, screen infos, spoken lines and manifest from the layout below.
Run it from this folder after changing it; what it writes are the sources the content build
reads. Every picture is drawn where it stands on the 640 x 480 screen and loaded at (0, 0)."""
import json
import os

SCREENS, SPEECH = "screens", "speech"
PARTS = "../props/"
CAST = "../cast/"
OWN = ""

# The layout, in screen pixels.
QUILLBY = (330, 462)           # the guide's feet
MIT = (63, 124)                # where Mit sits, on the machine
BELT = (126, 300)              # the conveyor's top-left; its top run is at y 334
BOX_SCALE = 0.9                # the box on the belt: 153 x 135
BOX_REST = (270, 199)          # its top-left at rest, in the middle of the belt
BOX_OUT = (-30, 199)           # inside the machine, before the crank
SHELF_BOX_SCALE = 0.6          # a box on the shelf: 102 x 90
SLOTS = [177 + 102 * i for i in range(5)]   # the middles of the five shelf places
SHELF_TOP = 200                # the shelf board's top
BIN = (516, 318)
TILES = (268, 2, 46, 56)       # letter tiles: left, top, step across, step down; 8 a row
FIRST = "bcdfghjlmnprstw"
MIDDLE = "aeiou"
LAST = "bdgmnptx"
TABLES = {1: FIRST, 2: LAST, 3: MIDDLE}     # by pattern level
WHERE = {1: "Put the words that start with %s on the shelf.",
         2: "Put the words that end with %s on the shelf.",
         3: "Put the words with %s in the middle on the shelf."}

manifest = []


def key(frame, x, y, ease=None, scale=None):
    k = {"frame": frame, "at": [round(x, 1), round(y, 1)]}
    if ease:
        k["ease"] = ease
    if scale is not None:
        k["scale"] = scale
    return k


def write_scene(name, nodes, frames=1, rate=15, end=None):
    scene = {"rate": rate, "frames": frames}
    if end:
        scene["end"] = end
    lines = ["{" + json.dumps(scene)[1:-1] + ',\n "nodes": [']
    lines.append(",\n".join("  " + json.dumps(n) for n in nodes))
    lines.append("]}")
    with open(name + ".scene", "w") as f:
        f.write("\n".join(lines) + "\n")
    return name + ".scene"


def aseq(number, name, nodes, comment=None, **kw):
    if comment:
        manifest.append("# " + comment)
    manifest.append("ASEQ %d picture %s" % (number, write_scene(name, nodes, **kw)))


def screen(number, name, anims, sounds=(), spots=(), note=""):
    """anims: (id, depth); sounds: (anim, sound, frame, 'S' whole or 'Z' streamed)."""
    lines = ["HOT_ANIM 0 0 %d 0 N %d" % (depth, a) for a, depth in anims]
    lines += ["ANINFO %d %s %d %d" % (a, kind, s, f) for a, s, f, kind in sounds]
    lines += ["HOT_SPOT %d %d %d %d 50 0 N %d" % s for s in spots]
    lines += ["USER_SECTION", note]
    path = SCREENS + "/" + name + ".txt"
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    manifest.append("TEXT %d text %s" % (number, path))


def say(number, name, text, speaker="Quillby"):
    path = SPEECH + "/" + name + ".say"
    with open(path, "w") as f:
        f.write(text + "\nspeaker " + speaker + "\n")
    manifest.append("WAVE %d speech %s" % (number, path))
    return path


def pic(name, svg, part=None, at=(0, 0), **extra):
    n = {"name": name, "picture": svg, "path": [key(0, *at)]}
    if part:
        n["part"] = part
    n.update(extra)
    return n


def quillby(play, frames_say=None, at=QUILLBY, face="left", name="quillby"):
    """Quillby, facing left (towards the machine and the box) unless told otherwise."""
    n = {"name": name, "rig": CAST + "quillby.rig", "path": [key(0, *at)], "play": play}
    if frames_say:
        n["say"] = {"sound": frames_say, "frame": 1}
    if face:
        n["face"] = face
    return n


def mit(play, at=MIT, frames_say=None):
    n = {"name": "mit", "rig": CAST + "mit.rig", "path": [key(0, *at)], "play": play}
    if frames_say:
        n["say"] = {"sound": frames_say, "frame": 1}
    return n


def box(name, path, scale=BOX_SCALE, **extra):
    n = {"name": name, "picture": PARTS + "word_box.svg", "scale": scale, "path": path}
    n.update(extra)
    return n


def stars_at(x, y, first=0):
    """A little star burst round (x, y), from the kit's pieces."""
    nodes = []
    for i, (dx, dy) in enumerate([(0, -60), (52, -30), (52, 30), (0, 60), (-52, 30), (-52, -30)]):
        part = ["star_gold", "star_pink", "star_blue"][i % 3]
        nodes.append({"name": "star%d_%d" % (first, i), "picture": PARTS + "stars.svg", "part": part,
                      "path": [key(first, x - 24, y - 24, "out"), key(first + 7, x - 24 + dx, y - 24 + dy)],
                      "show": [first, first + 12]})
    nodes.append({"name": "big%d" % first, "picture": PARTS + "stars.svg", "part": "star_big",
                  "path": [key(first, x - 24, y - 24, "out"), key(first + 3, x - 24, y - 34, "smooth"),
                           key(first + 8, x - 24, y - 24)], "show": [first, first + 14]})
    return nodes


def confetti(frames, seed=1):
    nodes = []
    for i in range(18):
        x = (i * 97 + seed * 41) % 620
        top = -40 - (i * 53) % 200
        part = ["paper_red", "paper_blue", "paper_yellow", "paper_green", "paper_pink"][i % 5]
        nodes.append({"name": "c%d" % i, "picture": PARTS + "confetti.svg", "part": part,
                      "path": [key(0, x, top, "smooth"), key(frames // 2, x + 14, top + 260, "smooth"),
                               key(frames, x - 6, top + 520)]})
    return nodes


def main():
    for folder in (SCREENS, SPEECH):
        os.makedirs(folder, exist_ok=True)
    parts = OWN + "machine_parts.svg"
    manifest.extend([
        "# The Sorter: the machine room, its belt, boxes, shelf and bin, Quillby and Mit, their",
        "# scenes and the screen infos that place them. Written by make_content.py (see README.md).",
        "shift 8", "",
        "QBGB 2000 palette ../palette.gpl",
        "ASEQ 2000 picture machine_room.svg", ""])

    # --- Sounds ----------------------------------------------------------------------------
    manifest.append("# Sounds of the machine and of the decisions.")
    for number, name in [(2070, "chug"), (2071, "whoosh"), (2072, "door"), (2073, "pop"),
                         (2074, "cheer"), (2076, "right"), (2077, "wrong"), (2078, "click")]:
        manifest.append("WAVE %d effect %s.fx" % (number, name))
    welcome = say(2081, "welcome", "Welcome to the sorting room! Let's sort some boxes.")
    demo = [say(2082, "demo_1", "Listen to the first sound of each word. Boxes that start with the sound go on the shelf. The others go in the trash."),
            say(2083, "demo_2", "Now listen to the last sound of each word. Boxes that end with the sound go on the shelf."),
            say(2084, "demo_3", "Now listen to the middle of each word. Boxes with the sound in the middle go on the shelf."),
            say(2085, "demo_4", "Now the sound can be anywhere in the word. Listen well, and sort the boxes.")]
    help_fits = say(2086, "help_fits", "Listen. This word fits. Click the shelf to put it there.")
    help_not = say(2087, "help_not", "Listen. This word does not fit. Click the trash can.")
    help_pick = say(2088, "help_pick", "Pick a letter at the top, and the machine starts.")
    help_go = say(2089, "help_go", "Press the green button to start the machine.")
    lose = say(2090, "lose", "Oh dear, a box went the wrong way. Let's try again!")
    well = [say(2091, "well_done", "Well done!"), say(2092, "great", "Great sorting!")]
    hooray = say(2093, "hooray", "Hooray! You sorted them all!")
    tickle = say(2094, "tickle", "Hee hee! That tickles!", "Mit")
    wow = say(2095, "wow", "Wow! Look at you go!", "Mit")
    manifest.append("# Put the words that start with b on the shelf: 2750 + 26 x (pattern level - 1) + letter.")
    pattern_lines = {}
    for level, letters in TABLES.items():
        for c in letters:
            n = 2750 + 26 * (level - 1) + ord(c) - ord("a")
            pattern_lines[(level, c)] = say(n, "pattern_%d_%s" % (level, c), WHERE[level] % c)
    manifest.append("")

    # --- Always on the screen (11100) -------------------------------------------------------
    aseq(2502, "ear", [pic("ear", parts, "ear")], "The resting screen: what stands still while the child sorts.")
    aseq(2503, "bin", [pic("bin", PARTS + "trash_bin.svg", at=BIN)])
    aseq(2504, "sign", [pic("sign", parts, "sign")])
    aseq(2505, "belt", [pic("belt", PARTS + "conveyor.svg", at=BELT)])
    aseq(2506, "light", [pic("light", parts, "light_off")])
    aseq(2510, "wheel", [{"name": "wheel", "draw": "crank_wheel", "box": [56, 56], "turn": 8,
                          "path": [key(0, 98, 360)]}])
    aseq(2512, "belt_still", [pic("treads", PARTS + "conveyor.svg", "treads", at=BELT,
                                  clip=[152, 335, 540, 343])])
    aseq(2513, "window", [pic("window", parts, "window")])
    aseq(2606, "clock", [{"name": "clock", "picture": parts, "part": "clock", "path": [key(0, 0, 0)], "show": [0, 1]},
                         {"name": "tick", "picture": parts, "part": "clock_tick", "path": [key(0, 0, 0)], "show": [1, 2]},
                         {"name": "tock", "picture": parts, "part": "clock", "path": [key(0, 0, 0)], "show": [2, 3]}],
         frames=3, rate=2)
    aseq(2507, "post_box", [{"name": "post", "picture": "../mainmenu/post_box.svg", "scale": 0.6,
                             "path": [key(0, 14, 404)]}])
    aseq(2508, "mit", [mit([{"frame": 0, "pose": "sit"}])])
    # He breathes, blinks and looks about while the child decides: a 15 s loop at 4 frames a second.
    aseq(2511, "quillby", [quillby([{"frame": 0, "pose": "stand", "animation": "idle"}])],
         frames=60, rate=4, end="repeat")
    aseq(2549, "go_on", [pic("glow", parts, "go_glow", show=[0, 4]), pic("go", parts, "go_on")],
         frames=6, rate=12)
    aseq(2550, "go_off", [pic("go", parts, "go_off")])
    spots = [(114, 12, 264, 96, 2500), (126, 100, 636, 216, 2501), (270, 199, 423, 334, 2502),
             (516, 318, 640, 476, 2503)]
    screen(11100, "resting", [(2503, 4), (2504, 2), (2505, 2), (2506, 3), (2510, 3), (2512, 3),
                              (2513, 2), (2606, 2), (2507, 6), (2508, 6), (2511, 8), (2502, 5),
                              (2549, 5), (2550, 5)], [(2549, 2073, 1, "S")],
           spots=spots, note="The machine room at rest, and the pattern, shelf, word and trash buttons.")

    # --- Idle animations (11103) ---------------------------------------------------------------
    aseq(2559, "blink", [pic("on", parts, "light_on", show=[0, 2]), pic("off", parts, "light_off", show=[2, 4]),
                         pic("on2", parts, "light_on", show=[4, 6])], frames=6, rate=6,
         comment="Idle animations while the machine waits.")
    aseq(2560, "wheel_wiggle", [{"name": "wheel", "draw": "crank_wheel", "box": [56, 56], "turn": 8,
                                 "path": [key(0, 98, 360)]}], frames=8, rate=12)
    aseq(2561, "puff", [{"name": "puff", "picture": parts, "part": "puff",
                         "path": [key(0, 0, 0), key(12, 10, -40)], "show": [0, 12]}], frames=12, rate=12)
    aseq(2562, "bird", [{"name": "bird", "picture": parts, "part": "bird",
                         "path": [key(0, 400, 240), key(20, 560, 250)], "clip": [432, 228, 538, 286]}],
         frames=20, rate=12)
    aseq(2565, "mit_wave", [mit([{"frame": 0, "animation": "wave"}])], frames=24, rate=12)
    aseq(2602, "mit_jump", [mit([{"frame": 0, "animation": "jump"}, {"frame": 12, "pose": "sit"}])],
         frames=14, rate=12)
    screen(11103, "idle", [(2559, 4), (2560, 4), (2561, 4), (2562, 1), (2565, 7), (2602, 7)],
           note="The idle animations, loaded hidden.")

    # --- The mechanics (11101) -------------------------------------------------------------
    bx, by = BOX_REST
    # The moving boxes are alone in their animations: the game writes the word on the box where
    # the box's picture is in each frame.
    aseq(2552, "crank", [box("box", [key(0, *BOX_OUT, "out"), key(14, bx, by)], clip=[126, 0, 640, 480])],
         frames=16, rate=12, comment="The mechanics: a box cranked out, shelved, trashed.")
    aseq(2554, "wheel_turn", [{"name": "wheel", "draw": "crank_wheel", "box": [56, 56], "turn": 8,
                               "path": [key(0, 98, 360)]}, pic("light", parts, "light_on"),
                              {"name": "treads", "picture": PARTS + "conveyor.svg", "part": "treads",
                               "clip": [152, 335, 540, 343],
                               "path": [key(0, BELT[0] - 24, BELT[1]), key(16, BELT[0], BELT[1])]}],
         frames=16, rate=12)
    aseq(2555, "to_trash", [box("box", [key(0, bx, by, "in"), key(7, 440, by, "in"),
                                        key(12, BIN[0] - 20, BIN[1] + 10, "in", 0.6)],
                                clip=[0, 0, 640, BIN[1] + 30])],
         frames=14, rate=12)
    aseq(2556, "box", [box("box", [key(0, bx, by)])])
    for slot in range(5):
        sx = SLOTS[slot] - 85 * SHELF_BOX_SCALE
        sy = SHELF_TOP - 150 * SHELF_BOX_SCALE + 6
        aseq(2581 + slot, "to_shelf_%d" % (slot + 1),
             [box("box", [key(0, bx, by, "out", BOX_SCALE / BOX_SCALE), key(6, (bx + sx) / 2, 60, "in"),
                          key(12, sx, sy, None, SHELF_BOX_SCALE / BOX_SCALE)])],
             frames=13, rate=12)
        aseq(2612 + slot, "shelf_box_%d" % (slot + 1),
             [box("box", [key(0, sx, sy)], scale=SHELF_BOX_SCALE)])
    for count in range(1, 6):
        nodes = []
        for slot in range(count):
            sx = SLOTS[slot] - 85 * SHELF_BOX_SCALE
            sy = SHELF_TOP - 150 * SHELF_BOX_SCALE + 6
            nodes.append(box("box%d" % slot, [key(0, sx, sy, "in"), key(10 + 2 * slot, 660 + 60 * slot, sy - 20)],
                             scale=SHELF_BOX_SCALE))
        nodes.append(quillby([{"frame": 0, "animation": "wave"}]))
        aseq(2690 + count, "shelf_empty_%d" % count, nodes, frames=22, rate=12)
    screen(11101, "mechanics", [(2552, 6), (2554, 4), (2555, 6), (2556, 6)] +
           [(2581 + s, 7) for s in range(5)] + [(2612 + s, 5) for s in range(5)],
           [(2552, 2070, 1, "S"), (2555, 2072, 8, "S")],
           note="The box cranked out, on the belt, shelved, trashed; the five boxes on the shelf.")

    # --- Letters: the panels of tiles (11034-11036) and each letter on the sign (2650-2675) ----
    for level, letters in TABLES.items():
        nodes, spots = [], []
        for i, c in enumerate(letters):
            x = TILES[0] + TILES[2] * (i % 8)
            y = TILES[1] + TILES[3] * (i // 8)
            nodes.append({"name": "tile%d" % i, "picture": parts, "part": "letter_tile", "path": [key(0, x, y)]})
            nodes.append({"name": "l%d" % i, "text": c, "font": "../font/card.font", "on": "tile%d#letter_tile" % i})
            spots.append((x, y, x + 44, y + 54, 2650 + ord(c) - ord("a")))
        aseq(2574 + level, "letters_%d" % level, nodes, comment="Letter tiles for pattern level %d." % level)
        screen(11033 + level, "letters_%d" % level, [(2574 + level, 3)], spots=spots,
               note="The letter tiles' buttons, pattern level %d." % level)
    for c in "abcdefghijklmnopqrstuvwxyz":
        aseq(2650 + ord(c) - ord("a"), "letter_" + c,
             [{"name": "card", "picture": parts, "part": "letter_tile", "scale": 1.0,
               "path": [key(0, 276, 60, "out"), key(4, 276, 26, "smooth"), key(8, 276, 30)]},
              {"name": "letter", "text": c, "font": "../font/card.font", "on": "card#letter_tile"}],
             frames=12, rate=12)

    # --- Saying the pattern (11053-11055) --------------------------------------------------------
    for level in (1, 2, 3):
        aseq(2608 + level, "pattern_%d" % level,
             [pic("glow", parts, "sign_glow", show=[0, 30]),
              quillby([{"frame": 0, "pose": "point"}], face="left")],
             frames=30, rate=12)
        screen(11052 + level, "say_pattern_%d" % level, [(2608 + level, 8)] +
               [(2650 + ord(c) - ord("a"), 9) for c in TABLES[level]],
               note="Quillby points at the sign while he says the pattern; then its letter.")

    # --- The entrance (11006) and the demonstrations (11007-11010) -----------------------------
    aseq(2514, "entrance", [quillby([{"frame": 0, "animation": "walk", "face": "right"},
                                     {"frame": 18, "pose": "stand", "face": "left"},
                                     {"frame": 19, "animation": "wave"}], welcome)
                            | {"path": [key(0, -80, QUILLBY[1]), key(18, *QUILLBY, "hold")]}],
         frames=60, rate=12, comment="The entrance and the demonstrations.")
    aseq(2515, "mit_hello", [mit([{"frame": 0, "animation": "wave"}])], frames=36, rate=12)
    aseq(2516, "machine_on", [pic("light", parts, "light_on", show=[0, 8]),
                              pic("light2", parts, "light_on", show=[12, 20])], frames=20, rate=8)
    screen(11006, "entrance", [(2514, 8), (2515, 7), (2516, 4)], [(2514, 2081, 1, "S")],
           note="Quillby walks in and says hello, Mit waves, the machine's light blinks.")
    for level in range(1, 5):
        aseq(2516 + level, "demo_%d" % level,
             [quillby([{"frame": 0, "animation": "talk_walk"}], demo[level - 1])
              | {"path": [key(0, *QUILLBY, "smooth"), key(30, 330, QUILLBY[1], "smooth"), key(60, *QUILLBY)]},
              pic("glow", parts, "sign_glow", show=[10, 40])],
             frames=100, rate=12)
        screen(11006 + level, "demo_%d" % level, [(2516 + level, 8)],
               note="Quillby shows how level %d is played." % level)

    # --- Help (11011-11018 with a box, 11021-11022 without) -------------------------------------
    for level in range(1, 5):
        for loser in (0, 1):
            n = 2 * (level - 1) + loser
            target = (BIN[0] - 40, BIN[1] + 40) if loser else (SLOTS[2], SHELF_TOP + 60)
            aseq(2630 + n, "help_%d_%s" % (level, "trash" if loser else "shelf"),
                 # He turns towards the bin as he sets off: at rest he faces the machine.
                 [quillby([{"frame": 0, "animation": "talk_walk"}] +
                          ([{"frame": 2, "animation": "talk_walk", "face": "right"}] if loser else []) +
                          [{"frame": 24, "pose": "point"}],
                          help_not if loser else help_fits)
                  | {"path": [key(0, *QUILLBY, "smooth"), key(24, target[0] - 60, QUILLBY[1], "hold")]}],
                 frames=60, rate=12, comment="Help, level %d, %s." % (level, "a loser" if loser else "a winner") if loser == 0 else None)
            screen(11011 + n, "help_%d" % (n + 1), [(2630 + n, 8)],
                   note="Quillby shows where this box goes.")
    for mode in (0, 1):
        aseq(2640 + mode, "help_no_box_%d" % mode,
             [quillby([{"frame": 0, "pose": "point"}], help_pick if mode == 0 else help_go, face="left"
                      ) | {"path": [key(0, 250, QUILLBY[1])]}],
             frames=48, rate=12)
        screen(11021 + mode, "help_no_box_%d" % mode, [(2640 + mode, 8)],
               note="Quillby says how to start: pick a letter (11021) or press Go (11022).")

    # --- Rewards -------------------------------------------------------------------------------
    rest_x, rest_y = BOX_REST[0] + 76, BOX_REST[1] + 40
    for n in range(1, 5):
        nodes = stars_at(SLOTS[(n - 1) % 5], 150) + stars_at(SLOTS[(n + 1) % 5], 150, 4)
        nodes.append(quillby([{"frame": 0, "animation": "cheer"}], well[n % 2]))
        aseq(2619 + n, "little_%d" % n, nodes, frames=24, rate=12,
             comment="Little rewards." if n == 1 else None)
        screen(11042 + n, "little_%d" % n, [(2619 + n, 9)], [(2619 + n, 2074, 1, "S")],
               note="A little reward: stars over the shelf, Quillby cheers.")
    for level in (1, 2, 3):
        nodes = stars_at(189, 54) + [quillby([{"frame": 0, "animation": "cheer"}], well[0])]
        aseq(2623 + level, "pattern_reward_%d" % level, nodes, frames=24, rate=12)
        screen(11046 + level, "pattern_reward_%d" % level,
               [(2623 + level, 9)] + [(2650 + ord(c) - ord("a"), 9) for c in TABLES[level]],
               [(2623 + level, 2074, 1, "S")], note="Stars round the pattern sign.")
    for level in (1, 2, 3):
        aseq(2616 + level, "lose_%d" % level,
             [quillby([{"frame": 0, "animation": "think"}], lose)], frames=48, rate=12,
             comment="Losing." if level == 1 else None)
        screen(11049 + level, "lose_%d" % level,
               [(2616 + level, 9)] + [(2650 + ord(c) - ord("a"), 9) for c in TABLES[level]],
               [(2616 + level, 2077, 1, "S")], note="Quillby thinks: a box went the wrong way.")

    # The jump (11102): Mit jumps for joy, Quillby cheers; for big reward 5, stars over the post box.
    aseq(2603, "jump_mit", [mit([{"frame": 0, "animation": "jump"}, {"frame": 12, "animation": "jump"}], frames_say=wow)],
         frames=30, rate=12, comment="The jump: a chance at a big reward.")
    aseq(2604, "jump_quillby", [quillby([{"frame": 0, "animation": "cheer"}, {"frame": 14, "animation": "cheer"}])],
         frames=30, rate=12)
    aseq(2605, "jump_post", stars_at(34, 440), frames=16, rate=12)
    screen(11102, "jump", [(2603, 9), (2604, 9), (2605, 9)], [(2603, 2074, 1, "S")],
           note="Mit jumps for joy and Quillby cheers.")

    # Seven big rewards: 1 to 7 are screen infos 11023, 11024, 11027, 11026, 11025, 11028, 11000.
    big_screens = [11023, 11024, 11027, 11026, 11025, 11028, 11000]
    fw = "../kit/fireworks.svg"
    bigs = [
        ("confetti", confetti(48) + [quillby([{"frame": 0, "animation": "cheer"}, {"frame": 20, "animation": "cheer"}], hooray)]),
        ("parade", [quillby([{"frame": 0, "animation": "walk"}], face="right", name="q") | {"path": [key(0, -60, 462), key(48, 700, 462)]},
                    mit([{"frame": 0, "animation": "jump"}, {"frame": 12, "animation": "jump"}, {"frame": 24, "animation": "jump"}],
                        at=(-120, 470)) | {"path": [key(0, -140, 470), key(48, 620, 470)]},
                    quillby([{"frame": 0, "animation": "cheer"}], hooray, at=(520, 462), name="host")]),
        ("stars", stars_at(160, 120) + stars_at(320, 80, 6) + stars_at(480, 120, 12) + stars_at(320, 200, 18) +
         [quillby([{"frame": 0, "animation": "cheer"}], hooray)]),
        ("medal", [{"name": "medal", "picture": PARTS + "medal.svg", "path": [key(0, 260, -180, "out"), key(16, 260, 120)]},
                   quillby([{"frame": 0, "animation": "cheer"}], hooray)]),
        ("ribbon", [{"name": "ribbon", "picture": PARTS + "ribbon.svg", "path": [key(0, 270, -160, "out"), key(14, 270, 110)]},
                    quillby([{"frame": 0, "animation": "cheer"}], hooray)] + stars_at(320, 180, 16)),
        ("boxes", [box("b%d" % i, [key(0, 40 + 110 * i, -150 - 40 * i, "in"), key(18 + 2 * i, 40 + 110 * i, 250)], scale=0.6)
                   for i in range(5)] + [quillby([{"frame": 0, "animation": "cheer"}], hooray)]),
        ("fireworks", [{"name": "fw", "picture": fw, "path": [key(0, 120, 40)], "show": [6, 40]}] + stars_at(200, 100, 8) +
         stars_at(440, 90, 14) + [quillby([{"frame": 0, "animation": "cheer"}], hooray)]),
    ]
    for i, (name, nodes) in enumerate(bigs):
        aseq(2680 + i, "big_" + name, nodes, frames=48, rate=12,
             comment="Big rewards: confetti, a parade, stars, a medal, a ribbon, raining boxes, fireworks." if i == 0 else None)
        screen(big_screens[i], "big_%d" % (i + 1), [(2680 + i, 10)], [(2680 + i, 2074, 1, "S")],
               note="Big reward %d: %s." % (i + 1, name))

    # Mit tickled (11037).
    aseq(2566, "tickle", [mit([{"frame": 0, "animation": "laugh"}], frames_say=tickle)], frames=30, rate=12, comment="Mit, tickled.")
    screen(11037, "tickle", [(2566, 7)], note="Mit laughs when he is tickled.")

    with open("manifest", "w") as f:
        f.write("\n".join(l for l in manifest if l is not None) + "\n")


main()
