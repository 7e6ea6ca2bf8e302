// Screenshots through the runner: the same script run twice writes the same PNG bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/Image.hpp"
#include "tests/support/RunnerProcess.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::RunnerProcess;

TEST(ScreenshotScriptTest, TheSameScriptTwiceWritesTheSameBytes) {
    const fs::path dir =
        fs::temp_directory_path() / ("tidyhouse-shots-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Each shot gets its own script, first.png.txt for first.png, and the two differ just in the
    // output path. The stream is a temporary that closes with its statement, so the script is
    // complete before the runner starts.
    const auto run = [&](const std::string& shot) {
        const fs::path script = dir / (shot + ".txt");
        std::ofstream(script) << "frames 120\n"
                              << "tap 320 568\n"
                              << "frames 90\n"
                              << "screenshot " << (dir / shot).string() << "\n";
        return RunnerProcess(TIDYHOUSE_EXE)
            .run({"--headless", "--window", "1080x2340", "--script", script.string()}, "/dev/null",
                 "/dev/null");
    };
    ASSERT_EQ(run("first.png"), 0);
    ASSERT_EQ(run("second.png"), 0);
    const std::string first = RunnerProcess::readAll(dir / "first.png");
    // Two empty results would compare equal, so emptiness is ruled out first.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, RunnerProcess::readAll(dir / "second.png"));
    // Equal bytes could still be equally broken, so one file is decoded too. 640 x 2340 / 1080 is
    // 1386.67, rounded to 1387.
    platform::Image image;
    ASSERT_TRUE(image.initWithImageFile((dir / "first.png").string()));
    EXPECT_EQ(image.getWidth(), 640);  // the visible frame in design units
    EXPECT_EQ(image.getHeight(), 1387);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
