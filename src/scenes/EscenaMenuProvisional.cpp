// The race scene's exit button loads "Menu". Until the menu screens are
// built, an empty scene of that name stands in for it; a real "Menu"
// registered elsewhere replaces it (or is kept, whichever registers first).
#include "platform/SceneManager.h"

namespace {
const bool registrado = [] {
  if (!SceneManager::Exists("Menu")) SceneManager::Register("Menu", [] {});
  return true;
}();
}  // namespace
