/*
 * Tracks the most recently constructed application, without owning it, and one process-wide set of
 * GL context attributes.
 */
#include "platform/director/Application.hpp"

namespace platform {

namespace {

Application* g_application = nullptr;

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

Application::Application() {
    g_application = this;
}

Application::~Application() {
    // An older object that dies after a newer one registered must leave the newer registration
    // alone.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() {
    return g_application;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return contextAttrs();
}

}  // namespace platform
