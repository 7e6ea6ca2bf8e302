#!/usr/bin/env python3
"""Writes the level-3 runner scripts: the whole kitchen from launch through the fridge popup
scene to the stored completion and home, for each window the level must be playable on.

Script touches are design points of the visible frame (origin bottom-left), so every game-layer
point is moved by the window's game-layer position, and the pipeline popup's points by where
that popup comes to rest. Run it again after a place in the kitchen or the fridge changes:

    python3 tests/game/levels/kitchen_washroom/scripts/generate_level3.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "support", "scripts"))
sys.dont_write_bytecode = True  # no cache folder in the source tree
import playscript  # noqa: E402
from playscript import CATEGORY_Y, MAIN_TOOL_BUTTON, PANEL_X, lifted  # noqa: E402

TRASH_LIFT = 60  # a held trash piece rides this far above the finger
TOOL_LIFT = 50  # towel, movable items, vegetables
POPUP_LIFT = 55  # tray pipes of the pipeline popup
DROP_FINGER = (493, 235 - TRASH_LIFT - 15)  # piece lands on the pulsing arrow hint

KITCHEN_TRASH = [(94, 251), (369, 253), (405, 401), (53, 443), (212, 694), (285, 776),
                 (305, 703), (403, 762), (492, 670)]
KITCHEN_TOWEL = (424, 505)
KITCHEN_DUST = [(587, 674), (295, 738), (496, 576), (492, 669), (153, 607)]
FIX_ITEMS = [(228, 248), (153, 495)]
MOVABLE_HOME = [(409, 330), (285, 464)]
SILHOUETTES = [(331, 399), (147, 374)]
PIPELINE_TRIGGER = (88, 678)
FRIDGE_TRIGGER = (592, 655)
TRAY_HOME = [(166, 394), (280, 391), (439, 389)]
FITTED = [(389, 583), (130, 704), (376, 680)]
# Design 6 once the list has scrolled to its end: sub panel (579, 532), 140 x 1100; the list
# starts 10 units above its bottom; the design sits at (half the content width + 10, 550).
DESIGN_SIX = (579, 532 - 550 + 10 + 550)

FRIDGE_TRASH = [(391, 235), (222, 230), (388, 383), (227, 383), (410, 535), (304, 529),
                (177, 549), (418, 766), (241, 764), (437, 852), (331, 854), (198, 864),
                (309, 972)]
FRIDGE_TOWEL = (424, 505)
FRIDGE_DUST = [(219, 160), (552, 622), (285, 660), (301, 1031)]
VEGETABLE_HOME = (517, 93)
FRIDGE_SILHOUETTES = [(380, 537), (223, 538), (217, 395), (311, 968), (193, 859), (378, 855),
                      (301, 768), (300, 239), (374, 397)]

HOUSE_3 = (447, 913)  # on the level-select frame


class Script(playscript.Script):
    def popup(self, p):
        """A pipeline-popup point: the popup rests at (GLPX, 3 x LongdeviceScaleYDiff)."""
        return (p[0] + self.w["gx"], p[1] + 3 * self.w["ldy"])


def launch_to_kitchen(s):
    playscript.launch_to_level_select(s, settle=2)
    s.say("screenshot level3_level_select.png")
    s.comment("House 3: the kitchen.")
    s.tap(s.level_select(HOUSE_3))
    s.wait(1.6)
    s.say("expect scene KitchenClean_View3")


def kitchen_room_tasks(s):
    s.wait(3.1)
    s.say("screenshot level3_1_start.png")
    s.comment("Nine trash pieces into the dustbin.")
    for p in KITCHEN_TRASH:
        s.drag(s.g(p), s.g(DROP_FINGER))
        s.wait(0.1)
    s.wait(3.3)
    s.say("screenshot level3_2_towel.png")
    s.comment("The towel over the five dust spots.")
    for p in KITCHEN_DUST:
        s.rub(s.g(KITCHEN_TOWEL), s.g(lifted(p, TOOL_LIFT)))
        s.wait(0.1)
    s.wait(1.2)
    s.comment("Two items set straight by a tap.")
    for p in FIX_ITEMS:
        s.tap(s.g(p))
        s.wait(0.3)
    s.say("screenshot level3_3_movable.png")
    s.comment("Two items onto their silhouettes.")
    for home, shadow in zip(MOVABLE_HOME, SILHOUETTES):
        s.drag(s.g(home), s.g(lifted(shadow, TOOL_LIFT)))
        s.wait(0.2)


def kitchen_pipeline(s):
    s.comment("The pipeline popup under the sink: three pipes back into their gaps.")
    s.tap(s.g(PIPELINE_TRIGGER))
    s.wait(2.6)
    s.say("screenshot level3_4_pipeline.png")
    for tray, fitted in zip(TRAY_HOME, FITTED):
        s.drag(s.popup(tray), s.popup(lifted(fitted, POPUP_LIFT)))
        s.wait(2.3)
    s.wait(2.0)
    s.say("screenshot level3_5_fridge_hint.png")


def fridge_tasks(s, name):
    s.wait(3.1)
    s.say(f"screenshot {name}_1_start.png")
    s.comment("Thirteen trash pieces into the fridge's dustbin.")
    for p in FRIDGE_TRASH:
        s.drag(s.g(p), s.g(DROP_FINGER))
        s.wait(0.1)
    s.wait(3.3)
    s.comment("The towel over four dust spots.")
    for p in FRIDGE_DUST:
        s.rub(s.g(FRIDGE_TOWEL), s.g(lifted(p, TOOL_LIFT)))
        s.wait(0.1)
    s.wait(1.7)
    s.say(f"screenshot {name}_2_vegetables.png")
    s.comment("Nine vegetables, one at a time, onto their silhouettes.")
    for shadow in FRIDGE_SILHOUETTES:
        s.drag(s.g(VEGETABLE_HOME), s.g(lifted(shadow, TOOL_LIFT)))
        s.wait(0.7)
    s.say(f"screenshot {name}_3_done.png")


def kitchen_decoration(s):
    s.comment("Decoration: one design of each of the five categories.")
    for c in range(1, 6):
        s.tap(s.g((PANEL_X + 3 * s.w["ldx"], CATEGORY_Y[c - 1])))
        s.wait(3.1)
        if c == 1:
            s.say("screenshot level3_7_designs.png")
        s.tap(s.g((DESIGN_SIX[0] + 3 * s.w["ldx"], DESIGN_SIX[1])))
        s.wait(1.6)
        if c < 5:
            s.tap(s.g((MAIN_TOOL_BUTTON[0] + 3 * s.w["ldx"], MAIN_TOOL_BUTTON[1])))
            s.wait(3.5)


def level3(window):
    s = Script(window)
    s.comment(f"Level 3 (the kitchen) from launch to its stored completion, window {window}.")
    s.comment("Written by generate_level3.py; change that file, not this one.")
    launch_to_kitchen(s)
    kitchen_room_tasks(s)
    kitchen_pipeline(s)
    s.comment("The fridge: its popup scene covers the kitchen until it pops itself.")
    s.tap(s.g(FRIDGE_TRIGGER))
    s.wait(0.6)
    s.say("expect scene FridgeCleanPopupV3")
    fridge_tasks(s, "level3_6_fridge")
    s.wait(1.2)
    s.say("expect scene KitchenClean_View3")
    s.wait(3.5)
    kitchen_decoration(s)
    s.wait(1.0)
    s.say("expect setting LevelComplate_3 true")
    s.say("screenshot level3_8_complete.png")
    s.comment("Home from the settings panel: its buttons are out only because the completion")
    s.comment("opened it, so reaching the loading screen shows the panel was opened.")
    playscript.home_from_panel(s)
    s.wait(2)
    s.comment("The finished kitchen now offers the reset popup instead of starting again.")
    s.tap(s.level_select(HOUSE_3))
    s.wait(2.5)
    s.say("expect scene LevelScreen")
    s.say("screenshot level3_9_reset_offer.png")
    return s.text()


def main():
    for window in playscript.WINDOWS:
        playscript.write(HERE, f"level3_{window}.script", level3(window))


if __name__ == "__main__":
    main()
