/*
 * Scripted doubles for the Qt seams. FakePopupMenu records each menu's visible captions and
 * answers from a queue of scripted choices, triggering the action it finds. FakeWindowShow records
 * each window, then owns, places and shows it as the real seam does. UntouchedQtFontDialog opens
 * the real dialog and accepts it unchanged. FakeQtEnv plugs these doubles into the environment's
 * services and makes printing hand out recording pages. Captions are compared after PlainCaption
 * removes the '&' markers.
 */
#include "platform/QtFakes.h"

#include "platform/QtServices.h"
#include "platform/RecordingSurface.h"
#include "platform/WindowPlacement.h"

#include <QAction>
#include <QDialog>
#include <QFontDialog>
#include <QMenu>
#include <QWidget>

namespace platform {
namespace {

// Searches depth-first and returns the first match in menu order. A submenu's own caption is never
// matched, only its items. Hidden, disabled and separator entries are skipped at every level.
QAction* FindItem(QMenu& menu, const std::string& caption) {
    for (QAction* action : menu.actions()) {
        if (!action->isVisible() || !action->isEnabled() || action->isSeparator()) continue;
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindItem(*sub, caption)) return found;
            continue;
        }
        if (PlainCaption(action->text()) == caption) return action;
    }
    return nullptr;
}

}  // namespace

std::string PlainCaption(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone '&' is dropped, and so is a trailing one. "&&" gives one '&', and the index skips
        // the second '&' so it is not dropped as a marker in turn.
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                plain += '&';
                ++i;
            }
            continue;
        }
        plain += text[i];
    }
    return plain.toUtf8().toStdString();
}

QAction* FakePopupMenu::Popup(QMenu& menu, int x, int y, QAction* default_action) {
    menu.setDefaultAction(default_action);
    Shown record;
    record.x = x;
    record.y = y;
    if (default_action) record.default_item = PlainCaption(default_action->text());
    // Only the top-level items are recorded, although the choice below may be found in a submenu.
    for (QAction* action : menu.actions()) {
        if (!action->isVisible()) continue;
        record.items.push_back(action->isSeparator() ? "-" : PlainCaption(action->text()));
    }
    shown.push_back(record);
    // The menu is recorded first, so a dismissed menu still appears in shown. An empty choice is
    // taken off the queue and dismisses the menu.
    if (choices.empty()) return nullptr;
    const std::string choice = choices.front();
    choices.pop_front();
    if (choice.empty()) return nullptr;
    QAction* action = FindItem(menu, choice);
    if (action) action->trigger();
    return action;
}

void FakeWindowShow::OpenModal(QWidget& window, QWidget* owner) {
    MakeOwned(window, owner);
    shown.push_back(Shown{&window, window.windowTitle().toUtf8().toStdString(), true, owner});
    window.setWindowModality(Qt::WindowModal);
    ShowOnScreen(window, owner);
}

void FakeWindowShow::ShowOwned(QWidget& window, QWidget* owner) {
    MakeOwned(window, owner);
    shown.push_back(Shown{&window, window.windowTitle().toUtf8().toStdString(), false, owner,
                          KeysStayWhereTheyAre::InForce()});
    ShowOnScreen(window, owner);
}

void FakeClipboard::Clear() {
    image = QImage();
    text.clear();
    ++clears;
}

std::optional<FontSpec> UntouchedQtFontDialog::Show(const FontSpec& initial, const std::string& title) {
    FontDialogSession session(initial, title, nullptr);
    const QFont& shown = session.Opened();
    opened.push_back(Opened{initial, shown.family().toStdString(), shown.styleName().toStdString(), shown.pointSize(),
                            shown.bold(), shown.italic()});
    // The dialog is accepted at once with no event loop, so the answer is whatever the dialog
    // opened with.
    session.Dialog().accept();
    return session.Answer();
}

FakeQtEnv::FakeQtEnv(const std::string& program_name) : FakeEnv(program_name) {
    Services& s = Env();
    s.popups = &popups;
    s.windows = &windows;
    s.clipboard = &clipboard;
    printing.new_page = [] {
        auto page = std::make_unique<RecordingSurface>(211, 297, kPageCharWidth, kPageLineHeight);
        page->SetScaleMode(Scale::Pixels);
        // Clears the record of the scale-mode call above, so a test sees only what the printing
        // drew.
        page->ClearCalls();
        return page;
    };
}

}  // namespace platform
