#include "platform/QtServices.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>

#include <cstdlib>
#include <memory>
#include <system_error>
#include <tuple>
#include <utility>

#include "platform/ContextMenuKeys.h"
#include "platform/FocusMark.h"
#include "platform/Guard.h"
#include "platform/ImageSurface.h"
#include "platform/PrinterSurface.h"
#include "platform/QtColour.h"
#include "platform/QtLongWork.h"
#include "platform/SaveName.h"
#include "platform/Services.h"
#include "platform/WindowPlacement.h"

namespace platform {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

QWidget* DialogOwner() { return QApplication::activeWindow(); }

class QtMessageBox final : public MessageBox {
public:
    MsgAnswer Show(const Message& message) override {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (message.icon) {
            case MsgIcon::None: break;
            case MsgIcon::Critical: icon = QMessageBox::Critical; break;
            case MsgIcon::Question: icon = QMessageBox::Question; break;
            case MsgIcon::Exclamation: icon = QMessageBox::Warning; break;
            case MsgIcon::Information: icon = QMessageBox::Information; break;
        }
        struct Button {
            QMessageBox::StandardButton qt;
            MsgAnswer answer;
            const char* caption;
        };
        std::vector<Button> buttons;
        switch (message.buttons) {
            case MsgButtons::Ok: buttons = {{QMessageBox::Ok, MsgAnswer::Ok, "확인"}}; break;
            case MsgButtons::OkCancel:
                buttons = {{QMessageBox::Ok, MsgAnswer::Ok, "확인"}, {QMessageBox::Cancel, MsgAnswer::Cancel, "취소"}};
                break;
            case MsgButtons::AbortRetryIgnore:
                buttons = {{QMessageBox::Abort, MsgAnswer::Abort, "중단(&A)"},
                           {QMessageBox::Retry, MsgAnswer::Retry, "다시 시도(&R)"},
                           {QMessageBox::Ignore, MsgAnswer::Ignore, "무시(&I)"}};
                break;
            case MsgButtons::YesNoCancel:
                buttons = {{QMessageBox::Yes, MsgAnswer::Yes, "예(&Y)"},
                           {QMessageBox::No, MsgAnswer::No, "아니요(&N)"},
                           {QMessageBox::Cancel, MsgAnswer::Cancel, "취소"}};
                break;
            case MsgButtons::YesNo:
                buttons = {{QMessageBox::Yes, MsgAnswer::Yes, "예(&Y)"}, {QMessageBox::No, MsgAnswer::No, "아니요(&N)"}};
                break;
            case MsgButtons::RetryCancel:
                buttons = {{QMessageBox::Retry, MsgAnswer::Retry, "다시 시도(&R)"},
                           {QMessageBox::Cancel, MsgAnswer::Cancel, "취소"}};
                break;
        }
        QString text = Q(message.text);
        text.replace("\r\n", "\n").replace('\r', '\n');
        const std::string title = message.title.empty() ? Env().program_name : message.title;
        QMessageBox box(icon, Q(WindowTitleText(title)), text, QMessageBox::NoButton, DialogOwner());
        QMessageBox::StandardButtons all;
        for (const Button& b : buttons) all |= b.qt;
        box.setStandardButtons(all);
        for (const Button& b : buttons) box.button(b.qt)->setText(QString::fromUtf8(b.caption));
        const MsgAnswer default_answer = DefaultAnswerOf(message);
        const MsgAnswer escape_answer = EscapeAnswerOf(message.buttons);
        box.setDefaultButton(buttons.front().qt);
        for (const Button& b : buttons) {
            if (b.answer == default_answer) box.setDefaultButton(b.qt);
            if (b.answer == escape_answer) box.setEscapeButton(b.qt);
        }
        const int result = box.exec();
        for (const Button& b : buttons)
            if (result == b.qt) return b.answer;
        // Closed without a choice: as Escape.
        return escape_answer;
    }
};

class QtFileDialog final : public FileDialog {
public:
    std::optional<FileChoice> Show(const FileRequest& request) override {
        QFileDialog dialog(DialogOwner(), Q(request.title), Q(request.folder.string()));
        const bool save = request.kind == FileDialogKind::Save;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        // ChooseSaveFile asks about the completed name; the dialog would ask
        // about the typed one, and not through the message seam.
        if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        const QStringList filters = QtNameFilters(request.filter);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            const int index = request.filter_index >= 1 && request.filter_index <= filters.size() ? request.filter_index : 1;
            dialog.selectNameFilter(filters[index - 1]);
        }
        if (!request.name.empty()) dialog.selectFile(Q(request.name));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        FileChoice choice;
        choice.path = std::filesystem::path(S(dialog.selectedFiles().front()));
        // With the details hidden some Qt versions report the shown text.
        const QString selected = dialog.selectedNameFilter();
        qsizetype index = filters.indexOf(selected);
        if (index < 0) {
            const auto pairs = ParseFilter(request.filter);
            for (qsizetype i = 0; i < static_cast<qsizetype>(pairs.size()); ++i)
                if (Q(pairs[static_cast<std::size_t>(i)].description) == selected.trimmed()) index = i;
        }
        choice.filter_index = index < 0 ? 1 : static_cast<int>(index) + 1;
        return choice;
    }
};

class QtColourDialog final : public ColourDialog {
public:
    std::optional<Colour> Show(Colour initial, const std::string& title) override {
        const QColor chosen = QColorDialog::getColor(ToQColor(initial), DialogOwner(), Q(title));
        if (!chosen.isValid()) return std::nullopt;
        return Rgb(chosen.red(), chosen.green(), chosen.blue());
    }
};

// The style of `family`, in the family's own names, that draws a font with
// the `bold` and `italic` flags: of its styles of that boldness and slant,
// the one nearest the plain weight (400, or 700 for bold), then the shortest
// name ("Oblique" before "Condensed Oblique", "Book" before "Condensed"). A
// family without a slanted style gives its upright one of that boldness.
// Empty for a family without styles.
QString FontStyleFor(const QString& family, bool bold, bool italic) {
    const int plain = bold ? QFont::Bold : QFont::Normal;
    QString best;
    std::tuple<bool, bool, int, qsizetype> best_rank;
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont drawn = QFontDatabase::font(family, style, 12);
        const std::tuple<bool, bool, int, qsizetype> rank{drawn.bold() != bold, drawn.italic() != italic,
                                                          std::abs(drawn.weight() - plain), style.size()};
        if (best.isEmpty() || rank < best_rank || (rank == best_rank && style < best)) {
            best = style;
            best_rank = rank;
        }
    }
    return best;
}

// Whether two fonts of the dialog show the same style: its name in the
// family and what it draws.
bool SameStyle(const QFont& a, const QFont& b) {
    return a.styleName() == b.styleName() && a.weight() == b.weight() && a.style() == b.style();
}

class QtFontDialog final : public FontDialog {
public:
    std::optional<FontSpec> Show(const FontSpec& initial, const std::string& title) override {
        FontDialogSession session(initial, title, DialogOwner());
        if (session.Dialog().exec() != QDialog::Accepted) return std::nullopt;
        return session.Answer();
    }
};

// When its print button is pressed, Qt's print dialog checks the name of
// "Print to File (PDF)" by opening it for appending: a link planted at the
// name is followed (a dangling one creates a file where it points, and the
// link is then removed) and a pipe waits forever. The name is checked as
// every save checks it first: what no save replaces is refused with its
// reason, and a name where something stands (a file, a link to one or to
// nothing) is asked about through the message seam; the dialog stays open
// unless the user agrees. Only a new name is left to Qt's own checks. The
// PDF itself is written through a PendingFile, which replaces a link and
// follows nothing.
class CheckedPrintDialog final : public QPrintDialog {
public:
    CheckedPrintDialog(QPrinter* printer, QWidget* owner) : QPrintDialog(printer, owner) {
        for (QDialogButtonBox* buttons : findChildren<QDialogButtonBox*>()) {
            if (buttons->window() != this) continue;  // the printer properties window's own
            QObject::disconnect(buttons, SIGNAL(accepted()), this, nullptr);
            connect(buttons, &QDialogButtonBox::accepted, this, [this] { PrintPressed(); });
        }
    }

private:
    void PrintPressed() {
        if (const auto* name = findChild<QLineEdit*>(QStringLiteral("filename")); name && name->isEnabled()) {
            const std::filesystem::path path(S(name->text()));
            const std::string title = S(windowTitle());
            if (const std::string refusal = SaveRefusal(path); !refusal.empty()) {
                MsgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, title);
                return;
            }
            std::error_code ec;
            if (!path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
                if (MayReplace(path, title)) accept();
                return;
            }
        }
        // Qt's own checks of a new name (a folder that cannot be written),
        // which end in accept().
        if (!QMetaObject::invokeMethod(this, "_q_checkFields")) accept();
    }
};

class QtPrintDialog final : public PrintDialog {
public:
    std::vector<std::string> PrinterNames() override {
        std::vector<std::string> names;
        for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(S(name));
        return names;
    }
    std::optional<PrintChoice> Show(const std::string& title) override { return ShowSuggesting(title, {}); }
    std::optional<PrintChoice> ShowSuggesting(const std::string& title, const std::filesystem::path& pdf) override {
        QPrinter printer;
        printer.setCopyCount(1);
        if (!pdf.empty()) {
            // The dialog offers this file for "Print to File (PDF)"; an
            // installed printer stays the first choice.
            printer.setOutputFileName(Q(pdf.string()));
            if (!QPrinterInfo::availablePrinterNames().isEmpty()) printer.setOutputFormat(QPrinter::NativeFormat);
        }
        CheckedPrintDialog dialog(&printer, DialogOwner());
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        if (!title.empty()) dialog.setWindowTitle(Q(WindowTitleText(title)));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        PrintChoice choice;
        choice.printer = S(printer.printerName());
        choice.copies = printer.copyCount();
        choice.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
        if (printer.outputFormat() == QPrinter::PdfFormat) choice.pdf = S(printer.outputFileName());
        return choice;
    }
    std::unique_ptr<PrintDocument> StartDocument(const PrintTarget& target) override {
        return StartPrinterDocument(target);
    }
};

class QtPopupMenu final : public PopupMenu {
public:
    QAction* Popup(QMenu& menu, int x, int y, QAction* default_action) override {
        menu.setDefaultAction(default_action);
        return menu.exec(QPoint(x, y));
    }
};

class QtWindowShow final : public WindowShow {
public:
    void OpenModal(QWidget& window, QWidget* owner) override {
        MakeOwned(window, owner);
        window.setWindowModality(Qt::WindowModal);
        ShowOnScreen(window, owner);
        window.raise();
        window.activateWindow();
    }
    void ShowOwned(QWidget& window, QWidget* owner) override {
        MakeOwned(window, owner);
        ShowInFront(window, owner);
    }
};

class QtClipboard final : public Clipboard {
public:
    void Clear() override { QGuiApplication::clipboard()->clear(); }
    void SetImage(const QImage& image) override { QGuiApplication::clipboard()->setImage(image); }
    void SetText(const std::string& text_utf8) override { QGuiApplication::clipboard()->setText(Q(text_utf8)); }
    std::string Text() override { return S(QGuiApplication::clipboard()->text()); }
};

class QtClock final : public Clock {
public:
    LocalTime Now() override {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate d = now.date();
        const QTime t = now.time();
        return LocalTime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
    }
    LocalTime UtcNow() override {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QDate d = now.date();
        const QTime t = now.time();
        return LocalTime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
    }
};

class QtTick final : public Tick {
public:
    QtTick() { timer_.start(); }
    std::int64_t Milliseconds() override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

class QtFolders final : public Folders {
public:
    std::filesystem::path ProgramFolder() override {
        return ProgramFolderFor(std::filesystem::path(S(QCoreApplication::applicationDirPath())));
    }
    std::filesystem::path UserFolder() override {
        return std::filesystem::path(S(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))) /
               Env().program_name;
    }
    std::filesystem::path DocumentsFolder() override {
        return std::filesystem::path(S(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    }
    std::filesystem::path HomeFolder() override { return std::filesystem::path(S(QDir::homePath())); }
    std::filesystem::path DocumentationFolder() override {
        return DocumentationFolderFor(std::filesystem::path(S(QCoreApplication::applicationDirPath())));
    }
};

class QtShell final : public Shell {
public:
    bool Open(const std::string& address_or_path) override {
        const QString folder = Q(Env().folders->ProgramFolder().string());
        return QDesktopServices::openUrl(QUrl::fromUserInput(Q(address_or_path), folder, QUrl::AssumeLocalFile));
    }
};

}  // namespace

FontDialogSession::FontDialogSession(const FontSpec& initial, const std::string& title, QWidget* owner)
    : initial_(initial), dialog_(std::make_unique<QFontDialog>(owner)) {
    // A stored name drawn in another family ("돋움" in NanumGothic), or a
    // family's name in another language, is not in the dialog's list: it
    // opens on the family that draws it.
    const QString family = QFontInfo(QFontOf(initial)).family();
    QFont font(family);
    font.setPointSizeF(initial.size_pt > 0 ? initial.size_pt : 9);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    // Left to itself the dialog looks for "Normal", "Bold", "Italic" and
    // takes the family's first style when the family spells it otherwise.
    if (const QString style = FontStyleFor(family, initial.bold, initial.italic); !style.isEmpty())
        font.setStyleName(style);
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikethru);
    // The options first: the list of families is filtered when the font is set.
    dialog_->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
    dialog_->setCurrentFont(font);
    for (QGroupBox* group : dialog_->findChildren<QGroupBox*>()) {
        if (group->findChildren<QCheckBox*>().isEmpty()) continue;
        // Its room stays, so the sample beside it keeps its height.
        QSizePolicy room = group->sizePolicy();
        room.setRetainSizeWhenHidden(true);
        group->setSizePolicy(room);
        group->hide();
    }
    if (!title.empty()) dialog_->setWindowTitle(Q(title));
    opened_ = dialog_->currentFont();
}

FontDialogSession::~FontDialogSession() = default;

FontSpec FontDialogSession::Answer() const {
    const QFont chosen = dialog_->selectedFont();
    FontSpec result = initial_;
    const bool other_family = chosen.family() != opened_.family();
    if (other_family) result.name = S(chosen.family());
    // Another family may keep the style's name and not what it draws.
    if (other_family || !SameStyle(chosen, opened_)) {
        result.bold = chosen.bold();
        result.italic = chosen.italic();
    }
    // The dialog shows whole points.
    if (chosen.pointSize() != opened_.pointSize()) result.size_pt = chosen.pointSizeF();
    return result;
}

bool InstallQtKorean(const QString& folder) {
    // Owned by the application, so it is gone before the application is.
    static QPointer<QTranslator> catalogue;
    delete catalogue;
    auto loaded = std::make_unique<QTranslator>(QCoreApplication::instance());
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    if (!loaded->load(QStringLiteral("qtbase_ko"), from) || !QCoreApplication::installTranslator(loaded.get()))
        return false;
    catalogue = loaded.release();
    return true;
}

std::filesystem::path DocumentationFolderFor(const std::filesystem::path& executable_folder) {
    const std::filesystem::path installed = executable_folder / ZU_INSTALL_DOC_FROM_BIN;
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) {
        const auto canonical = std::filesystem::weakly_canonical(installed, error);
        return error ? installed : canonical;
    }
    return executable_folder;
}

std::filesystem::path ProgramFolderFor(const std::filesystem::path& executable_folder) {
    const std::filesystem::path installed = executable_folder / ZU_INSTALL_DATA_FROM_BIN;
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) {
        const auto canonical = std::filesystem::weakly_canonical(installed, error);
        return error ? installed : canonical;
    }
    return executable_folder;
}

QStringList QtNameFilters(const std::string& filter) {
    QStringList filters;
    for (const FilterPair& pair : ParseFilter(filter)) {
        QStringList patterns;
        for (const std::string& p : pair.patterns) {
            const QString pattern = p == "*.*" ? QStringLiteral("*") : Q(p);
            patterns << pattern;
            // The files of the original system carry upper-case extensions,
            // files made here often lower-case ones.
            for (const QString& other : {pattern.toLower(), pattern.toUpper()})
                if (!patterns.contains(other)) patterns << other;
        }
        filters << Q(pair.description) + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setStyle(new FocusMarkStyle);
    FollowFocusWithRing();
}

bool Application::Deliver(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return QApplication::notify(receiver, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const int closing_key = std::exchange(popup_key_, 0);
    if (type == QEvent::KeyPress && closing_key != 0 && key->key() == closing_key) {
        key->accept();
        return true;
    }
    AskForContextMenuOnShiftF10(*receiver, *key);
    const QPointer<QWidget> popup = QApplication::activePopupWidget();
    if (type != QEvent::ShortcutOverride || !popup) return QApplication::notify(receiver, event);
    const bool delivered = QApplication::notify(receiver, event);
    if (!popup || !popup->isVisible()) {
        // Accepted, the key is no shortcut of the window beneath.
        key->accept();
        popup_key_ = key->key();
    }
    return delivered;
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return Deliver(receiver, event);
    } catch (...) {
        try {
            ShowCurrentException();
        } catch (...) {
        }
        return false;
    }
}

void InstallQtServices(const std::string& program_name) {
    static QtMessageBox messages;
    static QtFileDialog files;
    static QtColourDialog colours;
    static QtFontDialog fonts;
    static QtPrintDialog printing;
    static QtPopupMenu popups;
    static QtWindowShow windows;
    static QtClipboard clipboard;
    static QtClock clock;
    static QtTick tick;
    static QtShell shell;
    static QtFolders folders;
    InstallFontSubstitutes();
    Services& s = Env();
    s.program_name = program_name;
    s.messages = &messages;
    s.files = &files;
    s.colours = &colours;
    s.fonts = &fonts;
    s.printing = &printing;
    s.popups = &popups;
    s.windows = &windows;
    s.long_work = &QtLongWorkService();
    s.clipboard = &clipboard;
    s.clock = &clock;
    s.tick = &tick;
    s.shell = &shell;
    s.folders = &folders;
}

}  // namespace platform
