#!/usr/bin/env python3
"""Writes the runner scripts of level 11, the colouring page: from launch through the
level-select screen into the page; every tab and tool (bucket fills, thin pencil, glitter
pencil, stickers placed and one dragged, the eraser, the picture list and a switch); the
completion stored at the first fill attempt; home by the gear; then, after the reset popup,
a second visit that erases first (nothing stored) and stores at the first pencil move, not at
the pick-up. One script for each window the level must be playable on.

Script touches are design points of the visible frame (origin bottom-left), so every
game-layer point is moved by the window's game-layer position. Run it again after a place on
the page changes:

    python3 tests/game/levels/colouring_cooking/scripts/generate_level11.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "support", "scripts"))
sys.dont_write_bytecode = True  # no cache folder in the source tree
import playscript  # noqa: E402
from playscript import GEAR  # noqa: E402

# Level select: three drags of 700 units bring house 11 (content y 2562) into view.
LIST_DRAGS = 3
LIST_DRAG = 700
HOUSE_11 = (602, 2562)
RESET_BUTTON = (431, 475)  # on the game-layer origin

# The page (game-layer points).
TABS = [(95 + 90 * i, 240) for i in range(6)]  # after the opening brings them down
BUTTONS = [(82 + 120 * i, 361) for i in range(5)]  # middle of each colour button
PENCIL_HOME = (503, 612)
# Regions of the placeholder line art: inside the ring, and the quadrants around it.
RING = (320, 568)
TOP_LEFT = (200, 900)
TOP_RIGHT = (450, 900)
BOTTOM_LEFT = (100, 480)
BOTTOM_RIGHT = (550, 480)
# Where the seeded random draws put the first sticker (found on the script's screenshot).
STICKER_ONE = (522, 656)
THUMB_Y = 126  # the picture list's thumbnails, once the list has scrolled back to its start
THUMBS = [(60 + 60 + 113 * i, THUMB_Y) for i in range(10)]

GROW = 0.6  # colour buttons grow for 0.5 s after a tab tap (they answer when still)
PENCIL_LOCK = 0.7  # a pencil released locks the page for 0.6 s


def tab(s, n):
    s.tap(s.g(TABS[n - 1]))
    s.wait(GROW)


def colour(s, b):
    s.tap(s.g(BUTTONS[b - 1]))
    s.wait(0.6)  # the pencil comes home in 0.5 s


def stroke(s, points, moves=30):
    s.down(s.g(points[0]))
    for a, b in zip(points, points[1:]):
        s.path(s.g(a), s.g(b), moves)
    s.up(s.g(points[-1]))


def launch_to_page(s):
    playscript.launch_to_level_select(s, settle=2)
    s.comment("The list is dragged down until house 11 shows, then house 11: the page.")
    centre_y = 568 * s.w["fy"]
    for _ in range(LIST_DRAGS):
        s.drag((320, centre_y + 350), (320, centre_y + 350 - LIST_DRAG), 20)
        s.wait(0.3)
    enter_house(s)


def house(s):
    return s.level_select((HOUSE_11[0], HOUSE_11[1] - LIST_DRAGS * LIST_DRAG))


def enter_house(s):
    s.tap(house(s))
    s.wait(1.8)
    s.say("expect scene DrawingColor_View12")


def first_visit(s):
    s.wait(3.1)  # the opening lock: 3 s
    s.say("screenshot level11_1_start.png")
    s.comment("Bucket: picking a colour arms the fill; that first fill attempt stores the level.")
    tab(s, 1)
    colour(s, 1)
    s.say("expect setting LevelComplate_11 true")
    s.tap(s.g(RING))
    s.wait(0.2)
    colour(s, 3)
    s.tap(s.g(TOP_LEFT))
    s.wait(0.2)
    colour(s, 5)
    s.tap(s.g(BOTTOM_RIGHT))
    s.wait(0.2)
    s.say("screenshot level11_2_fills.png")
    s.comment("Thin pencil in colour 2, then the glitter pencil in colour 4.")
    tab(s, 2)
    colour(s, 2)
    stroke(s, [PENCIL_HOME, (200, 800), (450, 980), (560, 760)])
    s.wait(PENCIL_LOCK)
    tab(s, 3)
    colour(s, 4)
    stroke(s, [PENCIL_HOME, (450, 520), (150, 560), (250, 700)])
    s.wait(PENCIL_LOCK)
    s.say("screenshot level11_3_strokes.png")
    s.comment("Stickers: colour 1 and colour 5 each place one; the first is dragged about.")
    tab(s, 4)
    s.tap(s.g(BUTTONS[0]))
    s.wait(0.4)  # a sticker locks the page for 0.3 s
    s.tap(s.g(BUTTONS[4]))
    s.wait(0.6)
    s.say("screenshot level11_4_stickers.png")
    stroke(s, [STICKER_ONE, (300, 850), (700, 850), (420, 620)], moves=20)
    s.wait(0.6)
    s.say("screenshot level11_5_sticker_moved.png")
    s.comment("Eraser: the touch fills its region white, the drag rubs strokes out.")
    tab(s, 5)
    stroke(s, [TOP_RIGHT, (450, 700), (150, 700)], moves=40)
    s.wait(0.3)
    s.say("screenshot level11_6_erased.png")
    s.comment("Pictures: the list opens and scrolls back to its start; picture 3.")
    tab(s, 6)
    s.wait(1.2)  # the panel opens in 0.5 s, then the list scrolls for 1.05 s
    s.say("screenshot level11_7_list.png")
    s.tap(s.g(THUMBS[2]))
    s.wait(1.6)  # a switch locks for 1.5 s
    s.say("screenshot level11_8_picture3.png")
    colour(s, 2)  # tab 6's buttons do nothing but pulse
    tab(s, 1)
    colour(s, 4)
    s.tap(s.g(RING))
    s.wait(0.2)
    s.say("screenshot level11_9_picture3_filled.png")


def home_by_gear(s):
    s.comment("Home: the gear opens the settings panel, its home button leaves.")
    s.tap(s.frame(GEAR))
    s.wait(0.8)
    playscript.home_from_panel(s)
    s.wait(2.2)


def second_visit(s):
    s.comment("The finished page offers the reset popup; reset starts the page again.")
    s.tap(house(s))
    s.wait(2.2)  # the level-select screen holds its own 2 s lock after a pick
    s.say("screenshot level11_10_reset_offer.png")
    s.tap(s.g(RESET_BUTTON))
    s.wait(2.5)
    s.say("expect scene DrawingColor_View12")
    s.say("expect setting LevelComplate_11 false")
    s.wait(3.1)
    s.comment("Erasing stores nothing; picking the pencil up neither; its first move does.")
    tab(s, 5)
    stroke(s, [RING, (200, 620), (420, 620)], moves=20)
    s.wait(0.3)
    s.say("expect setting LevelComplate_11 false")
    tab(s, 2)
    colour(s, 1)
    s.down(s.g(PENCIL_HOME))
    s.say("expect setting LevelComplate_11 false")
    s.path(s.g(PENCIL_HOME), s.g((300, 800)), 20)
    s.say("expect setting LevelComplate_11 true")
    s.up(s.g((300, 800)))
    s.wait(PENCIL_LOCK)
    s.say("screenshot level11_11_second_visit.png")


def level11(window):
    s = playscript.Script(window)
    s.comment(f"Level 11 (the colouring page) from launch to its stored completion, window {window}.")
    s.comment("Written by generate_level11.py; change that file, not this one.")
    launch_to_page(s)
    first_visit(s)
    home_by_gear(s)
    second_visit(s)
    return s.text()


def main():
    for window in playscript.WINDOWS:
        playscript.write(HERE, f"level11_{window}.script", level11(window))


if __name__ == "__main__":
    main()
