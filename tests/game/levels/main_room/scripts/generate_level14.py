#!/usr/bin/env python3
"""Writes the level-14 runner scripts: the main room from launch through its three popups, the
side room its mirror pushes, and the decoration to the stored completion and home, for each
window the level must be playable on.

Script touches are design points of the visible frame (origin bottom-left): every game-layer
point is moved by the window's game-layer position, and so is every popup point (an open
popup rests where the game layer sits). Run it again after a place in either room changes:

    python3 tests/game/levels/main_room/scripts/generate_level14.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "support", "scripts"))
sys.dont_write_bytecode = True  # no cache folder in the source tree
import playscript  # noqa: E402
from playscript import CATEGORY_Y, MAIN_TOOL_BUTTON, PANEL_X  # noqa: E402

TRASH_LIFT = 60  # a held trash piece rides this far above the finger
ITEM_LIFT = 50  # set items, objects and the towel's hit sprite
DROP_FINGER = (555, 246 - TRASH_LIFT - 15)  # the piece lands on the pulsing arrow hint
COBWEB_GRIP = (-80, 150)  # the cobweb tool's hit sprite from the finger
RUB_GATE = 0.9  # the rub sound locks input for 0.8 s
COBWEB_TOOL = (566, 129)  # drawn from its bottom-right corner at (616, 79)
TOWEL = (539, 206)
DESIGN_SIX = (579, 542)  # once the list has scrolled to its end

MAIN_TRASH = [(426, 519), (422, 682), (585, 729), (349, 826), (506, 751), (39, 831),
              (150, 214), (42, 677), (572, 503)]
MAIN_COBWEBS = [(322, 1095), (480, 1057)]
MAIN_DIRT = [(478, 553), (480, 956), (503, 640), (525, 441), (439, 894), (438, 841),
             (347, 1043), (211, 1054), (475, 683), (412, 954), (489, 496), (542, 827),
             (562, 773), (297, 759), (519, 1106)]
ITEMS = [(338, 556), (413, 762), (582, 672), (564, 569), (321, 713), (428, 362), (246, 289),
         (301, 168), (427, 295)]
SILHOUETTES = [(292, 878), (293, 897), (209, 1055), (215, 1112), (207, 1013), (614, 993),
               (550, 988), (476, 990), (421, 1010)]
DIRTY_DRESS = (163, 595)
DRESS_REST = (306, 671)
TUB_DRESS = (308, 313)
IRON_HOME = (513, 371)
DRESS_PROBES = [(243, 445), (221, 860), (258, 857), (253, 821), (286, 826), (327, 842),
                (355, 879), (382, 864), (344, 809), (313, 787), (275, 772), (254, 707),
                (234, 648), (207, 584), (204, 521), (178, 436), (180, 377), (241, 382),
                (306, 386), (375, 383), (430, 387), (429, 461)]
STAND = (293, 897)
WELDER_HOME = (496, 439)
STAND_TOWEL_HOME = (523, 444)
STAND_CRACK = (276, 614)
WALL_CRACK = (220, 929)
THUMBS = [(121, 204), (323, 205), (522, 206), (164, 197), (455, 200)]
HOLES = [(135, 946), (163, 405), (106, 750), (451, 621), (480, 930)]
COLOUR_TOOL_HOME = (484, 410)
WALL_PROBES = [(168, 923), (452, 798), (67, 980), (134, 980), (246, 980), (375, 980),
               (502, 985), (562, 987), (575, 885), (497, 856), (367, 856), (259, 862),
               (162, 864), (101, 866), (80, 751), (82, 643), (81, 548), (78, 455),
               (173, 720), (271, 727), (387, 727), (481, 728), (556, 727), (572, 626),
               (570, 516), (438, 621), (270, 640), (181, 623), (182, 503), (308, 495),
               (471, 488), (392, 588), (554, 389), (404, 377), (270, 378)]
MIRROR = (41, 914)

SIDE_TRASH = [(369, 862), (368, 742)]
SIDE_COBWEBS = [(125, 963), (357, 1030), (519, 886)]
SIDE_DIRT = [(330, 445), (80, 390), (110, 695), (338, 146), (508, 746), (266, 353),
             (522, 674), (53, 467), (246, 565), (524, 429), (585, 566), (374, 662),
             (421, 878), (81, 918)]
OBJECTS = [(493, 177), (94, 336), (464, 302), (160, 586), (348, 520)]
OBJECT_SILHOUETTES = [(347, 897), (364, 749), (518, 866), (525, 708), (404, 890)]
SIDE_STAND_CRACK = (167, 414)
POPUP_TOWEL_HOME = (558, 319)
POPUP_DUST = (309, 505)
CEMENT_HOME = (493, 315)
SIDE_COLOUR_HOME = (434, 254)
CRACK_PROBES = [(183, 455), (331, 679), (357, 673), (380, 654), (399, 620), (419, 584),
                (449, 558), (461, 530), (486, 518), (511, 498), (517, 478), (320, 580),
                (344, 571), (327, 556), (364, 543), (377, 525), (368, 497), (352, 472),
                (345, 450), (326, 538), (311, 510), (295, 492), (282, 463), (408, 512),
                (434, 508), (464, 493), (282, 681), (259, 667), (242, 640), (238, 607),
                (232, 577), (218, 544), (215, 510), (203, 484)]

HOUSE_14 = (306, 3095)  # in the level-select list's content
LIST_HEIGHT = 3500


def plus(p, d):
    return (p[0] + d[0], p[1] + d[1])


def minus(p, d):
    return (p[0] - d[0], p[1] - d[1])


class Script(playscript.Script):
    def paint_through(self, start, points, grip, moves=6):
        """Picks a painting tool up at `start` and leads its hit sprite (at `grip` from the
        finger) over the points in turn."""
        self.down(self.g(start))
        here = start
        for p in points:
            finger = minus(p, grip)
            self.path(self.g(here), self.g(finger), moves)
            here = finger
        self.up(self.g(here))


def to_house_14(s):
    playscript.launch_to_level_select(s, settle=2)
    s.comment("The list scrolled to its top (no house is tapped by a drag), then house 14.")
    for _ in range(4):
        s.drag(s.level_select((320, 1000)), s.level_select((320, 400)), 20)
        s.wait(0.2)
    lowest = LIST_HEIGHT - 1136
    s.wait(0.5)
    s.say("screenshot level14_level_select.png")
    s.tap(s.level_select((HOUSE_14[0], HOUSE_14[1] - lowest)))
    s.wait(1.6)
    s.say("expect scene MainRoomClean_View14")


def room_tools(s, cobwebs, dirt):
    s.comment("The cobweb tool over the cobwebs, then the towel over the dirt spots.")
    for p in cobwebs:
        s.rub(s.g(COBWEB_TOOL), s.g(minus(p, COBWEB_GRIP)))
        s.wait(RUB_GATE)
    s.wait(1.4)
    for p in dirt:
        s.rub(s.g(TOWEL), s.g(minus(p, (0, ITEM_LIFT))))
        s.wait(RUB_GATE)
    s.wait(1.3)


def trash(s, pieces):
    for p in pieces:
        s.drag(s.g(p), s.g(DROP_FINGER))
        s.wait(0.1)
    s.wait(3.6)


def main_room_start(s):
    s.wait(3.1)
    s.say("screenshot level14_1_start.png")
    s.comment("Nine trash pieces into the dustbin.")
    trash(s, MAIN_TRASH)
    room_tools(s, MAIN_COBWEBS, MAIN_DIRT)
    s.say("screenshot level14_2_set_items.png")
    s.comment("Nine set items onto their silhouettes, the last first.")
    for n in range(9, 0, -1):
        s.drag(s.g(ITEMS[n - 1]), s.g(minus(SILHOUETTES[n - 1], (0, ITEM_LIFT))))
        s.wait(0.2)


def dress_popup(s):
    s.comment("The dress popup: into the tub, washed, ironed.")
    s.tap(s.g(DIRTY_DRESS))
    s.wait(1.8)
    s.say("screenshot level14_3_dress_popup.png")
    s.drag(s.g(DRESS_REST), s.g(plus(TUB_DRESS, (0, 80))))
    s.wait(0.8)
    s.rub(s.g(TUB_DRESS), s.g((320, 500)))
    s.wait(2.4)
    s.down(s.g(IRON_HOME))
    here = IRON_HOME
    for p in DRESS_PROBES[:10]:
        s.path(s.g(here), s.g(p), 6)
        here = p
    s.up(s.g(here))
    s.say("screenshot level14_4_ironing_half.png")
    s.paint_through(IRON_HOME, DRESS_PROBES[10:], (0, 0))
    s.wait(0.3)
    s.say("screenshot level14_5_ironed.png")
    s.wait(2.4)


def stand_and_wall(s):
    s.comment("The stand popup: the welder on one crack, the towel on the other.")
    s.tap(s.g(STAND))
    s.wait(1.8)
    s.say("screenshot level14_6_stand_popup.png")
    s.rub(s.g(WELDER_HOME), s.g(minus(STAND_CRACK, (-120, 80))))
    s.wait(1.8)
    s.rub(s.g(STAND_TOWEL_HOME), s.g(minus(STAND_CRACK, (0, 50))))
    s.wait(3.0)
    s.comment("The wall popup: five wall pieces into their holes, then the colour.")
    s.tap(s.g(WALL_CRACK))
    s.wait(2.4)
    s.say("screenshot level14_7_wall_popup.png")
    for n in (1, 2, 3):
        s.drag(s.g(THUMBS[n - 1]), s.g(HOLES[n - 1]))
        s.wait(1.7)
    s.wait(0.3)
    for n in (4, 5):
        s.drag(s.g(THUMBS[n - 1]), s.g(HOLES[n - 1]))
        s.wait(1.7)
    s.wait(0.5)
    s.say("screenshot level14_8_wall_repaired.png")
    s.paint_through(COLOUR_TOOL_HOME, WALL_PROBES[:14], (0, 150))
    s.say("screenshot level14_9_colouring_half.png")
    s.paint_through(COLOUR_TOOL_HOME, WALL_PROBES[14:], (0, 150))
    s.wait(0.3)
    s.say("screenshot level14_10_coloured.png")
    s.wait(2.4)


def side_room(s):
    s.comment("The mirror pushes the side room; the main room waits beneath it.")
    s.tap(s.g(MIRROR))
    s.wait(0.6)
    s.say("expect scene SubRoomClean_View14")
    s.wait(3.1)
    s.say("screenshot level14_11_side_room.png")
    trash(s, SIDE_TRASH)
    room_tools(s, SIDE_COBWEBS, SIDE_DIRT)
    s.comment("Five objects onto their silhouettes.")
    for home, shadow in zip(OBJECTS, OBJECT_SILHOUETTES):
        s.drag(s.g(home), s.g(minus(shadow, (0, ITEM_LIFT))))
        s.wait(0.6)
    s.comment("The cracked stand's popup: the towel on the dust, cement, colour.")
    s.tap(s.g(SIDE_STAND_CRACK))
    s.wait(1.8)
    s.say("screenshot level14_12_crack_popup.png")
    s.rub(s.g(POPUP_TOWEL_HOME), s.g(minus(POPUP_DUST, (-120, 80))))
    s.wait(1.8)
    s.paint_through(CEMENT_HOME, CRACK_PROBES[:15], (-80, 0))
    s.say("screenshot level14_13_cement_half.png")
    s.wait(0.7)  # let go: the tool slides home under a 0.6 s lock
    s.paint_through(CEMENT_HOME, CRACK_PROBES[15:], (-80, 0))
    s.wait(1.8)
    s.paint_through(SIDE_COLOUR_HOME, CRACK_PROBES[:12], (0, 150))
    s.say("screenshot level14_14_side_colour_half.png")
    s.wait(0.7)
    s.paint_through(SIDE_COLOUR_HOME, CRACK_PROBES[12:], (0, 150))
    s.wait(3.7)
    s.say("expect scene MainRoomClean_View14")


def decoration(s):
    s.wait(3.2)
    s.comment("Decoration: one design of each of the five categories.")
    for c in range(1, 6):
        s.tap(s.g((PANEL_X + 3 * s.w["ldx"], CATEGORY_Y[c - 1])))
        s.wait(3.1)
        s.tap(s.g((DESIGN_SIX[0] + 3 * s.w["ldx"], DESIGN_SIX[1])))
        s.wait(1.6)
        if c < 5:
            s.tap(s.g((MAIN_TOOL_BUTTON[0] + 3 * s.w["ldx"], MAIN_TOOL_BUTTON[1])))
            s.wait(3.5)


def level14(window):
    s = Script(window)
    s.comment(f"Level 14 (the main room and its side room) to its stored completion, {window}.")
    s.comment("Written by generate_level14.py; change that file, not this one.")
    to_house_14(s)
    main_room_start(s)
    dress_popup(s)
    stand_and_wall(s)
    side_room(s)
    decoration(s)
    s.wait(1.0)
    s.say("expect setting LevelComplate_14 true")
    s.say("screenshot level14_15_complete.png")
    playscript.home_from_panel(s)
    return s.text()


def main():
    for window in playscript.WINDOWS:
        playscript.write(HERE, f"level14_{window}.script", level14(window))


if __name__ == "__main__":
    main()
