// The SDL2_mixer backend on SDL's dummy audio driver: no sound card, nothing heard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/SdlMixerBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Resources.hpp"

namespace {

using namespace platform;

// A short mono 16-bit WAV of silence.
void writeWav(const std::string& path) {
    // 2205 samples at 22050 a second last 0.1 s, so the effects test loops the sound to keep it
    // playing while it counts.
    constexpr std::uint32_t kRate = 22050, kSamples = 2205;
    std::ofstream out(path, std::ios::binary);
    // These write the value's bytes as they lie in memory, which is WAV's own order on a
    // little-endian machine.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size of what follows this field: 36 header bytes (WAVE 4, format chunk 24, data header
    // 8) plus 4410 of samples, 4446 together.
    u32(36 + kSamples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // Bytes per second, 22050 x 2 = 44100, followed by bytes per sample frame and bits per sample.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(kSamples * 2);
    for (std::uint32_t i = 0; i < kSamples; ++i) u16(0);
}

class SdlMixerBackendTest : public ::testing::Test {
protected:
    SdlMixerBackendTest() {
        // Has to be set before a test opens the backend, as SDL reads it when audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::create_directories(m_dir);
        writeWav((m_dir / "tap.wav").string());
        Resources::instance().setRoot(m_dir.string());
        // The sink holds this fixture's address, so the destructor must take it out before m_logs
        // goes away.
        setLogSink([this](LogChannel, const std::string& line) { m_logs.push_back(line); });
    }
    ~SdlMixerBackendTest() override {
        setLogSink(nullptr);
        // The root outlives the fixture, so it is pointed away from the folder about to be
        // removed.
        Resources::instance().setRoot("resources");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    std::filesystem::path m_dir =
        std::filesystem::temp_directory_path() / ("tidyhouse-mixer-" + std::to_string(getpid()));
    std::vector<std::string> m_logs;
};

TEST_F(SdlMixerBackendTest, PlaysLoopsAndStopsEffectsById) {
    auto backend = SdlMixerBackend::open();
    ASSERT_NE(backend, nullptr) << (m_logs.empty() ? "" : m_logs.back());
    backend->playEffect(1, "tap.wav", /*loop=*/true, 1);
    backend->playEffect(2, "tap.wav", /*loop=*/true, 0.5f);
    EXPECT_EQ(backend->playingEffects(), 2u);
    backend->stopEffect(1);
    EXPECT_EQ(backend->playingEffects(), 1u);
    backend->stopEffect(1);  // again, and unknown ids: nothing happens
    backend->stopEffect(99);
    EXPECT_EQ(backend->playingEffects(), 1u);
    backend->setEffectsVolume(0.03f);
    backend->stopAllEffects();
    EXPECT_EQ(backend->playingEffects(), 0u);
    // After shutdown a later play brings the device back.
    backend->shutdown();
    backend->playEffect(3, "tap.wav", true, 1);
    EXPECT_EQ(backend->playingEffects(), 1u);
    EXPECT_TRUE(m_logs.empty());
}

TEST_F(SdlMixerBackendTest, MissingSoundsAreSilentAndLoggedOncePerName) {
    auto backend = SdlMixerBackend::open();
    ASSERT_NE(backend, nullptr);
    std::ofstream((m_dir / "broken.mp3").string()) << "not a sound";
    // Nine requests over three names leave three log lines. The effect ids change each round, so
    // the count shows that repeats are recognised by name, not id. broken.mp3 exists but holds no
    // sound, unlike the other two, which are not there.
    for (int i = 0; i < 3; ++i) {
        backend->playEffect(unsigned(10 + i), "missing.mp3", false, 1);
        backend->playEffect(unsigned(20 + i), "broken.mp3", false, 1);
        backend->playMusic("missing-music.mp3", true);
    }
    EXPECT_EQ(backend->playingEffects(), 0u);
    EXPECT_EQ(m_logs.size(), 3u);
    backend->setMusicVolume(0.03f);
    backend->stopMusic();
}

}  // namespace
