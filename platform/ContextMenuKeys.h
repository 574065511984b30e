#pragma once
// The keys that ask for the context menu of the control with the keys: the
// Menu key, and Shift+F10 in its place, as desktop users expect of every
// control in every window.
class QKeyEvent;
class QObject;

namespace platform {

enum class ContextMenuKey { None, MenuKey, ShiftF10 };

// Which of the two `key` is; None for every other key, and for these keys
// with other modifiers (Ctrl+Shift+F10 is another key). The keypad's mark
// is no modifier.
ContextMenuKey ContextMenuKeyOf(const QKeyEvent& key);

// The window system asks for the focused control's context menu when the
// Menu key is pressed, before the key itself arrives; Shift+F10 it leaves a
// plain key. For a press of Shift+F10 that the window system delivers to
// `receiver`, a window, this makes the same request first, so Shift+F10
// does what the Menu key does in every window: a text box opens its own
// menu, and a control that opens its menu on the key's press takes the
// request as it takes the Menu key's. A key held down asks once.
void AskForContextMenuOnShiftF10(QObject& receiver, const QKeyEvent& key);

}  // namespace platform
