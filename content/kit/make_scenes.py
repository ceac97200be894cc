#!/usr/bin/env python3
"""Writes the reward scenes of the kit (little, confetti, fireworks, parade) from a few numbers.
Run it from this folder after changing them; the .scene files it writes are the sources the
content build reads."""
import json
import math


def key(frame, x, y, ease=None):
    k = {"frame": frame, "at": [round(x, 1), round(y, 1)]}
    if ease:
        k["ease"] = ease
    return k


def write(name, scene):
    nodes = scene.pop("nodes")
    head = json.dumps(scene)[1:-1]
    lines = ["{" + head + ',\n "nodes": [']
    lines.append(",\n".join("  " + json.dumps(n) for n in nodes))
    lines.append("]}")
    with open(name, "w") as f:
        f.write("\n".join(lines) + "\n")


def little():
    """A burst of stars round the origin, for a right answer: eight stars fly out and a big one
    pops in the middle, with twinkles after."""
    nodes = [{"name": "middle", "picture": "../props/stars.svg", "part": "star_big",
              "path": [key(0, -24, -24, "out"), key(3, -24, -34, "smooth"), key(8, -24, -24)],
              "show": [0, 14]}]
    parts = ["star_gold", "star_pink", "star_blue", "star_gold"]
    for i in range(8):
        a = 2 * math.pi * i / 8 - math.pi / 2
        r = 78 if i % 2 == 0 else 60
        nodes.append({"name": f"star{i}", "picture": "../props/stars.svg", "part": parts[i % 4],
                      "path": [key(0, -14 + 20 * math.cos(a), -14 + 20 * math.sin(a), "out"),
                               key(7, -14 + r * math.cos(a), -14 + r * math.sin(a), "in"),
                               key(12, -14 + r * math.cos(a), -14 + r * math.sin(a) + 10)],
                      "show": [0, 12 + i % 2]})
    for i, (x, y) in enumerate([(-70, -50), (52, -64), (60, 40), (-58, 46)]):
        nodes.append({"name": f"twinkle{i}", "picture": "../props/stars.svg", "part": "twinkle",
                      "path": [key(0, x - 12, y - 12)], "show": [5 + i, 10 + i]})
    write("little.scene", {"size": [220, 220], "corner": [-110, -110], "rate": 15,
                           "frames": 14, "origin": [0, 0], "end": "end", "nodes": nodes})


def confetti():
    """Paper confetti fluttering down over the whole screen; the origin is the middle of its top
    edge."""
    colours = ["red", "blue", "yellow", "green", "pink", "streamer"]
    nodes = []
    frames = 45
    for i in range(30):
        x = (i * 83) % 640
        start = -30 - (i * 37) % 160
        fall = 480 + 60 - start
        sway = 18 if i % 2 else -18
        path = [key(0, x, start, "smooth")]
        for s in range(1, 4):
            path.append(key(s * 15, x + (sway if s % 2 else 0), start + fall * s / 3,
                            "smooth" if s < 3 else None))
        nodes.append({"name": f"c{i}", "rig": "../props/confetti.rig", "path": path,
                      # Each piece starts its flutter at another frame, so they do not turn as one.
                      "play": [{"frame": 0, "pose": colours[i % len(colours)]},
                               {"frame": 1 + i % 7, "animation": "flutter",
                                "pose": colours[i % len(colours)]}]})
    write("confetti.scene", {"size": [640, 480], "rate": 15, "frames": frames,
                             "origin": [320, 0], "end": "end", "nodes": nodes})


def fireworks(name="fireworks.scene", bursts=((180, 150), (460, 120), (320, 210)), ring=70,
              spark_scale=1.0):
    """Three rockets rise from the ground and burst into rings of sparks; the origin is the
    middle of the ground line. `bursts` are where they burst, `ring` how far the sparks fly."""
    nodes = []
    bursts = [(8 * b, x, y, spark) for b, ((x, y), spark) in
              enumerate(zip(bursts, ["spark_red", "spark_yellow", "spark_blue"]))]
    for b, (at, x, y, spark) in enumerate(bursts):
        nodes.append({"name": f"rocket{b}", "picture": "fireworks.svg", "part": "rocket",
                      "path": [key(at, x - 8, 470, "out"), key(at + 8, x - 8, y - 20)],
                      "show": [at, at + 8]})
        for i in range(10):
            a = 2 * math.pi * i / 10
            part = spark if i % 2 == 0 else "spark_pink"
            spark_node = {"name": f"spark{b}_{i}", "picture": "fireworks.svg", "part": part,
                          "path": [key(at + 8, x - 6, y - 6, "out"),
                                   key(at + 14, x - 6 + ring * math.cos(a),
                                       y - 6 + ring * math.sin(a), "in"),
                                   key(at + 22, x - 6 + (ring + 10) * math.cos(a),
                                       y - 6 + ring * math.sin(a) + 30)],
                          "show": [at + 8, at + 21 + i % 2]}
            if spark_scale != 1.0:
                spark_node["scale"] = spark_scale
            nodes.append(spark_node)
        nodes.append({"name": f"flash{b}", "picture": "../props/stars.svg", "part": "twinkle",
                      "path": [key(at + 8, x - 12, y - 12)], "show": [at + 8, at + 12]})
    write(name, {"size": [640, 480], "rate": 15, "frames": 40,
                 "origin": [320, 480], "end": "end", "nodes": nodes})


def parade():
    """The cast walk across from left to right on the ground line: Deridi flies ahead, Quillby
    leads, Earnest follows with Mit riding on his shell, waving. The origin is the left end of
    the ground line."""
    frames, speed = 150, 7
    ground = 400

    def walk(start):
        return [key(0, start, ground), key(frames - 1, start + speed * (frames - 1), ground)]

    nodes = [
        {"name": "earnest", "rig": "../cast/earnest.rig", "path": walk(-260),
         "play": [{"frame": 0, "animation": "walk"}]},
        {"name": "mit", "rig": "../cast/mit.rig", "parent": "earnest",
         "path": [key(0, -6, -56)], "play": [{"frame": 0, "animation": "wave"}]},
        {"name": "quillby", "rig": "../cast/quillby.rig", "path": walk(-100),
         "play": [{"frame": 0, "animation": "walk"}]},
        {"name": "deridi", "rig": "../cast/deridi.rig",
         "path": [key(0, 40, ground - 150), key(frames - 1, 40 + speed * (frames - 1), ground - 150)],
         "play": [{"frame": 0, "animation": "flap"}]},
    ]
    # The canvas holds the whole way, off the screen too, so that every frame shows the whole
    # group: a frame then repeats the one a cycle (12 frames) before, and is stored once.
    write("parade.scene", {"size": [1600, 330], "corner": [-420, 90], "rate": 12,
                           "frames": frames, "origin": [0, ground], "end": "end",
                           "nodes": nodes})


little()
confetti()
fireworks()
# Bursting lower and wider, round the middle of the screen, where a child looks in MatchUp's tent.
fireworks("fireworks_near.scene", bursts=((210, 200), (450, 170), (330, 260)), ring=105,
          spark_scale=1.6)
parade()
