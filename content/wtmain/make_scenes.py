#!/usr/bin/env python3
"""Writes the word train's scenes and the screen infos that go with them from a few numbers.

Change the places here and run it (python3 make_scenes.py) from this folder; it writes into this
folder and ../trainspc/. The crane's screen infos name the hook's anchors at each frame that the
carried word moves: the content build fills in where the hook is, so the word's path is the hook's.
"""
import json

TRAIN_Y = 270          # the train prop's top edge on the screen (its track lies at 447)
COLUMNS = [288, 428, 568]  # the middle of each box and of the car under it
BOX_X0, BOX_Y, BOX_SCALE = 218.3, 82, 0.82  # the first word box's top-left and its size
HOOK_REST = (610, 84)  # the hook's catch at rest; also the height it carries a word at
PICK_Y, DROP_Y = 138, 368  # the catch just over a box's word and over a car's word
GUIDE = (110, 298)     # Quillby's feet on the platform
TRAIN_PIC = "../props/train.svg"

# Frames of a crane move at 15 a second: to the box, down, up with the word, to the car, down,
# up empty, back.
CRANE_KEYS = [0, 8, 14, 20, 28, 35, 41, 49]
CRANE_FRAMES = 50
CATCH, RELEASE = 14, 35


def write(path, scene):
    with open(path, "w") as f:
        f.write(json.dumps(scene, indent=None, separators=(", ", ": ")).replace(
            '"nodes": [', '"nodes": [\n    ').replace("}, {\"name\"", "},\n    {\"name\"") + "\n")


def train_node(at_frames, clip=None, ease="smooth"):
    path = []
    for i, (frame, x) in enumerate(at_frames):
        key = {"frame": frame, "at": [x, TRAIN_Y]}
        if i + 1 < len(at_frames):
            key["ease"] = ease
        path.append(key)
    node = {"name": "train", "picture": TRAIN_PIC, "face": "left", "path": path,
            "clip": clip or [-700, 0, 1340, 450]}
    return node


def still(name, nodes, frames=1):
    write(name, {"rate": 15, "frames": frames, "nodes": nodes})


def crane_nodes(keys):
    """The trolley, cable and hook following (frame, x, catch y) keys."""
    def path(dy):
        out = []
        for i, (frame, x, y) in enumerate(keys):
            key = {"frame": frame, "at": [x - 30, y + dy]}
            if i + 1 < len(keys):
                key["ease"] = "smooth"
            out.append(key)
        return out
    trolley = [{"frame": k["frame"], "at": [k["at"][0], 22], **({"ease": "smooth"} if "ease" in k else {})}
               for k in path(0)]
    return [
        {"name": "trolley", "picture": "gantry.svg", "part": "trolley", "path": trolley},
        {"name": "cable", "picture": "gantry.svg", "part": "cable", "path": path(-757),
         "clip": [0, 44, 640, 480]},
        {"name": "hook", "picture": "gantry.svg", "part": "hook", "path": path(-757)},
    ]


def crane_move(box, car):
    bx, cx = COLUMNS[box], COLUMNS[car]
    rx, ry = HOOK_REST
    places = [(rx, ry), (bx, ry), (bx, PICK_Y), (bx, ry), (cx, ry), (cx, DROP_Y), (cx, ry), (rx, ry)]
    keys = [(f, x, y) for f, (x, y) in zip(CRANE_KEYS, places)]
    anchors = {f"hook_{f}": {"node": "hook", "part": "anchor_hook", "frame": f} for f in range(CATCH, RELEASE + 1)}
    return {"rate": 15, "frames": CRANE_FRAMES, "anchors": anchors,
            "nodes": crane_nodes(keys)}


def main():
    write("station.scene", {"rate": 15, "frames": 1, "nodes": [
        {"name": "station", "picture": "station.svg"},
        {"name": "track", "picture": TRAIN_PIC, "part": "track", "path": [{"frame": 0, "at": [0, TRAIN_Y]}]}]})
    # The train at rest, cut into the engine and its three cars (the first car is the engine's
    # neighbour), so that each can be hidden by itself.
    cuts = {"engine.scene": [-10, 0, 226, 450], "car_0.scene": [226, 0, 362, 450],
            "car_1.scene": [362, 0, 500, 450], "car_2.scene": [500, 0, 650, 450]}
    for name, clip in cuts.items():
        still(name, [train_node([(0, 0)], clip)])
    write("train_in.scene", {"rate": 15, "frames": 32, "nodes": [
        train_node([(0, 660), (28, 0), (31, 0)], ease="out"),
        {"name": "smoke", "draw": "smoke", "box": [70, 110], "turn": 8,
         "path": [{"frame": 0, "at": [675, 206], "ease": "out"}, {"frame": 28, "at": [15, 206]}]}]})
    out_keys = [(0, 0), (6, 0), (36, -700)]
    anchors = {f"car_{f}": {"node": "train", "part": "car_3_label", "frame": f} for f in range(0, 37)}
    leave = train_node(out_keys, ease="in")
    leave["path"][0]["ease"] = "hold"
    write("train_out.scene", {"rate": 15, "frames": 37, "anchors": anchors, "nodes": [
        leave,
        {"name": "smoke", "draw": "smoke", "box": [70, 110], "turn": 8,
         "path": [{"frame": 0, "at": [15, 206], "ease": "hold"}, {"frame": 6, "at": [15, 206], "ease": "in"},
                  {"frame": 36, "at": [-685, 206]}]}]})
    with open("train_out.txt", "w") as f:
        f.write("HOT_ANIM 0 0 40 0 N 4547\nANINFO 4547 S 4101 1\nANINFO 4547 S 4100 6\n"
                "USER_SECTION\nThe train leaves with its words; each WORD line is where the first car's\n"
                "plate is at that frame, and every word on the train moves as it does.\n")
        for fr in range(0, 37):
            f.write(f"WORD {fr} {{train_out.scene#car_{fr}}}\n")
    # The engine sneezes: it shakes and puffs a big cloud.
    shake = [(0, 0), (2, -3), (4, 3), (6, -2), (8, 0)]
    sneeze = train_node(shake, [-10, 0, 226, 450], ease="linear")
    write("sneeze.scene", {"rate": 15, "frames": 24, "nodes": [
        sneeze,
        {"name": "puff", "draw": "smoke", "box": [90, 130], "turn": 6, "show": [6, 24],
         "path": [{"frame": 6, "at": [5, 190]}]}]})
    for i, x in enumerate(COLUMNS):
        still(f"box_{i}.scene", [{"name": "box", "picture": "../props/word_box.svg",
                                  "path": [{"frame": 0, "at": [BOX_X0 + 140 * i, BOX_Y], "scale": BOX_SCALE}]}])
    rx, ry = HOOK_REST
    still("crane_rest.scene", crane_nodes([(0, rx, ry)]))
    for box in range(3):
        for car in range(3):
            move = 3 * box + car
            write(f"crane_{move}.scene", crane_move(box, car))
            with open(f"crane_{move}.txt", "w") as f:
                f.write(f"HOT_ANIM 0 0 70 0 N {4537 + move}\n")
                f.write(f"ANINFO {4537 + move} S 4102 1\nANINFO {4537 + move} S 4103 {CATCH + 1}\n")
                f.write(f"ANINFO {4537 + move} S 4104 {RELEASE + 1}\nANINFO {4537 + move} S 4102 {RELEASE + 2}\n")
                f.write(f"USER_SECTION\nCrane move {move}: box {box} to car {car}. Each WORD line is the hook's\n"
                        "catch at that frame; the carried word moves as the hook does.\n")
                for fr in range(CATCH, RELEASE + 1):
                    f.write(f"WORD {fr} {{crane_{move}.scene#hook_{fr}}}\n")
    gx, gy = GUIDE
    quillby = lambda play, **kw: {"name": "quillby", "rig": "../cast/quillby.rig",
                                  "path": [{"frame": 0, "at": [gx, gy]}], "play": play, **kw}
    # He breathes, blinks and looks about while the child chooses: a 15 s loop at 4 frames a second.
    write("guide.scene", {"rate": 4, "frames": 60, "end": "repeat",
                          "nodes": [quillby([{"frame": 0, "pose": "stand", "animation": "idle"}])]})
    # The options pop-up's post box, beside Quillby on the platform.
    still("post_box.scene", [{"name": "box", "picture": "../mainmenu/post_box.svg",
                              "path": [{"frame": 0, "at": [174, 238], "scale": 0.5}]}])
    # Blinks while the child thinks: Quillby looks up and blinks, he thinks, a bird flies by.
    write("blink_look.scene", {"rate": 15, "frames": 20, "nodes": [quillby(
        [{"frame": 0, "pose": "look_up"}, {"frame": 8, "pose": "look_up_blink"},
         {"frame": 10, "pose": "look_up"}, {"frame": 18, "pose": "stand"}])]})
    write("blink_think.scene", {"rate": 15, "frames": 30, "nodes": [quillby(
        [{"frame": 0, "pose": "stand", "animation": "think"}, {"frame": 29, "pose": "stand"}])]})
    write("blink_bird.scene", {"rate": 15, "frames": 40, "nodes": [
        {"name": "bird", "rig": "../trans/bird.rig", "scale": 0.7,
         "path": [{"frame": 0, "at": [-40, 150], "ease": "smooth"}, {"frame": 20, "at": [320, 110], "ease": "smooth"},
                  {"frame": 39, "at": [680, 140]}],
         "play": [{"frame": 0, "animation": "flap"}]}]})
    speech_scenes(gx, gy)


# Quillby's lines ("trainspc.rsc"): number, file, words, and what he does while he says them.
LINES = [
    (4601, "welcome", "Welcome to the word train! Every car needs a word.", "talk"),
    (4602, "sign", "This is the engine's word.", "point"),
    (4603, "demo", "Change one letter of the word. Then pick the box with the new word.", "point"),
    (4604, "lets_go", "Let's go! The engine says:", "talk"),
    (4605, "hint", "Pick the word that is like this word, with one new letter.", "point"),
    (4606, "oops", "Oops! Not that one.", "think"),
    (4607, "try_again", "Try again. Change just one letter.", "point"),
    (4608, "next_time", "Good try! Here comes a new train.", "talk"),
    (4609, "nice_try", "Nice try! Let's fill a new train.", "talk"),
    (4610, "yes", "Yes!", "cheer"),
    (4611, "well_done", "Well done!", "cheer"),
    (4612, "good_job", "Good job!", "cheer"),
    (4613, "full", "You filled the whole train!", "cheer"),
    (4614, "all_aboard", "All aboard! Great work!", "cheer"),
    (4615, "hooray", "Hooray! The train is full!", "cheer"),
    (4616, "off_it_goes", "Wonderful! Off it goes!", "cheer"),
    (4617, "three_trains", "Three full trains! Let's have a party!", "cheer"),
    (4618, "fireworks", "Look up! Fireworks!", "point"),
    (4619, "parade", "Here come our friends!", "talk"),
    (4620, "star_reader", "You are a star reader!", "cheer"),
    (4621, "next_train", "Here comes the next train!", "point"),
    (4622, "bless_you", "Bless you, little engine!", "talk"),
]


def speech_scenes(gx, gy):
    with open("../trainspc/manifest", "w") as m:
        m.write("# Quillby's lines on the word train, each a sound and his animation of saying it\n"
                "# (written by ../wtmain/make_scenes.py).\nshift 6\n")
        for number, name, words, kind in LINES:
            with open(f"../trainspc/{name}.say", "w") as f:
                f.write(f"{words}\nspeaker Quillby\n")
            frames = 14 + int(len(words.split()) * 6.5)
            play = [{"frame": 0, "pose": "stand"}]
            if kind == "point":
                play = [{"frame": 0, "pose": "point"}]
            elif kind == "think":
                play = [{"frame": 0, "pose": "think"}]
            elif kind == "cheer":
                play = [{"frame": 0, "pose": "stand", "animation": "cheer"}]
                frames = max(frames, 20)
            play.append({"frame": frames - 1, "pose": "stand"})
            write(f"../trainspc/{name}.scene", {"rate": 15, "frames": frames, "nodes": [
                {"name": "quillby", "rig": "../cast/quillby.rig", "path": [{"frame": 0, "at": [gx, gy]}],
                 "play": play, "say": {"sound": f"{name}.say", "frame": 1}}]})
            m.write(f"ASEQ {number} picture {name}.scene\nWAVE {number} speech {name}.say\n")


main()
