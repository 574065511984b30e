#pragma once
// The keys that stand for a mouse button where a click acts: Return, Enter
// (the keypad's too) and Space for the left button, the context-menu key and
// Shift+F10 for the right one, as desktop users expect of every control.
class QKeyEvent;

namespace ui {

enum class ButtonKey { None, Left, Right };

// The button `key` stands for; None for every other key, and for these keys
// with other modifiers (Ctrl+Return is the window's, not the control's).
ButtonKey ButtonOfKey(const QKeyEvent& key);

}  // namespace ui
