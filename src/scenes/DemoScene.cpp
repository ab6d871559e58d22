#include "platform/SceneManager.h"

// The scene the game opens in until the menu exists: empty, so that a
// headless run exercises the frame loop alone.
static SceneRegistration demoScene("Demo", [] {});
