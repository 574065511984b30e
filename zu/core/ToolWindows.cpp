#include "zu/core/ToolWindows.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>

#include <array>

#include "platform/Services.h"
#include "ui/ToolControls.h"

namespace zu {
namespace {

constexpr ToolWindowSpec kSpecs[kToolWindowCount] = {
    {ToolWindowId::FrmFind, "FrmFind", "찾기", false},
    {ToolWindowId::FrmFindC, "FrmFindC", "좌표로 찾아가기", false},
    {ToolWindowId::FrmCInfo, "FrmCInfo", "별자리 정보", false},
    {ToolWindowId::FrmCFilter, "FrmCFilter", "별자리 표시 설정", false},
    {ToolWindowId::FrmInfo, "FrmInfo", "정보", false},
    {ToolWindowId::FrmPInfo, "FrmPInfo", "태양계 천체의 정보", true},
    {ToolWindowId::FrmObs, "FrmObs", "관측지 설정", false},
    {ToolWindowId::FrmSet, "FrmSet", "설정", true},
    {ToolWindowId::FrmTime, "FrmTime", "시간 설정", false},
    {ToolWindowId::FrmAni, "FrmAni", "시간 간격 조절", true},
    {ToolWindowId::FrmPath, "FrmPath", "태양계 천체의 궤적", true},
    {ToolWindowId::FrmPoint, "FrmPoint", "표지 관리", false},
    {ToolWindowId::FrmDCal, "FrmDCal", "일력", true},
    {ToolWindowId::Frm24julgi, "Frm24julgi", "24절기 입기 시각과 주요 천문 현상", false},
    {ToolWindowId::FrmMoon, "FrmMoon", "달의 정삭망 시각/식 현상", true},
    {ToolWindowId::frmToday, "frmToday", "오늘의 천문 현상", false},
    {ToolWindowId::FrmCon, "FrmCon", "행성 접근 탐색기", false},
    {ToolWindowId::FrmLuniSolar, "FrmLuniSolar", "음력, 양력, 이슬람력 변환", true},
    {ToolWindowId::FrmPrint, "FrmPrint", "인쇄", true},
};

ToolWindowMaker& Maker() {
    static ToolWindowMaker make = nullptr;
    return make;
}

std::array<QPointer<QWidget>, kToolWindowCount>& Windows() {
    static std::array<QPointer<QWidget>, kToolWindowCount> windows;
    return windows;
}

QPointer<QWidget>& Slot(ToolWindowId id) { return Windows()[static_cast<std::size_t>(id)]; }

// The control a window's keys first go to: the one it gave the focus, else
// the first that the Tab key reaches, as the window system's activation
// chooses; nullptr for none.
QWidget* OpeningControl(QWidget& window) {
    if (QWidget* chosen = window.focusWidget()) return chosen;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&window)) return w;
    }
    return nullptr;
}

// Ends a tool window's life when it is closed or hidden by the program:
// drops it from its slot at once and deletes it later (it may be inside its
// own handler). A hide from the window system (minimising) is spontaneous
// and ignored.
class LifetimeWatcher final : public QObject {
public:
    LifetimeWatcher(QWidget& window, ToolWindowId id) : QObject(&window), id_(id) { window.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            QPointer<QWidget>& slot = Slot(id_);
            if (slot == watched) {
                slot = nullptr;
                watched->deleteLater();
            }
        }
        return false;
    }

private:
    ToolWindowId id_;
};

// The text box each live window opened on, if it opened on one.
std::array<QPointer<QLineEdit>, kToolWindowCount>& OpeningBoxes() {
    static std::array<QPointer<QLineEdit>, kToolWindowCount> boxes;
    return boxes;
}

QWidget* Create(ToolWindowId id, QWidget* owner) {
    const ToolWindowSpec& spec = SpecOf(id);
    const ToolWindowMaker make = Maker();
    QWidget* window = make ? make(id, owner) : nullptr;
    if (!window) window = new QWidget(owner, Qt::Window);
    window->setObjectName(QString::fromUtf8(spec.name));
    if (window->windowTitle().isEmpty()) window->setWindowTitle(QString::fromUtf8(spec.caption));
    new LifetimeWatcher(*window, id);
    OpeningBoxes()[static_cast<std::size_t>(id)] = qobject_cast<QLineEdit*>(OpeningControl(*window));
    // Every tool window closes on Escape: a dialog by its own, another by
    // its cancel button or, without one, as its title bar's close button does.
    ui::CloseOnEscape(*window);
    return window;
}

}  // namespace

const ToolWindowSpec& SpecOf(ToolWindowId id) { return kSpecs[static_cast<int>(id)]; }

void SetToolWindowMaker(ToolWindowMaker make) { Maker() = make; }

QWidget& ToolWindow(ToolWindowId id, QWidget* owner) {
    QPointer<QWidget>& slot = Slot(id);
    if (!slot) slot = Create(id, owner);
    return *slot;
}

QWidget* FindToolWindow(ToolWindowId id) { return Slot(id); }

QWidget& ShowToolWindow(ToolWindowId id, QWidget* owner) {
    const QWidget* open = FindToolWindow(id);
    const bool was_open = open && open->isVisible();
    QWidget& window = ToolWindow(id, owner);
    platform::WindowShow& show = *platform::Env().windows;
    if (SpecOf(id).modal) {
        show.OpenModal(window, owner);
    } else {
        show.ShowOwned(window, owner);
    }
    // Opened again, a window that opens on a text box takes the keys there
    // with its text selected, as it did when it first opened, wherever its
    // focus had gone since.
    if (was_open) ReturnToOpeningBox(window, OpeningBoxes()[static_cast<std::size_t>(id)]);
    return window;
}

void ReturnToOpeningBox(QWidget& window, QLineEdit* box) {
    // The box stands on one page of the window, whichever was left in front.
    if (auto* paged = dynamic_cast<OpensOnAPage*>(&window)) paged->ShowOpeningPage();
    if (box && box->isVisible() && box->isEnabled()) {
        box->setFocus(Qt::ShortcutFocusReason);
        box->selectAll();
    }
}

void ResetToolWindows() {
    for (QPointer<QWidget>& slot : Windows()) {
        QWidget* window = slot.data();
        slot = nullptr;
        delete window;
    }
}

}  // namespace zu
