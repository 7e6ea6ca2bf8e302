#pragma once
// The application the runner starts when the build has no game start hook: a 640 x 1136
// fixed-width view and one empty scene.
#include "platform/director/Application.hpp"

namespace hosts {

class EmptyApplication : public platform::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace hosts
