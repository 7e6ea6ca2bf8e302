/*
 * Checks that the newest application becomes the shared instance, that its destruction clears the
 * instance, and that the static context attributes return what was set.
 */
#include <gtest/gtest.h>

#include "platform/director/Application.hpp"

namespace {

class SampleApplication : public platform::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(ApplicationTest, TheInstanceIsTheLatestLiveApplication) {
    EXPECT_EQ(platform::Application::getInstance(), nullptr);
    {
        SampleApplication first;
        EXPECT_EQ(platform::Application::getInstance(), &first);
        {
            SampleApplication second;  // a second start replaces the first
            EXPECT_EQ(platform::Application::getInstance(), &second);
        }
        // Destroying the second clears the instance and does not bring back the first, although
        // that one is still alive.
        EXPECT_EQ(platform::Application::getInstance(), nullptr);
    }
    EXPECT_EQ(platform::Application::getInstance(), nullptr);
}

TEST(ApplicationTest, ContextAttributesAreKept) {
    // The attributes belong to the class, not to an instance, so the old values are kept and put
    // back for tests that run later.
    const platform::GLContextAttrs before = platform::Application::getGLContextAttrs();
    platform::GLContextAttrs attrs;
    attrs.depthBits = 16;
    attrs.stencilBits = 0;
    platform::Application::setGLContextAttrs(attrs);
    EXPECT_EQ(platform::Application::getGLContextAttrs().depthBits, 16);
    EXPECT_EQ(platform::Application::getGLContextAttrs().stencilBits, 0);
    platform::Application::setGLContextAttrs(before);
}

}  // namespace
