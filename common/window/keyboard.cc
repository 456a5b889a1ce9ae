/*
 * Delivers keys to callers that wait or poll. A read takes from the program's queue first, then
 * from the backend, and the key passes the hot keys and the help key before a caller sees it.
 * GetKey and PollKey loop over the same steps (idle hook, raw read, dispatch) and differ in how
 * long they wait. The state sits in the Kit, and a hook may change it during a wait.
 */
#include "common/window/keyboard.h"

#include "common/window/internal.h"
#include "common/window/screen.h"
#include "common/window/status.h"

namespace win {

namespace {

constexpr int kIdleSliceMs = 55;  // about one clock tick

using internal::KeyboardState;

KeyboardState& K(Kit& kit) { return kit.state().keyboard; }

void RunIdle(Kit& kit) {
  KeyboardState& k = K(kit);
  // A hook that itself waits for a key comes back here; in_idle keeps it from running inside
  // itself.
  if (!k.idle || k.in_idle) return;
  k.in_idle = true;
  auto hook = k.idle;  // the hook may replace itself
  hook();
  k.in_idle = false;
}

// Hot keys and the help key act here; true when the key was taken.
bool Dispatch(Kit& kit, KeyCode key) {
  KeyboardState& k = K(kit);
  auto it = k.hot.find(key);
  if (it != k.hot.end() && it->second) {
    // A copy, because the function may remove or replace its own entry in the map while it runs.
    auto fn = it->second;
    fn();
    return true;
  }
  if (k.help_key != 0 && key == k.help_key && k.help) {
    auto fn = k.help;
    fn();
    return true;
  }
  return false;
}

// One raw read from the queue or the backend; nullopt on timeout.
std::optional<KeyCode> ReadRaw(Kit& kit, int timeout_ms) {
  KeyboardState& k = K(kit);
  if (!k.queue.empty()) {
    KeyCode key = k.queue.front();
    k.queue.pop_front();
    return key;
  }
  Backend* be = ScreenBackend(kit);
  if (!be) return std::nullopt;
  FlushScreenNow(kit);
  InputEvent ev = be->ReadInput(timeout_ms);
  switch (ev.kind) {
    case InputEvent::Kind::kNone:
      return std::nullopt;
    case InputEvent::Kind::kResize:
      RedrawScreen(kit);
      // A resize counts as no key: PollKey returns, GetKey goes round again.
      return std::nullopt;
    case InputEvent::Kind::kKey:
      // Keys without a cell carry row -1 and leave the last click's position alone.
      if (ev.mouse_row >= 0) {
        k.mouse_row = ev.mouse_row;
        k.mouse_col = ev.mouse_col;
      }
      return ev.key;
  }
  return std::nullopt;
}

}  // namespace

namespace internal {
void ResetKeyboard(Kit& kit) {
  KeyboardState& k = K(kit);
  k.queue.clear();
  k.idle = nullptr;
  k.hot.clear();
  k.help_key = 0;
  k.help = nullptr;
  k.mouse_row = k.mouse_col = 0;
}
}  // namespace internal

KeyCode GetKey(Kit& kit) {
  for (;;) {
    // Checked on each round, as a hook or hot key may end the screen. Pushed keys are still
    // delivered without one.
    if (K(kit).queue.empty() && !ScreenStarted(kit)) {
      SetLastStatus(kit, kNoScreen);
      return kEsc;
    }
    RunIdle(kit);
    // Read after RunIdle, since the hook may just have removed itself. The short slice brings the
    // loop back to the hook.
    auto key = ReadRaw(kit, K(kit).idle ? kIdleSliceMs : -1);
    if (!key) continue;
    if (Dispatch(kit, *key)) continue;
    return *key;
  }
}

std::optional<KeyCode> PollKey(Kit& kit) {
  for (;;) {
    RunIdle(kit);
    auto key = ReadRaw(kit, 0);
    if (!key) return std::nullopt;
    if (Dispatch(kit, *key)) continue;
    return key;
  }
}

void PushKey(Kit& kit, KeyCode key) { K(kit).queue.push_back(key); }
void ClearKeyQueue(Kit& kit) { K(kit).queue.clear(); }
bool KeysQueued(Kit& kit) { return !K(kit).queue.empty(); }

void SetIdleHook(Kit& kit, std::function<void()> hook) { K(kit).idle = std::move(hook); }

void SetHotKey(Kit& kit, KeyCode key, std::function<void()> fn) {
  if (fn) {
    K(kit).hot[key] = std::move(fn);
  } else {
    K(kit).hot.erase(key);
  }
}
void ClearHotKeys(Kit& kit) { K(kit).hot.clear(); }

int MouseRow(Kit& kit) { return K(kit).mouse_row; }
int MouseCol(Kit& kit) { return K(kit).mouse_col; }
void SetMousePosition(Kit& kit, int row, int col) {
  K(kit).mouse_row = row;
  K(kit).mouse_col = col;
}

void SetHelpKey(Kit& kit, KeyCode key, std::function<void()> show) {
  K(kit).help_key = key;
  K(kit).help = std::move(show);
}

}  // namespace win
