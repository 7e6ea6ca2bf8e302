// --screenshot-at and --render-scale on the runner's command line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/Image.hpp"

namespace {

namespace fs = std::filesystem;

// Reads the raw bytes, whitespace included. A file that can't be opened gives an empty string, so
// two missing files would compare equal; the caller checks for emptiness first.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of its own for each test, removed afterwards.
class ScreenshotOptionTest : public ::testing::Test {
protected:
    ScreenshotOptionTest() { fs::create_directories(m_dir); }
    ~ScreenshotOptionTest() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    // Runs the program through the shell and returns its exit code, or -1 if it ended some other
    // way, such as by a signal. The arguments reach the shell as written, so file names in them
    // come from path(), which adds the quotes.
    int run(const std::string& arguments) const {
        const std::string command =
            std::string("'") + TIDYHOUSE_EXE + "' --headless " + arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string path(const std::string& name) const { return "'" + (m_dir / name).string() + "'"; }

    // Process id plus test name keeps tests that run at the same time apart. The name is available
    // because gtest builds the fixture while its test is current.
    fs::path m_dir = fs::temp_directory_path() /
                     ("tidyhouse-shot-option-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(ScreenshotOptionTest, WritesWhatAScriptsScreenshotLineWrites) {
    std::ofstream(m_dir / "shot.txt")
        << "wait 2.5\nscreenshot " << (m_dir / "script.png").string() << "\n";
    ASSERT_EQ(run("--script " + path("shot.txt")), 0);
    ASSERT_EQ(run("--screenshot-at 2.5 " + path("option.png")), 0);
    const std::string option = bytesOf(m_dir / "option.png");
    ASSERT_FALSE(option.empty());
    EXPECT_EQ(option, bytesOf(m_dir / "script.png"));
}

// Scaling comes before rounding: 2 x 1386.67 is 2773.33, so 2773, where doubling the rounded 1387
// would give 2774. Without --window, 960x1704 at 1.5 means a 640x1136 frame.
TEST_F(ScreenshotOptionTest, RenderScaleRaisesTheFramesPixels) {
    struct Case {
        const char* arguments;
        int width, height;
    };
    // A 1080x2340 phone shows 640 x 1386.7 design units.
    const Case cases[] = {{"--window 1080x2340", 640, 1387},
                          {"--window 1080x2340 --render-scale 2", 1280, 2773},
                          {"--render-scale 1.5", 960, 1704}};
    for (const Case& c : cases) {
        std::error_code ignored;
        // Clears the previous case's image, so a run that writes nothing can't pass on it.
        fs::remove(m_dir / "scaled.png", ignored);
        ASSERT_EQ(run(std::string(c.arguments) + " --screenshot-at 1 " + path("scaled.png")), 0)
            << c.arguments;
        platform::Image image;
        ASSERT_TRUE(image.initWithImageFile((m_dir / "scaled.png").string())) << c.arguments;
        EXPECT_EQ(image.getWidth(), c.width) << c.arguments;
        EXPECT_EQ(image.getHeight(), c.height) << c.arguments;
    }
}

TEST_F(ScreenshotOptionTest, WithAScriptIsABadCommandLine) {
    std::ofstream(m_dir / "empty.txt") << "frames 1\n";
    // The script is valid by itself, so exit code 2 comes from combining the two options.
    EXPECT_EQ(run("--script " + path("empty.txt") + " --screenshot-at 1 " + path("no.png")), 2);
    EXPECT_FALSE(fs::exists(m_dir / "no.png"));
}

}  // namespace
