/*
 * Shows the times of new moon, first quarter, full moon and last quarter near MoonBaseJD in local
 * clock time, with their Julian days and TT values in tooltips, and marks solar or lunar eclipses
 * on the new and full moon rows. The constructor sets MoonBaseJD to noon on the 15th of the given
 * month. The buttons move it by one synodic month, and CalcMoon then replaces it with the full
 * moon it found, so each later step starts from that full moon.
 */
#include "vu/windows/FrmMoon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <string>

#include "astro/AstroConstants.h"
#include "astro/DateText.h"
#include "astro/EclipseGeometry.h"
#include "astro/TextFormat.h"
#include "calendar/CalendarState.h"
#include "calendar/Eclipses.h"
#include "calendar/SunMoonSolvers.h"
#include "platform/Guard.h"
#include "ui/ToolControls.h"

namespace vu {
namespace {

using ui::Named;
using ui::QText;

// Index k is also the phase angle 90·k passed to LunarPhaseTime.
constexpr const char* kPhaseNames[4] = {"삭(朔)", "상현(上弦)", "망(望)", "하현(下弦)"};

// "기원후 2024년 4월 9일 3시 20분  5초": the seconds keep the number's blank.
std::string PhaseDateText(double jd) {
    double y, mo, d, h, mi, s;
    calendar::JDToCalendar(jd, y, mo, d, h, mi, s);
    using astro::PlainNumberText;
    const std::string year =
        y >= 1 ? "기원후 " + PlainNumberText(y) : "기원전 " + PlainNumberText(std::fabs(y - 1));
    return year + "년 " + PlainNumberText(mo) + "월 " + PlainNumberText(d) + "일 " + PlainNumberText(h) + "시 " +
           PlainNumberText(mi) + "분 " + astro::NumberText(s) + "초";
}

// Julian days are printed to six decimals.
std::string JdText(double jd) { return astro::FormatDigitPattern(jd, "0.000000"); }

}  // namespace

FrmMoon::FrmMoon(double year, double month, QWidget* owner) : QDialog(owner) {
    setObjectName("FrmMoon");
    setWindowTitle(QText("달의 정삭망 시각/식 현상"));
    auto* layout = new QVBoxLayout(this);
    Label1[0] = Named(new QLabel(QText("한국 표준시(또는 설정한 시간대)로 나타낸 달의 위상 변화 시각입니다."), this),
                      "Label1", 0);
    layout->addWidget(Label1[0]);

    auto* grid = new QGridLayout;
    for (int k = 0; k < 4; ++k) {
        Label1[1 + k] = Named(new QLabel(QText(kPhaseNames[k]), this), "Label1", 1 + k);
        LbTime[k] = Named(new QLabel(this), "LbTime", k);
        LbJD[k] = Named(new QLabel(this), "LbJD", k);
        LbTime[k]->setMinimumWidth(260);
        grid->addWidget(Label1[1 + k], k, 0);
        grid->addWidget(LbTime[k], k, 1);
        grid->addWidget(LbJD[k], k, 2);
    }
    LbEclipse[0] = Named(new QLabel(QText("[일식]"), this), "LbEclipse", 0);
    LbEclipse[1] = Named(new QLabel(QText("[월식]"), this), "LbEclipse", 1);
    // Both marks stay hidden until CalcMoon finds an eclipse.
    for (QLabel* mark : LbEclipse) {
        mark->setStyleSheet("color: red");
        mark->setVisible(false);
    }
    // The solar mark sits on the new moon row (0) and the lunar mark on the full moon row (2).
    grid->addWidget(LbEclipse[0], 0, 3);
    grid->addWidget(LbEclipse[1], 2, 3);
    grid->setColumnMinimumWidth(3, 80);
    layout->addLayout(grid);

    Command2[0] = Named(new QPushButton(QText("<이전"), this), "Command2", 0);
    Command2[1] = Named(new QPushButton(QText("다음>"), this), "Command2", 1);
    Command1 = Named(new QPushButton(QText("확인"), this), "Command1");
    layout->addLayout(ui::StepButtonRow({Command2[0], Command2[1]}, {Command1}));

    for (int index = 0; index < 2; ++index) {
        connect(Command2[index], &QPushButton::clicked, this, [this, index] {
            platform::Guard([&] {
                // Steps a synodic month earlier or later from the full moon stored by the last
                // CalcMoon.
                MoonBaseJD += index == 0 ? -astro::kSynodicMonthDays : astro::kSynodicMonthDays;
                CalcMoon();
            });
        });
    }
    connect(Command1, &QPushButton::clicked, this, [this] { close(); });

    platform::Guard([&] {
        MoonBaseJD = calendar::JulianDay(year, month, 15, 12);
        CalcMoon();
    });
}

void FrmMoon::CalcMoon() {
    const calendar::CalendarState& state = calendar::Calendar();
    const calendar::DeltaTRule rule = calendar::DeltaTRuleOf(state.settings);
    const double zone = state.settings.TZ;
    double full_moon = MoonBaseJD;
    for (int k = 0; k < 4; ++k) {
        // All four phases are searched from the same base JD, at angles 0, 90, 180 and 270.
        const double j = calendar::LunarPhaseTime(MoonBaseJD, 90.0 * k, zone, rule);
        if (k == 2) full_moon = j;
        // Stepping leads into other years than the main window's: each
        // phase takes its own year's summer-time period.
        const double shown = calendar::OnClockInForce(state.settings, j);
        LbTime[k]->setText(QText(PhaseDateText(shown)));
        // The JD label shows the solver's value, and only the time text gets the summer-time
        // adjustment.
        LbJD[k]->setText(QText(JdText(j)));
        // The local day is taken as UT here, as the window always did: the
        // tip shows the local time plus Delta T.
        const double tt = calendar::CalcJDE(j, rule);
        LbTime[k]->setToolTip(QText("TT: " + PhaseDateText(tt)));
        LbJD[k]->setToolTip(QText("TT: " + JdText(tt)));
        if (k == 0) {
            astro::EclipseKind kind = astro::EclipseKind::None;
            bool central = false;
            // The mark is shown only when SolarEclipseType reports an eclipse. Its text changes
            // only when the kind has a caption, and it is bold when the eclipse is central.
            LbEclipse[0]->setVisible(calendar::SolarEclipseType(j, zone, kind, central, rule));
            if (const char* caption = astro::SolarEclipseCaption(kind)) LbEclipse[0]->setText(QText(caption));
            QFont font = LbEclipse[0]->font();
            font.setBold(central);
            LbEclipse[0]->setFont(font);
        } else if (k == 2) {
            astro::EclipseKind kind = astro::EclipseKind::None;
            // The lunar mark follows the same rule as the solar one, without the bold for a
            // central eclipse.
            LbEclipse[1]->setVisible(calendar::LunarEclipseType(j, zone, kind, rule));
            if (const char* caption = astro::LunarEclipseCaption(kind)) LbEclipse[1]->setText(QText(caption));
        }
    }
    // The base becomes this full moon, which the next step moves by one synodic month.
    MoonBaseJD = full_moon;
}

}  // namespace vu
