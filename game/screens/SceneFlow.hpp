#pragma once
// Scene changes that must give way to the settings panel's way home. Level and popup scenes
// change scenes only through these (never through the Director directly):
//
//   SceneFlow::pushScene(FridgeCleanPopupV3::createScene());  // a level pushes its popup scene
//   SceneFlow::popScene();                                     // the popup scene pops itself
//   SceneFlow::replaceScene(TeaMaking_View13::createScene(), 1.0f);  // level 13 hands over
//
// Each returns false and does nothing when the scene is missing (its layer failed to build)
// or once home has begun. Home (the panel's home button) runs its delayed replacement on a
// timer that belongs to no scene and then replaces the whole scene stack by the loading
// screen, so a covered level never stays behind and a scene's own push or pop in the
// meantime cannot leave event dispatch off or delay home.
namespace platform {
class Scene;
}

class SceneFlow {
public:
    // Seconds between the home tap and the loading screen.
    static constexpr float kHomeDelaySeconds = 0.4f;

    static bool isHomeInProgress();
    static bool pushScene(platform::Scene* scene);
    static bool popScene();
    // Replaces the running scene, through a fade of fadeSeconds when that is above 0.
    static bool replaceScene(platform::Scene* scene, float fadeSeconds = 0);

    // The settings panel's home: after the delay, the whole stack becomes the loading screen.
    // A second call while home is under way does nothing.
    static void goHome(float delaySeconds = kHomeDelaySeconds);
    // The loading screen has entered: home is over.
    static void homeArrived();
    // Tests: forgets a home under way (the director's reset drops its timer).
    static void reset();
};
