#!/usr/bin/env python3
"""Writes the level-4 runner scripts: the whole washroom from launch through its wall popup and
its three close-up scenes (tub, toilet, wash basin) to the stored completion and home, for each
window the level must be playable on.

Script touches are design points of the visible frame (origin bottom-left). The room's game
layer stands at (GLPX - 450 x pan stop, GLPY); the tool layer, which holds the tools, the
dustbin and the decoration panels, never pans; the wall popup rests at (GLPX, 3 x edge inset);
the pan arrows sit at the same fraction of the visible frame as of the design frame. Run it
again after a place in the washroom or its scenes changes:

    python3 tests/game/levels/kitchen_washroom/scripts/generate_level4.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "support", "scripts"))
sys.dont_write_bytecode = True  # no cache folder in the source tree
import playscript  # noqa: E402
from playscript import CATEGORY_Y, MAIN_TOOL_BUTTON, PANEL_X, RUB_MOVES, plus  # noqa: E402

PAN_STEP = 450
HELD_LIFT = 50  # trash and set items ride this far above the finger
WALL_LIFT = 55  # wall pieces inside the wall popup
PUDDLE_MOVES = 90  # a puddle's scale reaches 0.2 on its 81st
SPRAY_MOVES = 40  # a spray spot fills on its 36th, a wet one is wiped on its 35th

# The washroom (game-layer units over both screens).
TRASH = [(77, 66), (289, 167), (412, 64), (1076, 306), (1355, 341), (1203, 146), (1012, 160)]
DROP_FINGER = (500, 220)  # tool layer: inside the arrow hint's contact box all through its pulse
FIX_CENTRES = [(302.5, 1018.9), (121, 261), (434, 661)]  # the tilted items' box centres
SET_ITEMS = [(1381, 115), (1241, 360), (999, 390), (1447, 289)]
SILHOUETTES = [(1119, 923), (1238, 917), (1365, 920), (1032, 944)]
TOOL_HOMES = [(485, 192), (483, 202), (515, 226), (493, 161), (465, 180)]
PUDDLES = [(204, 86), (454, 186), (1217, 272), (1104, 87), (1399, 212)]
SNOW = [(265, 352), (343, 605), (1199, 442), (1327, 250)]
DUST = [(153, 823), (1189, 503), (1208, 621), (1388, 848)]
CRACKS = [(455, 871), (1140, 787)]
FLOOR_DIRT = [(1254, 344), (1143, 192)]
CRACK_FINGER = (0, -40)  # the wall tool works 50 units above the finger
WALL_TRIGGER = (1193, 1000)
WALL_PIECE_HOMES = [(155, 395), (316, 390), (473, 394)]
WALL_FITTINGS = [(197, 627), (303, 658), (422, 628)]
TARGETS = {"GendiCleanPopupV4": (310, 433), "ToiletCleanPopupV4": (736, 529),
           "TubCleanPopupV4": (1216, 588)}
RIGHT_ARROW = (583, 980)
LEFT_ARROW = (65, 980)
DESIGN_SIX = (579, 542)  # once the list has scrolled to its end

# The close-up scenes (their own game layer's units).
SPRAY_FINGER = (100, -140)  # the spray's hit sprite is 100 left of and 140 above the finger
LIFT_FINGER = (0, -50)
HOOK_FINGER = (80, -50)  # the tub's cleaner and the toilet brush
TUB = dict(tools=[(546, 181), (468, 220), (545, 191)],
           spray=[(204, 612), (91, 520), (111, 383), (256, 288), (441, 323), (482, 507),
                  (349, 606), (251, 459)],
           dust=[(312, 573), (275, 357), (279, 240), (260, 668)],
           germs=[(233, 430), (102, 559), (343, 626), (452, 441), (516, 600), (356, 313)],
           faucet=(553, 721))
TOILET = dict(tools=[(540, 285), (528, 224), (540, 235), (528, 224)],
              spray=[(306, 1040), (146, 927), (91, 776), (181, 668), (311, 673), (459, 668),
                     (120, 539), (149, 374), (255, 287), (418, 313), (500, 452), (491, 564),
                     (474, 775), (461, 905)],
              dust=[(285, 465), (122, 425), (478, 526), (248, 897), (153, 836), (294, 1034),
                    (356, 789), (485, 804)],
              foam=(320, 465), flush=(558, 838))
BASIN = dict(tools=[(529, 277), (524, 245), (524, 248)],
             spray=[(287, 1026), (225, 948), (335, 885), (445, 954), (378, 1024), (113, 723),
                    (47, 541), (143, 408), (502, 747), (337, 356), (239, 759)],
             dust=[(336, 525), (48, 649), (455, 756), (201, 745), (574, 689), (78, 489),
                   (319, 659), (313, 513)],
             drain=(330, 740))

# Shell screens.
HOUSE_4 = (367, 1138)  # in the level-select list's content
LIST_SCROLL = 300  # the list is dragged down this far so that house 4 shows on every window


class Script(playscript.Script):
    def __init__(self, window):
        super().__init__(window)
        self.stop = 0  # the room's pan stop

    def room(self, p):
        """A game-layer point of the washroom at the current pan stop."""
        return (p[0] - PAN_STEP * self.stop + self.w["gx"], p[1] + self.w["gy"])

    def tools(self, p):
        """A tool-layer point (also the close-up scenes' game layer)."""
        return (p[0] + self.w["gx"], p[1] + self.w["gy"])

    def panel(self, p):
        """A tool-layer point of the right-hand panels, which follow the right edge."""
        return self.tools((p[0] + 3 * self.w["ldx"], p[1]))

    def wall(self, p):
        return (p[0] + self.w["gx"], p[1] + 3 * self.w["ldy"])

    def pan_to(self, stop):
        while self.stop != stop:
            if self.stop < stop:
                self.tap(self.frame(RIGHT_ARROW))
                self.stop += 1
            else:
                self.tap(plus(self.frame(LEFT_ARROW), (self.w["ldx"], 0)))
                self.stop -= 1
            self.wait(0.75)  # each arrow tap locks input for 0.7 s

    def pan_for(self, x):
        self.pan_to(0 if x < 600 else (1 if x < 1050 else 2))


def launch_to_washroom(s):
    playscript.launch_to_level_select(s, settle=2.5)
    s.comment("The list is dragged down until house 4 shows, then house 4: the washroom.")
    centre_y = 568 * s.w["fy"]
    s.drag((320, centre_y + 150), (320, centre_y + 150 - LIST_SCROLL), 10)
    s.wait(0.5)
    s.say("screenshot level4_level_select.png")
    s.tap(s.level_select((HOUSE_4[0], HOUSE_4[1] - LIST_SCROLL)))
    s.wait(1.6)
    s.say("expect scene WashRoomClean_View4")


def washroom_first_tasks(s):
    s.wait(2.5)
    s.say("screenshot level4_0_opening_pan.png")
    s.wait(4.0)  # the opening pan locks for 5 s; the dustbin then comes in 1 s
    s.say("screenshot level4_1_trash.png")
    s.comment("Seven trash pieces into the dustbin, from the stop that shows each.")
    for p in TRASH:
        s.pan_for(p[0])
        s.drag(s.room(p), s.tools(DROP_FINGER))
        s.wait(0.1)
    s.wait(2.2)
    s.comment("Three fix-by-tap items.")
    s.pan_to(0)
    s.say("screenshot level4_2_fix_items.png")
    for p in FIX_CENTRES:
        s.tap(s.room(p))
        s.wait(0.35)
    s.comment("Four set items onto their silhouettes, at the far stop.")
    s.pan_to(2)
    s.say("screenshot level4_3_set_items.png")
    for item, shadow in zip(SET_ITEMS, SILHOUETTES):
        s.drag(s.room(item), s.room(plus(shadow, (0, -HELD_LIFT))))
        s.wait(0.1)
    s.wait(1.1)


def washroom_tools(s):
    work = [("The floor wiper over five puddles.", PUDDLES, (0, 0), PUDDLE_MOVES),
            ("The ice tool over four snow patches.", SNOW, (0, 0), RUB_MOVES),
            ("The towel over four dust spots.", DUST, (0, 0), RUB_MOVES),
            ("The wall tool over two cracks.", CRACKS, CRACK_FINGER, RUB_MOVES),
            ("The vacuum cleaner over two patches of floor dirt.", FLOOR_DIRT, (0, 0),
             RUB_MOVES)]
    for k, (title, dirt, finger, moves) in enumerate(work):
        s.comment(title)
        for p in dirt:
            s.pan_for(p[0])
            s.rub(s.tools(TOOL_HOMES[k]), plus(s.room(p), finger), moves)
            s.wait(0.1)
        if k == 2:
            s.say("screenshot level4_4_tools.png")
        s.wait(2.0)  # out in 1 s, the next tool in 1 s


def washroom_wall(s):
    s.comment("The wall popup: three wall pieces back into the wall.")
    s.pan_to(2)
    s.tap(s.room(WALL_TRIGGER))
    s.wait(2.2)
    s.say("screenshot level4_5_wall_popup.png")
    for home, fitting in zip(WALL_PIECE_HOMES, WALL_FITTINGS):
        s.drag(s.wall(home), s.wall(plus(fitting, (0, -WALL_LIFT))))
        s.wait(2.0)
    s.wait(1.0)
    s.say("screenshot level4_6_targets.png")


def play_spots(s, tool, spots, finger, moves):
    for p in spots:
        s.rub(s.tools(tool), s.tools(plus(p, finger)), moves)


def close_up(s, name):
    s.wait(3.05)
    shot = {"TubCleanPopupV4": "tub", "ToiletCleanPopupV4": "toilet",
            "GendiCleanPopupV4": "basin"}[name]
    s.say(f"screenshot level4_7_{shot}_start.png")
    scene = {"TubCleanPopupV4": TUB, "ToiletCleanPopupV4": TOILET, "GendiCleanPopupV4": BASIN}[name]
    tools = scene["tools"]
    s.comment("The spray wets every spot; then the scrubber wipes them off.")
    play_spots(s, tools[0], scene["spray"], SPRAY_FINGER, SPRAY_MOVES)
    s.wait(2.1)
    scrubber = HOOK_FINGER if name == "TubCleanPopupV4" else LIFT_FINGER
    play_spots(s, tools[1], scene["spray"], scrubber, SPRAY_MOVES)
    s.wait(1.1)
    if name == "TubCleanPopupV4":
        s.comment("Six germs tapped away, one a second.")
        s.wait(0.6)
        s.say(f"screenshot level4_7_{shot}_germs.png")
        for p in scene["germs"]:
            s.tap(s.tools(p))
            s.wait(1.05)
    s.wait(1.0)
    s.comment("The towel dries the dusty spots.")
    play_spots(s, tools[2], scene["dust"], LIFT_FINGER, RUB_MOVES)
    s.wait(1.1)
    if name == "TubCleanPopupV4":
        s.wait(1.0)
        s.say(f"screenshot level4_7_{shot}_faucet.png")
        s.tap(s.tools(scene["faucet"]))
        s.wait(5.1)
    elif name == "ToiletCleanPopupV4":
        s.wait(1.0)
        s.comment("The toilet brush fills the bowl with foam; then the flush.")
        s.rub(s.tools(tools[3]), s.tools(plus(scene["foam"], HOOK_FINGER)), 255)
        s.wait(1.1)
        s.say(f"screenshot level4_7_{shot}_flush.png")
        s.tap(s.tools(scene["flush"]))
        s.wait(3.6)
    else:
        s.say(f"screenshot level4_7_{shot}_drain.png")
        s.tap(s.tools(scene["drain"]))
        s.wait(4.1)


def washroom_targets(s, order):
    for name in order:
        s.comment(f"{name}: its close-up scene covers the washroom until it pops itself.")
        target = TARGETS[name]
        s.pan_for(target[0])
        s.tap(s.room(target))
        s.wait(1.1)
        s.say(f"expect scene {name}")
        close_up(s, name)
        s.say("expect scene WashRoomClean_View4")
        s.wait(1.6)


def washroom_decoration(s):
    s.wait(3.3)
    s.say("screenshot level4_8_decoration.png")
    s.comment("Decoration: one design of each of the five categories.")
    for c in range(1, 6):
        s.tap(s.panel((PANEL_X, CATEGORY_Y[c - 1])))
        s.wait(3.7)
        if c == 2:
            s.say("screenshot level4_9_designs.png")
        s.tap(s.panel(DESIGN_SIX))
        s.wait(1.6)
        if c < 5:
            s.tap(s.panel(MAIN_TOOL_BUTTON))
            s.wait(3.5)


def level4(window, order):
    s = Script(window)
    s.comment(f"Level 4 (the washroom) from launch to its stored completion, window {window}.")
    s.comment("Written by generate_level4.py; change that file, not this one.")
    launch_to_washroom(s)
    washroom_first_tasks(s)
    washroom_tools(s)
    washroom_wall(s)
    washroom_targets(s, order)
    washroom_decoration(s)
    s.wait(1.0)
    s.say("expect setting LevelComplate_4 true")
    s.say("screenshot level4_10_complete.png")
    s.comment("Home from the settings panel that the completion opened.")
    playscript.home_from_panel(s)
    return s.text()


ORDERS = {
    "640x1136": ["GendiCleanPopupV4", "ToiletCleanPopupV4", "TubCleanPopupV4"],
    "1080x2340": ["TubCleanPopupV4", "GendiCleanPopupV4", "ToiletCleanPopupV4"],
}

if __name__ == "__main__":
    for window, order in ORDERS.items():
        playscript.write(HERE, f"level4_{window}.script", level4(window, order))
