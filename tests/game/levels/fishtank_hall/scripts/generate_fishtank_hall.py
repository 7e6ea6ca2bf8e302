#!/usr/bin/env python3
"""Writes the runner scripts of level 5 (the fish tank) and level 6 (the hall): from launch
through the level-select screen to the stored completion and home through the settings panel
the completion opened; one script for each window the levels must be playable on.

Script touches are design points of the visible frame (origin bottom-left), so every game-layer
point is moved by the window's game-layer position. Run it again after a place changes:

    python3 tests/game/levels/fishtank_hall/scripts/generate_fishtank_hall.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "support", "scripts"))
sys.dont_write_bytecode = True  # no cache folder in the source tree
import playscript  # noqa: E402
from playscript import MAIN_TOOL_BUTTON, PANEL_X, lifted, plus  # noqa: E402

RUB = 250  # a spot at full opacity (255) is gone after 245 worked moves
TRASH_LIFT = 60
DROP_FINGER = (493, 235 - TRASH_LIFT - 15)  # the piece lands on the pulsing arrow hint

# The level-select list is dragged down this far so that the house shows on every window.
HOUSES = {5: (588, 1303), 6: (381, 1513)}
LIST_SCROLL = {5: 500, 6: 700}

# Design 7 once the list has scrolled to its end (see the room levels' generator).
DESIGN_SEVEN = (579, 532 - 550 + 10 + 430)
DESIGN_SIX = (579, 532 - 550 + 10 + 550)

# Level 5.
L5_TRASH = [(265, 194), (229, 327), (116, 52), (279, 89), (354, 659), (449, 321), (96, 320),
            (43, 430), (558, 696), (320, 264), (504, 228), (580, 304), (114, 145)]
L5_TOWEL = (524, 259)
L5_DUST = [(275, 933), (489, 848), (185, 553), (451, 556)]
L5_SPIDER_GRIP = (150, 168)  # the machine hangs up-left of its home (200, 118)
L5_SPIDERS = [(545, 607), (532, 1040), (111, 1038)]
L5_THUMBS = [(73, 296), (213, 252), (381, 234), (555, 255), (260, 326), (497, 294)]
L5_DROPS = [(62, 626), (146, 576), (237, 622), (310, 573), (418, 626), (487, 579), (577, 621),
            (66, 501), (159, 475), (233, 537), (318, 479), (413, 538), (495, 478), (564, 516),
            (96, 552), (355, 526), (179, 627), (32, 553), (245, 466), (366, 590)]
L5_CRACKS = [(157, 497), (508, 487)]
L5_NET_HIT = (-80, -100)
L5_ARROW_TANK = (340, 728)
L5_ARROW_BOWL = (121, 439)
L5_NET_HOLD = (510, 800)  # inside the lowered net (top-right corner at (560, 850), 100 x 100)
# For the detour test: the net stays where it is let go, its right edge under the finger, so a
# child picks it up again half its width to the left of where the finger left it.
NET_STAYS = "detour: stays where let go, held at -50 0"
L5_PIPE_TAP = (395, 852)
L5_WELDER = (471, 514)
L5_POPUP_CRACK = (307, 709)
L5_WELD_HIT = (-70, 135)
L5_HANDLE = (558, 947)
L5_OLD_FLOWER = (311, 537)
L5_ARROW_FLOWER = (343, 730)
L5_CATEGORY_Y = [750, 610, 470, 330]


class Script(playscript.Script):
    def popup5(self, p):
        """A point of the fish tank's pipe popup, which stops at the top inset."""
        return (p[0] + self.w["gx"], p[1] + 3 * self.w["ldy"])

    def panel(self, p):
        return self.g((p[0] + 3 * self.w["ldx"], p[1]))

    def rub_spots(self, grip, hit, spots, moves, lift=0):
        """Picks a tool up at its grip and works each spot in turn, the hit sprite over it."""
        at = self.g(grip)
        self.down(at)
        for spot in spots:
            finger = self.g((spot[0] - hit[0], spot[1] - hit[1] - lift))
            self.path(at, finger)
            self.moves(finger, moves)
            at = finger
        self.up(at)

    def visit(self, grip, hit, spots, moves):
        """Picks a tool up and passes its hit sprite over each spot (drops bob 30 down)."""
        self.rub_spots(grip, hit, spots, moves, lift=15)


def launch_to_level(s, level, scene):
    playscript.launch_to_level_select(s, settle=2.5)
    s.comment(f"The list is dragged down until house {level} shows, then house {level}.")
    centre_y = 568 * s.w["fy"]
    s.drag((320, centre_y + 150), (320, centre_y + 150 - LIST_SCROLL[level]), 10)
    s.wait(0.5)
    house = HOUSES[level]
    s.tap(s.level_select((house[0], house[1] - LIST_SCROLL[level])))
    s.wait(1.6)
    s.say(f"expect scene {scene}")


def level5(window):
    name = "level5"
    s = Script(window)
    s.comment(f"Level 5 (the fish tank) from launch to its stored completion, window {window}.")
    s.comment("Written by generate_fishtank_hall.py; change that file, not this one.")
    launch_to_level(s, 5, "FishGlassClean_View5")
    s.wait(3.1)
    s.say(f"screenshot {name}_01_start.png")
    s.comment("Thirteen trash pieces into the dustbin.")
    for p in L5_TRASH:
        s.drag(s.g(p), s.g(DROP_FINGER))
        s.wait(0.8)
    s.wait(2.6)
    s.comment("The towel over the four dust spots, the spider machine over the spiders.")
    s.rub_spots(L5_TOWEL, (0, 50), L5_DUST, RUB)
    s.wait(2.3)
    at = s.g(L5_SPIDER_GRIP)
    s.down(at)
    for x, y in L5_SPIDERS:
        reach = (100, 250) if x - 100 > 320 else (-100, 250)
        finger = s.g((x - reach[0], y - reach[1]))
        s.path(at, finger)
        s.moves(finger, RUB)
        at = finger
    s.up(at)
    s.wait(2.5)
    s.comment("The bottom panel: spray, sponge, glue tube, towel.")
    reachable = [d for d in L5_DROPS if d[0] + 100 < 630]
    s.visit(L5_THUMBS[0], (-100, 140), reachable, 3)
    s.wait(0.3)
    s.say(f"screenshot {name}_02_glass_wet.png")
    s.wait(1.2)
    s.visit(L5_THUMBS[1], (0, 50), L5_DROPS, 3)
    s.wait(0.3)
    s.say(f"screenshot {name}_03_glass_clean.png")
    s.wait(1.2)
    s.rub_spots(L5_THUMBS[2], (-80, 80), L5_CRACKS, 255)
    s.wait(0.3)
    s.say(f"screenshot {name}_04_cracks_glued.png")
    s.wait(1.2)
    s.rub_spots(L5_THUMBS[3], (0, 50), L5_CRACKS, RUB)
    s.wait(2.8)
    s.comment("The net carried to the tank and swept until the four fish are in it.")
    net_drop = (L5_ARROW_TANK[0] - L5_NET_HIT[0], L5_ARROW_TANK[1] - L5_NET_HIT[1] - 15)
    s.drag(s.g(L5_THUMBS[4]), s.g(net_drop), 12)
    s.wait(1.6)
    s.say(f"screenshot {name}_05_net_in_tank.png")
    s.comment(NET_STAYS)
    s.down(s.g(L5_NET_HOLD))
    left, right = s.g((285, 800)), s.g((738, 800))
    for _ in range(8):
        s.path(s.g(L5_NET_HOLD), left, 30)
        s.path(left, right, 60)
        s.path(right, s.g(L5_NET_HOLD), 30)
    s.up(s.g(L5_NET_HOLD))
    s.wait(3.0)
    s.say(f"screenshot {name}_06_pour_into_bowl.png")
    s.wait(4.0)
    s.comment("The pipe's crack tapped; its popup; the welding tool on the crack.")
    s.tap(s.g(L5_PIPE_TAP))
    s.wait(1.8)
    s.say(f"screenshot {name}_07_pipe_popup.png")
    s.down(s.popup5(L5_WELDER))
    weld = s.popup5((L5_POPUP_CRACK[0] - L5_WELD_HIT[0], L5_POPUP_CRACK[1] - L5_WELD_HIT[1]))
    s.path(s.popup5(L5_WELDER), weld, 4)
    s.moves(weld, RUB)
    s.up(weld)
    s.wait(3.0)
    s.comment("The handle turned until the tank is drained.")
    s.down(s.g(L5_HANDLE))
    s.moves(s.g((L5_HANDLE[0] - 40, L5_HANDLE[1] - 30)), 100)
    s.say(f"screenshot {name}_08_half_drained.png")
    s.moves(s.g((L5_HANDLE[0] - 40, L5_HANDLE[1] + 30)), 90)
    s.up(s.g((L5_HANDLE[0] - 40, L5_HANDLE[1] + 30)))
    s.wait(2.8)
    s.comment("The old flower into the dustbin; the handle turned again to refill.")
    s.drag(s.g(L5_OLD_FLOWER), s.g(DROP_FINGER))
    s.wait(4.0)
    s.down(s.g(L5_HANDLE))
    s.moves(s.g((L5_HANDLE[0] + 30, L5_HANDLE[1] - 40)), 200)
    s.up(s.g((L5_HANDLE[0] + 30, L5_HANDLE[1] - 40)))
    s.wait(2.0)
    s.comment("The net carried to the bowl; swept until the fish are back in the tank.")
    net_drop = (L5_ARROW_BOWL[0] - L5_NET_HIT[0], L5_ARROW_BOWL[1] - L5_NET_HIT[1] - 15)
    s.drag(s.g(L5_THUMBS[4]), s.g(net_drop), 12)
    s.wait(5.0)
    s.comment(NET_STAYS)
    s.down(s.g(L5_NET_HOLD))
    s.moves(s.g((L5_NET_HOLD[0] - 20, L5_NET_HOLD[1])), 150)
    s.up(s.g((L5_NET_HOLD[0] - 20, L5_NET_HOLD[1])))
    s.wait(3.0)
    s.comment("The new flower planted in the tank.")
    s.drag(s.g(L5_THUMBS[5]), s.g((L5_ARROW_FLOWER[0], L5_ARROW_FLOWER[1] - 50 - 15)), 12)
    s.wait(1.5)
    s.say(f"screenshot {name}_09_new_flower.png")
    s.wait(5.0)
    s.comment("Four categories, one design each.")
    for c, y in enumerate(L5_CATEGORY_Y, start=1):
        s.tap(s.panel((PANEL_X, y)))
        s.wait(3.2)
        s.tap(s.panel(DESIGN_SEVEN))
        s.wait(1.7)
        if c == 1:
            s.say(f"screenshot {name}_10_decoration.png")
        if c < 4:
            s.tap(s.panel(MAIN_TOOL_BUTTON))
            s.wait(3.6)
    s.wait(1.0)
    s.say("expect setting LevelComplate_5 true")
    s.say(f"screenshot {name}_11_complete.png")
    s.comment("One more design: the completion does not come again.")
    s.tap(s.panel(DESIGN_SIX))
    s.wait(1.7)
    s.comment("Home from the settings panel, which the completion opened.")
    playscript.home_from_panel(s)
    return s.text()


# Level 6.
L6_TRASH = [(471, 101), (378, 69), (287, 99), (53, 121), (48, 203), (200, 223), (298, 200),
            (450, 469)]
L6_DROP_FINGER = (555, 246 - TRASH_LIFT - 15)
L6_TOY_BOX = (242, 416)
L6_TOYS = [(170, 81), (524, 317), (579, 149), (590, 285), (352, 444), (420, 404)]
L6_TOY_FINGER = (208, 496 - TRASH_LIFT - 15)
L6_FALLEN_FLOWER = (405, 230)
L6_FLOWER_FINGER = (559, 470 - 50)
L6_CROOKED = (282, 818)
L6_TOOL_GRIPS = [(499, 385), (150, 300), (509, 400), (498, 386), (508, 400), (498, 386)]
L6_TOWEL_DIRT = [(573, 674), (68, 683), (138, 712), (483, 714)]
L6_SPIDERS = [(470, 870), (573, 1032), (149, 886)]
L6_CHIMNEY_DROPS = [(408, 849), (408, 812), (405, 776), (410, 630), (407, 597), (405, 557),
                    (190, 629), (194, 591), (196, 555)]
L6_CHIMNEY_DUST = [(402, 804), (403, 587), (198, 583)]
L6_SOFA_DROPS = [(161, 293), (188, 319), (229, 331), (413, 337), (449, 328), (474, 313),
                 (489, 291), (402, 311), (455, 297), (210, 331), (248, 314)]
L6_SOFA_DIRT = [(445, 306), (203, 306)]
L6_SPRAY_HIT = (-70, 100)
L6_SOFA_CRACK = (360, 337)
L6_SOFA_ICONS = [(170, 339), (324, 367), (467, 349)]
L6_STITCHES = [(221, 450), (246, 459), (273, 473), (291, 498), (300, 521), (308, 545), (319, 565),
               (340, 579), (363, 590), (387, 600), (408, 599), (288, 624), (308, 640), (335, 641),
               (359, 641), (383, 635), (428, 598), (424, 567), (414, 552), (402, 527), (408, 501),
               (400, 479), (391, 458), (395, 434)]
L6_STAPLE_HIT = (-85, 95)
L6_SOFA_DROPS_POPUP = [(286, 627), (336, 640), (393, 617), (437, 581), (446, 522), (307, 580),
                       (369, 555), (411, 508), (273, 515), (334, 521), (398, 468), (318, 468),
                       (262, 573), (360, 598), (405, 557)]
L6_WATCH = (568, 1038)
L6_CLOCK_HOMES = [(531, 815), (533, 736), (530, 682), (535, 621), (536, 554)]
L6_CLOCK_SILHOUETTES = [(244, 730), (127, 743), (307, 572), (245, 683), (202, 683)]
L6_CHIMNEY_CRACK = (319, 645)
L6_CHIMNEY_ICONS = [(204, 411), (415, 451)]
# The twenty probes in the order a stroke meets them, left to right.
L6_PROBES = [(136, 674), (147, 649), (158, 644), (178, 623), (204, 635), (211, 602), (222, 569),
             (246, 578), (265, 557), (289, 552), (325, 543), (344, 566), (355, 595), (351, 629),
             (375, 606), (402, 604), (428, 604), (449, 609), (463, 614), (493, 606)]
L6_CHIMNEY_OFFSETS = [(-75, 20), (-50, 80)]
L6_SIDE_POT = (575, 326)
L6_POT_HOMES = [(535, 817), (534, 704), (533, 600), (534, 525)]
L6_POT_SILHOUETTES = [(245, 548), (236, 768), (238, 664), (234, 843)]
L6_CATEGORY_Y = [774, 654, 534, 414, 294]


def level6(window):
    name = "level6"
    s = Script(window)
    s.comment(f"Level 6 (the hall) from launch to its stored completion, window {window}.")
    s.comment("Written by generate_fishtank_hall.py; change that file, not this one.")
    launch_to_level(s, 6, "HallClean_View6")
    s.wait(3.1)
    s.say(f"screenshot {name}_01_start.png")
    s.comment("Eight trash pieces into the dustbin.")
    for p in L6_TRASH:
        s.drag(s.g(p), s.g(L6_DROP_FINGER))
        s.wait(0.8)
    s.wait(2.4)
    s.comment("The toy box opened; six toys into it.")
    s.tap(s.g(L6_TOY_BOX))
    s.wait(0.5)
    s.say(f"screenshot {name}_02_toy_box_open.png")
    for p in L6_TOYS:
        s.drag(s.g(p), s.g(L6_TOY_FINGER))
        s.wait(0.8)
    s.comment("The fallen flower into the right pot; the crooked slot straightened.")
    s.drag(s.g(L6_FALLEN_FLOWER), s.g(L6_FLOWER_FINGER), 12)
    s.wait(0.7)
    s.tap(s.g(L6_CROOKED))
    s.wait(1.0)
    s.say(f"screenshot {name}_03_slot_straight.png")
    s.wait(1.3)
    s.comment("Six scene tools.")
    s.rub_spots(L6_TOOL_GRIPS[0], (0, 50), L6_TOWEL_DIRT, RUB)
    s.wait(2.3)
    at = s.g(L6_TOOL_GRIPS[1])
    s.down(at)
    for x, y in L6_SPIDERS:
        reach = (100, 250) if x - 100 > 320 else (-100, 250)
        finger = s.g((x - reach[0], y - reach[1]))
        s.path(at, finger)
        s.moves(finger, RUB)
        at = finger
    s.up(at)
    s.wait(2.3)
    s.visit(L6_TOOL_GRIPS[2], L6_SPRAY_HIT, L6_CHIMNEY_DROPS, 3)
    s.wait(0.3)
    s.say(f"screenshot {name}_04_chimney_drops.png")
    s.wait(2.0)
    s.rub_spots(L6_TOOL_GRIPS[3], (0, 50), L6_CHIMNEY_DUST, 55)
    s.wait(2.3)
    s.visit(L6_TOOL_GRIPS[4], L6_SPRAY_HIT, L6_SOFA_DROPS, 3)
    s.wait(2.3)
    s.rub_spots(L6_TOOL_GRIPS[5], (0, 50), L6_SOFA_DIRT, RUB)
    s.wait(2.3)
    s.comment("The sofa popup: stapler along the stitches, spray, dryer.")
    s.tap(s.g(L6_SOFA_CRACK))
    s.wait(1.2)
    at = s.g(L6_SOFA_ICONS[0])
    s.down(at)
    for i, stitch in enumerate(L6_STITCHES):
        finger = s.g((stitch[0] - L6_STAPLE_HIT[0], stitch[1] - L6_STAPLE_HIT[1]))
        s.path(at, finger, 3)
        s.moves(finger, 2)
        at = finger
        if i == 11:
            s.say(f"screenshot {name}_05_stitches.png")
    s.up(at)
    s.wait(0.3)
    s.visit(L6_SOFA_ICONS[1], L6_SPRAY_HIT, L6_SOFA_DROPS_POPUP, 3)
    s.wait(0.3)
    s.visit(L6_SOFA_ICONS[2], L6_SPRAY_HIT, L6_SOFA_DROPS_POPUP, 3)
    s.wait(2.3)
    s.comment("The clock popup: five parts onto their silhouettes.")
    s.tap(s.g(L6_WATCH))
    s.wait(3.4)
    for i, (home, shadow) in enumerate(zip(L6_CLOCK_HOMES, L6_CLOCK_SILHOUETTES)):
        s.drag(s.g(home), s.g(shadow), 12)
        s.wait(0.3)
        if i == 2:
            s.say(f"screenshot {name}_06_clock_pieces.png")
    s.wait(3.0)
    s.comment("The chimney popup: glue, then paint, over the probes.")
    s.tap(s.g(L6_CHIMNEY_CRACK))
    s.wait(1.2)
    for k, offset in enumerate(L6_CHIMNEY_OFFSETS):
        at = s.g(L6_CHIMNEY_ICONS[k])
        s.down(at)
        for i, probe in enumerate(L6_PROBES):
            finger = s.g((probe[0] - offset[0], probe[1] - offset[1]))
            s.path(at, finger, 4)
            at = finger
            if k == 1 and i == 10:
                s.say(f"screenshot {name}_07_chimney_half_painted.png")
        s.up(at)
        s.wait(0.5)
    s.wait(2.8)
    s.comment("The pot popup: four parts onto their silhouettes.")
    s.tap(s.g(L6_SIDE_POT))
    s.wait(3.2)
    for i, (home, shadow) in enumerate(zip(L6_POT_HOMES, L6_POT_SILHOUETTES)):
        s.drag(s.g(home), s.g(lifted(shadow, 50)), 12)
        s.wait(2.6)
        if i == 1:
            s.say(f"screenshot {name}_08_pot_pieces.png")
    s.wait(5.0)
    s.comment("Five categories, one design each.")
    for c, y in enumerate(L6_CATEGORY_Y, start=1):
        s.tap(s.panel((PANEL_X, y)))
        s.wait(3.2)
        s.tap(s.panel(DESIGN_SEVEN))
        s.wait(1.7)
        if c < 5:
            s.tap(s.panel(MAIN_TOOL_BUTTON))
            s.wait(3.6)
    s.say(f"screenshot {name}_09_all_slots.png")
    s.wait(1.0)
    s.say("expect setting LevelComplate_6 true")
    s.say(f"screenshot {name}_10_complete.png")
    s.comment("One more design: the completion does not come again.")
    s.tap(s.panel(DESIGN_SIX))
    s.wait(1.7)
    s.comment("Home from the settings panel, which the completion opened.")
    playscript.home_from_panel(s)
    return s.text()


if __name__ == "__main__":
    for window in playscript.WINDOWS:
        playscript.write(HERE, f"level5_{window}.script", level5(window))
        playscript.write(HERE, f"level6_{window}.script", level6(window))
