// The touch prologue every level shares: which phases reach the level's own handlers while the
// busy lock is held or its popup is open, and in which units. A small probe level records what
// reached it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

namespace {

using platform::Vec2;

// A level with nothing but its frame, its popup and a log of the hooks reached.
class ProbeLevel : public levels::LevelScene {
public:
    static bool s_lockEveryPhase;
    bool init() override {
        if (!Layer::init()) return false;
        m_frame.begin(this);
        m_frame.addBackground("V1_Background.png", /*particle=*/"");
        m_popup.build(this);
        routePopup(&m_popup);
        if (s_lockEveryPhase) lockEveryPhase();
        levels::bindLevelInput(this);
        return true;
    }
    levels::LevelFrame& frame() { return m_frame; }
    levels::InScenePopup& popup() { return m_popup; }
    std::vector<std::string> log;
    Vec2 lastGame, lastPopup, begin, current;

private:
    void note(const char* hook, const levels::LevelTouch& t) {
        log.emplace_back(hook);
        lastGame = t.game;
        lastPopup = t.popup;
        begin = m_beginPoint;
        current = m_currentPoint;
    }
    void began(const levels::LevelTouch& t) override { note("began", t); }
    void moved(const levels::LevelTouch& t) override { note("moved", t); }
    void ended(const levels::LevelTouch& t) override { note("ended", t); }
    void popupBegan(const levels::LevelTouch& t) override { note("popupBegan", t); }
    void popupMoved(const levels::LevelTouch& t) override { note("popupMoved", t); }
    void popupEnded(const levels::LevelTouch& t) override { note("popupEnded", t); }

    levels::InScenePopup m_popup;
};
bool ProbeLevel::s_lockEveryPhase = false;

struct PrologueCase {
    const char* name;
    bool busy;            // the background runs a wait while the finger goes down, moves, lifts
    bool lockEveryPhase;  // the washroom's form
    bool popupOpen;
    std::vector<std::string> reached;
};

const PrologueCase kCases[] = {
    {"Free", false, false, false, {"began", "moved", "ended"}},
    {"BusyIgnoresTheBeginOnly", true, false, false, {"moved", "ended"}},
    {"BusyEveryPhase", true, true, false, {}},
    {"PopupTakesEveryPhase", false, false, true, {"popupBegan", "popupMoved", "popupEnded"}},
    {"BusyPopup", true, false, true, {"popupMoved", "popupEnded"}},
};

class LevelPrologue : public ::testing::TestWithParam<PrologueCase> {};

TEST_P(LevelPrologue, ThePhasesThatReachTheLevel) {
    const PrologueCase& c = GetParam();
    roomstest::Bench b(1, {1080, 2340});
    ProbeLevel::s_lockEveryPhase = c.lockEveryPhase;
    b.h().run(levels::wrapLevelInScene<ProbeLevel>());
    auto* l = b.level<ProbeLevel>();
    ASSERT_NE(l, nullptr);
    b.wait(3.1f);  // the first lock is over
    if (c.popupOpen) {
        l->popup().open(l->frame(), 0.5f);
        b.wait(1.2f);
        ASSERT_TRUE(l->popup().isOpen());
    }
    if (c.busy) l->frame().lockInput(5.0f);
    const Vec2 at{200, 300};  // visible-frame points
    const Vec2 low{220, 40};  // below the game layer's y 100 once converted
    b.h().down(at);
    b.h().move(low);
    b.h().up(low);
    EXPECT_EQ(l->log, c.reached);
    if (!c.busy && !c.popupOpen) {
        EXPECT_EQ(l->begin, at) << "the level point where the touch began";
        EXPECT_EQ(l->current, low);
        EXPECT_EQ(l->lastGame, low - Vec2(GameLayerPositionX, GameLayerPositionY))
            << "a lift is not raised";
    }
    if (c.popupOpen && !c.busy) {
        // Inside the popup nothing is raised; the popup stands where the game layer does.
        EXPECT_EQ(l->lastPopup, low - Vec2(GameLayerPositionX, GameLayerPositionY));
    }
}

TEST(LevelPrologue, AMoveIsRaisedToOneHundredAndTheBackKeyIsIgnored) {
    roomstest::Bench b(1);
    ProbeLevel::s_lockEveryPhase = false;
    b.h().run(levels::wrapLevelInScene<ProbeLevel>());
    auto* l = b.level<ProbeLevel>();
    ASSERT_NE(l, nullptr);
    b.wait(3.1f);
    b.h().down({200, 300});
    b.h().move({220, 40});
    EXPECT_EQ(l->lastGame, Vec2(220, levels::kMinTouchY));
    b.h().up({220, 40});
    b.h().pressKey(platform::KeyCode::Back);
    b.h().tick();
    EXPECT_EQ(b.h().trace().sceneChanges().size(), 1u) << "the level stays";
}

INSTANTIATE_TEST_SUITE_P(Phases, LevelPrologue, ::testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

// A popup that only says whether it is open and logs the phases it is given.
class ProbePopup : public levels::TouchPopup {
public:
    ProbePopup(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log) {}
    bool open = false;
    bool isOpen() const override { return open; }
    void began(platform::Touch*) override { m_log.push_back(m_name + ".began"); }
    void moved(platform::Touch*) override { m_log.push_back(m_name + ".moved"); }
    void ended() override { m_log.push_back(m_name + ".ended"); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The probe level with two touch popups, asked in the order they were handed over.
class TwoPopupLevel : public ProbeLevel {
public:
    bool init() override {
        if (!ProbeLevel::init()) return false;
        routeTouchPopups({&first, &second});
        return true;
    }
    ProbePopup first{"first", log};
    ProbePopup second{"second", log};
};

struct TouchPopupCase {
    const char* name;
    bool firstOpen;
    bool secondOpen;
    std::vector<std::string> reached;
};

const TouchPopupCase kTouchPopupCases[] = {
    {"NoneOpenTheLevelHasIt", false, false, {"began", "moved", "ended"}},
    {"FirstOpen", true, false, {"first.began", "first.moved", "first.ended"}},
    {"SecondOpen", false, true, {"second.began", "second.moved", "second.ended"}},
    {"BothOpenTheFirstOnly", true, true, {"first.began", "first.moved", "first.ended"}},
};

class LevelTouchPopups : public ::testing::TestWithParam<TouchPopupCase> {};

TEST_P(LevelTouchPopups, EveryPhaseGoesToTheOpenPopupOnly) {
    const TouchPopupCase& c = GetParam();
    roomstest::Bench b(1);
    ProbeLevel::s_lockEveryPhase = false;
    b.h().run(levels::wrapLevelInScene<TwoPopupLevel>());
    auto* l = b.level<TwoPopupLevel>();
    ASSERT_NE(l, nullptr);
    b.wait(3.1f);
    l->first.open = c.firstOpen;
    l->second.open = c.secondOpen;
    b.h().down({200, 300});
    b.h().move({220, 320});
    b.h().up({220, 320});
    EXPECT_EQ(l->log, c.reached);
}

INSTANTIATE_TEST_SUITE_P(Routing, LevelTouchPopups, ::testing::ValuesIn(kTouchPopupCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
