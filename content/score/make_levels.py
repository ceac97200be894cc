#!/usr/bin/env python3
"""Writes the per-level sources of score.rsc (boards, scenes, lines, screen infos) from one
place, so that the levels stay alike: run it here after changing a layout or a line."""

WORDS = ["one", "two", "three", "four", "five", "six"]
BOARD_X, BOARD_Y = 6, 288          # Earnest's board, above him at the bottom left
DERIDI = (74, 142)                 # Deridi's feet, perched at the top left
EARNEST = (74, 472)                # Earnest's feet


def mark_slot(i):
    """The top-left of mark i's 30 x 30 picture: five a row, three rows, on the board."""
    col, row = i % 5, i // 5
    return BOARD_X + 7 + col * 23, BOARD_Y + 20 + row * 20


def write(name, text):
    with open(name, "w") as f:
        f.write(text)


def board_svg(title, star_fill, wood, done):
    slots = []
    for i in range(15):
        x, y = mark_slot(i)
        x, y = x - BOARD_X + 6, y - BOARD_Y + 6
        if done:
            slots.append(f'    <use href="#star" x="{x}" y="{y}"/>')
        else:
            slots.append(f'    <use href="#slot" x="{x}" y="{y}"/>')
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<!-- Earnest's score board: {title}, with room for fifteen stars. -->
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="136" height="96"
     viewBox="0 0 136 96" stroke="#2b1f17" stroke-width="2.5" stroke-linejoin="round">
  <defs>
    <path id="slot" fill="#f4e3bd" stroke="#b08a52" stroke-width="1.2"
          d="M9 1 L11.3 6.3 L17 6.8 L12.7 10.6 L14 16.3 L9 13.3 L4 16.3 L5.3 10.6 L1 6.8 L6.7 6.3 Z"/>
    <path id="star" fill="{star_fill}" stroke-width="1.5"
          d="M9 1 L11.3 6.3 L17 6.8 L12.7 10.6 L14 16.3 L9 13.3 L4 16.3 L5.3 10.6 L1 6.8 L6.7 6.3 Z"/>
  </defs>
  <g id="board">
    <rect x="2" y="2" width="132" height="90" rx="9" fill="{wood}"/>
    <rect x="9" y="22" width="118" height="66" rx="5" fill="#fff8e6" stroke-width="1.5"/>
    <text x="68" y="18" text-anchor="middle" font-family="Andika" font-weight="bold"
          font-size="16" fill="#2b1f17" stroke="none">{title}</text>
  </g>
  <g id="slots" stroke="none">
{chr(10).join(slots)}
  </g>
</svg>
'''


def say(name, words, speaker):
    write(name, f"{words}\nspeaker {speaker}\n")


def banner_text_svg(name, words):
    write(name, f'''<?xml version="1.0" encoding="UTF-8"?>
<!-- The words on the level banner. -->
<svg xmlns="http://www.w3.org/2000/svg" width="640" height="90" viewBox="0 0 640 90">
  <text x="290" y="49" text-anchor="middle" font-family="Andika" font-weight="bold"
        font-size="34" fill="#ffffff" stroke="#2b1f17" stroke-width="2" paint-order="stroke">{words}</text>
</svg>
''')


def deridi_node(arrive, frames, play, sound=None, say_frame=2):
    """Deridi flying in from above to his perch, then playing what is asked: from above he comes
    in from off the screen wherever an activity puts his perch."""
    x, y = DERIDI
    node = (f'    {{"name": "deridi", "rig": "../cast/deridi.rig",\n'
            f'     "path": [{{"frame": 0, "at": [{x - 60}, {y - 420}]}}, '
            f'{{"frame": {arrive}, "at": [{x}, {y}], "ease": "out"}}],\n'
            f'     "play": [{{"frame": 0, "animation": "flap"}}, {play}]')
    if sound:
        node += f',\n     "say": {{"sound": "{sound}", "frame": {say_frame}}}'
    return node + "}"


def scene(frames, nodes, rate=12):
    return (f'{{\n  "rate": {rate}, "frames": {frames},\n  "nodes": [\n' + ",\n".join(nodes) +
            "\n  ]\n}\n")


def screen_info(lines, about):
    return "\n".join(lines + ["USER_SECTION", about]) + "\n"


manifest = ["""# Earnest's score board and Deridi's level scenes: the screen infos, the pictures and the lines.
# Made by make_levels.py except the pictures and scenes it names from this folder.
shift 6
"""]
infos, pictures, sounds = [], [], []

# Earnest's board for each level, with Earnest and the fifteen marks in their slots.
for level in range(6):
    write(f"board_{level + 1}.svg", board_svg(f"level {level + 1}", "#ffd23f", "#c98a4b", False))
    pictures.append(f"ASEQ {5532 + level} picture board_{level + 1}.svg")
    lines = [f"HOT_ANIM {BOARD_X} {BOARD_Y} 110 0 N {5532 + level}",
             f"HOT_ANIM 0 0 112 0 N 5529"]
    for i in range(15):
        x, y = mark_slot(i)
        lines.append(f"HOT_ANIM {x} {y} 115 0 N {5514 + i}")
    for i in range(15):
        lines.append(f"ANINFO {5514 + i} S 14101 2")
    write(f"board_{level + 1}.txt", screen_info(lines, f"Earnest's board for level {level + 1}."))
    infos.append(f"TEXT {14001 + level} text board_{level + 1}.txt")
write("board_done.svg", board_svg("all done", "#ffd23f", "#e8b93a", True))
pictures.append("ASEQ 5538 picture board_done.svg")
write("board_done.txt", screen_info([f"HOT_ANIM {BOARD_X} {BOARD_Y} 110 0 N 5538",
                                     "HOT_ANIM 0 0 112 0 N 5529"],
                                    "Earnest's golden board of a complete game."))
infos.append("TEXT 14021 text board_done.txt")
for i in range(15):
    pictures.append(f"ASEQ {5514 + i} picture mark.scene")
pictures.append("ASEQ 5529 picture earnest.scene")

# The end of each level: Deridi flies in and cheers, two stars spinning up beside him.
for level in range(6):
    n = level + 1
    say(f"end_{n}.say", f"Hooray! Level {WORDS[level]} is done!", "Deridi")
    sounds.append(f"WAVE {14111 + level} speech end_{n}.say")
    nodes = [deridi_node(8, 36, '{"frame": 9, "animation": "announce"}', f"end_{n}.say", 9),
             '    {"name": "star_a", "picture": "star.svg", "scale": 1.5, "show": [10, 36],\n'
             '     "path": [{"frame": 10, "at": [150, 150]}, {"frame": 30, "at": [170, 40], "ease": "out"}]}',
             '    {"name": "star_b", "picture": "star.svg", "scale": 1.2, "show": [14, 36],\n'
             '     "path": [{"frame": 14, "at": [130, 150]}, {"frame": 34, "at": [200, 80], "ease": "out"}]}']
    write(f"end_{n}.scene", scene(36, nodes))
    pictures.append(f"ASEQ {5502 + level} picture end_{n}.scene")
    write(f"end_{n}.txt", screen_info(["HOT_ANIM 0 0 120 0 N %d" % (5502 + level),
                                       f"ANINFO {5502 + level} S {14111 + level} 10",
                                       f"ANINFO {5502 + level} S 14102 1"],
                                      f"The end of level {n}: Deridi cheers."))
    infos.append(f"TEXT {14007 + level} text end_{n}.txt")

# A fresh level above the first: Deridi names it, then Earnest gives its new board. They are two
# pictures, since an activity may stand Earnest and Deridi apart (ScorePlaces in the engine).
say("new_board.say", "A new board for you!", "Earnest")
sounds.append("WAVE 14126 speech new_board.say")
ex, ey = EARNEST
write("earnest_says.scene", scene(20, [
    f'    {{"name": "earnest", "rig": "../cast/earnest.rig", "path": [{{"frame": 0, "at": [{ex}, {ey}]}}],\n'
    f'     "play": [{{"frame": 0, "pose": "stand"}}, {{"frame": 14, "animation": "nod"}}],\n'
    f'     "say": {{"sound": "new_board.say", "frame": 1}}}}']))
pictures.append("ASEQ 5530 picture earnest_says.scene")
for level in range(1, 6):
    n = level + 1
    say(f"start_{n}.say", f"Let's play level {WORDS[level]}!", "Deridi")
    sounds.append(f"WAVE {14120 + level} speech start_{n}.say")
    nodes = [deridi_node(8, 28, '{"frame": 9, "animation": "announce"}', f"start_{n}.say", 4)]
    write(f"start_{n}.scene", scene(28, nodes))
    pictures.append(f"ASEQ {5508 + level} picture start_{n}.scene")
    write(f"start_{n}.txt", screen_info([f"HOT_ANIM 0 0 120 0 N {5508 + level}",
                                         f"HOT_ANIM {BOARD_X} {BOARD_Y} 110 0 N {5532 + level}",
                                         "HOT_ANIM 0 0 112 0 N 5530",
                                         f"ANINFO {5508 + level} S {14120 + level} 5",
                                         "ANINFO 5530 S 14126 2"],
                                        f"Level {n} starts: Deridi names it, Earnest gives its board."))
    infos.append(f"TEXT {14014 + level} text start_{n}.txt")

# A complete game: Deridi celebrates, then counts the games done with medals.
say("complete.say", "You did it! This game is all done!", "Deridi")
sounds.append("WAVE 14140 speech complete.say")
stars = []
for k, (x0, x1, y1, f) in enumerate([(150, 190, 30, 8), (130, 240, 70, 11), (160, 300, 40, 14),
                                     (120, 200, 110, 17)]):
    stars.append(f'    {{"name": "star_{k}", "picture": "star.svg", "scale": 1.5, "show": [{f}, 36],\n'
                 f'     "path": [{{"frame": {f}, "at": [{x0}, 150]}}, '
                 f'{{"frame": {f + 16}, "at": [{x1}, {y1}], "ease": "out"}}]}}')
write("complete.scene", scene(36, [
    deridi_node(8, 36, '{"frame": 9, "animation": "announce"}, {"frame": 17, "animation": "flap"}',
                "complete.say", 9)] + stars))
pictures.append("ASEQ 5531 picture complete.scene")
write("complete.txt", screen_info(["HOT_ANIM 0 0 120 0 N 5531",
                                   "ANINFO 5531 S 14102 1", "ANINFO 5531 S 14140 10"],
                                  "A game complete: Deridi celebrates it."))
infos.append("TEXT 14020 text complete.txt")
counts = ["That is one game done.", "That is two games done!", "That is three games done!"]
for k in range(3):
    say(f"count_{k + 1}.say", counts[k], "Deridi")
    sounds.append(f"WAVE {14141 + k} speech count_{k + 1}.say")
    x, y = DERIDI
    nodes = [f'    {{"name": "deridi", "rig": "../cast/deridi.rig", "path": [{{"frame": 0, "at": [{x}, {y}]}}],\n'
             f'     "play": [{{"frame": 0, "pose": "perch"}}, {{"frame": 2, "animation": "announce"}}],\n'
             f'     "say": {{"sound": "count_{k + 1}.say", "frame": 2}}}}']
    for m in range(k + 1):
        f0 = 4 + 6 * m
        nodes.append(f'    {{"name": "medal_{m}", "picture": "medal.svg", "show": [{f0}, 30],\n'
                     f'     "path": [{{"frame": {f0}, "at": [{150 + 46 * m}, -60]}}, '
                     f'{{"frame": {f0 + 6}, "at": [{150 + 46 * m}, 60], "ease": "out"}}]}}')
    write(f"count_{k + 1}.scene", scene(30, nodes))
    pictures.append(f"ASEQ {5539 + k} picture count_{k + 1}.scene")
    lines = [f"HOT_ANIM 0 0 120 0 N {5539 + k}", f"ANINFO {5539 + k} S {14141 + k} 3"]
    lines += [f"ANINFO {5539 + k} S 14103 {11 + 6 * m}" for m in range(k + 1)]
    write(f"count_{k + 1}.txt", screen_info(lines, f"{k + 1} games done: Deridi counts them."))
    infos.append(f"TEXT {14022 + k} text count_{k + 1}.txt")
say("count_4.say", "All four games done! Hooray!", "Deridi")
sounds.append("WAVE 14144 speech count_4.say")

# The change of level: the banner beside Deridi's perch, Deridi flies to its end and names the level.
announce = [(5572, 14052, "level one", "Here comes level one!", 14130)]
for level in range(1, 6):
    announce.append((5542 + level, 14025 + level, f"level {WORDS[level]}",
                     f"Here comes level {WORDS[level]}!", 14130 + level))
announce.append((5542, 14031, "all done!", "You won every level!", 14136))
pictures.append("ASEQ 5549 picture banner.svg")
for ao, info, words, line, sound in announce:
    stem = f"change_{ao}"
    say(f"{stem}.say", line, "Deridi")
    sounds.append(f"WAVE {sound} speech {stem}.say")
    banner_text_svg(f"{stem}_words.svg", words)
    nodes = [deridi_node(8, 33, '{"frame": 9, "animation": "announce"}', f"{stem}.say", 9),
             f'    {{"name": "words", "picture": "{stem}_words.svg", "show": [9, 33], "path": [{{"frame": 9, "at": [0, 0]}}]}}']
    write(f"{stem}.scene", scene(33, nodes))
    pictures.append(f"ASEQ {ao} picture {stem}.scene")
    write(f"{stem}.txt", screen_info([f"HOT_ANIM 0 0 120 0 N {ao}",
                                      f"ANINFO {ao} S 14102 1", f"ANINFO {ao} S {sound} 10"],
                                     f"The change of level: \"{line}\""))
    infos.append(f"TEXT {info} text {stem}.txt")

manifest += infos + [""] + pictures + [""]
manifest += ["WAVE 14101 effect pling.fx", "WAVE 14102 effect fanfare.fx",
             "WAVE 14103 effect clink.fx"] + sounds
write("manifest", "\n".join(manifest) + "\n")
write("pling.fx", "chime E6 B6\nlevel 0.5\n")
write("fanfare.fx", "chime C5 E5 G5\nlevel 0.5\n")
write("clink.fx", "pop\nlevel 0.5\n")
