#!/usr/bin/env python3
"""Writes the level-8 runner scripts: the garden from launch through its seven tools, its three
close-ups and the decoration to the stored completion and home, for each window the level must
be playable on.

Script touches are design points of the visible frame (origin bottom-left), so every game-layer
point is moved by the window's game-layer position; the close-ups rest on the game layer's
place, so their points move the same way. Run it again after a place in the garden changes:

    python3 tests/game/levels/pool_garden/scripts/generate_level8.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "support", "scripts"))
sys.dont_write_bytecode = True  # no cache folder in the source tree
import playscript  # noqa: E402
from playscript import CATEGORY_Y, MAIN_TOOL_BUTTON, PANEL_X, lifted, plus  # noqa: E402

TRASH_LIFT = 60
OBJECT_LIFT = 50
DROP_FINGER = (555, 246 - TRASH_LIFT - 15)

TRASH = [(71, 707), (216, 633), (366, 645), (483, 639), (153, 689), (203, 690), (424, 630),
         (140, 633), (197, 548), (250, 566), (107, 570)]
OBJECT_HOME = [(473, 747), (325, 577)]
SILHOUETTES = [(328, 753), (51, 645)]

# Tools: where the finger takes each up, and the finger places that put its hit sprite on each
# target (target minus the hit sprite's offset from the finger).
BRUSH = (529, 300)
BRUSH_FINGERS = [(231, 576), (230, 490)]
AXE = (528, 472)  # the axe hangs from its bottom-right corner (578, 422)
AXE_FINGERS = [(97, 563), (197, 407), (613, 640)]
CRACK_REMOVER = (518, 303)
DIP_FINGER = (185, 240)  # the hit sprite on the arrow over the scoop source
CRACK_FINGERS = [(505, 403), (335, 287)]
BROOM = (579, 423)  # top-right corner at (611, 455)
BROOM_FINGERS = [(180, 863), (508, 888), (496, 361), (319, 352)]
SHOVEL = (530, 455)
SHOVEL_FINGERS = [(624, 595), (528, 402), (509, 250), (417, 313), (264, 445), (149, 322)]
TREE_REMOVER = (594, 340)
# The fourth before the third: on its way to the third the hit sprite would meet the fourth
# tree's ring (a turning ring's box grows to 74 x 74 at 45 degrees).
TREE_REMOVER_FINGERS = [(539, 149), (361, 100), (436, 323), (223, 196)]
JUG = (509, 323)
ROSE_FINGERS = [(318, 506), (619, 633)]

TREE = (47, 479)
SPRAY = (562, 412)
TOWEL = (558, 417)
POPUP_JUG = (519, 420)
DROPS = [(296, 516), (371, 711), (452, 593), (410, 661), (319, 660), (259, 582), (383, 617),
         (328, 571), (262, 469), (344, 468), (417, 518), (317, 725), (266, 694), (220, 652),
         (192, 581), (209, 505)]
SPRAY_SHIFT = (70, -145)  # the spray's wide hit point 70 left and 130 up, aimed 15 below
TOWEL_SHIFT = (0, -65)
FLOWERS = [(322, 572), (222, 511), (435, 523), (211, 611), (319, 677), (424, 612)]
FLOWER_SHIFT = (180, 40)
BENCH = (425, 628)
PART_HOME = [(323, 360), (315, 306), (175, 225), (308, 230), (439, 228)]
PART_SILHOUETTES = [(333, 723), (359.6, 639), (166, 565), (137, 674), (521, 560)]
HOUSE = (223, 899)
HOUSE_TOWEL = (539, 432)
TOWEL_DIRT_FINGER = (326, 565)
DRYER = (535, 413)
DRYER_DIRT_FINGER = (343, 596)
DESIGN_SIX = (579, 532 - 550 + 10 + 550)

HOUSE_8 = (302, 1950)  # in the level-select list's content
LIST_SCROLL = 1200  # the list is dragged down this far, in three strokes


def rub_through(s, grip, fingers, moves, up=True):
    s.down(s.g(grip))
    last = grip
    for finger in fingers:
        s.path(s.g(last), s.g(finger), 6)
        s.moves(s.g(finger), moves)
        last = finger
    if up:
        s.up(s.g(last))
    return last


def launch_to_garden(s):
    playscript.launch_to_level_select(s, settle=2.5)
    s.comment("The list is dragged down until house 8 shows, then house 8: the garden.")
    centre_y = 568 * s.w["fy"]
    for _ in range(3):
        s.drag((320, centre_y + 200), (320, centre_y + 200 - LIST_SCROLL / 3), 10)
        s.wait(0.5)
    s.say("screenshot level8_level_select.png")
    s.tap(s.level_select((HOUSE_8[0], HOUSE_8[1] - LIST_SCROLL)))
    s.wait(1.6)
    s.say("expect scene GardenClean_View8")


def trash_and_objects(s):
    s.wait(3.1)
    s.say("screenshot level8_1_start.png")
    s.comment("Eleven pieces of litter into the dustbin.")
    for p in TRASH:
        s.drag(s.g(p), s.g(DROP_FINGER))
        s.wait(0.1)
    s.wait(3.2)
    s.comment("Two garden objects onto their silhouettes.")
    for home, shadow in zip(OBJECT_HOME, SILHOUETTES):
        s.drag(s.g(home), s.g(lifted(shadow, OBJECT_LIFT)))
        s.wait(0.2)
    s.wait(1.2)


def tools_one_to_four(s):
    s.comment("The brush on two spots.")
    rub_through(s, BRUSH, BRUSH_FINGERS, playscript.RUB_MOVES)
    s.wait(2.2)
    s.comment("The axe on three cut trees (82 moves each); the scoop source comes in.")
    rub_through(s, AXE, AXE_FINGERS, 90)
    s.wait(2.7)
    s.comment("The crack remover, dipped at the scoop source before each road crack.")
    for i, finger in enumerate(CRACK_FINGERS):
        s.drag(s.g(CRACK_REMOVER), s.g(DIP_FINGER), 10)
        s.wait(3.3)
        if i == 0:
            s.say("screenshot level8_2_loaded.png")
        rub_through(s, CRACK_REMOVER, [finger], playscript.RUB_MOVES)
        s.wait(1.3)
    s.wait(0.6)
    s.comment("The broom on four spots.")
    rub_through(s, BROOM, BROOM_FINGERS, playscript.RUB_MOVES)
    s.wait(2.2)


def tools_five_to_seven(s):
    s.comment("The shovel digs six plants out, one at a time.")
    for i, finger in enumerate(SHOVEL_FINGERS):
        s.drag(s.g(SHOVEL), s.g(finger), 8)
        if i == 0:
            s.wait(1.1)
            s.say("screenshot level8_3_dig.png")
            s.wait(2.2)
        else:
            s.wait(3.3)
    s.wait(1.2)
    s.comment("The tree remover chops four trees out of the road.")
    for i, finger in enumerate(TREE_REMOVER_FINGERS):
        s.drag(s.g(TREE_REMOVER), s.g(finger), 8)
        if i == 0:
            s.wait(1.0)
            s.say("screenshot level8_4_chop.png")
            s.wait(2.8)
        else:
            s.wait(3.8)
    s.wait(1.2)
    s.comment("The jug waters both roses (96 moves each).")
    s.down(s.g(JUG))
    s.path(s.g(JUG), s.g(ROSE_FINGERS[0]), 6)
    s.moves(s.g(ROSE_FINGERS[0]), 50)
    s.say("screenshot level8_5_roses_half.png")
    s.moves(s.g(ROSE_FINGERS[0]), 50)
    s.path(s.g(ROSE_FINGERS[0]), s.g(ROSE_FINGERS[1]), 6)
    s.moves(s.g(ROSE_FINGERS[1]), 100)
    s.up(s.g(ROSE_FINGERS[1]))
    s.wait(1.0)


def tree_popup(s):
    s.comment("The tree's close-up: spray, towel, jug.")
    s.tap(s.g(TREE))
    s.wait(1.7)
    s.down(s.g(SPRAY))
    last = SPRAY
    for i, d in enumerate(DROPS):
        finger = plus(d, SPRAY_SHIFT)
        s.path(s.g(last), s.g(finger), 3)
        s.moves(s.g(finger), 2)
        last = finger
        if i == 8:
            s.say("screenshot level8_6_tree_popup.png")
    s.up(s.g(last))
    s.wait(1.3)
    s.down(s.g(TOWEL))
    last = TOWEL
    for d in DROPS:
        finger = plus(d, TOWEL_SHIFT)
        s.path(s.g(last), s.g(finger), 3)
        s.moves(s.g(finger), 2)
        last = finger
    s.up(s.g(last))
    s.wait(1.3)
    s.down(s.g(POPUP_JUG))
    last = POPUP_JUG
    for f in FLOWERS:
        finger = plus(f, FLOWER_SHIFT)
        s.path(s.g(last), s.g(finger), 3)
        s.moves(s.g(finger), 36)  # one flower at most every 0.5 s
        last = finger
    s.up(s.g(last))
    s.wait(3.2)


def bench_and_house(s):
    s.comment("The bench's close-up: five parts back onto their silhouettes.")
    s.tap(s.g(BENCH))
    s.wait(1.8)
    s.say("screenshot level8_7_bench_popup.png")
    for home, shadow in zip(PART_HOME, PART_SILHOUETTES):
        s.drag(s.g(home), s.g(lifted(shadow, 50)))
        s.wait(0.2)
    s.wait(2.5)
    s.comment("The house's close-up: the towel, then the dryer.")
    s.tap(s.g(HOUSE))
    s.wait(1.7)
    rub_through(s, HOUSE_TOWEL, [TOWEL_DIRT_FINGER], playscript.RUB_MOVES)
    s.wait(1.3)
    s.down(s.g(DRYER))
    s.path(s.g(DRYER), s.g(DRYER_DIRT_FINGER), 6)
    s.moves(s.g(DRYER_DIRT_FINGER), 120)
    s.say("screenshot level8_8_house_popup.png")
    s.moves(s.g(DRYER_DIRT_FINGER), 130)
    s.up(s.g(DRYER_DIRT_FINGER))
    s.wait(5.0)


def decoration(s):
    s.comment("Decoration: one design of each of the five categories.")
    for c in range(1, 6):
        s.tap(s.g((PANEL_X + 3 * s.w["ldx"], CATEGORY_Y[c - 1])))
        s.wait(3.1)
        s.tap(s.g((DESIGN_SIX[0] + 3 * s.w["ldx"], DESIGN_SIX[1])))
        if c == 1:
            s.wait(0.4)
            s.say("screenshot level8_9_reveal_half.png")
            s.wait(1.2)
        else:
            s.wait(1.6)
        if c < 5:
            s.tap(s.g((MAIN_TOOL_BUTTON[0] + 3 * s.w["ldx"], MAIN_TOOL_BUTTON[1])))
            s.wait(3.5)


def level8(window):
    s = playscript.Script(window)
    s.comment(f"Level 8 (the garden) from launch to its stored completion, window {window}.")
    s.comment("Written by generate_level8.py; change that file, not this one.")
    launch_to_garden(s)
    trash_and_objects(s)
    tools_one_to_four(s)
    tools_five_to_seven(s)
    tree_popup(s)
    bench_and_house(s)
    decoration(s)
    s.wait(1.0)
    s.say("expect setting LevelComplate_8 true")
    s.say("screenshot level8_10_complete.png")
    s.comment("A later design changes its slot but stores nothing and cheers no more.")
    s.tap(s.g((DESIGN_SIX[0] + 3 * s.w["ldx"], DESIGN_SIX[1] - 120)))
    s.wait(1.6)
    s.comment("Home from the settings panel the completion opened.")
    playscript.home_from_panel(s)
    s.wait(2)
    s.comment("The finished garden now offers the reset popup instead of starting again.")
    s.tap(s.level_select((HOUSE_8[0], HOUSE_8[1] - LIST_SCROLL)))
    s.wait(2.5)
    s.say("expect scene LevelScreen")
    s.say("screenshot level8_11_reset_offer.png")
    return s.text()


def main():
    for window in playscript.WINDOWS:
        playscript.write(HERE, f"level8_{window}.script", level8(window))


if __name__ == "__main__":
    main()
