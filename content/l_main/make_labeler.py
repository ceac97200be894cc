#!/usr/bin/env python3
"""Writes the Labeler's generated sources from one place, so that its libraries stay consistent:
the 48 walk libraries (lwalk1a ... lwalk16c), lwalkpre, the word pictures' list and screen infos
of l_obj, and the scenes of l_main, l_sfx and l_rew that are made of numbers. Run it here after
changing a place or a timing. Hand-drawn pictures (the shop, crates, pails) stay as SVG files."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
RATE = 15
HOME = (566, 330)                 # Quillby's feet where he stands by the shop door
WALK_Y = 330                      # the line his feet keep in front of the crates
STEP = 9                          # pixels a frame when he walks
CRATE_CENTRES = [208 + 110 * c for c in range(3)]
# The pails' left edges: the eleven clear of the score board (x 10-140), a pail drawn 45 wide.
PAILS = {5: (197, 50), 11: (142, 45)}
# Quillby's place in front of each pail, 30 left of it: the eleven pails' walk positions 0-10,
# then the five pails' 11-15 (their old places, kept as they were).
WALK_X = [PAILS[11][0] + PAILS[11][1] * i - 30 for i in range(11)] + [167, 216, 266, 315, 365]
# Where the code loads each animation (the scenes are written from that point).
HOST_AT = (532, 154)
PICKUP_AT = lambda p: (WALK_X[p], 165)
SPARKLE_AT = lambda p: (WALK_X[p] + 38, 324)
TO_CRATE_AT = lambda p: (WALK_X[p] + 29, 181)
TURN_AT = [(301, 99), (382, 99), (302, 95)]
QB = "../cast/quillby.rig"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def scene(frames, nodes, at=(0, 0), end="end", rate=RATE):
    """A scene drawn in screen pixels and loaded at `at`: its canvas is the whole screen."""
    doc = {"size": [640, 480], "corner": [-at[0], -at[1]], "rate": rate, "frames": frames,
           "end": end, "nodes": nodes}
    lines = [json.dumps({k: v for k, v in doc.items() if k != "nodes"})[:-1] + ', "nodes": [']
    lines.append(",\n".join("  " + json.dumps(n) for n in nodes))
    lines.append("]}")
    return "\n".join(lines) + "\n"


def rel(point, at):
    return [point[0] - at[0], point[1] - at[1]]


def quillby(path, play, at, face="left", name="quillby", **more):
    node = {"name": name, "rig": QB, "face": face,
            "path": [dict(k, at=rel(k["at"], at)) for k in path], "play": play}
    node.update(more)
    return node


def tile(at, show=None):
    node = {"name": "tile", "picture": "../props/tile.svg", "scale": 0.32,
            "path": [{"frame": 0, "at": [-6, -22]}],
            "held_by": {"node": "quillby", "bone": "paw_near", "at": [0, 0], "under": "paw"}}
    if show:
        node["show"] = show
    return node


def walk_frames(a, b):
    """The frame he arrives on."""
    return max(1, -(-abs(b[0] - a[0]) // STEP))


def walk_path(a, b, first=0):
    """A whole step every frame keeps every place a whole pixel, so a walk stores each pose once
    however far it goes; the last step is what is left."""
    whole = abs(b[0] - a[0]) // STEP
    sign = 1 if b[0] >= a[0] else -1
    keys = [{"frame": first, "at": a}]
    if whole and whole * STEP != abs(b[0] - a[0]):
        keys.append({"frame": first + whole, "at": (a[0] + sign * whole * STEP, a[1])})
    keys.append({"frame": first + walk_frames(a, b), "at": b, "ease": "hold"})
    return keys


def bucket_feet(p):
    return (WALK_X[p] + 55, WALK_Y)


def crate_feet(c):
    return (CRATE_CENTRES[c], WALK_Y)


def walk_to_bucket(p):
    at = HOST_AT
    start, end = HOME, bucket_feet(p)
    n = walk_frames(start, end)
    # The last pails stand right of the door: he walks there facing right, then turns.
    right = end[0] > start[0]
    stand = {"frame": n, "pose": "stand"} | ({"face": "left"} if right else {})
    return scene(n + 3, [quillby(
        walk_path(start, end), [{"frame": 0, "animation": "walk"}, stand], at,
        face="right" if right else "left")], at)


def walk_to_crate(p, c):
    at = TO_CRATE_AT(p)
    start, end = bucket_feet(p), crate_feet(c)
    n = walk_frames(start, end)
    face = "right" if end[0] > start[0] else "left"
    return scene(n + 5, [quillby(
        walk_path(start, end),
        [{"frame": 0, "animation": "carry_walk", "pose": "carry"}, {"frame": n, "pose": "carry"},
         {"frame": n + 2, "pose": "point"}], at, face=face), tile(at, [0, n + 2])], at)


def pickup():
    at = PICKUP_AT(0)
    feet = bucket_feet(0)
    return scene(10, [quillby([{"frame": 0, "at": feet}],
                              [{"frame": 0, "pose": "stand"}, {"frame": 2, "pose": "point"},
                               {"frame": 5, "pose": "carry"}], at), tile(at, [5, 10])], at)


def sparkle():
    at = SPARKLE_AT(0)
    mid = (WALK_X[0] + 55, 330)
    nodes = []
    for i, (dx, dy, f) in enumerate([(-14, -4, 0), (10, -12, 2), (-2, -22, 4)]):
        nodes.append({"name": f"twinkle{i}", "picture": "../props/stars.svg", "part": "twinkle",
                      "scale": 0.6, "show": [f, f + 5],
                      "path": [{"frame": f, "at": rel((mid[0] + dx - 7, mid[1] + dy), at)},
                               {"frame": f + 5, "at": rel((mid[0] + dx - 7, mid[1] + dy - 10), at)}]})
    return scene(10, nodes, at)


def turn_home(c):
    at = TURN_AT[c]
    start = crate_feet(c)
    n = walk_frames(start, HOME)
    return scene(n + 5, [quillby(
        [{"frame": 0, "at": start, "ease": "hold"}] + walk_path(start, HOME, 2),
        [{"frame": 0, "pose": "stand", "face": "right"}, {"frame": 2, "animation": "walk"},
         {"frame": n + 2, "pose": "stand", "face": "left"}], at, face="right")], at)


def walks():
    size_note = "# Made by ../l_main/make_labeler.py: one walking, carrying Quillby on one path.\n"
    for p in range(len(WALK_X)):
        for c in range(3):
            name = f"lwalk{p + 1}{'abc'[c]}"
            folder = os.path.join(CONTENT, name)
            write(os.path.join(folder, "to_bucket.scene"), walk_to_bucket(p))
            write(os.path.join(folder, "to_crate.scene"), walk_to_crate(p, c))
            write(os.path.join(folder, "manifest"),
                  size_note + f"# From the shop door to bucket place {p}, then to crate {c}.\n"
                  "shift 6\n"
                  f"ASEQ {3608 + p} picture to_bucket.scene\n"
                  f"ASEQ {3571 + 3 * p + c} picture to_crate.scene\n")
    folder = os.path.join(CONTENT, "lwalkpre")
    write(os.path.join(folder, "pickup.scene"), pickup())
    write(os.path.join(folder, "sparkle.scene"), sparkle())
    for c in range(3):
        write(os.path.join(folder, f"turn_{c}.scene"), turn_home(c))
    write(os.path.join(folder, "manifest"),
          "# Made by ../l_main/make_labeler.py: what every walk shares. Quillby takes a letter\n"
          "# from a pail (placed by the pail's walk position), the pail twinkles, and after\n"
          "# putting a letter into crate 0, 1 or 2 he walks back to the shop door.\n"
          "shift 6\n"
          "ASEQ 3607 picture pickup.scene\nASEQ 3647 picture sparkle.scene\n"
          "ASEQ 3604 picture turn_0.scene\nASEQ 3605 picture turn_1.scene\n"
          "ASEQ 3606 picture turn_2.scene\n")


# The Labeler's words in its picture order (7100 + n), with the kit picture of each.
PICTURES = [
    (7100, "bat", "bat_animal.svg", 12108), (7101, "bug", "bug.svg", 12109),
    (7102, "cat", "cat.svg", 12107), (7103, "dog", "dog.svg", 12106),
    (7104, "fox", "fox.svg", 10255), (7105, "hen", "hen.svg", 12104),
    (7106, "pig", "pig.svg", 12103), (7107, "ram", "ram.svg", 12102),
    (7108, "rat", "rat.svg", 12101), (7109, "bag", "bag.svg", 12100),
    (7110, "box", "box.svg", 12099), (7111, "can", "can.svg", 12098),
    (7112, "cup", "cup.svg", 12097), (7113, "net", "net.svg", 12096),
    (7114, "pot", "pot.svg", 12095), (7115, "bed", "bed.svg", 12094),
    (7116, "fan", "fan.svg", 12093), (7117, "mat", "mat.svg", 12092),
    (7118, "mop", "mop.svg", 12091), (7119, "pad", "pad.svg", 12090),
    (7120, "pen", "pen.svg", 12089), (7121, "rug", "rug.svg", 12088),
    (7122, "tub", "tub.svg", 12087), (7123, "bib", "bib.svg", 12086),
    (7124, "ham", "ham.svg", 12085), (7125, "jam", "jam.svg", 12084),
    (7126, "lid", "lid.svg", 12081), (7127, "nut", "nut.svg", 12083),
    (7128, "pan", "pan.svg", 12082), (7129, "rib", "rib.svg", 12067),
    (7130, "bud", "bud.svg", 12080), (7131, "dam", "dam.svg", 12079),
    (7132, "fin", "fin.svg", 12078), (7133, "hut", "hut.svg", 12077),
    (7134, "log", "log.svg", 12076), (7135, "sun", "sun.svg", 12075),
    (7136, "web", "web.svg", 12074), (7137, "dad", "dad.svg", 12073),
    (7138, "leg", "leg.svg", 12072), (7139, "lip", "lip.svg", 12071),
    (7140, "man", "man.svg", 12070), (7141, "men", "men.svg", 12069),
    (7142, "mom", "mom.svg", 12068), (7143, "sad", "sad.svg", 12066),
    (7144, "vet", "vet.svg", 12065), (7145, "bat", "bat_club.svg", 12064),
    (7146, "cap", "cap.svg", 12063), (7147, "hat", "hat.svg", 12062),
    (7148, "hop", "hop.svg", 12061), (7149, "peg", "peg.svg", 12060),
    (7150, "rod", "rod.svg", 12059), (7151, "top", "top.svg", 12058),
    (7152, "bus", "bus.svg", 12057), (7153, "cab", "cab.svg", 12056),
    (7154, "gas", "gas.svg", 12055), (7155, "jet", "jet.svg", 12054),
    (7156, "map", "map.svg", 12053), (7157, "sub", "sub.svg", 12052),
    (7158, "tug", "tug.svg", 12051), (7159, "van", "van.svg", 12050),
    (7160, "cot", "cot.svg", 12049), (7161, "gum", "gum.svg", 12048),
    (7162, "hug", "hug.svg", 12047), (7163, "pin", "pin.svg", 12046),
    (7164, "pop", "pop.svg", 12045), (7165, "red", "red.svg", 12044),
    (7166, "rip", "rip.svg", 12043), (7167, "six", "six.svg", 12042),
    (7168, "tag", "tag.svg", 12041), (7169, "ten", "ten.svg", 12040),
]


def objects():
    """l_obj: the kit's pictures in the Labeler's order, each with its screen info."""
    kinds = {}
    with open(os.path.join(CONTENT, "items", "items.txt")) as f:
        for line in f:
            w = line.split()
            if len(w) >= 4 and not w[0].startswith("#"):
                kinds[w[2]] = " ".join(w[3:])
    rows = [f"{n} {word} ../items/{svg} {kinds[svg]}" for n, word, svg, _ in PICTURES]
    folder = os.path.join(CONTENT, "l_obj")
    write(os.path.join(folder, "items.txt"),
          "# Made by ../l_main/make_labeler.py: the kit's word pictures in the Labeler's order.\n"
          "# IDENTITY WORD FILE KIND [PART]\n" + "\n".join(rows) + "\n")
    manifest = ["# Made by ../l_main/make_labeler.py: the word pictures, each with its",
                "# completed-word animation (7100 + its place) and its screen info.",
                "shift 6", "ASEQ 7100 items items.txt"]
    for n, word, _, info in PICTURES:
        write(os.path.join(folder, f"{n}.txt"),
              f"HOT_ANIM 0 0 10 0 N {n}\nUSER_SECTION\nThe picture of {word} in its crate.\n")
        manifest.append(f"TEXT {info} text {n}.txt")
    write(os.path.join(folder, "manifest"), "\n".join(manifest) + "\n")


def pic(name, svg, x, y, part=None, frame=0, show=None, path=None):
    node = {"name": name, "picture": svg,
            "path": path or [{"frame": frame, "at": [x, y]}]}
    if part:
        node["part"] = part
    if show:
        node["show"] = show
    return node


def shifted(nodes, at):
    """Nodes written in screen pixels, moved for an animation loaded at `at`."""
    out = []
    for n in nodes:
        n = dict(n)
        if "held_by" not in n:
            n["path"] = [dict(k, at=rel(k["at"], at)) for k in n["path"]]
        out.append(n)
    return out


def crates(dx=0, frame=0, backs=True, fronts=True):
    nodes = []
    for c, cx in enumerate(CRATE_CENTRES):
        if backs:
            nodes.append(pic(f"back{c}", "crate_back.svg", cx - 54 + dx, 54, frame=frame))
        if fronts:
            nodes.append(pic(f"front{c}", "crate_front.svg", cx - 54 + dx, 138, frame=frame))
    return nodes


def rolling(start_dx, end_dx, frames):
    """Whole crates sliding along the bench from one offset to another."""
    nodes = []
    for c, cx in enumerate(CRATE_CENTRES):
        for part, svg, y in (("back", "crate_back.svg", 54), ("front", "crate_front.svg", 138)):
            nodes.append({"name": f"{part}{c}", "picture": svg,
                          "path": [{"frame": 0, "at": [cx - 54 + start_dx, y], "ease": "out"},
                                   {"frame": frames - 1, "at": [cx - 54 + end_dx, y]}]})
    return nodes


def say_node(line, frame=1):
    return {"sound": f"../l_sfx/{line}.say", "frame": frame}


def talking(line, at, pose="stand", animation=None, frames=None):
    """Quillby at his place saying a line of l_sfx (his mouth follows it)."""
    play = [{"frame": 0, "pose": pose}] + ([{"frame": 1, "animation": animation}] if animation else [])
    node = quillby([{"frame": 0, "at": HOME}], play, at, say=say_node(line))
    return node


# Quillby's spoken lines (l_sfx WAVE number, file, words).
LINES = [
    (3700, "hello", "Hello! Let's finish the labels."),
    (3701, "demo_0", "Click a pail, then click a crate. I will carry the first letter."),
    (3702, "demo_1", "Click a pail, then click a crate. I will carry the last letter."),
    (3703, "demo_2", "Click a pail, then click a crate. I will carry the middle letter."),
    (3704, "demo_3", "Now spell every word. Click a pail, then a gap."),
    (3705, "hint_first", "Say the word. Which sound comes first?"),
    (3706, "hint_last", "Say the word. Which sound comes last?"),
    (3707, "hint_middle", "Say the word slowly. Which sound is in the middle?"),
    (3708, "hint_all", "Say each sound of the word, one by one."),
    (3709, "listen", "Listen again."),
    (3710, "congrats_0", "Well done!"),
    (3711, "congrats_1", "Great spelling!"),
    (3712, "congrats_2", "You did it!"),
    (3713, "oops_0", "Oops! Try another letter."),
    (3714, "oops_1", "Not quite. Try again."),
    (3715, "prize", "Hooray! A big prize for you!"),
    (3716, "bye", "Come back soon!"),
]


def screen_info(folder, name, anims, sounds=(), note=""):
    body = "".join(f"HOT_ANIM {x} {y} {z} 0 N {n}\n" for n, x, y, z in anims)
    body += "".join(f"ANINFO {n} S {s} {f}\n" for n, s, f in sounds)
    write(os.path.join(CONTENT, folder, name), body + "USER_SECTION\n" + note + "\n")


def main_library():
    folder = os.path.join(CONTENT, "l_main")
    files = {}

    def keep(name, text):
        files[name] = text
        write(os.path.join(folder, name), text)

    keep("host.scene", scene(60, [quillby([{"frame": 0, "at": HOME}],
                                          [{"frame": 0, "animation": "idle"}], HOST_AT)],
                             HOST_AT, end="repeat"))
    keep("sign.scene", scene(1, shifted([pic("sign", "sign.svg", 140, 10)], (140, 0)), (140, 0)))
    keep("shelf.scene", scene(1, [pic("shelf", "shop.svg", 12, 144, part="shelf")]))
    keep("boards.scene", scene(1, shifted(crates(fronts=False), (62, 0)), (62, 0)))
    keep("fronts.scene", scene(1, crates(backs=False)))
    for c, (n, at) in enumerate(((3564, (0, 5)), (3563, (258, 40)), (3565, (366, 35)))):
        cx = CRATE_CENTRES[c]
        keep(f"light_{c}.scene", scene(1, shifted([pic("light", "light.svg", cx - 62, -2)], at), at))
    for count, (base, pitch) in PAILS.items():
        at = (base, 337)
        keep(f"pails_{count}.scene", scene(1, shifted(
            [pic(f"pail{i}", "pail.svg", base + pitch * i, 337) for i in range(count)], at), at))
    keep("options.scene", scene(1, [pic("box", "../mainmenu/post_box.svg", 0, 0)], (0, 0)))
    keep("crates_in.scene", scene(15, rolling(-520, 0, 15)))
    keep("crates_out.scene", scene(15, rolling(0, 560, 15)))
    keep("dust.scene", scene(8, [{"name": f"puff{i}", "draw": "smoke", "box": [40, 40], "turn": 8,
                                  "path": [{"frame": 0, "at": [150 + 110 * i, 150]}]}
                                 for i in range(3)], end="end"))
    # The greeting: Quillby comes in at the door and says hello; the door's bell twinkles.
    door = (600, 250)
    keep("enter.scene", scene(24, [quillby(
        [{"frame": 0, "at": door}, {"frame": 8, "at": HOME, "ease": "hold"}],
        [{"frame": 0, "animation": "walk"}, {"frame": 8, "pose": "stand"}], (0, 0),
        say=say_node("hello", 9))]))
    keep("bell.scene", scene(10, [pic("twinkle", "../props/stars.svg", 586, 40, part="twinkle",
                                      show=[0, 8])]))
    # Talking, cheering and thinking Quillby at his place, one scene per line.
    talks = {}
    for n, line, _ in LINES:
        if line in ("hello", "bye"):
            continue
        # He points the way while he shows how to play, thinks with the child over a hint and
        # cheers a finished round.
        anim = "cheer" if line.startswith(("congrats", "prize")) else None
        anim = "think" if line.startswith("hint") else anim
        pose = "point" if line.startswith("demo") else "stand"
        frames = 75 if line.startswith("demo") else 60 if line.startswith("hint") else 30
        keep(f"say_{line}.scene", scene(frames, [talking(line, (0, 0), pose, anim)]))
        talks[line] = f"say_{line}.scene"
    manifest = ["# Made by make_labeler.py with the SVGs of this folder: the label shop, its crates,",
                "# lights and pails, Quillby at his place and the screen infos of its scenes.",
                "shift 6", "QBGB 3000 palette ../palette.gpl", "ASEQ 3000 picture shop.svg",
                "ASEQ 3001 picture sign.scene", "ASEQ 3002 picture shelf.scene",
                "ASEQ 3114 picture host.scene", "ASEQ 3562 picture boards.scene",
                "ASEQ 3567 picture fronts.scene", "ASEQ 3564 picture light_0.scene",
                "ASEQ 3563 picture light_1.scene", "ASEQ 3565 picture light_2.scene",
                "ASEQ 3619 picture pails_5.scene", "ASEQ 3620 picture pails_11.scene",
                "ASEQ 3871 picture options.scene", "ASEQ 3566 picture crates_in.scene",
                "ASEQ 3569 picture crates_out.scene", "ASEQ 3570 picture dust.scene",
                "ASEQ 3568 picture dust.scene", "ASEQ 3501 picture enter.scene",
                "ASEQ 3502 picture bell.scene"]
    screen_info("l_main", "12001.txt", [(3501, 0, 0, 60), (3502, 0, 0, 61)], [(3501, 3700, 9)],
                "Quillby comes into the shop and says hello.")
    screen_info("l_main", "12053.txt", [], note="The crates roll in (depths set by the code).")
    screen_info("l_main", "12052.txt", [], note="The crates roll out (depths set by the code).")
    manifest += ["TEXT 12001 text 12001.txt", "TEXT 12053 text 12053.txt",
                 "TEXT 12052 text 12052.txt"]
    # Scenes told by number: demo per level, hint per level and flag, congratulations, encouragement.
    told = []
    for level in range(4):
        told.append((12024 + level, 3520 + level, 3701 + level, f"demo_{level}"))
    hints = ["hint_first", "hint_last", "hint_middle", "hint_all", "hint_all"]
    for level in range(4):
        told.append((12028 + 2 * level, 3530 + 2 * level, 3709, "listen"))
        told.append((12029 + 2 * level, 3531 + 2 * level, 3705 + level, hints[level]))
    for r in range(3):
        told.append((12036 + r, 3551 + r, 3710 + r, f"congrats_{r}"))
    told.append((12051, 3540, 3713, "oops_0"))
    told.append((12045, 3541, 3714, "oops_1"))
    for info, anim, wave, line in told:
        screen_info("l_main", f"{info}.txt", [(anim, 0, 0, 60)], [(anim, wave, 1)], line)
        manifest += [f"ASEQ {anim} picture {talks[line]}", f"TEXT {info} text {info}.txt"]
    write(os.path.join(folder, "manifest"), "\n".join(manifest) + "\n")


def sounds():
    folder = os.path.join(CONTENT, "l_sfx")
    manifest = ["# Made by ../l_main/make_labeler.py: the Labeler's effects and Quillby's lines.",
                "shift 6"]
    for n, name, recipe in ((3025, "steps", "steps 8 0.18\nlevel 0.5"), (3026, "pop", "pop\nlevel 0.6"),
                            (3027, "whistle", "whistle\nlevel 0.3"),
                            (3028, "carry_steps", "steps 6 0.2\nlevel 0.5"),
                            (3046, "click", "click\nlevel 0.6"),
                            (1005, "chime", "chime C5 E5 G5 C6\nlevel 0.7"),
                            (1006, "whoosh", "whoosh\nlevel 0.6"),
                            (1007, "burst", "pop\nlevel 0.7")):
        write(os.path.join(folder, f"{name}.fx"), recipe + "\n")
        manifest.append(f"WAVE {n} effect {name}.fx")
    for n, name, words in LINES:
        write(os.path.join(folder, f"{name}.say"), f"{words}\nspeaker Quillby\n")
        manifest.append(f"WAVE {n} speech {name}.say")
    write(os.path.join(folder, "manifest"), "\n".join(manifest) + "\n")


def rewards():
    """l_rew: six minor rewards and four major ones of three lists each, from the kit's pieces."""
    folder = os.path.join(CONTENT, "l_rew")
    write(os.path.join(folder, "cheer.scene"), scene(28, [quillby(
        [{"frame": 0, "at": HOME}], [{"frame": 0, "animation": "cheer"},
                                     {"frame": 14, "animation": "cheer"}], (0, 0))]))
    write(os.path.join(folder, "prize.scene"), scene(40, [quillby(
        [{"frame": 0, "at": HOME}], [{"frame": 0, "pose": "stand"}], (0, 0),
        say=say_node("prize"))]))
    write(os.path.join(folder, "rosette.scene"), scene(1, [pic("rosette", "../props/ribbon.svg",
                                                               270, 14)]))
    write(os.path.join(folder, "medal.scene"), scene(24, [
        {"name": "medal", "picture": "../props/medal.svg",
         "path": [{"frame": 0, "at": [260, -180], "ease": "out"}, {"frame": 12, "at": [260, 60],
                                                                   "ease": "hold"}]}]))
    # The kit's pieces are placed by their scene's (0, 0): a piece's origin (see ../kit/README.md)
    # lands where it is loaded plus that origin.
    pieces = {"little": ("../kit/little.scene", 318, 120), "confetti": ("../kit/confetti.scene", 0, 0),
              "fireworks": ("../kit/fireworks.scene", 0, 0),
              "parade": ("../kit/parade.scene", 0, 20), "cheer": ("cheer.scene", 0, 0),
              "prize": ("prize.scene", 0, 0), "rosette": ("rosette.scene", 0, 0),
              "medal": ("medal.scene", 0, 0)}
    anims = {}  # number: piece

    def info(number, shown, sound=None, note=""):
        rows = []
        for n, piece in shown:
            anims[n] = piece
            _, x, y = pieces[piece]
            rows.append((n, x, y, 60))
        sounds = [(shown[0][0], sound, 1)] if sound else []
        screen_info("l_rew", f"{number}.txt", rows, sounds, note)
        return f"TEXT {number} text {number}.txt"

    texts = [
        info(12115, [(3558, "little"), (3561, "cheer")], 1005, "A star burst and a cheer."),
        info(12111, [(3693, "confetti"), (3559, "cheer")], 1005, "Confetti and a cheer."),
        info(12112, [(3557, "fireworks"), (3560, "cheer")], 1006, "Fireworks and a cheer."),
        info(12003, [(3511, "little")], 1005, "A star burst."),
        info(12004, [(3512, "cheer")], 1005, "Quillby cheers."),
        info(12002, [(3510, "confetti")], 1005, "Confetti."),
    ]
    middle = [(12208, 3881, "confetti", 1005), (12217, 3911, "fireworks", 1006),
              (12209, 3889, "parade", 1005), (12210, 3903, "medal", 1007)]
    first = [(12224, 12225), (12215, 12216), (12226, 12227), (12211, 12212)]
    last = [(12222, 12223), (12218, 12219), (12220, 12221), (12213, 12214)]
    for r in range(4):
        texts.append(info(first[r][0], [(3917, "prize"), (3922, "rosette")], None,
                          "A big prize: Quillby says so under a rosette."))
        texts.append(info(first[r][1], [(3914, "prize"), (3890, "rosette")], None,
                          "A big prize, at the top levels."))
        n, a, piece, sound = middle[r]
        texts.append(info(n, [(a, piece)], sound, f"The big prize: {piece}."))
        texts.append(info(last[r][0], [(3918, "cheer"), (3892, "rosette")], None, "Quillby cheers."))
        texts.append(info(last[r][1], [(3916, "cheer"), (3920, "rosette")], None, "Quillby cheers."))
    manifest = ["# Made by ../l_main/make_labeler.py: the Labeler's rewards, from the kit's pieces.",
                "shift 6"] + sorted(set(texts))
    manifest += [f"ASEQ {n} picture {pieces[p][0]}" for n, p in sorted(anims.items())]
    write(os.path.join(folder, "manifest"), "\n".join(manifest) + "\n")


if __name__ == "__main__":
    rewards()
    walks()
    objects()
    main_library()
    sounds()
    walks()
    objects()
