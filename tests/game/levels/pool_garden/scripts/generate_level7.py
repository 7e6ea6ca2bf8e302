#!/usr/bin/env python3
"""Writes the level-7 runner scripts: the swimming pool from launch through its three close-ups
and the decoration to the stored completion and home, for each window the level must be
playable on.

Script touches are design points of the visible frame (origin bottom-left), so every game-layer
point is moved by the window's game-layer position; the close-ups rest on the game layer's
place, so their points move the same way. Run it again after a place in the pool changes:

    python3 tests/game/levels/pool_garden/scripts/generate_level7.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "support", "scripts"))
sys.dont_write_bytecode = True  # no cache folder in the source tree
import playscript  # noqa: E402
from playscript import CATEGORY_Y, MAIN_TOOL_BUTTON, PANEL_X, lifted, plus  # noqa: E402

TRASH_LIFT = 60
ITEM_LIFT = 50
DROP_FINGER = (555, 246 - TRASH_LIFT - 15)  # the piece lands on the pulsing arrow hint

TRASH = [(160, 136), (138, 795), (34, 762), (496, 789), (340, 216), (487, 697), (370, 840),
         (269, 773), (220, 694), (73, 258), (561, 636)]
ITEM_HOME = [(317, 485), (425, 484), (326, 675), (470, 214), (421, 678)]
SILHOUETTES = [(79, 695), (33, 768), (305, 844), (242, 893), (360, 901)]
# The net hangs from its top-right corner (613, 522); its hit point is 65 left of and 100
# below the finger.
NET_GRIP = (613 - 50, 522 - 50)
NET_HIT = (-65, -100)
FLOATING = [(179, 530), (190, 379), (451, 386), (468, 535), (380, 439), (289, 425), (210, 481),
            (287, 569), (496, 444), (143, 447), (285, 355), (366, 371), (387, 559)]
VACUUM = (487, 242)
VACUUM_FINGERS = [(456, 166), (378, 756), (231, 195), (610, 719)]  # dirt + (100, 50), in frame
BRUSH = (533, 294)
BRUSH_FINGERS = [(600, 478), (330, 270), (357, 583)]  # dirt + (50, -30), in frame
WIPER = (528, 316)
PUDDLE_FINGERS = [(199, 113), (618, 331), (412, 769)]  # puddle + (50, 60)
DRAIN_HINT = (328, 407)
HANDLE_HINT = (44, 545)
POOL_CRACK = (48, 466)
TUB = (80, 669)
CHAIR = (505, 807)
CRACK_TOOLS = [(520, 654), (522, 511)]
CRACK_FINGERS = [(166, 505), (166, 555)]  # the filler's hit point is 100 up, the smoother's 50
CREAM = (169, 466)
WHITE_FINGERS = [(411, 619), (349, 739), (488, 727)]  # spot + (70, -10)
TOWELS = [(286, 462), (388, 463), (491, 464)]
TUB_CRACKS = [(341, 629), (279, 749), (418, 737)]
CHAIR_TOOLS = [(160, 452), (309, 428), (466, 430)]
DROPS = [(294, 758), (301, 716), (294, 654), (270, 596), (232, 568), (200, 543), (330, 762),
         (395, 745), (364, 718), (341, 657), (411, 745), (378, 652), (333, 584), (267, 535),
         (256, 707), (227, 643), (194, 567), (376, 604), (400, 545), (309, 527), (365, 510),
         (426, 490), (258, 509), (395, 698), (355, 623)]
DROP_FINGER_SHIFT = (70, -115)  # the wide hit point 70 left and 100 up, aimed 15 below the drop
FOAM_FINGER = (286, 580)
# Design 6 once the list has scrolled to its end (see the kitchen's generator).
DESIGN_SIX = (579, 532 - 550 + 10 + 550)

HOUSE_7 = (564, 1692)  # in the level-select list's content
LIST_SCROLL = 900  # the list is dragged down this far, in two strokes, so that house 7 shows


def launch_to_pool(s):
    playscript.launch_to_level_select(s, settle=2.5)
    s.comment("The list is dragged down until house 7 shows, then house 7: the pool.")
    centre_y = 568 * s.w["fy"]
    for _ in range(2):
        s.drag((320, centre_y + 225), (320, centre_y + 225 - LIST_SCROLL / 2), 10)
        s.wait(0.5)
    s.say("screenshot level7_level_select.png")
    s.tap(s.level_select((HOUSE_7[0], HOUSE_7[1] - LIST_SCROLL)))
    s.wait(1.6)
    s.say("expect scene SwimmingPoolClean_View7")


def trash_and_items(s):
    s.wait(3.1)
    s.say("screenshot level7_1_start.png")
    s.comment("Eleven trash pieces into the dustbin.")
    for p in TRASH:
        s.drag(s.g(p), s.g(DROP_FINGER))
        s.wait(0.1)
    s.wait(3.2)
    s.comment("Five pool items onto their places (held by the first one a while).")
    s.down(s.g(ITEM_HOME[0]))
    s.path(s.g(ITEM_HOME[0]), s.g((200, 300)), 6)
    s.say("screenshot level7_2_item_held.png")
    s.path(s.g((200, 300)), s.g(lifted(SILHOUETTES[0], ITEM_LIFT)), 6)
    s.up(s.g(lifted(SILHOUETTES[0], ITEM_LIFT)))
    s.wait(0.2)
    for home, shadow in zip(ITEM_HOME[1:], SILHOUETTES[1:]):
        s.drag(s.g(home), s.g(lifted(shadow, ITEM_LIFT)))
        s.wait(0.2)
    s.wait(1.2)


def tools(s):
    s.comment("The net fishes the thirteen pieces of dirt out of the water.")
    s.down(s.g(NET_GRIP))
    last = NET_GRIP
    for i, p in enumerate(FLOATING):
        finger = (p[0] - NET_HIT[0], p[1] - NET_HIT[1])
        s.path(s.g(last), s.g(finger), 6)
        s.moves(s.g(finger), 2)
        last = finger
        if i == 6:
            s.say("screenshot level7_3_net.png")
    s.up(s.g(last))
    s.wait(2.7)
    s.comment("The vacuum over its four spots, one at a time.")
    s.down(s.g(VACUUM))
    last = VACUUM
    for finger in VACUUM_FINGERS:
        s.path(s.g(last), s.g(finger), 6)
        s.moves(s.g(finger), playscript.RUB_MOVES)
        last = finger
    s.up(s.g(last))
    s.wait(2.2)
    s.comment("The brush over its three spots.")
    s.down(s.g(BRUSH))
    last = BRUSH
    for finger in BRUSH_FINGERS:
        s.path(s.g(last), s.g(finger), 6)
        s.moves(s.g(finger), playscript.RUB_MOVES)
        last = finger
    s.up(s.g(last))
    s.wait(2.2)
    s.comment("The wiper shrinks the three puddles (81 moves each).")
    s.down(s.g(WIPER))
    last = WIPER
    for finger in PUDDLE_FINGERS:
        s.path(s.g(last), s.g(finger), 6)
        s.moves(s.g(finger), 85)
        last = finger
    s.up(s.g(last))
    s.wait(1.3)


def drain_and_refill(s):
    s.comment("The tap hint lets the old water out, then turns the pipe's handle.")
    s.tap(s.g(DRAIN_HINT))
    s.wait(4.8)
    s.say("screenshot level7_4_drained.png")
    s.tap(s.g(HANDLE_HINT))
    s.wait(6.3)


def crack_popup(s):
    s.comment("The pool crack's close-up: fill, then smooth.")
    s.tap(s.g(POOL_CRACK))
    s.wait(1.2)
    for tool, finger, moves in zip(CRACK_TOOLS, CRACK_FINGERS, (90, playscript.RUB_MOVES)):
        s.down(s.g(tool))
        s.path(s.g(tool), s.g(finger), 6)
        s.moves(s.g(finger), moves // 2)
        if moves == 90:
            s.say("screenshot level7_5_crack_popup.png")
        s.moves(s.g(finger), moves - moves // 2)
        s.up(s.g(finger))
        s.wait(0.2)
    s.wait(2.4)


def tub_popup(s):
    s.comment("The tub's close-up: cream over the three cracks, then a towel on each.")
    s.tap(s.g(TUB))
    s.wait(1.2)
    s.down(s.g(CREAM))
    last = CREAM
    for i, finger in enumerate(WHITE_FINGERS):
        s.path(s.g(last), s.g(finger), 6)
        s.moves(s.g(finger), 252)
        if i == 0:
            s.say("screenshot level7_6_tub_popup.png")
        last = finger
    s.up(s.g(last))
    s.wait(0.2)
    for towel, crack in zip(TOWELS, TUB_CRACKS):
        s.drag(s.g(towel), s.g(lifted(crack, 50)))
        s.wait(0.2)
    s.wait(4.2)


def chair_popup(s):
    s.comment("The chair's close-up: spray, sponge, dryer.")
    s.tap(s.g(CHAIR))
    s.wait(1.2)
    for step, tool in enumerate(CHAIR_TOOLS):
        s.down(s.g(tool))
        last = tool
        if step == 1:
            s.path(s.g(last), s.g(FOAM_FINGER), 6)
            s.moves(s.g(FOAM_FINGER), 252)
            last = FOAM_FINGER
        else:
            for i, d in enumerate(DROPS):
                finger = plus(d, DROP_FINGER_SHIFT)
                s.path(s.g(last), s.g(finger), 3)
                s.moves(s.g(finger), 2)
                last = finger
                if step == 0 and i == 10:
                    s.say("screenshot level7_7_chair_popup.png")
        s.up(s.g(last))
        s.wait(0.3)
    s.wait(4.5)


def decoration(s):
    s.comment("Decoration: one design of each of the five categories.")
    for c in range(1, 6):
        s.tap(s.g((PANEL_X + 3 * s.w["ldx"], CATEGORY_Y[c - 1])))
        s.wait(3.1)
        if c == 1:
            s.say("screenshot level7_8_designs.png")
        s.tap(s.g((DESIGN_SIX[0] + 3 * s.w["ldx"], DESIGN_SIX[1])))
        s.wait(1.6)
        if c < 5:
            s.tap(s.g((MAIN_TOOL_BUTTON[0] + 3 * s.w["ldx"], MAIN_TOOL_BUTTON[1])))
            s.wait(3.5)


def level7(window):
    s = playscript.Script(window)
    s.comment(f"Level 7 (the pool) from launch to its stored completion, window {window}.")
    s.comment("Written by generate_level7.py; change that file, not this one.")
    launch_to_pool(s)
    trash_and_items(s)
    tools(s)
    drain_and_refill(s)
    crack_popup(s)
    tub_popup(s)
    chair_popup(s)
    decoration(s)
    s.wait(1.0)
    s.say("expect setting LevelComplate_7 true")
    s.say("screenshot level7_9_complete.png")
    s.comment("A later design changes its slot but stores nothing and cheers no more.")
    s.tap(s.g((DESIGN_SIX[0] + 3 * s.w["ldx"], DESIGN_SIX[1] - 120)))
    s.wait(1.6)
    s.comment("Home from the settings panel the completion opened.")
    playscript.home_from_panel(s)
    s.wait(2)
    s.comment("The finished pool now offers the reset popup instead of starting again.")
    s.tap(s.level_select((HOUSE_7[0], HOUSE_7[1] - LIST_SCROLL)))
    s.wait(2.5)
    s.say("expect scene LevelScreen")
    s.say("screenshot level7_10_reset_offer.png")
    return s.text()


def main():
    for window in playscript.WINDOWS:
        playscript.write(HERE, f"level7_{window}.script", level7(window))


if __name__ == "__main__":
    main()
