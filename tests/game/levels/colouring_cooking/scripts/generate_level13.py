#!/usr/bin/env python3
"""Writes the runner scripts of level 13, the three cooking scenes, from launch through the
level-select screen: the star cakes (ingredients, mixing paused and resumed, baking, icing, a
design changed, Done, bites, Next), the tea (brewing, both cups in the order 2 then 1, one cup
drunk before the other gets its sugar, a finger lifted while drinking, Next) and the cupcake
(ingredients, blending paused and resumed, moulds, oven, three categories of designs, which
store the completion; Done, bites), then home from the settings panel. In each scene one tool
is let go off its target first. One script for each window the level must be playable on.

Script touches are design points of the visible frame (origin bottom-left), so every
game-layer point is moved by the window's game-layer position. Run it again after a place in a
scene changes:

    python3 tests/game/levels/colouring_cooking/scripts/generate_level13.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "support", "scripts"))
sys.dont_write_bytecode = True  # no cache folder in the source tree
import playscript  # noqa: E402
from playscript import CATEGORY_Y, MAIN_TOOL_BUTTON, PANEL_X  # noqa: E402

LIST_DRAGS = 3
LIST_DRAG = 700
HOUSE_13 = (534, 2963)
NEXT_BUTTON = (590, 1072)  # on the level layer, which keeps its share of the frame's height
DONE_BUTTON = (474, 813)
DESIGN_SEVEN = (PANEL_X, 532 - 550 + 10 + 430)  # once the list has scrolled to its end
DESIGN_EIGHT = (PANEL_X, DESIGN_SEVEN[1] - 120)
OFF_TARGET = (480, 300)  # where a child lets a tool go, far from every target

# Star cakes: panel tool homes; drop points for the finger (the hit sprite works 50 left and
# 40 or 50 above it on the bowl's rectangle; the carried egg 50 above it on the rim).
STAR_TOOLS = [(462, 581), (474, 552), (489, 579), (484, 586), (501, 549)]
OVER_BOWL = (200, 600)
OVER_RIM = (263, 520)
MIXER = (183, 727)
SMALL_BOWL = (549, 548)
OVER_MACHINE = (300, 530)
MACHINE_BUTTON = (314, 461)
BOTTLES = [(438, 679), (514, 680), (589, 680)]
# The bottle's tip works 60 left of and 100 below the finger: on each star's middle.
OVER_STARS = [(284, 673), (234, 621), (335, 622)]
ICING_MOVES = 90  # a layer is iced after 84 worked moves
STAR_PLATE_BITES = [(300, 540), (350, 520)]

# Tea.
JUG, LEAVES, STRAINER, SUGAR = (558, 536), (551, 531), (90, 502), (296, 670)
OVER_PAN = (347, 686)
STOVE_ON, STOVE_OFF, LID = (390, 461), (255, 462), (306, 659)
OVER_KETTLE_STRAINER = (300, 640)
SMALL_PAN = (506, 455)
OVER_KETTLE_PAN = (380, 640)
KETTLE = (319, 760)
CUPS = [(133, 541), (497, 545)]
SPOON_OVER_CUPS = [(183, 501), (547, 505)]  # the spoon's hit sprite 50 left, 40 above
DRINK_AT = [(100, 520), (560, 520)]

# Cupcake.
CAKE_TOOLS = [(486, 602), (491, 589), (485, 531), (495, 621), (488, 581), (563, 692),
              (482, 621)]
CAKE_DROPS = [(200, 600), (200, 600), (200, 590), (220, 670), (263, 520), (230, 670),
              (200, 590)]
CAKE_WAITS = [5.7, 5.7, 3.7, 5.0, 4.6, 3.2, 0.3]
BLENDER = (238, 720)
BLENDED_BOWL = (489, 704)
OVER_MOULDS = (300, 535)
OVEN_DOOR = (248, 561)
TRAY = (293, 410)
INTO_OVEN = (268, 630)
OVEN_BUTTON = (539, 660)
CUPCAKE_BITES = [(287, 610), (260, 650)]


class Script(playscript.Script):
    def next_button(self):
        self.tap(self.frame(NEXT_BUTTON))

    def carry(self, start, end, moves=8):
        self.down(self.g(start))
        self.path(self.g(start), self.g(end), moves)
        self.up(self.g(end))

    def let_go(self, start):
        """A tool picked up and let go far from its target: it goes home, 0.6 s lock."""
        self.carry(start, OFF_TARGET)
        self.wait(0.8)

    def to_and_fro(self, start, a, b, moves):
        """A mixer moved to and fro: `moves` events in all, then lifted where it ended."""
        self.down(self.g(start))
        self.path(self.g(start), self.g(a), moves // 2)
        self.path(self.g(a), self.g(b), moves - moves // 2)
        self.up(self.g(b))


def launch_to_kitchen(s):
    playscript.launch_to_level_select(s, settle=2)
    s.comment("The list is dragged down until house 13 shows, then house 13: the star cakes.")
    centre_y = 568 * s.w["fy"]
    for _ in range(LIST_DRAGS):
        s.drag((320, centre_y + 350), (320, centre_y + 350 - LIST_DRAG), 20)
        s.wait(0.3)
    s.tap(s.level_select((HOUSE_13[0], HOUSE_13[1] - LIST_DRAGS * LIST_DRAG)))
    s.wait(1.8)
    s.say("expect scene CookingStar_View13")


def star_cakes(s):
    s.wait(3.1)
    s.say("screenshot level13_1_star_start.png")
    s.comment("The sugar spoon let go off the bowl first; then sugar, egg, flour, milk, mixer.")
    s.let_go(STAR_TOOLS[0])
    s.carry(STAR_TOOLS[0], OVER_BOWL)
    s.wait(5.6)
    s.carry(STAR_TOOLS[1], OVER_RIM)
    s.wait(4.6)
    s.carry(STAR_TOOLS[2], OVER_BOWL)
    s.wait(5.6)
    s.carry(STAR_TOOLS[3], OVER_BOWL)
    s.wait(5.6)
    s.carry(STAR_TOOLS[4], OVER_BOWL)
    s.wait(0.3)
    s.say("screenshot level13_2_star_ingredients.png")
    s.comment("Mixing: 70 moves, the mixer let go (paused), picked up again, 70 more (133 end it).")
    s.to_and_fro(MIXER, (250, 727), (120, 727), 70)
    s.wait(0.3)
    s.to_and_fro(MIXER, (250, 727), (120, 727), 70)  # wherever it rests, it covers this point
    s.wait(2.8)
    s.comment("The small bowl onto the baking machine; the button bakes.")
    s.carry(SMALL_BOWL, OVER_MACHINE)
    s.wait(2)
    s.say("screenshot level13_3_star_machine.png")
    s.wait(3.6)
    s.tap(s.g(MACHINE_BUTTON))
    s.wait(7.3)
    s.comment("Each bottle rubs its colour onto each star.")
    for k, bottle in enumerate(BOTTLES):
        s.down(s.g(bottle))
        at = bottle
        for star in OVER_STARS:
            s.path(s.g(at), s.g(star), 4)
            s.moves(s.g(star), ICING_MOVES)
            at = star
        s.up(s.g(at))
        s.wait(0.8)
        if k == 0:
            s.say("screenshot level13_4_star_icing.png")
    s.wait(2.4)
    s.comment("A design, then another; Done; two bites; Next.")
    s.tap(s.g(DESIGN_SEVEN))
    s.wait(1.6)
    s.tap(s.g(DESIGN_EIGHT))
    s.wait(1.6)
    s.say("screenshot level13_5_star_decorated.png")
    s.tap(s.g(DONE_BUTTON))
    s.wait(2.1)
    for bite in STAR_PLATE_BITES:
        s.tap(s.g(bite))
        s.wait(0.2)
    s.say("screenshot level13_6_star_eaten.png")
    s.say("expect setting LevelComplate_13 false")
    s.next_button()
    s.wait(2.7)
    s.say("expect scene TeaMaking_View13")


def tea(s):
    s.wait(3.1)
    s.say("screenshot level13_7_tea_start.png")
    s.comment("The jug let go off the pan first; then water, leaves, the stove on and off.")
    s.let_go(JUG)
    s.carry(JUG, OVER_PAN)
    s.wait(4.5)
    s.carry(LEAVES, OVER_PAN)
    s.wait(4.1)
    s.tap(s.g(STOVE_ON))
    s.wait(6.7)
    s.tap(s.g(STOVE_OFF))
    s.wait(2.1)
    s.comment("The lid, the strainer, the pan through the strainer into the kettle.")
    s.tap(s.g(LID))
    s.wait(1.8)
    s.carry(STRAINER, OVER_KETTLE_STRAINER)
    s.wait(0.8)
    s.say("screenshot level13_8_tea_strainer.png")
    s.carry(SMALL_PAN, OVER_KETTLE_PAN)
    s.wait(6.8)
    s.comment("Cup 2 first, then cup 1; sugar into cup 1, which is drunk before cup 2 gets its")
    s.comment("sugar; the finger is lifted once while drinking.")
    s.carry(KETTLE, CUPS[1])
    s.wait(4.8)
    s.carry(KETTLE, CUPS[0])
    s.wait(5.8)
    s.say("screenshot level13_9_tea_cups.png")
    s.carry(SUGAR, SPOON_OVER_CUPS[0])
    s.wait(3.8)
    s.down(s.g(DRINK_AT[0]))
    s.wait(4)
    s.up(s.g(DRINK_AT[0]))
    s.wait(0.3)
    s.down(s.g(DRINK_AT[0]))
    s.wait(5.6)
    s.up(s.g(DRINK_AT[0]))
    s.wait(0.3)
    s.carry(SUGAR, SPOON_OVER_CUPS[1])
    s.wait(3.8)
    s.down(s.g(DRINK_AT[1]))
    s.wait(9.5)
    s.up(s.g(DRINK_AT[1]))
    s.wait(0.8)
    s.say("screenshot level13_10_tea_drunk.png")
    s.say("expect setting LevelComplate_13 false")
    s.next_button()
    s.wait(2.7)
    s.say("expect scene CupCakeMaking_View13")


def cupcake(s):
    s.wait(3.1)
    s.say("screenshot level13_11_cake_start.png")
    s.comment("The flour let go off the bowl first; then the seven panel tools.")
    s.let_go(CAKE_TOOLS[0])
    for tool, drop, wait in zip(CAKE_TOOLS, CAKE_DROPS, CAKE_WAITS):
        s.carry(tool, drop)
        s.wait(wait)
    s.say("screenshot level13_12_cake_ingredients.png")
    s.comment("Blending: 90 moves, the blender let go (paused), picked up, 90 more (168 end it).")
    s.to_and_fro(BLENDER, (300, 720), (180, 720), 90)
    s.wait(0.3)
    s.to_and_fro(BLENDER, (300, 720), (180, 720), 90)  # wherever it rests, it covers this point
    s.wait(2.8)
    s.comment("The bowl fills the moulds; the door opens; the tray goes in; the oven bakes.")
    s.carry(BLENDED_BOWL, OVER_MOULDS)
    s.wait(4)
    s.say("screenshot level13_13_cake_moulds.png")
    s.wait(6.7)
    s.tap(s.g(OVEN_DOOR))
    s.wait(1.4)
    s.carry(TRAY, INTO_OVEN)
    s.wait(1.4)
    s.say("screenshot level13_14_cake_oven.png")
    s.tap(s.g(OVEN_BUTTON))
    s.wait(12)
    s.comment("Three categories, a design each (the first one changed once); the third stores.")
    for c in range(3):
        s.tap(s.g((PANEL_X, CATEGORY_Y[c])))
        s.wait(3.3)
        s.tap(s.g(DESIGN_SEVEN))
        s.wait(1.6)
        if c == 0:
            s.tap(s.g(DESIGN_EIGHT))
            s.wait(1.6)
        if c < 2:
            s.say("expect setting LevelComplate_13 false")
            s.tap(s.g(MAIN_TOOL_BUTTON))
            s.wait(2.9)
    s.say("expect setting LevelComplate_13 true")
    s.wait(0.6)
    s.say("screenshot level13_15_cake_decorated.png")
    s.tap(s.g(DONE_BUTTON))
    s.wait(2.1)
    for bite in CUPCAKE_BITES:
        s.tap(s.g(bite))
        s.wait(0.2)
    s.say("screenshot level13_16_cake_eaten.png")
    s.comment("Home from the settings panel, which the completion opened.")
    playscript.home_from_panel(s)


def level13(window):
    s = Script(window)
    s.comment(f"Level 13 (the cooking scenes) from launch to its stored completion, window {window}.")
    s.comment("Written by generate_level13.py; change that file, not this one.")
    launch_to_kitchen(s)
    star_cakes(s)
    tea(s)
    cupcake(s)
    return s.text()


def main():
    for window in playscript.WINDOWS:
        playscript.write(HERE, f"level13_{window}.script", level13(window))


if __name__ == "__main__":
    main()
