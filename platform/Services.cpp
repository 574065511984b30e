/*
 * Provides headless versions of every service interface, together with helpers shared by all front
 * ends. Env() holds one Services that is built on first use from Headless() and returned by
 * mutable reference, so its pointers can be swapped and ResetEnv puts the headless set back.
 * Headless dialogs report a cancel, and the message box writes to stderr and returns the message's
 * default answer. The clock and the tick read the real system clocks. The free functions
 * ShowMessage, Now, TickMs and RunLongWork all reach their service through Env(), and RunLongWork
 * also counts the runs in progress for WorkRunning.
 */
#include "platform/Services.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <system_error>

#include "platform/TextFile.h"

namespace platform {
namespace {

class HeadlessMessageBox final : public MessageBox {
public:
    MsgAnswer Show(const Message& message) override {
        // An empty title falls back to program_name; the answer is DefaultAnswerOf, so no input is
        // ever awaited.
        std::cerr << (message.title.empty() ? Env().program_name : message.title) << ": " << message.text << '\n';
        return DefaultAnswerOf(message);
    }
};

class HeadlessFileDialog final : public FileDialog {
public:
    // nullopt is what callers such as ChooseSaveFile take as a cancel.
    std::optional<FileChoice> Show(const FileRequest&) override { return std::nullopt; }
};

class HeadlessColourDialog final : public ColourDialog {
public:
    std::optional<Colour> Show(Colour, const std::string&) override { return std::nullopt; }
};

class HeadlessFontDialog final : public FontDialog {
public:
    std::optional<FontSpec> Show(const FontSpec&, const std::string&) override { return std::nullopt; }
};

class HeadlessPrintDialog final : public PrintDialog {
public:
    std::vector<std::string> PrinterNames() override { return {}; }
    std::optional<PrintChoice> Show(const std::string&) override { return std::nullopt; }
};

class HeadlessPopupMenu final : public PopupMenu {
public:
    QAction* Popup(QMenu&, int, int, QAction*) override { return nullptr; }
};

class HeadlessWindowShow final : public WindowShow {
public:
    void OpenModal(QWidget&, QWidget*) override {}
    void ShowOwned(QWidget&, QWidget*) override {}
};

class HeadlessClipboard final : public Clipboard {
public:
    void Clear() override { text_.clear(); }
    // Images are dropped; only text set through SetText comes back from Text().
    void SetImage(const QImage&) override {}
    void SetText(const std::string& text_utf8) override { text_ = text_utf8; }
    std::string Text() override { return text_; }

private:
    std::string text_;
};

// The computer's clock, without Qt.
class SystemClock final : public Clock {
public:
    LocalTime Now() override {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1 below.
        localtime_r(&seconds, &local);
        // The remainder is negative for times before the epoch, and adding 1000 brings it into
        // 0..999; for example, -250 becomes 750.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min,         local.tm_sec,     static_cast<int>(ms < 0 ? ms + 1000 : ms)};
    }
    LocalTime UtcNow() override {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        return LocalTime{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                         utc.tm_min,         utc.tm_sec,     static_cast<int>(ms < 0 ? ms + 1000 : ms)};
    }
};

class SteadyTick final : public Tick {
public:
    std::int64_t Milliseconds() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    // start_ is set when the static instance is built in Headless(), so milliseconds count from
    // the first call that builds it, not from process start.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class HeadlessLongWork final : public LongWork {
public:
    bool Run(const WorkRequest&, const std::function<void(WorkProgress&)>& work) override {
        WorkProgress progress;
        // The work runs to the end on the calling thread; the result is false only when it
        // cancelled itself through progress.
        work(progress);
        return !progress.Cancelled();
    }
};

class HeadlessShell final : public Shell {
public:
    bool Open(const std::string&) override { return false; }
};

class ExecutableFolders final : public Folders {
public:
    std::filesystem::path ProgramFolder() override { return ExecutableFolder(); }
    // The user folder is the same as the program folder.
    std::filesystem::path UserFolder() override { return ExecutableFolder(); }

private:
    static std::filesystem::path ExecutableFolder() {
        std::error_code error;
        // /proc/self/exe exists on Linux; if it cannot be read, the current directory is used, and
        // that gives an empty path if it fails too.
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) return std::filesystem::current_path(error);
        return exe.parent_path();
    }
};

Services Headless() {
    // The objects are function-local statics, so each call hands out pointers to the same
    // instances; for example, clipboard text survives ResetEnv.
    static HeadlessMessageBox messages;
    static HeadlessFileDialog files;
    static HeadlessColourDialog colours;
    static HeadlessFontDialog fonts;
    static HeadlessPrintDialog printing;
    static HeadlessPopupMenu popups;
    static HeadlessWindowShow windows;
    static HeadlessLongWork long_work;
    static HeadlessClipboard clipboard;
    static SystemClock clock;
    static SteadyTick tick;
    static HeadlessShell shell;
    static ExecutableFolders folders;
    Services s;
    s.messages = &messages;
    s.files = &files;
    s.colours = &colours;
    s.fonts = &fonts;
    s.printing = &printing;
    s.popups = &popups;
    s.windows = &windows;
    s.long_work = &long_work;
    s.clipboard = &clipboard;
    s.clock = &clock;
    s.tick = &tick;
    s.shell = &shell;
    s.folders = &folders;
    return s;
}

}  // namespace

// The base class starts no document and returns nullptr.
std::unique_ptr<PrintDocument> PrintDialog::StartDocument(const PrintTarget&) { return nullptr; }

std::filesystem::path Folders::HomeFolder() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME gives an empty path.
    return home && *home ? std::filesystem::path(home) : std::filesystem::path();
}

std::string WindowTitleText(const std::string& text) {
    // Text within kLongestWindowTitle_chars characters comes back unchanged; longer text is cut to
    // one character under the limit before the fixed suffix is added.
    if (!LongerThanCharacters(text, kLongestWindowTitle_chars)) return text;
    std::string title = text;
    CutToCharacters(title, kLongestWindowTitle_chars - 1);
    return title + "\xE2\x80\xA6";
}

MsgAnswer FirstButtonOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel: return MsgAnswer::Ok;
        case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
        case MsgButtons::YesNoCancel:
        case MsgButtons::YesNo: return MsgAnswer::Yes;
        case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    }
    // Reached only for a value outside the listed enumerators.
    return MsgAnswer::Ok;
}

MsgAnswer DefaultAnswerOf(const Message& message) {
    // An explicit default_answer wins; otherwise the first button is used, for example Yes for
    // YesNo.
    return message.default_answer.value_or(FirstButtonOf(message.buttons));
}

// The answer that Escape gives, which is Cancel when there is a Cancel button; for example, No for
// YesNo and Abort for AbortRetryIgnore.
MsgAnswer EscapeAnswerOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok: return MsgAnswer::Ok;
        case MsgButtons::OkCancel:
        case MsgButtons::YesNoCancel:
        case MsgButtons::RetryCancel: return MsgAnswer::Cancel;
        case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
        case MsgButtons::YesNo: return MsgAnswer::No;
    }
    return MsgAnswer::Ok;
}

std::vector<FilterPair> ParseFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // Using <= lets an empty filter, or one ending in '|', give a final empty part; for example,
    // "A|*.a" gives the parts {"A","*.a"}.
    while (start <= filter.size()) {
        const auto bar = filter.find('|', start);
        if (bar == std::string::npos) {
            parts.push_back(filter.substr(start));
            break;
        }
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<FilterPair> pairs;
    // Parts are read two at a time as a description and its pattern list; a description with no
    // partner gets "*".
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        FilterPair pair;
        pair.description = TrimFieldBlanks(parts[i]);
        const std::string patterns = i + 1 < parts.size() ? parts[i + 1] : "*";
        std::string::size_type p = 0;
        // Patterns are split at ';' and trimmed, and empty pieces are dropped, so "*.a; ;*.b"
        // gives {"*.a","*.b"}.
        while (p <= patterns.size()) {
            const auto semi = patterns.find(';', p);
            const std::string one(
                TrimFieldBlanks(patterns.substr(p, semi == std::string::npos ? std::string::npos : semi - p)));
            if (!one.empty()) pair.patterns.push_back(one);
            if (semi == std::string::npos) break;
            p = semi + 1;
        }
        if (pair.patterns.empty()) pair.patterns.push_back("*");
        // A last part that has neither a description nor a partner is dropped; for example,
        // "A|*.a|" gives the parts {"A","*.a",""} and the third is skipped.
        if (pair.description.empty() && i + 1 >= parts.size()) continue;
        pairs.push_back(pair);
    }
    return pairs;
}

Services& Env() {
    // Built once, on the first call; the reference lets callers replace the services in place.
    static Services services = Headless();
    return services;
}

// Replaces the whole Services with a freshly built headless set, so every pointer points at the
// shared headless instances again.
void ResetEnv() { Env() = Headless(); }

MsgAnswer ShowMessage(const Message& message) {
    Message shown = message;
    // The title is filled here, so every MessageBox implementation receives one.
    if (shown.title.empty()) shown.title = Env().program_name;
    return Env().messages->Show(shown);
}

MsgAnswer MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
    return ShowMessage(Message{text, title, buttons, icon, std::nullopt});
}

LocalTime Now() { return Env().clock->Now(); }

LocalTime UtcNow() { return Env().clock->UtcNow(); }

std::int64_t TickMs() { return Env().tick->Milliseconds(); }

namespace {

// The number of RunLongWork calls now in progress; only the count is shared, so relaxed ordering
// is used.
std::atomic<int> g_works_running{0};

// Counts a run on every way out, an exception included.
class WorkRunningScope {
public:
    WorkRunningScope() { g_works_running.fetch_add(1, std::memory_order_relaxed); }
    ~WorkRunningScope() { g_works_running.fetch_sub(1, std::memory_order_relaxed); }
    WorkRunningScope(const WorkRunningScope&) = delete;
    WorkRunningScope& operator=(const WorkRunningScope&) = delete;
};

}  // namespace

bool WorkRunning() { return g_works_running.load(std::memory_order_relaxed) > 0; }

bool RunLongWork(const WorkRequest& request, const std::function<void(WorkProgress&)>& work) {
    // The scope keeps WorkRunning true for the whole run, nested runs included, and undoes its
    // count even when work throws.
    const WorkRunningScope running;
    return Env().long_work->Run(request, work);
}

}  // namespace platform
