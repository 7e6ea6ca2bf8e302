// Particle emitters: reading their files, the default emitter, and repeatable simulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/device/Random.hpp"
#include "platform/render/Resources.hpp"
#include "platform/scene/ParticleSystem.hpp"
#include "platform/scene/Scene.hpp"
#include "tests/platform/render/RenderTestSupport.hpp"
#include "tests/support/Harness.hpp"

namespace {

using namespace platform;

// The file from which the tests derive their variants by replacing text. Its variances of zero
// keep the numbers predictable: 40 particles with a 2 s life give 20 a second, so half a second of
// emission makes about 10. The first "0.5" in the text must remain the duration, because the
// endless variant is made by replacing that one.
constexpr const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><real>40</real>
  <key>duration</key><real>0.5</real>
  <key>particleLifespan</key><real>2</real>
  <key>particleLifespanVariance</key><real>0</real>
  <key>speed</key><real>100</real>
  <key>speedVariance</key><real>0</real>
  <key>angle</key><real>0</real>
  <key>angleVariance</key><real>0</real>
  <key>gravityx</key><real>0</real>
  <key>gravityy</key><real>-10</real>
  <key>sourcePositionVariancex</key><real>0</real>
  <key>sourcePositionVariancey</key><real>0</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorGreen</key><real>0.5</real>
  <key>startColorBlue</key><real>0</real>
  <key>startColorAlpha</key><real>1</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>startParticleSize</key><real>12</real>
  <key>startParticleSizeVariance</key><real>0</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>textureFileName</key><string>Spark.png</string>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
</dict></plist>
)";

class ParticleSystemTest : public ::testing::Test {
protected:
    // Writes one good, one broken and one endless emitter file into a temporary folder and makes
    // that folder the resource root, so tests can name files without a path.
    ParticleSystemTest() {
        Resources::instance().setRoot(m_dir.path());
        std::ofstream(m_dir.file("spark.plist")) << kPlist;
        // Cut off inside a key element, so it cannot be parsed as a whole document.
        std::ofstream(m_dir.file("broken.plist")) << "<plist><dict><key>speed";
        std::string forever = kPlist;
        // find() stops at the first match, the duration, and leaves the 0.5 of the green start
        // colour as it is. The duration becomes -1, which means endless.
        forever.replace(forever.find("0.5"), 3, "-1");
        std::ofstream(m_dir.file("forever.plist")) << forever;
    }
    // The resource root is shared by the whole process, so it is put back before the temporary
    // folder goes away and later tests start.
    ~ParticleSystemTest() override { Resources::instance().setRoot("resources"); }
    // Steps the system by hand at 60 frames a second, without a scene or the harness clock: 30
    // frames are half a second.
    static void run(ParticleSystem& system, int frames) {
        for (int i = 0; i < frames; ++i) system.update(1.0f / 60);
    }
    testsupport::Harness m_harness;
    rendertest::TempDir m_dir{"particles"};
};

TEST_F(ParticleSystemTest, ReadsTheCommonKeysOfItsFile) {
    ParticleSystem* system = ParticleSystem::create("spark.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isFromFile());
    const ParticleSystem::Emitter& e = system->getEmitter();
    EXPECT_EQ(system->getTotalParticles(), 40u);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 20);  // 40 particles over a 2 s life
    EXPECT_FLOAT_EQ(e.speed, 100);
    EXPECT_FLOAT_EQ(e.gravity.y, -10);
    EXPECT_FLOAT_EQ(e.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(e.endColor.a, 0);
    EXPECT_FLOAT_EQ(e.startSize, 12);
    EXPECT_FLOAT_EQ(e.endSize, -1);  // keeps its start size
    EXPECT_EQ(e.textureName, "Spark.png");
    // The file's blend factors 770 and 1 must compare equal to the additive mode.
    EXPECT_EQ(e.blend, BlendFunc::ADDITIVE);
}

TEST_F(ParticleSystemTest, MissingOrBrokenFilesUseTheDefaultEmitterLoggedOnce) {
    for (const char* name : {"absent-once.plist", "broken.plist"}) {
        // Counts the log lines that contain the current file name. It is called after both
        // creations, so a second report for the same name would make it 2.
        const auto mentions = [&] {
            std::size_t count = 0;
            for (const std::string& line : m_harness.trace().logLines()) {
                if (line.find(name) != std::string::npos) ++count;
            }
            return count;
        };
        ParticleSystem* system = ParticleSystem::create(name);
        ASSERT_NE(system, nullptr) << name;
        EXPECT_FALSE(system->isFromFile()) << name;
        ParticleSystem::create(name);
        EXPECT_EQ(mentions(), 1u) << name;
        // One second of updates shows that the fallback emitter really emits and stays within its
        // own particle limit.
        run(*system, 60);
        EXPECT_GT(system->getParticleCount(), 0u) << name;
        EXPECT_LE(system->getParticleCount(), system->getTotalParticles()) << name;
    }
}

TEST_F(ParticleSystemTest, EmitsForItsDurationAndLetsLiveParticlesFinish) {
    ParticleSystem* system = ParticleSystem::create("spark.plist");
    run(*system, 30);  // 0.5 s at 20 a second
    EXPECT_FALSE(system->isActive());
    // A tolerance of one allows for the rounding of 30 float steps, which may shift a particle
    // across the end of emission.
    EXPECT_NEAR(double(system->getParticleCount()), 10, 1);
    run(*system, 60);  // still alive: 2 s lives
    EXPECT_NEAR(double(system->getParticleCount()), 10, 1);
    // This brings the total to 3.5 s. The last particle is born at about 0.5 s and dies at about
    // 2.5 s, so none can be left.
    run(*system, 120);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // Six frames are 0.1 s, enough for about two particles at 20 a second.
    run(*system, 6);
    EXPECT_GT(system->getParticleCount(), 0u);
}

// Without its file an emitter is a short burst that clears up by itself; a file keeps its own
// duration, endless included.
struct BurstCase {
    const char* file;
    float duration;    // seconds of emission; -1 forever
    bool activeAfter;  // still emitting after three seconds
};

class ParticleBurstTest : public ParticleSystemTest,
                          public ::testing::WithParamInterface<BurstCase> {};

// Runs the emitter inside a scene, so that the harness frames drive it. The first check at 0.25 s
// falls within the half second of emission; the second at 3.25 s lies past the 2.5 s that the good
// file needs for emission and lifetimes together. The endless file must still be emitting then.
TEST_P(ParticleBurstTest, EmitsForItsDurationThenClearsUp) {
    const BurstCase& c = GetParam();
    Scene* scene = Scene::create();
    ParticleSystem* system = ParticleSystem::create(c.file);
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getDuration(), c.duration);
    scene->addChild(system);
    m_harness.run(scene);
    m_harness.wait(0.25f);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
    m_harness.wait(3);
    EXPECT_EQ(system->isActive(), c.activeAfter);
    if (c.activeAfter) {
        EXPECT_GT(system->getParticleCount(), 0u);
    } else {
        EXPECT_EQ(system->getParticleCount(), 0u);  // nothing left where the burst was
    }
}

TEST_P(ParticleBurstTest, StartsAgainOnReset) {
    ParticleSystem* system = ParticleSystem::create(GetParam().file);
    ASSERT_NE(system, nullptr);
    // Five seconds take the finite emitters well past their end, so the reset has to restart a
    // finished system. The endless one is reset while still active.
    run(*system, 300);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(*system, 6);
    EXPECT_GT(system->getParticleCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Emitters, ParticleBurstTest,
                         ::testing::Values(BurstCase{"absent-burst.plist", 0.5f, false},
                                           BurstCase{"broken.plist", 0.5f, false},
                                           BurstCase{"spark.plist", 0.5f, false},
                                           BurstCase{"forever.plist", -1, true}),
                         [](const ::testing::TestParamInfo<BurstCase>& param) {
                             // Test names may hold only letters, digits and underscores, so the
                             // extension and the hyphens go: "absent-burst.plist" becomes
                             // "absentburst". File names in the cases must remain distinct after
                             // this.
                             std::string name = param.param.file;
                             name.erase(name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

TEST_F(ParticleSystemTest, TheDefaultBurstIsSmall) {
    ParticleSystem* system = ParticleSystem::create("absent-small.plist");
    // One second is twice the emission time, so the system must have stopped. The limit of 11
    // below leaves room for one particle of rounding.
    run(*system, 60);
    EXPECT_FALSE(system->isActive());
    // About ten particles at 20 a second for half a second.
    EXPECT_LE(system->getParticleCount(), 11u);
}

TEST_F(ParticleSystemTest, RunsInTheSceneAndRemovesItselfWhenFinished) {
    Scene* scene = Scene::create();
    ParticleSystem* system = ParticleSystem::create("spark.plist");  // 0.5 s, 2 s lives
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    m_harness.run(scene);
    m_harness.wait(0.25f);
    EXPECT_GT(system->getParticleCount(), 0u);  // updated by the frames, not by hand
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // Finished means that emission is over and the last particle has died, here at about 2.5 s.
    // Only the scene is asked afterwards, because the removed system may no longer exist.
    m_harness.wait(3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, TheSameSeedDrawsTheSameFrames) {
    const auto frameOf = []() {
        // Seeding has to come before the system is created and updated, so that both calls draw
        // the same sequence of random numbers.
        seedRandom(7);
        Compositor frame(64, 64, Rect(0, 0, 64, 64));
        frame.clear(rendertest::kBlack);
        ParticleSystem* system = ParticleSystem::create("absent.plist");
        system->setPosition(32, 20);
        // At 0.75 s the burst is over but its particles are still in the air, so there is
        // something to draw.
        run(*system, 45);
        frame.drawNode(*system, AffineTransform::identity());
        return frame.straightPixels();
    };
    const std::vector<std::uint8_t> first = frameOf();
    EXPECT_EQ(frameOf(), first);
    // Something was drawn, and additively: nothing darker than the black background.
    std::size_t lit = 0;
    // Steps over four bytes a pixel and looks at the first channel only. Without this check two
    // empty frames would also count as equal.
    for (std::size_t i = 0; i < first.size(); i += 4) lit += first[i] > 0 ? 1 : 0;
    EXPECT_GT(lit, 0u);
}

// Values a file may hold that must not reach a cast or a draw: each gets the default and one
// log line naming the file and the key.
struct OutOfRange {
    const char* key;
    const char* value;
};

class ParticleFileRangeTest : public ParticleSystemTest,
                              public ::testing::WithParamInterface<OutOfRange> {};

// Puts one bad value into the good file, creates the emitter twice, and checks the replaced field,
// the number of log lines and a short run.
TEST_P(ParticleFileRangeTest, GetsTheDefaultAndOneLogLine) {
    const OutOfRange c = GetParam();
    std::string text = kPlist;
    // The closing tag is part of the search text, so "speed" cannot match "speedVariance".
    const std::string key = std::string("<key>") + c.key + "</key>";
    const auto at = text.find(key);
    ASSERT_NE(at, std::string::npos) << c.key;
    // Skips the opening tag of the value, whatever its type, so real, integer and string entries
    // all work. For speed the range covers just "100", which becomes "-1e38".
    const auto valueStart = text.find('>', at + key.size()) + 1;
    const auto valueEnd = text.find('<', valueStart);
    text.replace(valueStart, valueEnd - valueStart, c.value);
    std::ofstream(m_dir.file("odd.plist")) << text;

    ParticleSystem* system = ParticleSystem::create("odd.plist");
    ASSERT_NE(system, nullptr);
    ParticleSystem::create("odd.plist");  // made again, as levels do: no second line
    const ParticleSystem::Emitter& e = system->getEmitter();
    const ParticleSystem::Emitter defaults;
    const std::string k = c.key;
    if (k == "blendFuncSource" || k == "blendFuncDestination") {
        // The factor left alone already equals its default, so the pair comes out additive
        // whichever of the two was replaced.
        EXPECT_EQ(e.blend, BlendFunc::ADDITIVE);  // 770 and 1: the defaults
    } else if (k == "textureFileName") {
        EXPECT_EQ(e.textureName, defaults.textureName);
    } else if (k == "startParticleSize") {
        EXPECT_EQ(e.startSize, defaults.startSize);
    } else if (k == "maxParticles") {
        // The default limit of 50 differs from the file's 40, which tells a replaced value from
        // one that was kept.
        EXPECT_EQ(system->getTotalParticles(), 50u);
    } else if (k == "speed") {
        EXPECT_EQ(e.speed, defaults.speed);
    }
    std::size_t lines = 0;
    for (const std::string& line : m_harness.trace().logLines())
        if (line.find("odd.plist") != std::string::npos && line.find(c.key) != std::string::npos)
            ++lines;
    // A line counts only if it names both the file and the key, and the second creation must not
    // add another.
    EXPECT_EQ(lines, 1u);
    run(*system, 120);  // and it runs
    EXPECT_LE(system->getParticleCount(), system->getTotalParticles());
}

// The numbers are too large, too small or negative where that makes no sense. The texture names
// are an absolute path and two that climb out of the folder with "..", one of them only after
// entering a subfolder.
INSTANTIATE_TEST_SUITE_P(
    Values, ParticleFileRangeTest,
    ::testing::Values(OutOfRange{"blendFuncSource", "1e30"},
                      OutOfRange{"blendFuncDestination", "-3000000000"},
                      OutOfRange{"blendFuncSource", "-1"}, OutOfRange{"maxParticles", "1e12"},
                      OutOfRange{"startParticleSize", "1e20"}, OutOfRange{"speed", "-1e38"},
                      OutOfRange{"textureFileName", "/etc/passwd.png"},
                      OutOfRange{"textureFileName", "../../secret/Spark.png"},
                      OutOfRange{"textureFileName", "pictures/../../Spark.png"}),
    [](const auto& testInfo) {
        // Some keys occur in several cases, so the index keeps the test names unique.
        std::string name = std::string(testInfo.param.key) + "_" + std::to_string(testInfo.index);
        return name;
    });

}  // namespace
