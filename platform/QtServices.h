#pragma once
// The Qt implementations of the seams of platform/Services.h, and the
// application object whose event delivery is the last guard against an
// escaping run-time error.
#include <QApplication>
#include <QFont>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/FontSpec.h"

class QFontDialog;

namespace platform {

// Installs the Qt implementation of every seam into Env(), with the program
// name ("zu" or "vu") as the default message-box title and the name of the
// user folder. Call once, after the application object exists.
void InstallQtServices(const std::string& program_name);

// Loads Qt's own Korean catalogue ("qtbase_ko") from `folder` (empty: the
// translations folder of the Qt installation), so the file, colour, font and
// print dialogs speak Korean as the rest of the interface does, whatever the
// system locale. False when the catalogue is missing or unreadable: Qt's
// dialogs then keep their English texts (a catalogue loaded before is
// dropped) and the program goes on.
bool InstallQtKorean(const QString& folder = {});

// The program folder of an executable in `executable_folder`: installed, the
// data files are in <prefix>/share/zu beside <prefix>/bin; in the build tree
// they are linked next to the executable.
std::filesystem::path ProgramFolderFor(const std::filesystem::path& executable_folder);

// The documentation folder of an executable in `executable_folder`:
// installed, <prefix>/share/doc/zu beside <prefix>/bin; in the build tree the
// rendered README is written next to the executable.
std::filesystem::path DocumentationFolderFor(const std::filesystem::path& executable_folder);

// The name filters a Qt file dialog shows for a filter text
// "description(*.EXT)|*.EXT|…": one per pair, in order, matching the
// extension in either case. "All files" ("*.*") is "*" to Qt: it lists names
// without a dot too, and a save dialog switched to it keeps the name as
// typed (Qt puts the extension of a filter's first pattern into the name
// box, which for "*.*" would be "*").
QStringList QtNameFilters(const std::string& filter);

// The dialog the font seam shows, built and read here, and shown by the seam.
// It opens on the family that draws the given name (a substituted "돋움" on
// the family that draws it), at the given size, on that family's own style
// ("Book", "Regular", "Oblique", ...) whose weight and slant match the given
// bold and italic flags. The effects (underline, strikethrough) are hidden:
// the styles keep none of their own choice.
class FontDialogSession {
public:
    FontDialogSession(const FontSpec& initial, const std::string& title, QWidget* owner);
    ~FontDialogSession();
    FontDialogSession(const FontDialogSession&) = delete;
    FontDialogSession& operator=(const FontDialogSession&) = delete;

    QFontDialog& Dialog() { return *dialog_; }
    // The family, style and size the dialog opened on.
    const QFont& Opened() const { return opened_; }
    // What the seam gives back once the dialog was accepted: the given font,
    // with what the dialog changed taken from its choice. Another family
    // replaces the name, another style the bold and italic flags, another
    // size the size; a 확인 without a change gives back the given font
    // exactly, however the family spells its styles and whatever its sizes.
    FontSpec Answer() const;

private:
    FontSpec initial_;
    std::unique_ptr<QFontDialog> dialog_;
    QFont opened_;
};

// Handlers should guard themselves (platform/Guard.h); whatever still escapes
// one is caught here, shown, and the event loop goes on.
//
// A key that closes an open popup belongs to the popup alone. An open
// drop-down takes Return (its item is chosen) and Escape while Qt asks
// whether the key is a shortcut, and closes; the key would then go on as if
// the popup had never been there: to the window's shortcuts and to the
// field beneath, whose dialog presses its default or cancel button. Here
// such a key ends where the popup closed.
//
// Shift+F10 asks for the context menu as the Menu key does
// (platform/ContextMenuKeys.h).
class Application : public QApplication {
public:
    // Installs the focus mark (platform/FocusMark.h).
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool Deliver(QObject* receiver, QEvent* event);
    // The key whose shortcut question closed a popup; its press, which Qt
    // delivers next, goes nowhere. 0: none.
    int popup_key_ = 0;
};

}  // namespace platform
