/*
 * Maps a key press to the mouse button it stands for: context-menu keys give the right button, and
 * unmodified Return, Enter or Space give the left.
 */
#include "ui/ButtonKeys.h"

#include <QKeyEvent>

#include "platform/ContextMenuKeys.h"

namespace ui {

ButtonKey ButtonOfKey(const QKeyEvent& key) {
    if (platform::ContextMenuKeyOf(key) != platform::ContextMenuKey::None) return ButtonKey::Right;
    // Keypad Enter carries the keypad flag, so that flag is dropped to let it count as unmodified.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: return modifiers == Qt::NoModifier ? ButtonKey::Left : ButtonKey::None;
        default: return ButtonKey::None;
    }
}

}  // namespace ui
