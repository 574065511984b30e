// The object information window.
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextOption>

#include <algorithm>

#include "astro/Planets.h"
#include "platform/Guard.h"
#include "platform/Services.h"
#include "platform/WindowPlacement.h"
#include "skydata/Catalogs.h"
#include "skydata/Constellations.h"
#include "skydata/Settings.h"
#include "skydata/UserCatalogs.h"
#include "zu/core/MainState.h"
#include "zu/core/ToolWindows.h"
#include "zu/search/InfoWindows.h"
#include "zu/search/ObjectInfoText.h"

namespace zu {
namespace {

constexpr int kDesignWidth_px = 330;
constexpr int kDesignHeight_px = 460;
constexpr int kLabelHeight_px = 28;
constexpr int kCopyWidth_px = 60;
constexpr int kCopyHeight_px = 24;
// Form_Resize leaves the layout alone while the window is at most this much taller than the label.
constexpr int kResizeMargin_px = 10;

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The text box shows lines; the CR LF of the text stays for the clipboard.
QString ShownText(const std::string& text) {
    QString shown = Utf8(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

FrmInfo::FrmInfo(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("FrmInfo");
    setWindowTitle(QString::fromUtf8("정보"));
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    QFont bold(QString::fromUtf8("굴림"));
    bold.setBold(true);
    Label1->setFont(bold);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    // Long lines (a galaxy's list of names) wrap at the box's width, so every
    // line reads at any size of the window.
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    cmdCopy = new QPushButton(QString::fromUtf8("복사"), this);
    cmdCopy->setObjectName("cmdCopy");
    QObject::connect(cmdCopy, &QPushButton::clicked, this, [this] { platform::Guard([this] { cmdCopy_Click(); }); });
    resize(kDesignWidth_px, kDesignHeight_px);
    Label1->setGeometry(0, 0, kDesignWidth_px - kCopyWidth_px, kLabelHeight_px);
    // The copy button fills the right end of the label row, centred in its height: (28 - 24) / 2 =
    // 2 px from the top, at x = 330 - 60 = 270.
    cmdCopy->setGeometry(kDesignWidth_px - kCopyWidth_px, (kLabelHeight_px - kCopyHeight_px) / 2, kCopyWidth_px,
                         kCopyHeight_px);
    Text1->setGeometry(0, kLabelHeight_px, kDesignWidth_px, kDesignHeight_px - kLabelHeight_px);
}

FrmInfo& ShowObjectInfo(QWidget* owner, const std::string& name) {
    // One shared window serves every caller; it is retitled with name, shown over owner and
    // refreshed at once from AppState().SelObjKey, so callers set that key first.
    auto& info = static_cast<FrmInfo&>(ToolWindow(ToolWindowId::FrmInfo, owner));
    info.setWindowTitle(Utf8(platform::WindowTitleText("정보: " + name)));
    platform::Env().windows->ShowOwned(info, owner);
    info.Form_Activate();
    return info;
}

void FrmInfo::Form_Activate() {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    // The shared table stays at the chart moment; the texts read it from there.
    astro::CalcPlanets(s.CurrentJD);
    const InfoContext ctx = CurrentInfoContext();
    // The text follows AppState().SelObjKey at the moment of activation, with the planet table
    // just computed for the chart date.
    const ObjectInfo info =
        BuildObjectInfo(AppState().SelObjKey, ctx,
                        {astro::Planets().PlanetTable, skydata::Catalogs(), skydata::Constellations(),
                         skydata::UserCatalogModule().Catalogs});
    Label1->setText(Utf8(info.label));
    // text_ keeps the text with its CR LF ends; cmdCopy_Click puts text_, not the box's lines, on
    // the clipboard.
    text_ = info.text;
    Text1->setPlainText(ShownText(text_));
}

void FrmInfo::cmdCopy_Click() {
    platform::Clipboard& clipboard = *platform::Env().clipboard;
    clipboard.Clear();
    clipboard.SetText(text_);
}

void FrmInfo::Form_Load() {
    // Fits the text box, then puts the window's frame at the bottom-right corner of the main
    // window's frame, clamped at 0: a main frame at left 100 and width 800 with an own frame 330
    // wide gives x = 570.
    Text1->setGeometry(0, kLabelHeight_px, width(), height() - Label1->height());
    const QWidget* main = parentWidget();
    if (!main) return;
    const QRect m = platform::FrameOf(*main);
    const QSize own = platform::ExpectedFrame(*this, main).size();
    platform::MoveFrameTo(
        *this, QPoint(std::max(0, m.left() + m.width() - own.width()), std::max(0, m.top() + m.height() - own.height())),
        main);
}

void FrmInfo::Form_Resize() {
    if (Label1->height() + kResizeMargin_px >= height()) return;
    Text1->setGeometry(0, kLabelHeight_px, width(), height() - Label1->height());
    // The copy button stays flush with the right edge at its own height.
    cmdCopy->move(width() - cmdCopy->width(), cmdCopy->y());
}

bool FrmInfo::event(QEvent* event) {
    // Every activation rebuilds the text, so it follows a changed selection or chart date.
    if (event->type() == QEvent::WindowActivate) platform::Guard([this] { Form_Activate(); });
    return QWidget::event(event);
}

void FrmInfo::showEvent(QShowEvent* event) {
    // loaded_ lets Form_Load place the window only on its first show; later shows leave its
    // position as it is.
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QWidget::showEvent(event);
}

void FrmInfo::resizeEvent(QResizeEvent* event) {
    Form_Resize();
    QWidget::resizeEvent(event);
}

}  // namespace zu
