/*
 * Drives the AudioEngine singleton and compares two records of what it did: the trace lines caught
 * by m_trace and the calls that the recording backend writes into m_calls. The engine sits between
 * them, giving out effect ids, limiting volumes and remembering names, so the two records differ
 * in detail. The fixture resets the engine before it installs the backend and the observer, which
 * makes ids start at 1 in each test. Tests that look at one step only clear both records just
 * before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioEngine.hpp"
#include "platform/audio/RecordingAudioBackend.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace {

using platform::AudioEngine;
using Call = platform::RecordingAudioBackend::Call;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine().reset();
        engine().setBackend(std::make_unique<platform::RecordingAudioBackend>(&m_calls));
        platform::setTraceObserver(&m_trace);
    }
    // reset() runs while m_calls and m_trace still exist, because the backend and the observer
    // were given pointers to them.
    void TearDown() override {
        engine().reset();
        platform::setTraceObserver(nullptr);
    }
    static AudioEngine& engine() { return AudioEngine::instance(); }

    std::vector<Call> m_calls;
    testsupport::TraceRecorder m_trace;
};

// Neither stopping effects nor end() restarts the count, so an id kept from before can't stop a
// newer sound by mistake. Only reset() goes back to 1.
TEST_F(AudioEngineTest, EffectIdsStartAtOneAndAreNeverReused) {
    const unsigned first = engine().playEffect("spray.mp3", true);
    const unsigned second = engine().playEffect("pop.mp3");
    engine().stopEffect(first);
    engine().stopAllEffects();
    engine().end();
    const unsigned afterEnd = engine().playEffect("pop.mp3");
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(afterEnd, 3u);
    engine().reset();
    EXPECT_EQ(engine().playEffect("pop.mp3"), 1u);
}

TEST_F(AudioEngineTest, EveryCallIsTracedAndReachesTheBackend) {
    engine().playBackgroundMusic("bg.mp3", true);
    engine().setBackgroundMusicVolume(0.03f);
    // The final argument, 0.5, is the value the backend receives for this effect; pop.mp3, played
    // without it, arrives with 1.0.
    const unsigned spray = engine().playEffect("spray.mp3", true, 1.0f, 0.0f, 0.5f);
    engine().playEffect("pop.mp3");
    engine().stopEffect(spray);
    engine().stopEffect(spray);  // again: traced, the name is no longer known
    engine().stopAllEffects();
    engine().setEffectsVolume(0.0f);
    engine().stopBackgroundMusic();
    const std::vector<std::string> trace = {
        "music play bg.mp3 true",       "volume music 0.03",
        "effect play spray.mp3 true 1", "effect play pop.mp3 false 2",
        "effect stop spray.mp3 true 1", "effect stop  false 1",
        "effect stopall  false 0",      "volume effects 0",
        "music stop bg.mp3 true"};
    EXPECT_EQ(m_trace.lines(), trace);
    // Stops reach the backend by id alone, with no name. The repeated stop is passed on as well,
    // although the engine has already forgotten the effect.
    const std::vector<Call> calls = {{"playMusic", "bg.mp3", true, 0, 0},
                                     {"musicVolume", "", false, 0, 0.03f},
                                     {"playEffect", "spray.mp3", true, 1, 0.5f},
                                     {"playEffect", "pop.mp3", false, 2, 1.0f},
                                     {"stopEffect", "", false, 1, 0},
                                     {"stopEffect", "", false, 1, 0},
                                     {"stopAll", "", false, 0, 0},
                                     {"effectsVolume", "", false, 0, 0.0f},
                                     {"stopMusic", "", false, 0, 0}};
    EXPECT_EQ(m_calls, calls);
    EXPECT_FALSE(engine().isBackgroundMusicPlaying());
    // Stopping ends playback but keeps the name of the last track.
    EXPECT_EQ(engine().backgroundMusic(), "bg.mp3");
}

// Ids start at 1, so 0 can't belong to an effect. The call returns before it traces anything or
// reaches the backend.
TEST_F(AudioEngineTest, StoppingIdZeroDoesNothing) {
    engine().playEffect("pop.mp3");
    m_trace.clear();
    m_calls.clear();
    engine().stopEffect(0);
    EXPECT_TRUE(m_trace.lines().empty());
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(AudioEngineTest, EndStopsWhatSoundsOnceAndASecondEndIsHarmless) {
    engine().playBackgroundMusic("bg.mp3");
    engine().playEffect("spray.mp3", true);
    m_trace.clear();
    m_calls.clear();
    engine().end();
    const std::vector<std::string> trace = {"music stop bg.mp3 true", "effect stopall  false 0"};
    EXPECT_EQ(m_trace.lines(), trace);
    // Needed before back(), which is undefined on an empty vector.
    ASSERT_FALSE(m_calls.empty());
    EXPECT_EQ(m_calls.back().op, "shutdown");
    // The second end() must add nothing to either record, not even another shutdown.
    const std::size_t callsAfterFirstEnd = m_calls.size();
    engine().end();
    EXPECT_EQ(m_trace.lines(), trace);
    EXPECT_EQ(m_calls.size(), callsAfterFirstEnd);
    // A later call starts the engine again, and it can be ended again.
    engine().playBackgroundMusic("bg.mp3");
    engine().end();
    EXPECT_EQ(m_calls.back().op, "shutdown");
}

// Ids and traces come from the engine itself, so they work without a backend. The two effect lines
// are the play and the stopall: end() adds no stopall of its own when the effects are already
// stopped.
TEST_F(AudioEngineTest, WorksWithoutABackend) {
    engine().setBackend(nullptr);
    EXPECT_EQ(engine().playEffect("pop.mp3"), 1u);
    engine().stopAllEffects();
    engine().end();
    engine().end();
    EXPECT_EQ(m_trace.linesOf("effect").size(), 2u);
}

struct VolumeCase {
    float given;
    float kept;
};

void PrintTo(const VolumeCase& c, std::ostream* out) {
    *out << c.given;
}

class AudioVolumeTest : public AudioEngineTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolumeTest, VolumesAreKeptBetweenZeroAndOne) {
    engine().setBackgroundMusicVolume(GetParam().given);
    engine().setEffectsVolume(GetParam().given);
    EXPECT_EQ(engine().getBackgroundMusicVolume(), GetParam().kept);
    EXPECT_EQ(engine().getEffectsVolume(), GetParam().kept);
    // The music volume is set first, so call 0 is that one. It shows that the backend receives the
    // limited value and not the given one.
    EXPECT_EQ(m_calls.at(0).value, GetParam().kept);
}

// 7 is cut to 1 and -0.2 raised to 0. NaN needs its own care, because comparisons with it are
// false and a plain range check can let it through; it must become 0.
INSTANTIATE_TEST_SUITE_P(Values, AudioVolumeTest,
                         ::testing::Values(VolumeCase{0.5f, 0.5f}, VolumeCase{0.0f, 0.0f},
                                           VolumeCase{1.0f, 1.0f}, VolumeCase{-0.2f, 0.0f},
                                           VolumeCase{7.0f, 1.0f},
                                           VolumeCase{std::nanf(""), 0.0f}));

}  // namespace
