#!/usr/bin/env python3
"""Writes the runner scripts of the room levels: level 1 (the bedroom) and level 2 (the living
room) from launch through the level-select screen to the stored completion, home, and back on
the level-select screen where the finished level now offers its reset popup; one script for
each window the levels must be playable on (and level 1 on a tablet).

Script touches are design points of the visible frame (origin bottom-left), so every game-layer
point is moved by the window's game-layer position. Run it again after a place in a room
changes:

    python3 tests/game/levels/rooms/scripts/generate_rooms.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "support", "scripts"))
sys.dont_write_bytecode = True  # no cache folder in the source tree
import playscript  # noqa: E402
from playscript import CATEGORY_Y, MAIN_TOOL_BUTTON, PANEL_X, RUB_MOVES, lifted  # noqa: E402

TRASH_LIFT = 60  # a held trash piece or toy rides this far above the finger
DROP_FINGER = (493, 235 - TRASH_LIFT - 15)  # the piece lands on the pulsing arrow hint
PUDDLE_MOVES = 90  # a puddle at scale 1 needs 81
DROP_MOVES = 45  # the water drops bob 30 units: stay a while on each

# Shell screens.
HOUSES = {1: (518, 501), 2: (329, 710)}  # on the level-select frame
RESET_CLOSE = (200, 475)  # the reset popup's close button, on the game-layer origin

# Design 7 once the list has scrolled to its end: sub panel (579, 532), 140 x 1100; the list
# starts 10 units above its bottom; the design sits at (half the content width + 10, 430).
DESIGN_SEVEN = (579, 532 - 550 + 10 + 430)

# Level 1.
L1_TRASH = [(450, 428), (298, 82), (372, 573), (142, 480), (484, 283), (595, 271), (61, 317),
            (265, 350), (413, 499)]
L1_CUPBOARD = (389, 751)
L1_TOYS = [(61, 436), (517, 598), (595, 450), (74, 573), (96, 637), (122, 194), (257, 476),
           (294, 264)]
L1_SILHOUETTES = [(401, 708), (398, 785), (444, 705), (437, 779), (417, 629), (331, 750),
                  (318, 740), (308, 731)]
L1_FIX = [(165, 696), (597, 825), (545, 679)]
L1_TOOL_HOMES = [(511, 548), (455, 573), (136, 100), (463, 573), (474, 568)]
L1_HIT = [(-65, 130), (-80, 150), (0, 50), (-100, 100), (0, 50)]
L1_WALL_STAINS = [(569, 787), (216, 860), (354, 1048)]
L1_COBWEBS = [(134, 876), (329, 955), (94, 1032), (550, 967), (397, 1075)]
L1_FLOOR_STAINS = [(574, 343), (404, 523), (530, 510), (438, 430), (455, 130)]
L1_DROPS = [(110, 924), (88, 882), (70, 822), (49, 772), (40, 877), (118, 841), (98, 771),
            (172, 884), (179, 795), (59, 928), (159, 922)]
L1_PILLOW_HOME = (267, 584)
L1_PILLOW_TO_BED = (130, 313)  # the pillow rides 50 above: it meets the bed's rectangle
L1_PILLOW_PLACE = (142, 412)
L1_PILLOW_DESIGN = (311, 460)  # design 3 of the popup's tray
L1_DONE = (547, 789)

# Level 2.
L2_CHANDELIER_HINT = (371, 919)
L2_TRASH = [(74, 482), (71, 260), (278, 313), (529, 357), (496, 476), (392, 504), (230, 587)]
# Where a finger picks each tool up (the axe hangs from its bottom-right corner).
L2_TOOL_GRIPS = [(343, 541), (453, 532), (406, 536), (375, 488), (424, 505), (387, 468),
                 (354, 429)]
L2_HIT = [(-65, 65), (-100, -50), (-50, -60), (-100, -50), (0, 50), (-150, 25), (0, 125)]
L2_TARGETS = [
    [(161, 570), (478, 567)],  # ice blocks, with their coats
    [(458, 243), (112, 345), (546, 386), (538, 511), (121, 505)],  # floor ice
    [(505, 110), (326, 436), (160, 82), (190, 236)],  # puddles
    [(414, 238), (319, 343), (371, 532)],  # floor dirt
    [(559, 745), (57, 836), (58, 670)],  # pillow dust
    [(481, 690), (171, 685)],  # flower dust
    [(482, 855), (155, 839), (64, 951), (585, 553), (571, 865), (65, 620), (575, 667),
     (75, 776)],  # wall cracks
]
L2_PIECE_HOMES = [(90, 175), (167, 48), (539, 61), (261, 170), (472, 178), (346, 35)]
L2_SILHOUETTES = [(321, 298), (557, 382), (217, 315), (192, 542), (363, 635), (369, 615)]
L2_PIECE_LIFT = 50
L2_WHITE_KEY_1 = (40, 180)
L2_BLACK_KEY_3 = (239, 300)


class Script(playscript.Script):
    def rub_spots(self, grip, hit, spots, moves):
        """Picks a tool up at its grip and works each spot in turn, the hit sprite over it."""
        at = self.g(grip)
        self.down(at)
        for spot in spots:
            finger = self.g((spot[0] - hit[0], spot[1] - hit[1]))
            self.path(at, finger)
            self.moves(finger, moves)
            at = finger
        self.up(at)


def house(s, level):
    return s.level_select(HOUSES[level])


def launch_to_level(s, level, scene):
    playscript.launch_to_level_select(s, settle=2)
    s.comment(f"House {level}.")
    s.tap(house(s, level))
    s.wait(1.6)
    s.say(f"expect scene {scene}")


def home_and_reset_offer(s, level, name):
    s.comment("Home from the settings panel, which the completion opened.")
    playscript.home_from_panel(s)
    s.wait(2)
    s.comment("The finished house now offers the reset popup instead of starting the level;")
    s.comment("its close button (which clicks) closes it again.")
    s.tap(house(s, level))
    s.wait(2.2)  # the level-select screen holds its own 2 s lock after a pick
    s.say(f"screenshot {name}_9_reset_offer.png")
    s.tap(s.g(RESET_CLOSE))
    s.wait(1.5)
    s.say("expect scene LevelScreen")


def decorate(s, name, last_button):
    for c, y in enumerate(CATEGORY_Y, start=1):
        s.tap(s.g(s.right((PANEL_X, y))))
        s.wait(3.2)
        if c == 1:
            s.say(f"screenshot {name}_7_designs.png")
        s.tap(s.g(s.right(DESIGN_SEVEN)))
        s.wait(1.7)
        if c < 5 or last_button:
            s.tap(s.g(s.right(MAIN_TOOL_BUTTON)))
            s.wait(3.6)


def level1(window):
    name = "level1"
    s = Script(window)
    s.comment(f"Level 1 (the bedroom) from launch to its stored completion, window {window}.")
    s.comment("Written by generate_rooms.py; change that file, not this one.")
    launch_to_level(s, 1, "RoomClean_View1")
    s.wait(3.1)
    s.say(f"screenshot {name}_1_start.png")
    s.comment("Nine trash pieces into the dustbin.")
    for p in L1_TRASH:
        s.drag(s.g(p), s.g(DROP_FINGER))
        s.wait(0.8)
    s.wait(2.0)
    s.say(f"screenshot {name}_2_cupboard.png")
    s.comment("The cupboard opens; eight toys onto their silhouettes.")
    s.tap(s.g(L1_CUPBOARD))
    s.wait(0.6)
    for home, shadow in zip(L1_TOYS, L1_SILHOUETTES):
        s.drag(s.g(home), s.g(lifted(shadow, TRASH_LIFT)))
        s.wait(0.3)
    s.wait(1.3)
    s.comment("Three things set right by a tap.")
    for p in L1_FIX:
        s.tap(s.g(p))
        s.wait(0.3)
    s.wait(2.3)
    s.say(f"screenshot {name}_3_dryer.png")
    s.comment("The five tools, each from its home slot.")
    spots = [L1_WALL_STAINS, L1_COBWEBS, L1_FLOOR_STAINS]
    for t in range(3):
        s.rub_spots(L1_TOOL_HOMES[t], L1_HIT[t], spots[t], RUB_MOVES)
        s.wait(2.3)
    # The drops bob 30 units down and back: aim at the middle of their run.
    drops = [(x, y - 15) for x, y in L1_DROPS]
    s.rub_spots(L1_TOOL_HOMES[3], L1_HIT[3], drops, DROP_MOVES)
    s.wait(2.3)
    s.say(f"screenshot {name}_4_towel.png")
    s.rub_spots(L1_TOOL_HOMES[4], L1_HIT[4], drops, DROP_MOVES)
    s.wait(2.3)
    s.say(f"screenshot {name}_5_pillow.png")
    s.comment("The pillow onto the bed, tapped; its popup; a design; done.")
    s.drag(s.g(L1_PILLOW_HOME), s.g(L1_PILLOW_TO_BED))
    s.wait(0.3)
    s.tap(s.g(L1_PILLOW_PLACE))
    s.wait(1.6)
    s.tap(s.g(L1_PILLOW_DESIGN))
    s.wait(0.7)
    s.say(f"screenshot {name}_6_popup.png")
    s.tap(s.g(L1_DONE))
    s.wait(4.5)
    s.comment("Five categories, one design each.")
    decorate(s, name, last_button=False)
    s.wait(1.0)
    s.say("expect setting LevelComplate_1 true")
    s.say(f"screenshot {name}_8_complete.png")
    home_and_reset_offer(s, 1, name)
    return s.text()


def level2(window):
    name = "level2"
    s = Script(window)
    s.comment(f"Level 2 (the living room) from launch to its stored completion, window {window}.")
    s.comment("Written by generate_rooms.py; change that file, not this one.")
    launch_to_level(s, 2, "RoomClean_View2")
    s.wait(3.1)
    s.say(f"screenshot {name}_1_start.png")
    s.comment("The chandelier tapped straight; seven trash pieces into the dustbin.")
    s.tap(s.g(L2_CHANDELIER_HINT))
    s.wait(1.6)
    for p in L2_TRASH:
        s.drag(s.g(p), s.g(DROP_FINGER))
        s.wait(0.8)
    s.wait(2.8)
    s.say(f"screenshot {name}_2_axe.png")
    s.comment("The seven tools, each from its home slot.")
    for t in range(7):
        moves = PUDDLE_MOVES if t == 2 else RUB_MOVES
        s.rub_spots(L2_TOOL_GRIPS[t], L2_HIT[t], L2_TARGETS[t], moves)
        s.wait(2.3)
        if t == 3:
            s.say(f"screenshot {name}_3_towel.png")
    s.wait(2.0)
    s.say(f"screenshot {name}_5_categories.png")
    s.comment("Five categories, one design each; the main tool button then brings the piano.")
    decorate(s, name, last_button=True)
    s.say(f"screenshot {name}_6_piano_pieces.png")
    s.comment("Six pieces onto their silhouettes.")
    for home, shadow in zip(L2_PIECE_HOMES, L2_SILHOUETTES):
        s.drag(s.g(home), s.g(lifted(shadow, L2_PIECE_LIFT)))
        s.wait(0.2)
    s.wait(1.8)
    s.say("expect setting LevelComplate_2 false")
    s.comment("The first key press completes the living room.")
    s.tap(s.g(L2_WHITE_KEY_1))
    s.wait(0.5)
    s.tap(s.g(L2_BLACK_KEY_3))
    s.wait(1.0)
    s.say("expect setting LevelComplate_2 true")
    s.say(f"screenshot {name}_8_complete.png")
    home_and_reset_offer(s, 2, name)
    return s.text()


def main():
    for window in playscript.WINDOWS:
        for name, make in (("level1", level1), ("level2", level2)):
            playscript.write(HERE, f"{name}_{window}.script", make(window))
    # Level 1 on a tablet too: the layout's wide-window branch, played to the end.
    playscript.write(HERE, f"level1_{playscript.TABLET}.script", level1(playscript.TABLET))


if __name__ == "__main__":
    main()
