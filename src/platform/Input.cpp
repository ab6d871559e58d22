/*
 * Holds the state of keys, mouse, touches and acceleration between the code that reports input and
 * the code that reads it. The Report functions write straight into one shared state, while the
 * queries go through Sync, which takes in a frame's input once, on the first read of that frame.
 * Presses and releases are kept twice, once for frames and once for physics steps, because the two
 * advance at different rates. Held keys, mouse position and acceleration have no such stages and
 * show the latest report.
 */
#include "platform/Input.h"

#include <array>

#include "platform/Engine.h"
#include "platform/InputBackend.h"

namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct Estado {
  std::unique_ptr<InputBackend> backend;
  std::array<bool, kKeys> held{};
  std::array<bool, kKeys> pendingDown{};   // presses not yet seen by a physics step
  std::array<bool, kKeys> pendingUp{};
  std::array<bool, kKeys> stepDown{};      // presses of the step being run
  std::array<bool, kKeys> stepUp{};
  std::array<bool, kKeys> incomingDown{};  // presses reported for the next frame
  std::array<bool, kKeys> incomingUp{};
  std::array<bool, kKeys> frameDown{};     // presses of the frame being run
  std::array<bool, kKeys> frameUp{};
  std::array<bool, Input::kMouseButtons> mouseHeld{};
  std::array<bool, Input::kMouseButtons> mousePendingDown{}, mousePendingUp{}, mouseStepDown{}, mouseStepUp{};
  std::array<bool, Input::kMouseButtons> mouseIncomingDown{}, mouseIncomingUp{}, mouseFrameDown{}, mouseFrameUp{};
  Vector2 mousePos, incomingDelta, incomingScroll, frameDelta, frameScroll;
  Vector3 accel{0, 0, -1};  // lying flat, screen up
  // Only the first touchCount entries are valid; those after them may hold old touches.
  std::array<Touch, Input::kMaxTouches> touches{};
  int touchCount = 0;
  // Here and in latchedStep, -1 means that nothing has been taken in yet.
  int polledFrame = -1;  // engine frame whose input has been taken in
  int latchedStep = -1;  // engine step whose presses have been taken in
};

// Never destroyed: components may read input while the engine is torn down at exit.
Estado& E() {
  static Estado* e = new Estado;
  return *e;
}

// Clears everything but the backend. Both counters go back to -1, so the next read takes in its
// frame and step afresh, even if that was already done.
void Limpiar(Estado& e) {
  e.held.fill(false);
  e.pendingDown.fill(false);
  e.pendingUp.fill(false);
  e.stepDown.fill(false);
  e.stepUp.fill(false);
  e.incomingDown.fill(false);
  e.incomingUp.fill(false);
  e.frameDown.fill(false);
  e.frameUp.fill(false);
  e.mouseHeld.fill(false);
  for (auto* a : {&e.mousePendingDown, &e.mousePendingUp, &e.mouseStepDown, &e.mouseStepUp, &e.mouseIncomingDown,
                  &e.mouseIncomingUp, &e.mouseFrameDown, &e.mouseFrameUp})
    a->fill(false);
  e.mousePos = e.incomingDelta = e.incomingScroll = e.frameDelta = e.frameScroll = Vector2::zero();
  e.accel = Vector3(0, 0, -1);
  e.touchCount = 0;
  e.polledFrame = -1;
  e.latchedStep = -1;
}

// Takes in the frame's input on its first read, and a step's presses on the
// step's first read.
Estado& Sync() {
  Estado& e = E();
  const Engine& eng = Engine::Get();
  if (eng.frameCount < e.polledFrame) {
    // The engine was reset (a new test or run): nothing carries over.
    e.backend.reset();
    // This also sets polledFrame to -1, so the block below still runs for the current frame, now
    // without a backend to poll.
    Limpiar(e);
  }
  if (eng.frameCount != e.polledFrame) {
    // Set before Poll, so that a query made during polling does not poll again.
    e.polledFrame = eng.frameCount;
    // Finished touches leave; moving ones rest until they move again.
    int n = 0;
    // Compacts in place: n never passes i, so no unread touch is overwritten. Moved, Ended, Began
    // becomes two Stationary touches, with the third now at index 1.
    for (int i = 0; i < e.touchCount; ++i) {
      Touch t = e.touches[static_cast<size_t>(i)];
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
      if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
      e.touches[static_cast<size_t>(n++)] = t;
    }
    e.touchCount = n;
    // Old touches are aged above and presses are moved below, so whatever Poll reports belongs to
    // this frame and keeps its phase.
    if (e.backend) e.backend->Poll(eng.frameCount);
    // Replaced rather than merged, so a press lasts one frame. If frames 10 and 13 are the only
    // ones that read input, 13 gets everything reported after the read in 10.
    e.frameDown = e.incomingDown;
    e.frameUp = e.incomingUp;
    e.incomingDown.fill(false);
    e.incomingUp.fill(false);
    e.mouseFrameDown = e.mouseIncomingDown;
    e.mouseFrameUp = e.mouseIncomingUp;
    e.mouseIncomingDown.fill(false);
    e.mouseIncomingUp.fill(false);
    e.frameDelta = e.incomingDelta;
    e.frameScroll = e.incomingScroll;
    e.incomingDelta = e.incomingScroll = Vector2::zero();
  }
  // A press waits in the pending arrays until a step reads input. If frame 5 runs no step and
  // frame 6 runs two that both read, the first sees the press and the second does not.
  if (eng.inFixedStep && eng.stepCount != e.latchedStep) {
    e.latchedStep = eng.stepCount;
    e.stepDown = e.pendingDown;
    e.stepUp = e.pendingUp;
    e.pendingDown.fill(false);
    e.pendingUp.fill(false);
    e.mouseStepDown = e.mousePendingDown;
    e.mouseStepUp = e.mousePendingUp;
    e.mousePendingDown.fill(false);
    e.mousePendingUp.fill(false);
  }
  return e;
}

size_t Indice(KeyCode k) { return static_cast<size_t>(k); }
// Checked before Indice is used, since None and Count are not usable keys.
bool Valida(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
bool BotonValido(int b) { return b >= 0 && b < Input::kMouseButtons; }
}  // namespace

// Reads the live state, so a key pressed and released between two reads is missed here, though
// GetKeyDown and GetKeyUp both report it.
bool Input::GetKey(KeyCode key) { return Valida(key) && Sync().held[Indice(key)]; }

bool Input::GetKeyDown(KeyCode key) {
  if (!Valida(key)) return false;
  Estado& e = Sync();
  // The same press can be seen once by frame code and once by step code, as neither copy uses up
  // the other.
  return Engine::Get().inFixedStep ? e.stepDown[Indice(key)] : e.frameDown[Indice(key)];
}

bool Input::GetKeyUp(KeyCode key) {
  if (!Valida(key)) return false;
  Estado& e = Sync();
  return Engine::Get().inFixedStep ? e.stepUp[Indice(key)] : e.frameUp[Indice(key)];
}

// True while a key or mouse button is held, not just when it goes down; touches do not count.
bool Input::anyKey() {
  Estado& e = Sync();
  for (bool h : e.held)
    if (h) return true;
  for (bool h : e.mouseHeld)
    if (h) return true;
  return false;
}

Vector3 Input::acceleration() { return Sync().accel; }
Vector2 Input::mousePosition() { return Sync().mousePos; }
bool Input::GetMouseButton(int button) { return BotonValido(button) && Sync().mouseHeld[static_cast<size_t>(button)]; }

bool Input::GetMouseButtonDown(int button) {
  if (!BotonValido(button)) return false;
  Estado& e = Sync();
  const auto b = static_cast<size_t>(button);
  return Engine::Get().inFixedStep ? e.mouseStepDown[b] : e.mouseFrameDown[b];
}

bool Input::GetMouseButtonUp(int button) {
  if (!BotonValido(button)) return false;
  Estado& e = Sync();
  const auto b = static_cast<size_t>(button);
  return Engine::Get().inFixedStep ? e.mouseStepUp[b] : e.mouseFrameUp[b];
}

// Movement is kept per frame only, so two steps run in one frame read the same delta.
Vector2 Input::mouseDelta() { return Sync().frameDelta; }
Vector2 Input::mouseScrollDelta() { return Sync().frameScroll; }
int Input::touchCount() { return Sync().touchCount; }

Touch Input::GetTouch(int index) {
  Estado& e = Sync();
  // The index is a place in the list, not a fingerId, and it can shift from frame to frame as
  // finished touches leave. Out of range gives a default Touch.
  if (index < 0 || index >= e.touchCount) return {};
  return e.touches[static_cast<size_t>(index)];
}

void Input::SetBackend(std::unique_ptr<InputBackend> backend) {
  Estado& e = E();
  // Nothing held or pending under the previous backend carries over to the new one.
  Limpiar(e);
  e.backend = std::move(backend);
}

InputBackend* Input::backend() { return E().backend.get(); }

// Unlike SetBackend, keeps the current backend in place.
void Input::Reset() {
  Estado& e = E();
  Limpiar(e);
}

void Input::ReportKey(KeyCode key, bool down) {
  if (!Valida(key)) return;
  Estado& e = E();
  const size_t k = Indice(key);
  if (e.held[k] == down) return;  // repeats are not presses
  e.held[k] = down;
  if (down) {
    // Marks both the step's and the frame's copy; each is cleared on its own when taken in.
    e.pendingDown[k] = true;
    e.incomingDown[k] = true;
  } else {
    e.pendingUp[k] = true;
    e.incomingUp[k] = true;
  }
}

void Input::ReportMouseButton(int button, bool down) {
  if (!BotonValido(button)) return;
  Estado& e = E();
  const auto b = static_cast<size_t>(button);
  // A repeated report of the same state changes nothing, as with keys.
  if (e.mouseHeld[b] == down) return;
  e.mouseHeld[b] = down;
  if (down) {
    e.mousePendingDown[b] = true;
    e.mouseIncomingDown[b] = true;
  } else {
    e.mousePendingUp[b] = true;
    e.mouseIncomingUp[b] = true;
  }
}

void Input::ReportMousePosition(const Vector2& pixels) { E().mousePos = pixels; }

void Input::ReportMouseMotion(const Vector2& delta, const Vector2& scroll) {
  Estado& e = E();
  // Adds up until the next frame is taken in: reports of (3, 0) and (2, 1) give a delta of (5, 1).
  e.incomingDelta += delta;
  e.incomingScroll += scroll;
}

void Input::ReportAcceleration(const Vector3& g) { E().accel = g; }

void Input::ReportTouch(int fingerId, const Vector2& pixels, TouchPhase phase) {
  Estado& e = E();
  for (int i = 0; i < e.touchCount; ++i) {
    Touch& t = e.touches[static_cast<size_t>(i)];
    if (t.fingerId != fingerId) continue;
    t.position = pixels;
    // A finger that went down this frame keeps Began until the frame is read.
    if (!(t.phase == TouchPhase::Began && phase == TouchPhase::Moved)) t.phase = phase;
    return;
  }
  if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) return;  // never seen down
  // With the list full a new finger is dropped, but a later report of it is accepted once a place
  // is free.
  if (e.touchCount == kMaxTouches) return;
  // A finger not in the list starts as Began, even when its first report says Moved.
  e.touches[static_cast<size_t>(e.touchCount++)] = {fingerId, pixels, TouchPhase::Began};
}
