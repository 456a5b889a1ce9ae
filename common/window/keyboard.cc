#include "common/window/keyboard.h"

#include <deque>
#include <map>

#include "common/window/internal.h"
#include "common/window/screen.h"
#include "common/window/status.h"

namespace win {

namespace {

constexpr int kIdleSliceMs = 55;  // about one clock tick

struct KeyboardState {
  std::deque<KeyCode> queue;
  std::function<void()> idle;
  bool in_idle = false;
  std::map<KeyCode, std::function<void()>> hot;
  KeyCode help_key = 0;
  std::function<void()> help;
  int mouse_row = 0, mouse_col = 0;
};

KeyboardState& K() {
  static KeyboardState state;
  return state;
}

void RunIdle() {
  KeyboardState& k = K();
  if (!k.idle || k.in_idle) return;
  k.in_idle = true;
  auto hook = k.idle;  // the hook may replace itself
  hook();
  k.in_idle = false;
}

// Hot keys and the help key act here; true when the key was taken.
bool Dispatch(KeyCode key) {
  KeyboardState& k = K();
  auto it = k.hot.find(key);
  if (it != k.hot.end() && it->second) {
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
std::optional<KeyCode> ReadRaw(int timeout_ms) {
  KeyboardState& k = K();
  if (!k.queue.empty()) {
    KeyCode key = k.queue.front();
    k.queue.pop_front();
    return key;
  }
  Backend* be = ScreenBackend();
  if (!be) return std::nullopt;
  FlushScreenNow();
  InputEvent ev = be->ReadInput(timeout_ms);
  switch (ev.kind) {
    case InputEvent::Kind::kNone:
      return std::nullopt;
    case InputEvent::Kind::kResize:
      RedrawScreen();
      return std::nullopt;
    case InputEvent::Kind::kKey:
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
void ResetKeyboard() {
  KeyboardState& k = K();
  k.queue.clear();
  k.idle = nullptr;
  k.hot.clear();
  k.help_key = 0;
  k.help = nullptr;
  k.mouse_row = k.mouse_col = 0;
}
}  // namespace internal

KeyCode GetKey() {
  for (;;) {
    if (K().queue.empty() && !ScreenStarted()) {
      SetLastStatus(kNoScreen);
      return kEsc;
    }
    RunIdle();
    auto key = ReadRaw(K().idle ? kIdleSliceMs : -1);
    if (!key) continue;
    if (Dispatch(*key)) continue;
    return *key;
  }
}

std::optional<KeyCode> PollKey() {
  for (;;) {
    RunIdle();
    auto key = ReadRaw(0);
    if (!key) return std::nullopt;
    if (Dispatch(*key)) continue;
    return key;
  }
}

void PushKey(KeyCode key) { K().queue.push_back(key); }
void ClearKeyQueue() { K().queue.clear(); }
bool KeysQueued() { return !K().queue.empty(); }

void SetIdleHook(std::function<void()> hook) { K().idle = std::move(hook); }

void SetHotKey(KeyCode key, std::function<void()> fn) {
  if (fn) {
    K().hot[key] = std::move(fn);
  } else {
    K().hot.erase(key);
  }
}
void ClearHotKeys() { K().hot.clear(); }

int MouseRow() { return K().mouse_row; }
int MouseCol() { return K().mouse_col; }
void SetMousePosition(int row, int col) {
  K().mouse_row = row;
  K().mouse_col = col;
}

void SetHelpKey(KeyCode key, std::function<void()> show) {
  K().help_key = key;
  K().help = std::move(show);
}

}  // namespace win
