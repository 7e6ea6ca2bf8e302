#pragma once
// What the Android glue calls when the activity loads the library: one debug line to the
// Android log (tag "main") and a new GameApplication, which becomes platform's
// Application::getInstance(). A later call replaces the object; the old one is destroyed after
// the new one is stored. The host then calls applicationDidFinishLaunching() on it.
class GameApplication;

void appStartHook();

// The application the start hook made, or nullptr before the first call.
GameApplication* startedApplication();
// Destroys the application (the end of a run, and tests).
void appShutdownHook();
