#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/RectTransform.h"
#include "platform/Vector2.h"

class GameObject;
class UISelectable;

// The root of a screen overlay. Its objects are laid out in canvas units: the
// canvas is `referenceHeight` (1440) units high and as wide as the screen's
// aspect ratio makes it, x right and y up from the lower-left corner, so a
// layout anchored to the canvas edges fits any aspect ratio.
//
// What a renderer reads, all plain state kept here and on the widgets:
// - the objects under the canvas in depth-first order, each drawn over the
//   ones before it, and only while activeInHierarchy (hidden objects and
//   their children are not drawn);
// - each object's rectangle, RectOf(object), in canvas units; canvas units
//   map to pixels by screenSize().y / referenceHeight;
// - the object's rotation about the screen axis, the z Euler angle of its
//   Transform's localRotation, about its pivot, positive counter-clockwise
//   (the rev needle, the arrows);
// - UIImage: sprite, color (a button's image already carries the tint of its
//   state), type and VisibleFraction() along fillMethod (from the right or
//   top edge with fillFromEnd);
// - UIPicture: texture, color;
// - UIText: text, color, fontSize, alignment, richText (false: markup shown
//   as written) and overflow (Clip: nothing is drawn outside the rect);
// - UISlider: its fill and handle are child objects placed by their anchors;
// - UIInputField: its labels carry the text or the placeholder.
//
// Input: pointer and touch positions in pixels (origin at the lower-left,
// as the input layer reports them) go through PointerDown / PointerMove /
// PointerUp / PointerCancel, which Update calls from the input layer's mouse
// and touches every frame; the canvas hit-tests them and hands each pointer
// to the widget it went down on. Typed text goes to the focused entry field.
class UICanvas : public Component {
 public:
  static constexpr float kReferenceHeight = 1440.0f;  // canvas units over the screen's height
  static constexpr int kMaxPointers = 11;             // the mouse and ten fingers
  static constexpr int kMousePointer = -1;            // pointer id of the mouse's left button (fingers use their ids)

  float referenceHeight = kReferenceHeight;  // canvas units over the screen's height
  int sortingOrder = 0;                      // canvases draw in ascending order
  bool interactable = true;                  // false: pointer events reach no widget
  bool pollInput = true;                     // each frame, feed the mouse and touches of the input layer

  UICanvas();
  ~UICanvas() override;

  // Lets go of held widgets that were hidden or switched off, then feeds the
  // frame's mouse button and touches (when pollInput).
  void Update() override;

  // The screen (window) size in pixels every canvas fits; the windowed run
  // sets it, headless runs keep the default 2560 x 1440.
  static void SetScreenSize(int widthPx, int heightPx);
  static Vector2 screenSize();
  // Live canvases, in creation order.
  static const std::vector<UICanvas*>& all();

  // Canvas size in canvas units: (referenceHeight × width / height, referenceHeight).
  Vector2 size() const;
  Rect rect() const { return {0.0f, 0.0f, size().x, size().y}; }
  Vector2 ScreenToCanvas(Vector2 pixels) const;
  Vector2 CanvasToScreen(Vector2 point) const;
  // Rectangle of an object under this canvas, in canvas units. An object
  // without a RectTransform takes its parent's rectangle.
  Rect RectOf(const GameObject* obj) const;
  // The topmost object under a canvas point that takes the pointer: an
  // active, interactable widget, or an image or picture marked as a raycast
  // target (a panel that shields what lies beneath it). Null when none.
  GameObject* Raycast(Vector2 canvasPoint) const;

  // Pointer events, positions in pixels. A pointer id is any integer that
  // stays the same from down to up (the mouse, or a finger id).
  void PointerDown(int pointerId, Vector2 pixels);
  void PointerMove(int pointerId, Vector2 pixels);
  void PointerUp(int pointerId, Vector2 pixels);
  void PointerCancel(int pointerId);
  // Every held widget gets its release (the game pauses, a menu opens over
  // the controls, the window loses focus).
  void ReleaseAll();
  // The widget a pointer holds, or null.
  UISelectable* Held(int pointerId) const;

  // Keyboard text for the focused entry field (UTF-8), Backspace, Return.
  static void TypeText(std::string_view utf8);
  static void EraseBack();
  static void SubmitText();

  // A widget going away: no pointer keeps holding it.
  static void Forget(const UISelectable* widget);

 private:
  struct Pointer {
    int id = 0;
    UISelectable* widget = nullptr;  // held widget; null: slot free
  };
  Pointer* Slot(int pointerId);
  const Pointer* Slot(int pointerId) const;
  bool UnderCanvas(const GameObject* obj) const;

  std::array<Pointer, kMaxPointers> pointers_{};
};
