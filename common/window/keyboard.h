// The key wait shared by every screen: the program's key queue, hot keys, the idle
// hook, the help key and the mouse position, all kept by the Kit.
#pragma once

#include <functional>
#include <optional>

#include "common/window/keys.h"
#include "common/window/kit.h"

namespace win {

// Waits for one key and returns its code. Keys pushed with PushKey come first, in the
// order pushed. The screen is flushed before waiting; the idle hook runs before the
// wait and about every clock tick while it lasts. A hot key's function runs inside the
// wait and the wait goes on; so does the help window for the help key (help.h).
KeyCode GetKey(Kit& kit);
// A key without waiting (same rules); nullopt when none is ready.
std::optional<KeyCode> PollKey(Kit& kit);

// The key queue.
void PushKey(Kit& kit, KeyCode key);
void ClearKeyQueue(Kit& kit);
bool KeysQueued(Kit& kit);

// Called while the kit waits for keys; an empty function removes it.
void SetIdleHook(Kit& kit, std::function<void()> hook);

// A function run whenever the key is read by any key wait (also inside menus, forms,
// lists and the help window). An empty function removes the hot key.
void SetHotKey(Kit& kit, KeyCode key, std::function<void()> fn);
void ClearHotKeys(Kit& kit);

// The screen cell of the last mouse click.
int MouseRow(Kit& kit);
int MouseCol(Kit& kit);
void SetMousePosition(Kit& kit, int row, int col);

// The help key and what it does; set by DefineHelp (help.h). 0 switches it off.
void SetHelpKey(Kit& kit, KeyCode key, std::function<void()> show);

}  // namespace win
