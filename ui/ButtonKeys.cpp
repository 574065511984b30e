#include "ui/ButtonKeys.h"

#include <QKeyEvent>

namespace ui {

ButtonKey ButtonOfKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: return modifiers == Qt::NoModifier ? ButtonKey::Left : ButtonKey::None;
        case Qt::Key_Menu: return modifiers == Qt::NoModifier ? ButtonKey::Right : ButtonKey::None;
        case Qt::Key_F10: return modifiers == Qt::ShiftModifier ? ButtonKey::Right : ButtonKey::None;
        default: return ButtonKey::None;
    }
}

}  // namespace ui
