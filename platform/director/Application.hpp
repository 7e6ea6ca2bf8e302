/*
 * Declares the interface a concrete application implements and the GL context attributes it can
 * request. The attributes are reached through static methods, so they can be set and read without
 * an application object.
 */
#pragma once
// The application object the host drives: launch, background and foreground.
namespace platform {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    Application();
    virtual ~Application();
    // Null until an application is constructed.
    static Application* getInstance();
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
};

}  // namespace platform
