#!/usr/bin/env python3
"""Writes the runner scripts of level 9 (the lake), level 10 (the doll house) and level 12 (the
dog house): from launch through the level-select screen to the stored completion, home, and
back on the level-select screen where the finished level now offers its reset popup; one
script for each window the levels must be playable on.

Script touches are design points of the visible frame (origin bottom-left), so every game-layer
point is moved by the window's game-layer position. Popups slide onto the game layer's place,
so their points are moved the same way. Run it again after a place in a level changes:

    python3 tests/game/levels/lake_doll_doghouse/scripts/generate_lake_doll_doghouse.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "support", "scripts"))
sys.dont_write_bytecode = True  # no cache folder in the source tree
import playscript  # noqa: E402
from playscript import CATEGORY_Y, MAIN_TOOL_BUTTON, PANEL_X, RUB_MOVES  # noqa: E402

TRASH_LIFT = 60
ARROW = (555, 246)
DROP_FINGER = (ARROW[0], ARROW[1] - TRASH_LIFT - 15)  # the piece lands on the arrow hint
RESET_CLOSE = (200, 475)  # the reset popup's close button, on the game-layer origin
# Design 7 once the list has scrolled to its end (see the rooms' generator).
DESIGN_SEVEN = (579, 532 - 550 + 10 + 430)
# Houses in the level-select list's content, and where the list is scrolled to show them: the
# list follows the finger exactly (no fling), so a drag of d units down scrolls d units.
HOUSES = {9: (568, 2105), 10: (380, 2328), 12: (435, 2730)}
HOUSE_SHOWN_AT = 600  # content scrolled until the house stands this high
SCROLL_STROKE = 800

# Level 9, the lake.
L9_TRASH = [(52, 616), (391, 200), (198, 766), (444, 52), (404, 634), (512, 439)]
L9_NET_GRIP = (567, 597)  # the net hangs from its top-right corner at (617, 647)
L9_FLOATING = [(492, 240), (114, 768), (585, 481), (33, 408), (206, 696), (576, 270),
               (497, 136), (50, 698), (122, 595), (460, 396), (210, 41), (566, 356),
               (134, 691), (505, 520), (584, 201), (41, 766), (37, 542), (34, 262)]
L9_TOOL_HOMES = [(617, 647), (458, 292), (490, 291), (518, 288), (499, 316), (478, 306)]
L9_HIT = [(-65, -100), (-50, -60), (-80, 150), (-70, 100), (0, 50), (-100, -50)]
L9_PUDDLES = [(237, 916), (420, 579)]
L9_COBWEBS = [(370, 962), (473, 1037), (256, 554), (272, 424)]
L9_DRYER_DIRT = [(462, 489), (127, 681), (100, 250), (449, 934)]
L9_TOWEL_DUST = [(388, 668), (230, 1016), (416, 968), (498, 749), (339, 305), (219, 521)]
L9_STONE = (113, 906)
L9_TAP_TREES = [(586, 547), (478, 230), (76, 39), (453, 330), (39, 342)]
L9_TREE_PIECE = (500, 366)
L9_PLANTS = [(119, 685), (552, 491), (526, 148)]
L9_HOUSE = (239, 203)
L9_HOUSE_TOOLS = [(528, 647), (512, 589), (518, 584)]
L9_HOUSE_HIT = [(-120, 20), (0, 50), (0, 50)]
L9_HOUSE_PLACES = [(379, 573), (193, 601)]
L9_WALL_CRACKS = [(494, 938), (346, 511)]
L9_CRACK_TOOLS = [(485, 334), (534, 343)]
L9_CRACK_HIT = [(-120, 80), (0, 50)]
L9_CRACKS = [(364, 514), (374, 547)]
# Level 10, the doll house.
L10_TRASH = [(192, 486), (171, 203), (496, 555), (189, 287), (88, 342), (338, 236), (40, 423),
             (540, 588), (42, 251), (353, 839), (527, 400), (532, 268), (292, 151)]
L10_COBWEB_GRIP = (559, 172)  # the cobweb tool hangs from its bottom-right corner at (609, 122)
L10_TOOL_HOMES = [(609, 122), (532, 258), (495, 228), (535, 249), (535, 257), (533, 259),
                  (535, 257)]
L10_HIT = [(-80, 150), (0, 50), (-100, -50), (-100, 100), (0, 50), (-100, 100), (0, 50)]
L10_COBWEBS = [(393, 591), (494, 814), (124, 806)]
L10_TOWEL_DUST = [(76, 167), (462, 198), (419, 503), (170, 564)]
L10_VACUUM_DIRT = [(125, 382), (424, 69), (120, 86), (426, 343), (249, 234)]
L10_SPRAY_DROPS = [(211, 844), (220, 876), (252, 873), (287, 855), (158, 849), (186, 867),
                   (42, 571), (56, 586), (73, 592), (103, 591), (136, 586), (138, 560)]
L10_WINDOW_DROPS = [(469, 779), (442, 746), (451, 705), (479, 695), (502, 719), (501, 759),
                    (475, 739)]
L10_WHEELS = [(335, 466), (498, 568)]
L10_DOOR = (215, 717)
L10_DOOR_TOOLS = [(526, 554), (526, 554), (506, 523), (525, 550)]
L10_DOOR_HIT = [(-100, 100), (0, 50), (-85, 55), (0, 50)]
L10_DOOR_TARGETS = [(249, 570), (249, 570), (256, 526), (256, 526)]
L10_FLOOR_CRACK = (498, 185)
L10_SEED_TOOL = (509, 707)
L10_SEED_HIT = (-135, -100)
L10_SEEDS = [(164, 525), (236, 538), (304, 569), (374, 530), (443, 535)]
L10_WATERING_TOOL = (488, 730)
L10_WATERING_HIT = (-150, -150)
L10_POPUP_CRACK = (283, 530)
DROP_MOVES = 45  # the water drops bob 30 units: stay a while on each
GROW_MOVES = 190  # the tree needs 180

# Level 12, the dog house.
L12_TRASH = [(384, 472), (406, 311), (63, 373), (481, 286), (168, 263), (339, 211), (180, 378),
             (83, 174), (597, 293), (83, 321), (257, 459), (580, 391)]
L12_COBWEB_GRIP = (150, 129)  # the cobweb tool hangs from its bottom-right corner at (200, 79)
L12_COBWEB_FINGERS = [(480, 552), (129, 493)]  # right of x 320 its hit sprite goes right
L12_TOOL_HOMES = [(200, 79), (539, 206), (532, 374), (318, 150), (550, 314), (546, 287),
                  (550, 277), (483, 191), (498, 397), (547, 264)]
L12_HIT = [None, (0, 50), (-50, -60), (-30, -50), (-120, 25), (-120, 0), (0, 50), (-100, -50),
           (0, 50), (0, 50)]
L12_TOWEL_DUST = [(118, 581), (544, 573), (318, 758), (318, 930)]
L12_PUDDLES = [(301, 370), (352, 106)]
L12_POOS = [(542, 342), (36, 223), (301, 299)]
L12_REMOVER_GRIP = (500, 354)  # the tree remover hangs from (1, 0.1) at (550, 314)
L12_TREES = [(110, 128), (31, 296), (435, 177)]
# The second sponge lies 100 units from the right edge: its hit sprite reaches its left part.
L12_SPRAY_FINGERS = [(567, 368), (610, 140)]
L12_SPONGES = [(447, 368), (537, 150)]
L12_VACUUM_DIRT = [(344, 258), (358, 129), (244, 350)]
L12_BOWL_PLACE = (318, 292)
L12_FOOD = (307, 332)

PUDDLE_MOVES = 90  # a puddle at scale 1 needs 81
STONE_MOVES = 130  # the stone needs 123
BUILD_MOVES = 255  # a layer built from 0 needs 250


def minus(a, b):
    return (a[0] - b[0], a[1] - b[1])


class Script(playscript.Script):
    def work(self, grip, hit, spots, moves):
        """Picks a tool up at its grip and works each spot in turn, the hit sprite over it."""
        at = self.g(grip)
        self.down(at)
        for spot in spots:
            finger = self.g(minus(spot, hit))
            self.path(at, finger)
            self.moves(finger, moves)
            at = finger
        self.up(at)


def house(s, level):
    x, y = HOUSES[level]
    return s.level_select((x, HOUSE_SHOWN_AT))


def scroll_to_house(s, level):
    left = HOUSES[level][1] - HOUSE_SHOWN_AT
    s.comment(f"The list scrolled {left} units to house {level}.")
    while left > 0:
        stroke = min(SCROLL_STROKE, left)
        s.drag(s.level_select((320, 200 + stroke)), s.level_select((320, 200)), 16)
        s.wait(0.3)
        left -= stroke


def launch_to_level(s, level, scene):
    playscript.launch_to_level_select(s, settle=4)
    scroll_to_house(s, level)
    s.comment(f"House {level}.")
    s.tap(house(s, level))
    s.wait(1.6)
    s.say(f"expect scene {scene}")


def trash(s, pieces):
    for p in pieces:
        s.drag(s.g(p), s.g(DROP_FINGER))
        s.wait(0.8)


def decorate(s, name):
    s.comment("Five categories, one design each.")
    for c, y in enumerate(CATEGORY_Y, start=1):
        s.tap(s.g((PANEL_X, y)))
        s.wait(3.2)
        if c == 1:
            s.say(f"screenshot {name}_designs.png")
        s.tap(s.g(DESIGN_SEVEN))
        s.wait(1.7)
        if c < 5:
            s.tap(s.g(MAIN_TOOL_BUTTON))
            s.wait(3.6)


def home_and_reset_offer(s, level, name):
    s.comment("Home from the settings panel, which the completion opened.")
    playscript.home_from_panel(s)
    s.wait(2)
    s.comment("The finished house now offers the reset popup; its close button closes it.")
    s.tap(house(s, level))
    s.wait(2.2)
    s.say(f"screenshot {name}_reset_offer.png")
    s.tap(s.g(RESET_CLOSE))
    s.wait(1.5)
    s.say("expect scene LevelScreen")


def level9(window):
    name = "level9"
    s = Script(window)
    s.comment(f"Level 9 (the lake) from launch to its stored completion, window {window}.")
    s.comment("Written by generate_lake_doll_doghouse.py; change that file, not this one.")
    launch_to_level(s, 9, "LakeClean_View9")
    s.say(f"screenshot {name}_1_built.png")
    s.wait(3.1)
    s.comment("Six trash pieces into the dustbin.")
    trash(s, L9_TRASH)
    s.wait(2.5)
    s.say(f"screenshot {name}_2_net.png")
    s.comment("The net skims the eighteen floating dirts.")
    s.work(L9_NET_GRIP, L9_HIT[0], L9_FLOATING, 3)
    s.wait(2.8)
    s.comment("Wiper, cobweb tool, dryer, towel, ice tool.")
    s.work(L9_TOOL_HOMES[1], L9_HIT[1], L9_PUDDLES, PUDDLE_MOVES)
    s.wait(2.3)
    s.work(L9_TOOL_HOMES[2], L9_HIT[2], L9_COBWEBS, RUB_MOVES)
    s.wait(2.3)
    s.say(f"screenshot {name}_3_dryer.png")
    s.work(L9_TOOL_HOMES[3], L9_HIT[3], L9_DRYER_DIRT, RUB_MOVES)
    s.wait(2.3)
    s.work(L9_TOOL_HOMES[4], L9_HIT[4], L9_TOWEL_DUST, RUB_MOVES)
    s.wait(2.3)
    s.work(L9_TOOL_HOMES[5], L9_HIT[5], [L9_STONE], STONE_MOVES)
    s.wait(1.0)
    s.say(f"screenshot {name}_4_trees.png")
    s.comment("Five water trees tapped away; the tree piece planted three times.")
    for p in L9_TAP_TREES:
        s.tap(s.g(p))
        s.wait(0.5)
    s.wait(1.5)
    for p in L9_PLANTS:
        s.drag(s.g(L9_TREE_PIECE), s.g(p))
        s.wait(1.3)
    s.comment("The lower house's popup: spray, water tool, towel.")
    s.tap(s.g(L9_HOUSE))
    s.wait(2.0)
    s.say(f"screenshot {name}_5_house_popup.png")
    s.work(L9_HOUSE_TOOLS[0], L9_HOUSE_HIT[0], L9_HOUSE_PLACES, BUILD_MOVES)
    s.wait(1.8)
    s.work(L9_HOUSE_TOOLS[1], L9_HOUSE_HIT[1], L9_HOUSE_PLACES, RUB_MOVES)
    s.wait(1.8)
    s.work(L9_HOUSE_TOOLS[2], L9_HOUSE_HIT[2], L9_HOUSE_PLACES, RUB_MOVES)
    s.wait(3.5)
    s.say(f"screenshot {name}_6_house_closed.png")
    s.comment("The two wall cracks, one popup each: welding tool, towel.")
    for n in range(2):
        s.tap(s.g(L9_WALL_CRACKS[n]))
        s.wait(2.0)
        if n == 0:
            s.say(f"screenshot {name}_7_crack_popup.png")
        s.work(L9_CRACK_TOOLS[0], L9_CRACK_HIT[0], [L9_CRACKS[n]], RUB_MOVES)
        s.wait(1.8)
        s.work(L9_CRACK_TOOLS[1], L9_CRACK_HIT[1], [L9_CRACKS[n]], RUB_MOVES)
        s.wait(3.6)
    s.wait(2.0)
    decorate(s, name)
    s.wait(1.0)
    s.say("expect setting LevelComplate_9 true")
    s.say(f"screenshot {name}_8_complete.png")
    home_and_reset_offer(s, 9, name)
    return s.text()


def level10(window):
    name = "level10"
    s = Script(window)
    s.comment(f"Level 10 (the doll house) from launch to its stored completion, window {window}.")
    s.comment("Written by generate_lake_doll_doghouse.py; change that file, not this one.")
    launch_to_level(s, 10, "DolliClean_View10")
    s.say(f"screenshot {name}_1_built.png")
    s.wait(3.1)
    s.comment("Thirteen trash pieces into the dustbin.")
    trash(s, L10_TRASH)
    s.wait(3.0)
    s.say(f"screenshot {name}_2_cobweb_tool.png")
    s.comment("Cobweb tool, towel, vacuum.")
    s.work(L10_COBWEB_GRIP, L10_HIT[0], L10_COBWEBS, RUB_MOVES)
    s.wait(2.3)
    s.work(L10_TOOL_HOMES[1], L10_HIT[1], L10_TOWEL_DUST, RUB_MOVES)
    s.wait(2.3)
    s.work(L10_TOOL_HOMES[2], L10_HIT[2], L10_VACUUM_DIRT, RUB_MOVES)
    s.wait(2.3)
    s.comment("A spray wets the two spots drop by drop, a towel wipes the drops away.")
    # The drops bob 30 units down and back: aim at the middle of their run.
    drops = [(x, y - 15) for x, y in L10_SPRAY_DROPS]
    s.work(L10_TOOL_HOMES[3], L10_HIT[3], drops, DROP_MOVES)
    s.wait(2.3)
    s.say(f"screenshot {name}_3_wet_spots.png")
    s.work(L10_TOOL_HOMES[4], L10_HIT[4], drops, DROP_MOVES)
    s.wait(2.3)
    s.comment("The same for the cracked window.")
    window_drops = [(x, y - 15) for x, y in L10_WINDOW_DROPS]
    s.work(L10_TOOL_HOMES[5], L10_HIT[5], window_drops, DROP_MOVES)
    s.wait(2.3)
    s.work(L10_TOOL_HOMES[6], L10_HIT[6], window_drops, DROP_MOVES)
    s.wait(2.3)
    s.say(f"screenshot {name}_4_wheels.png")
    s.comment("The two wheels, then the door's popup: spray, towel, crack tube, towel.")
    for p in L10_WHEELS:
        s.tap(s.g(p))
        s.wait(0.8)
    s.tap(s.g(L10_DOOR))
    s.wait(2.0)
    s.say(f"screenshot {name}_5_door_popup.png")
    for step in range(4):
        s.work(L10_DOOR_TOOLS[step], L10_DOOR_HIT[step], [L10_DOOR_TARGETS[step]], BUILD_MOVES)
        s.wait(1.8)
    s.wait(1.8)
    s.say(f"screenshot {name}_6_door_closed.png")
    s.comment("The floor crack's popup: five seeds, then the watering that grows the tree.")
    s.tap(s.g(L10_FLOOR_CRACK))
    s.wait(2.0)
    s.work(L10_SEED_TOOL, L10_SEED_HIT, L10_SEEDS, 3)
    s.wait(1.8)
    s.say(f"screenshot {name}_7_floor_popup.png")
    s.work(L10_WATERING_TOOL, L10_WATERING_HIT, [L10_POPUP_CRACK], GROW_MOVES)
    s.wait(3.0)
    s.say(f"screenshot {name}_7_floor_closed.png")
    s.wait(3.0)
    decorate(s, name)
    s.wait(1.0)
    s.say("expect setting LevelComplate_10 true")
    s.say(f"screenshot {name}_8_complete.png")
    home_and_reset_offer(s, 10, name)
    return s.text()


def level12(window):
    name = "level12"
    s = Script(window)
    s.comment(f"Level 12 (the dog house) from launch to its stored completion, window {window}.")
    s.comment("Written by generate_lake_doll_doghouse.py; change that file, not this one.")
    launch_to_level(s, 12, "DogHouseClean_View11")
    s.say(f"screenshot {name}_1_built.png")
    s.wait(3.1)
    s.comment("Twelve trash pieces into the dustbin.")
    trash(s, L12_TRASH)
    s.wait(3.0)
    s.say(f"screenshot {name}_2_cobweb_tool.png")
    s.comment("The cobweb tool, mirrored on the right half; towel; wiper.")
    at = s.g(L12_COBWEB_GRIP)
    s.down(at)
    for finger in L12_COBWEB_FINGERS:
        s.path(at, s.g(finger))
        s.moves(s.g(finger), RUB_MOVES)
        at = s.g(finger)
    s.up(at)
    s.wait(2.3)
    s.work(L12_TOOL_HOMES[1], L12_HIT[1], L12_TOWEL_DUST, RUB_MOVES)
    s.wait(2.3)
    s.work(L12_TOOL_HOMES[2], L12_HIT[2], L12_PUDDLES, PUDDLE_MOVES)
    s.wait(3.3)
    s.comment("The poo scoop carries the three poos into the dustbin, one at a time.")
    for poo in L12_POOS:
        home = s.g(L12_TOOL_HOMES[3])
        scoop = s.g(minus(poo, L12_HIT[3]))
        over_bin = s.g(minus(ARROW, L12_HIT[3]))
        s.down(home)
        s.path(home, scoop)
        s.moves(scoop, 3)
        s.path(scoop, over_bin, 8)
        s.up(over_bin)
        s.wait(2.0)
    s.wait(1.5)
    s.say(f"screenshot {name}_3_tree_remover.png")
    s.comment("The tree remover chops the three floor trees, aimed at their rings.")
    for tree in L12_TREES:
        grip = s.g(L12_REMOVER_GRIP)
        finger = s.g(minus(tree, L12_HIT[4]))
        s.down(grip)
        s.path(grip, finger)
        s.moves(finger, 3)
        s.up(finger)
        s.wait(4.0)
    s.wait(1.0)
    s.comment("The spray wets the two sponge stains, the water tool washes them away.")
    at = s.g(L12_TOOL_HOMES[5])
    s.down(at)
    for finger in L12_SPRAY_FINGERS:
        s.path(at, s.g(finger))
        s.moves(s.g(finger), BUILD_MOVES)
        at = s.g(finger)
    s.up(at)
    s.wait(2.8)
    s.work(L12_TOOL_HOMES[6], L12_HIT[6], L12_SPONGES, RUB_MOVES)
    s.wait(2.3)
    s.say(f"screenshot {name}_4_vacuum.png")
    s.work(L12_TOOL_HOMES[7], L12_HIT[7], L12_VACUUM_DIRT, RUB_MOVES)
    s.wait(2.3)
    s.comment("The food bowl onto its place, then the dog food poured into it.")
    s.work(L12_TOOL_HOMES[8], L12_HIT[8], [L12_BOWL_PLACE], 3)
    s.wait(2.5)
    s.work(L12_TOOL_HOMES[9], L12_HIT[9], [L12_FOOD], 3)
    s.wait(2.0)
    s.say(f"screenshot {name}_5_pouring.png")
    s.wait(6.5)
    decorate(s, name)
    s.wait(1.0)
    s.say("expect setting LevelComplate_12 true")
    s.say("expect setting LevelComplate_11 false")
    s.say(f"screenshot {name}_8_complete.png")
    home_and_reset_offer(s, 12, name)
    return s.text()


LEVELS = (("level9", level9), ("level10", level10), ("level12", level12))


def main():
    for window in playscript.WINDOWS:
        for name, make in LEVELS:
            playscript.write(HERE, f"{name}_{window}.script", make(window))


if __name__ == "__main__":
    main()
