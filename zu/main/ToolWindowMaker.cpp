/*
 * Turns a tool window id into a new widget of that window's class, parented to the given owner,
 * through one switch. InstallToolWindowMaker passes that function to SetToolWindowMaker in
 * zu/core/ToolWindows.h, which keeps it for its later calls. Nothing here caches or reuses a
 * window: each call allocates a fresh one.
 */
#include "zu/main/ToolWindowMaker.h"

#include <QWidget>

#include "zu/almanac/Frm24julgi.h"
#include "zu/almanac/FrmCon.h"
#include "zu/almanac/FrmDCal.h"
#include "zu/almanac/FrmLuniSolar.h"
#include "zu/almanac/FrmMoon.h"
#include "zu/almanac/FrmToday.h"
#include "zu/core/ToolWindows.h"
#include "zu/dialogs/AnimationWindow.h"
#include "zu/dialogs/SettingsWindow.h"
#include "zu/dialogs/SiteWindow.h"
#include "zu/dialogs/TimeWindow.h"
#include "zu/print/FrmPrint.h"
#include "zu/search/ConstFilterWindow.h"
#include "zu/search/FindWindow.h"
#include "zu/search/GoToWindow.h"
#include "zu/search/InfoWindows.h"
#include "zu/tracks/MarkerWindow.h"
#include "zu/tracks/TrackWindow.h"

namespace zu {
namespace {

// A new window of kind `id`, of its own class, with `owner`.
QWidget* MakeToolWindow(ToolWindowId id, QWidget* owner) {
    // Starts null, so an id that matches no case below comes back as nullptr rather than an unset
    // pointer.
    QWidget* window = nullptr;
    switch (id) {
        // The owner becomes the new widget's Qt parent, so the window is destroyed along with its
        // owner.
        case ToolWindowId::FrmFind: window = new FrmFind(owner); break;
        case ToolWindowId::FrmFindC: window = new FrmFindC(owner); break;
        case ToolWindowId::FrmCFilter: window = new FrmCFilter(owner); break;
        case ToolWindowId::FrmPoint: window = new FrmPoint(owner); break;
        case ToolWindowId::FrmPath: window = new FrmPath(owner); break;
        case ToolWindowId::FrmInfo: window = new FrmInfo(owner); break;
        case ToolWindowId::FrmCInfo: window = new FrmCInfo(owner); break;
        case ToolWindowId::FrmPInfo: window = new FrmPInfo(owner); break;
        case ToolWindowId::FrmPrint: window = new FrmPrint(owner); break;
        case ToolWindowId::FrmDCal: window = new zu::FrmDCal(owner); break;
        case ToolWindowId::Frm24julgi: window = new zu::Frm24julgi(owner); break;
        case ToolWindowId::FrmMoon: window = new zu::FrmMoon(owner); break;
        case ToolWindowId::FrmLuniSolar: window = new zu::FrmLuniSolar(owner); break;
        case ToolWindowId::FrmTime: window = new FrmTime(owner); break;
        case ToolWindowId::FrmObs: window = new FrmObs(owner); break;
        case ToolWindowId::FrmAni: window = new FrmAni(owner); break;
        case ToolWindowId::FrmSet: window = new FrmSet(owner); break;
        case ToolWindowId::frmToday: window = new zu::frmToday(owner); break;
        case ToolWindowId::FrmCon: window = new zu::FrmCon(owner); break;
    }
    return window;
}

}  // namespace

// Hands over the address of a function with internal linkage; this call is the only way code in
// other translation units can reach it.
void InstallToolWindowMaker() { SetToolWindowMaker(&MakeToolWindow); }

}  // namespace zu
