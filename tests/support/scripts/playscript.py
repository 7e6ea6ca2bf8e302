"""What the runner-script generators of the levels share: the windows a level must be playable
on, the script writer, and the shell's steps (launch to the level-select screen, home from the
settings panel).

Script touches are design points of the visible frame (origin bottom-left). A generator puts
this folder on its import path:

    sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "support", "scripts"))
    import playscript
"""
import os

# Window -> layout: game-layer origin (GLPX, GLPY), edge insets, visible-frame factors.
WINDOWS = {
    "640x1136": dict(gx=0.0, gy=0.0, ldx=0.0, ldy=0.0, fx=1.0, fy=1.0),
    "1080x2340": dict(gx=0.0, gy=(640 / 1080 * 2340 - 1136) / 2, ldx=0.0, ldy=35.0, fx=1.0,
                      fy=(640 / 1080 * 2340) / 1136),
}
# A tablet held upright (wider than the design frame: the height fills the window). Only the
# levels whose generators ask for it get scripts for it.
TABLET = "768x1024"
TABLET_WINDOWS = {
    TABLET: dict(gx=(768 * 1136 / 1024 - 640) / 2, gy=0.0, ldx=35.0, ldy=0.0,
                 fx=(768 * 1136 / 1024) / 640, fy=1.0),
}

RUB_MOVES = 250  # a spot at full opacity (255) is gone after 245 worked moves

# Shell screens (design points; the main screen's game layer and the level-select frame follow
# the game-layer origin and the visible frame).
PLAY_BUTTON = (467, 602)
GEAR = (65, 1073)
HOME_BUTTON_SHIFT = 1.15 * 64 * 0.9713542  # 1.15 gear widths to the right of the gear

# Decoration panel (the same in every level that has one).
CATEGORY_Y = [774, 654, 534, 414, 294]
PANEL_X = 579
MAIN_TOOL_BUTTON = (577, 896)


def lifted(p, lift):
    return (p[0], p[1] - lift)


def plus(p, d):
    return (p[0] + d[0], p[1] + d[1])


class Script:
    """The lines of one runner script for one window."""

    def __init__(self, window):
        self.w = {**WINDOWS, **TABLET_WINDOWS}[window]
        self.lines = []

    def g(self, p):
        """A game-layer point on the visible frame."""
        return (p[0] + self.w["gx"], p[1] + self.w["gy"])

    def frame(self, p):
        """A point that keeps its share of the frame (the gear, the pan arrows)."""
        return (p[0] * self.w["fx"], p[1] * self.w["fy"])

    def level_select(self, p):
        """A point of the level-select frame, which sits centred on the visible frame."""
        return (p[0] + 320 * (self.w["fx"] - 1), p[1] + 568 * (self.w["fy"] - 1))

    def right(self, p):
        """A game-layer point near the right edge: it moves out by three edge insets."""
        return (p[0] + 3 * self.w["ldx"], p[1])

    def say(self, text):
        self.lines.append(text)

    def comment(self, text):
        self.lines.append("# " + text)

    def wait(self, seconds):
        self.say(f"wait {seconds:g}")

    def tap(self, p):
        self.say(f"tap {p[0]:.1f} {p[1]:.1f}")

    def drag(self, a, b, moves=12):
        self.say(f"drag {a[0]:.1f} {a[1]:.1f} {b[0]:.1f} {b[1]:.1f} {moves}")

    def down(self, p):
        self.say(f"down {p[0]:.1f} {p[1]:.1f}")

    def path(self, a, b, moves=4):
        self.say(f"path {a[0]:.1f} {a[1]:.1f} {b[0]:.1f} {b[1]:.1f} {moves}")

    def moves(self, p, count):
        self.say(f"moves {p[0]:.1f} {p[1]:.1f} {count}")

    def up(self, p):
        self.say(f"up {p[0]:.1f} {p[1]:.1f}")

    def rub(self, start, at, moves=RUB_MOVES):
        """Picks a tool up at `start` and works the spot at `at` with it."""
        self.down(start)
        self.moves(at, moves)
        self.up(at)

    def text(self):
        return "\n".join(self.lines) + "\n"


def launch_to_level_select(s, settle):
    """Launch, splash, main screen, Play, loading; then `settle` seconds on the level select."""
    s.comment("Launch, splash, main screen; Play; loading; the level-select screen.")
    s.wait(9)  # the main screen comes at 4.1 s; its buttons answer 4 s later
    s.say("expect scene MainScreen")
    s.tap(s.g(PLAY_BUTTON))
    s.wait(3.5)
    s.say("expect scene LoadingScreen")
    s.wait(5.5)
    s.say("expect scene LevelScreen")
    s.wait(settle)


def home_from_panel(s):
    """The home button of the settings panel the completion opened; back on the level select."""
    gear = s.frame(GEAR)
    s.tap((gear[0] + HOME_BUTTON_SHIFT, gear[1]))
    s.wait(0.6)
    s.say("expect scene LoadingScreen")
    s.wait(5.5)
    s.say("expect scene LevelScreen")


def write(folder, name, text):
    """Writes the script `name` into `folder`."""
    with open(os.path.join(folder, name), "w") as f:
        f.write(text)
