#include "zu/main/Startup.h"

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <atomic>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/Guard.h"
#include "platform/ImageSurface.h"
#include "platform/Memory.h"
#include "platform/RunTimeError.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "platform/UserFiles.h"
#include "platform/WorkerThreads.h"
#include "skydata/LoadLog.h"
#include "skydata/Settings.h"
#include "zu/core/SiteList.h"
#include "zu/core/Tracks.h"
#include "zu/main/Form1.h"

namespace zu {
namespace {

constexpr int kSplashWidth_px = 459;
constexpr int kSplashHeight_px = 300;
constexpr int kSplashDelay_ms = 200;
constexpr const char* kSplashFileName = "splash.dat";
constexpr const char* kProgramTitle = "zu";
constexpr int kSplashStatusMargin_px = 8;
const QColor kSplashStatusColour(200, 200, 210);

std::unique_ptr<frmSplash>& SplashHolder() {
    static std::unique_ptr<frmSplash> splash;
    return splash;
}

std::unique_ptr<Form1>& MainHolder() {
    static std::unique_ptr<Form1> form;
    return form;
}

// The tables and settings read while the splash waits: the loader touches
// no window and asks nothing of the user (its notices wait for the chart),
// so it runs beside the splash's delay; the timer waits, the splash painted,
// until it is over and takes its result, an error included. Where no thread
// could be started, the timer loads.
struct ProgramLoad {
    // Declared before the thread, so that it outlives the thread's join.
    std::atomic<bool> over{false};
    std::unique_ptr<platform::WorkerThreads> thread;
};

std::unique_ptr<ProgramLoad>& PendingLoad() {
    static std::unique_ptr<ProgramLoad> load;
    return load;
}

void StartPendingLoad() {
    auto load = std::make_unique<ProgramLoad>();
    load->thread = std::make_unique<platform::WorkerThreads>(
        1, [folder = platform::Env().folders->ProgramFolder(), &over = load->over](std::size_t) {
            // Over however the load ends, an error included.
            struct MarkOver {
                std::atomic<bool>& over;
                ~MarkOver() { over = true; }
            } mark{over};
            LoadProgramState(folder);
        });
    PendingLoad() = std::move(load);
}

// True while the load started beside the splash has not ended.
bool PendingLoadRunning() {
    const std::unique_ptr<ProgramLoad>& pending = PendingLoad();
    return pending && pending->thread->Started() == 1 && !pending->over;
}

void LoadOrTakePending() {
    const std::unique_ptr<ProgramLoad> pending = std::move(PendingLoad());
    if (pending && pending->thread->Started() == 1) {
        pending->thread->Join();
        return;
    }
    LoadProgramState(platform::Env().folders->ProgramFolder());
}

}  // namespace

Form1* InitProgram(QWidget* splash) {
    try {
        LoadOrTakePending();
    } catch (const platform::RunTimeError& error) {
        if (splash) splash->hide();
        platform::MsgBox(error.what(), platform::MsgButtons::Ok, platform::MsgIcon::Critical, kProgramTitle);
        return nullptr;
    }
    auto form = std::make_unique<Form1>();
    form->ApplyStoredWindowState();
    if (splash) splash->close();
    form->ShowAsStored();
    // Stored tracks that take long are computed over the first chart, with
    // their progress and "취소".
    if (ComputePendingPaths()) form->SetMapBox();
    // The chart is drawn: what the loaders read and built on the way is free.
    platform::ReleaseFreeHeap();
    for (const std::string& notice : TakeStartupNotices()) {
        platform::MsgBox(notice, platform::MsgButtons::Ok, platform::MsgIcon::Information, kProgramTitle);
    }
    return form.release();
}

frmSplash::frmSplash(std::function<void()> on_timer, std::function<bool()> ready,
                     std::function<std::string()> status)
    : QWidget(nullptr, Qt::SplashScreen),
      on_timer_(std::move(on_timer)),
      ready_(std::move(ready)),
      status_(std::move(status)) {
    setObjectName("frmSplash");
    const std::filesystem::path path = platform::Env().folders->ProgramFolder() / kSplashFileName;
    // A Windows bitmap under its own name: read as one, without asking every
    // image plugin whether it knows the file. Its bytes are read by the one
    // reader of files, which never opens what is no ordinary file (a pipe
    // would wait for a writer).
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes || bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !picture_.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                         static_cast<int>(bytes->size()), "BMP"))
        skydata::ThrowMissingDataFile(kSplashFileName, path);
    setFixedSize(kSplashWidth_px, kSplashHeight_px);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    Timer1 = new QTimer(this);
    Timer1->setInterval(kSplashDelay_ms);
    connect(Timer1, &QTimer::timeout, this, [this] {
        // Start-up waits for long work to be over: it fires again.
        if (platform::WorkRunning()) return;
        // So does it for what it waits on, the splash painted meanwhile and
        // saying what is being read.
        if (ready_ && !ready_()) {
            const QString line = status_ ? QString::fromStdString(status_()) : QString();
            if (line != status_line_) {
                status_line_ = line;
                update();
            }
            return;
        }
        // Off first: loading takes longer than the interval.
        Timer1->stop();
        if (on_timer_) on_timer_();
    });
    Timer1->start();
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), picture_);
    if (status_line_.isEmpty()) return;
    // On the dark ground at the foot of the picture.
    painter.setPen(kSplashStatusColour);
    painter.drawText(rect().adjusted(0, 0, 0, -kSplashStatusMargin_px), Qt::AlignHCenter | Qt::AlignBottom,
                     status_line_);
}

void RemoveSaveLeftoversAtStart() {
    platform::RemoveUserFolderLeftovers({skydata::kDefaultSettingsFileName, kPathCacheFileName, kSiteListFileName},
                                        {skydata::kDefaultSettingsFileName});
}

bool Main() {
    RemoveSaveLeftoversAtStart();
    // Listed here, on the GUI thread, for every settings load of the run: the
    // start-up load runs beside the splash.
    skydata::SettingsModule().Hooks.ListFonts = [families = platform::InstalledFontFamilies()](bool) {
        return families;
    };
    try {
        SplashHolder() = std::make_unique<frmSplash>([] {
            // The splash timer's handler, inside the guard like every other:
            // an unexpected error is shown and the program ends.
            const bool loaded = platform::Guard([] { MainHolder().reset(InitProgram(SplashHolder().get())); });
            if (!loaded || !MainHolder()) {
                QCoreApplication::exit(1);
                return;
            }
            // Closed and never shown again: its picture and window go once
            // this handler has returned.
            SplashHolder().release()->deleteLater();
        }, [] { return !PendingLoadRunning(); }, LoadStatusText);
    } catch (const platform::RunTimeError& error) {
        platform::MsgBox(error.what(), platform::MsgButtons::Ok, platform::MsgIcon::Critical, kProgramTitle);
        return false;
    }
    SplashHolder()->show();
    StartPendingLoad();
    return true;
}

void ReleaseWindows() {
    PendingLoad().reset();
    MainHolder().reset();
    SplashHolder().reset();
}

}  // namespace zu
