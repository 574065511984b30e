#include "platform/ContextMenuKeys.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QWindow>

namespace platform {

ContextMenuKey ContextMenuKeyOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
        case Qt::Key_Menu: return modifiers == Qt::NoModifier ? ContextMenuKey::MenuKey : ContextMenuKey::None;
        case Qt::Key_F10: return modifiers == Qt::ShiftModifier ? ContextMenuKey::ShiftF10 : ContextMenuKey::None;
        default: return ContextMenuKey::None;
    }
}

void AskForContextMenuOnShiftF10(QObject& receiver, const QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress || !key.spontaneous() || key.isAutoRepeat() || !receiver.isWindowType() ||
        ContextMenuKeyOf(key) != ContextMenuKey::ShiftF10) {
        return;
    }
    auto& window = static_cast<QWindow&>(receiver);
    // Where the pointer is, as the window system gives it for the Menu key;
    // the window places a keyboard request at the focused control.
    const QPoint global = QCursor::pos(window.screen());
    QContextMenuEvent request(QContextMenuEvent::Keyboard, window.mapFromGlobal(global), global, key.modifiers());
    QCoreApplication::sendEvent(&window, &request);
}

}  // namespace platform
