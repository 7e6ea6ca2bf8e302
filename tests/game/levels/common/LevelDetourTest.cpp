// The built levels played by the built game from their playthrough scripts, with a child's detours
// thrown in after every step: a tap or a short drag at a random point, a tap made twice, a tool
// or piece let go halfway anywhere on the frame and picked up again from where it rests, a
// second finger during a drag, a trip to the background and back (between steps or with the
// finger down), the gear tapped twice, a step played with the settings panel open, the back
// key. Whatever the detours did, the level must still reach its stored completion. Each seed
// gives one fixed script, so a failure replays.
//
// Most tools and pieces go home when let go, so the child picks them up there again. A tool that
// stays where it is let go (the fish-tank net, held in the tank) is marked in its playthrough by
// a comment line before its stroke, "# detour: stays where let go, held at DX DY": a let-go
// stroke then ends somewhere on its own way, and the child picks the tool up again where it
// lies, DX DY from where the finger left it, and carries it back to the stroke's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/RunnerProcess.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::RunnerProcess;

// The script's words on one line.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool isShellScene(const std::string& name) {
    return name == "SplashScreen" || name == "MainScreen" || name == "LoadingScreen" ||
           name == "LevelScreen";
}

// Writes a script line with coordinates to one decimal.
std::string point(float x, float y) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << x << ' ' << y;
    return out.str();
}

// Builds the detoured script from a playthrough script: the shell part before the level stays
// as it is, the run ends at the level's stored completion; screenshots are left out.
class DetourWriter {
public:
    DetourWriter(unsigned seed, std::string gear) : m_random(seed), m_gear(std::move(gear)) {}

    std::string rewrite(const std::vector<std::string>& lines) {
        bool inLevel = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::vector<std::string> words = wordsOf(lines[i]);
            if (lines[i].rfind(kStaysMark, 0) == 0 && words.size() >= 2) {
                m_staysHeld = Held{std::stof(words[words.size() - 2]), std::stof(words.back())};
                continue;
            }
            if (words.empty() || words[0][0] == '#') continue;
            if (words[0] == "screenshot") continue;
            if (!inLevel) {
                emit(lines[i]);
                if (words[0] == "expect" && words.size() == 3 && words[1] == "scene" &&
                    !isShellScene(words[2]))
                    inLevel = true;
                continue;
            }
            if (words[0] == "expect" && words[1] == "setting" && words.back() == "true") {
                // The run ends at the stored completion: home from the panel is the
                // playthroughs' concern, and a panel a detour left open may have been closed
                // again after the completion opened it.
                emit(lines[i]);
                break;
            }
            // The mark speaks of the stroke right after it only.
            if (words[0] == "tap" || words[0] == "drag") m_staysHeld.reset();
            if (words[0] == "tap") {
                emit(lines[i]);
                if (draw() == Detour::DoubleTap) {
                    emit("frames 3");
                    emit(lines[i]);
                }
                afterStep();
            } else if (words[0] == "drag") {
                playDrag(words);
                afterStep();
            } else if (words[0] == "down") {
                // One finger's stroke: down, its moves and paths, up.
                std::vector<std::vector<std::string>> stroke{words};
                while (i + 1 < lines.size()) {
                    stroke.push_back(wordsOf(lines[++i]));
                    if (stroke.back()[0] == "up") break;
                }
                if (m_staysHeld) {
                    playStaysStroke(stroke, *m_staysHeld);
                    m_staysHeld.reset();
                } else {
                    playStroke(stroke);
                }
                afterStep();
            } else {
                emit(lines[i]);
            }
        }
        return m_out.str();
    }

private:
    // From the finger's point to a point on a tool that stays where it is let go.
    struct Held {
        float dx;
        float dy;
    };
    static constexpr std::string_view kStaysMark = "# detour: stays where let go, held at";

    enum class Detour {
        None,
        Tap,
        ShortDrag,
        LetGo,
        SecondFinger,
        GearTwice,
        Background,
        MidBackground,  // to the background and back with the finger still down
        PanelOpen,      // the next step is played with the settings panel open
        DoubleTap,      // a tap comes twice, three frames apart
        BackKey,        // the back key, which a level ignores
        Count
    };

    // A point of the play area, clear of the settings corner and of level 4's pan arrows.
    std::string randomPoint() {
        std::uniform_real_distribution<float> x(20, 620);
        std::uniform_real_distribution<float> y(110, 940);
        m_lastX = x(m_random);
        m_lastY = y(m_random);
        return point(m_lastX, m_lastY);
    }

    // Anywhere on the frame, edges and corners included: where a child lets go.
    std::string anywhere() {
        std::uniform_real_distribution<float> x(0, 640);
        std::uniform_real_distribution<float> y(0, 1136);
        return point(x(m_random), y(m_random));
    }

    void gearTap() {
        emit("tap " + m_gear);
        emit("wait 0.7");
    }

    void backgroundTrip() {
        emit("background");
        emit("wait 0.5");
        emit("foreground");
    }

    void emit(const std::string& line) { m_out << line << '\n'; }

    Detour draw() {
        m_current = static_cast<Detour>(m_random() % static_cast<unsigned>(Detour::Count));
        // TIDYHOUSE_DETOUR_KIND=n makes every detour one of kind n (1 to 10), to narrow a
        // failure or to press one kind hard.
        if (const char* only = std::getenv("TIDYHOUSE_DETOUR_KIND")) {
            m_current = static_cast<Detour>(std::atoi(only));
        }
        return m_current;
    }

    // Detours that stand on their own come after the step, then a pause for the child.
    void afterStep() {
        if (m_panelOpen) {
            gearTap();
            m_panelOpen = false;
        }
        switch (m_current) {
            case Detour::Tap:
                emit("tap " + randomPoint());
                break;
            case Detour::ShortDrag: {
                const std::string from = randomPoint();
                std::uniform_real_distribution<float> d(-60, 60);
                emit("drag " + from + " " + point(m_lastX + d(m_random), m_lastY + d(m_random)) +
                     " 4");
                break;
            }
            case Detour::GearTwice:
                gearTap();
                emit("tap " + m_gear);
                break;
            case Detour::Background:
                backgroundTrip();
                break;
            case Detour::BackKey:
                emit("key back");
                break;
            case Detour::PanelOpen:
                gearTap();
                m_panelOpen = true;
                return;
            default:
                return;
        }
        emit("wait 1.2");
    }

    // A drag: a detoured try first (let go halfway at a random point, or a second finger
    // touching down and lifting meanwhile), then the child picks the piece or tool up again
    // from where it rests, its home, and does the whole drag.
    void playDrag(const std::vector<std::string>& w) {
        const std::string from = w[1] + " " + w[2];
        const std::string to = w[3] + " " + w[4];
        const int moves = std::stoi(w[5]);
        const std::string half =
            point((std::stof(w[1]) + std::stof(w[3])) / 2, (std::stof(w[2]) + std::stof(w[4])) / 2);
        const Detour detour = draw();
        if (detour == Detour::LetGo || detour == Detour::SecondFinger ||
            detour == Detour::MidBackground) {
            emit("down " + from);
            emit("path " + from + " " + half + " " + std::to_string(moves / 2 + 1));
            if (detour == Detour::LetGo) {
                const std::string off = anywhere();
                emit("path " + half + " " + off + " 3");
                emit("up " + off);
            } else {
                if (detour == Detour::SecondFinger) secondFinger();
                if (detour == Detour::MidBackground) backgroundTrip();
                emit("path " + half + " " + to + " " + std::to_string(moves - moves / 2));
                emit("up " + to);
            }
            emit("wait 1.2");
        }
        emit(joined(w));
    }

    // Another finger touches down at a random point, moves a little and lifts.
    void secondFinger() {
        const std::string other = randomPoint();
        emit("down " + other + " 1");
        emit("moves " + other + " 3 1");
        emit("up " + other + " 1");
    }

    static std::string joined(const std::vector<std::string>& w) {
        std::string line;
        for (const std::string& word : w) line += (line.empty() ? "" : " ") + word;
        return line;
    }

    // The child's pause after a detoured stroke: longer than the longest rub-sound lock a
    // stroke leaves on a level's background (2.19 s), so the stroke done whole is not lost.
    static constexpr const char* kAfterDetouredStroke = "wait 2.4";

    // A stroke (down, moves and paths, up): detoured as a drag is, then done whole.
    void playStroke(const std::vector<std::vector<std::string>>& stroke) {
        playStroke(stroke, draw());
    }
    void playStroke(const std::vector<std::vector<std::string>>& stroke, Detour detour) {
        if (detour == Detour::LetGo && stroke.size() > 2) {
            // The stroke's first half, then off to a random point and let go.
            emit(joined(stroke.front()));
            const std::vector<std::string>& first = stroke[1];
            if (first[0] == "moves") {
                emit("moves " + first[1] + " " + first[2] + " " +
                     std::to_string(std::stoi(first[3]) / 2 + 1));
            } else {
                emit(joined(first));
            }
            const std::string off = anywhere();
            emit("move " + off);
            emit("up " + off);
            emit(kAfterDetouredStroke);
        } else if (detour == Detour::SecondFinger || detour == Detour::MidBackground) {
            for (std::size_t k = 0; k < stroke.size(); ++k) {
                emit(joined(stroke[k]));
                if (k == 1 && detour == Detour::SecondFinger) secondFinger();
                if (k == 1 && detour == Detour::MidBackground) backgroundTrip();
            }
            emit(kAfterDetouredStroke);
        }
        for (const std::vector<std::string>& line : stroke) emit(joined(line));
    }

    // A stroke of a tool that stays where it is let go: a let-go detour ends it at a point on
    // its own way, and the child picks the tool up there (held: from the finger's last point to
    // a point on the tool) and carries it back to the stroke's start; then the whole stroke,
    // from the carry on. Other detours go as for any stroke.
    void playStaysStroke(const std::vector<std::vector<std::string>>& stroke, Held held) {
        const Detour detour = draw();
        if (detour != Detour::LetGo || stroke.size() <= 2) {
            playStroke(stroke, detour);
            return;
        }
        const std::vector<std::string>& down = stroke.front();
        const std::vector<std::string>& first = stroke[1];
        emit(joined(down));
        float x = std::stof(first[1]);
        float y = std::stof(first[2]);
        if (first[0] == "path") {
            std::uniform_real_distribution<float> along(0.2f, 0.8f);
            const float t = along(m_random);
            x += t * (std::stof(first[3]) - x);
            y += t * (std::stof(first[4]) - y);
            const int events = std::max(1, static_cast<int>(float(std::stoi(first[5])) * t));
            emit("path " + first[1] + " " + first[2] + " " + point(x, y) + " " +
                 std::to_string(events));
        } else if (first[0] == "moves") {
            emit("moves " + first[1] + " " + first[2] + " " +
                 std::to_string(std::stoi(first[3]) / 2 + 1));
        } else {
            emit(joined(first));
        }
        emit("up " + point(x, y));
        emit(kAfterDetouredStroke);
        const std::string pick = point(x + held.dx, y + held.dy);
        emit("down " + pick);
        emit("path " + pick + " " + down[1] + " " + down[2] + " 4");
        for (std::size_t k = 1; k < stroke.size(); ++k) emit(joined(stroke[k]));
    }

    std::mt19937 m_random;
    std::string m_gear;  // "X Y" of the settings gear on the window
    std::ostringstream m_out;
    Detour m_current = Detour::None;
    bool m_panelOpen = false;
    std::optional<Held> m_staysHeld;  // the next stroke's tool stays where it is let go
    float m_lastX = 0;
    float m_lastY = 0;
};

struct DetourCase {
    int level;
    const char* group;   // folder under tests/game/levels
    const char* window;  // the playthrough's window, which names its script
    unsigned seed;
};

const DetourCase kDetourCases[] = {
    {1, "rooms", "640x1136", 1},
    {1, "rooms", "640x1136", 2},
    {1, "rooms", "640x1136", 3},
    {1, "rooms", "1080x2340", 4},
    {2, "rooms", "640x1136", 1},
    {2, "rooms", "640x1136", 2},
    {2, "rooms", "640x1136", 3},
    {2, "rooms", "1080x2340", 4},
    {3, "kitchen_washroom", "640x1136", 1},
    {3, "kitchen_washroom", "640x1136", 2},
    {3, "kitchen_washroom", "640x1136", 3},
    {3, "kitchen_washroom", "1080x2340", 4},
    {4, "kitchen_washroom", "640x1136", 1},
    {4, "kitchen_washroom", "640x1136", 2},
    {4, "kitchen_washroom", "640x1136", 3},
    {4, "kitchen_washroom", "1080x2340", 4},
    {11, "colouring_cooking", "640x1136", 1},
    {11, "colouring_cooking", "1080x2340", 4},
    {13, "colouring_cooking", "640x1136", 1},
    {13, "colouring_cooking", "1080x2340", 4},
    {7, "pool_garden", "640x1136", 1},
    {7, "pool_garden", "640x1136", 2},
    {7, "pool_garden", "640x1136", 3},
    {7, "pool_garden", "1080x2340", 4},
    {8, "pool_garden", "640x1136", 1},
    {8, "pool_garden", "640x1136", 2},
    {8, "pool_garden", "640x1136", 3},
    {8, "pool_garden", "1080x2340", 4},
    {9, "lake_doll_doghouse", "640x1136", 1},
    {9, "lake_doll_doghouse", "640x1136", 2},
    {9, "lake_doll_doghouse", "640x1136", 3},
    {9, "lake_doll_doghouse", "1080x2340", 4},
    {10, "lake_doll_doghouse", "640x1136", 1},
    {10, "lake_doll_doghouse", "640x1136", 2},
    {10, "lake_doll_doghouse", "640x1136", 3},
    {10, "lake_doll_doghouse", "1080x2340", 4},
    {12, "lake_doll_doghouse", "640x1136", 1},
    {12, "lake_doll_doghouse", "640x1136", 2},
    {12, "lake_doll_doghouse", "640x1136", 3},
    {12, "lake_doll_doghouse", "1080x2340", 4},
    {14, "main_room", "640x1136", 1},
    {14, "main_room", "640x1136", 2},
    {14, "main_room", "640x1136", 3},
    {14, "main_room", "1080x2340", 4},
    {5, "fishtank_hall", "640x1136", 1},
    {5, "fishtank_hall", "640x1136", 2},
    {5, "fishtank_hall", "640x1136", 3},
    {5, "fishtank_hall", "1080x2340", 4},
    {6, "fishtank_hall", "640x1136", 1},
    {6, "fishtank_hall", "640x1136", 2},
    {6, "fishtank_hall", "640x1136", 3},
    {6, "fishtank_hall", "1080x2340", 4},
};

// The gear's point on the window: its design point (65, 1073) scaled to the visible frame.
std::string gearOn(const std::string& window) {
    return window == "1080x2340" ? "65.0 1309.8" : "65.0 1073.0";
}

class LevelDetour : public ::testing::TestWithParam<DetourCase> {};

TEST_P(LevelDetour, AChildsDetoursAfterEveryStepStillLeaveTheLevelCompletable) {
    const RunnerProcess game = RunnerProcess::game(TIDYHOUSE_EXE);
    ASSERT_TRUE(fs::exists(game.binary())) << "build the tidyhouse target first: " << game.binary();
    const DetourCase& c = GetParam();
    const std::string level = std::to_string(c.level);
    const fs::path source = RunnerProcess::sourceDir() / "tests/game/levels" / c.group / "scripts" /
                            ("level" + level + "_" + c.window + ".script");
    std::ifstream in(source);
    ASSERT_TRUE(in.good()) << source;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    const std::string name = "detour" + level + "_" + c.window + "_" + std::to_string(c.seed);
    const fs::path folder = RunnerProcess::scratchFolder(name);
    fs::create_directories(folder);
    const fs::path script = folder / "detoured.script";
    // TIDYHOUSE_DETOUR_SEED=n plays seed n instead, to hunt with more seeds.
    const char* other = std::getenv("TIDYHOUSE_DETOUR_SEED");
    const unsigned seed = other != nullptr ? static_cast<unsigned>(std::atoi(other)) : c.seed;
    std::ofstream(script) << DetourWriter(seed, gearOn(c.window)).rewrite(lines);

    const RunnerProcess::Played run = game.play(script, c.window, folder / "run");
    // The script's own checks (the scenes on the way, the stored completion) end the run with a
    // failure, naming the line; the detoured script stays for replay.
    ASSERT_EQ(run.exitCode, 0) << run.output << "\nscript: " << script;
    const std::string stored =
        "\"key\":\"LevelComplate_" + level + "\",\"type\":\"bool\",\"value\":true";
    EXPECT_NE(run.trace.find(stored), std::string::npos) << "script: " << script;
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelDetour, ::testing::ValuesIn(kDetourCases),
                         [](const auto& tp) {
                             return "Level" + std::to_string(tp.param.level) + "Window" +
                                    std::string(tp.param.window) + "Seed" +
                                    std::to_string(tp.param.seed);
                         });

// A second finger while the first one carries a trash piece up to the top edge: it touches
// another piece and lifts, then the first finger lifts. The level follows the first finger
// only, so its piece goes back to where it lay; were the second finger to take over, the first
// piece would stay above the frame, out of reach, and the trash could never be finished. The
// playthrough then goes on as written.
struct TwoFingerCase {
    int level;
    const char* script;   // under tests/game/levels
    const char* carried;  // "X Y" of the piece the first finger carries
    const char* touched;  // "X Y" of the piece the second finger touches
};

const TwoFingerCase kTwoFingerCases[] = {
    {1, "rooms/scripts/level1_640x1136.script", "450.0 428.0", "298.0 82.0"},
    {3, "kitchen_washroom/scripts/level3_640x1136.script", "94.0 251.0", "285.0 776.0"},
};

class TwoFingers : public ::testing::TestWithParam<TwoFingerCase> {};

TEST_P(TwoFingers, ASecondFingerNeitherTakesOverTheCarriedPieceNorStrandsIt) {
    const RunnerProcess game = RunnerProcess::game(TIDYHOUSE_EXE);
    ASSERT_TRUE(fs::exists(game.binary())) << "build the tidyhouse target first: " << game.binary();
    const TwoFingerCase& c = GetParam();
    std::ifstream in(RunnerProcess::sourceDir() / "tests/game/levels" / c.script);
    ASSERT_TRUE(in.good()) << c.script;
    const std::vector<std::string> carried = wordsOf(c.carried);
    const std::string top = carried[0] + " 1130.0";
    std::ostringstream out;
    bool inserted = false;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> words = wordsOf(line);
        if (!words.empty() && words[0] == "screenshot") continue;
        // Before the first trash piece goes to the bin.
        if (!inserted && !words.empty() && words[0] == "drag") {
            out << "down " << c.carried << "\n"
                << "path " << c.carried << " " << top << " 10\n"
                << "down " << c.touched << " 1\n"
                << "moves " << c.touched << " 2 1\n"
                << "up " << c.touched << " 1\n"
                << "up " << top << "\n"
                << "wait 1\n";
            inserted = true;
        }
        out << line << '\n';
    }
    ASSERT_TRUE(inserted);

    const fs::path folder = RunnerProcess::scratchFolder("twofingers" + std::to_string(c.level));
    fs::create_directories(folder);
    const fs::path script = folder / "twofingers.script";
    std::ofstream(script) << out.str();
    const RunnerProcess::Played run = game.play(script, "640x1136", folder / "run");
    ASSERT_EQ(run.exitCode, 0) << run.output << "\nscript: " << script;
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Levels, TwoFingers, ::testing::ValuesIn(kTwoFingerCases),
                         [](const auto& tp) { return "Level" + std::to_string(tp.param.level); });

}  // namespace
