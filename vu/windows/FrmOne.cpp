/*
 * Lists the displayed year's days, one line per day, with the names of their special days and
 * astronomical events, in a read-only text box. The constructor builds the controls and copies the
 * check boxes' states into the four source flags. It asks ListPlanetPhenomena for the year plus a
 * margin, then calls GenOne; each later check box click sets its flag and calls GenOne again.
 * GenOne covers the whole year, or with OnlyMonth only the month given at construction. It walks
 * that span one noon Julian day at a time and asks MakeSDStr1 for each day's names. The result is
 * kept in Text1Text with CR LF line ends and shown without the CR.
 */
#include "vu/windows/FrmOne.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "calendar/CalendarPhenomena.h"
#include "calendar/CalendarState.h"
#include "calendar/DayNames.h"
#include "calendar/TimeBase.h"
#include "platform/Guard.h"
#include "ui/ToolControls.h"

namespace vu {
namespace {

using ui::Named;
using ui::QText;

// Indexed by FloorMod(jd + 1, 7): noon JD 2460434 (2024-05-03) gives 2460435 mod 7 = 5, which is
// "금".
constexpr const char* kWeekdays[7] = {"일", "월", "화", "수", "목", "금", "토"};
constexpr double kPhenomenaMargin_days = 30;

// Floors n first, then returns a remainder in 0..m-1 even for negative n, because fmod keeps the
// dividend's sign: n = -1.5 floors to -2, fmod gives -2, and adding 7 gives 5.
int FloorMod(double n, int m) {
    const double r = std::fmod(std::floor(n), static_cast<double>(m));
    return static_cast<int>(r < 0 ? r + m : r);
}

}  // namespace

FrmOne::FrmOne(double month, QWidget* owner) : QDialog(owner), month_(month) {
    setObjectName("FrmOne");
    setWindowTitle(QText("올 해의 기념일"));
    resize(560, 600);
    auto* layout = new QVBoxLayout(this);
    Label1 = Named(new QLabel(QText("올 해의 기념일"), this), "Label1", 0);
    QFont title_font = Label1->font();
    title_font.setBold(true);
    title_font.setPointSize(title_font.pointSize() + 2);
    Label1->setFont(title_font);
    layout->addWidget(Label1);

    auto* options = Named(new QGroupBox(QText("표시 내용 설정"), this), "Frame1", 0);
    auto* grid = new QGridLayout(options);
    const char* sources[4] = {"기념일 모음 1(기본 모음)", "기념일 모음 2(사용자 1)", "기념일 모음 3(사용자 2)",
                              "천문 현상"};
    for (int i = 0; i < 4; ++i) {
        Check1[i] = Named(new QCheckBox(QText(sources[i]), options), "Check1", i);
        // Sources 0 and 3 start checked; the constructor later copies these states into ShowSource
        // rather than setting the flags separately.
        Check1[i]->setChecked(i == 0 || i == 3);
        grid->addWidget(Check1[i], i / 2, i % 2);
    }
    Check2 = Named(new QCheckBox(QText("기념일, 천문현상이 없는 날도 표시"), options), "Check2");
    Check3 = Named(new QCheckBox(QText("선택한 달의 것만 표시"), options), "Check3");
    grid->addWidget(Check2, 2, 0);
    grid->addWidget(Check3, 2, 1);
    layout->addWidget(options);

    auto* list = Named(new QGroupBox(QText("올 해의 기념일"), this), "Frame1", 1);
    auto* list_layout = new QVBoxLayout(list);
    Text1 = Named(new QPlainTextEdit(list), "Text1");
    Text1->setReadOnly(true);
    list_layout->addWidget(Text1);
    layout->addWidget(list, 1);

    auto* buttons = new QHBoxLayout;
    CmdOK = Named(new QPushButton(QText("닫기(&C)"), this), "CmdOK");
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    layout->addLayout(buttons);

    // Each handler stores the new state before regenerating, so GenOne always sees the flag that
    // was just clicked.
    for (int i = 0; i < 4; ++i) {
        connect(Check1[i], &QCheckBox::clicked, this, [this, i](bool checked) {
            platform::Guard([&] {
                ShowSource[i] = checked;
                GenOne();
            });
        });
    }
    connect(Check2, &QCheckBox::clicked, this, [this](bool checked) {
        platform::Guard([&] {
            ShowEmpty = checked;
            GenOne();
        });
    });
    connect(Check3, &QCheckBox::clicked, this, [this](bool checked) {
        platform::Guard([&] {
            OnlyMonth = checked;
            GenOne();
        });
    });
    connect(CmdOK, &QPushButton::clicked, this, [this] { close(); });

    platform::Guard([&] {
        Text1->clear();
        for (int i = 0; i < 4; ++i) ShowSource[i] = Check1[i]->isChecked();
        ShowEmpty = false;
        OnlyMonth = false;
        const double year = calendar::Calendar().CalYear;
        FromJD = calendar::JulianDay(year, 1, 1, 12);
        ToJD = calendar::JulianDay(year, 12, 31, 12);
        // The phenomena span reaches kPhenomenaMargin_days before 1 January and after 31 December.
        // It is set only here, for the CalYear in force at construction.
        calendar::ListPlanetPhenomena(FromJD - kPhenomenaMargin_days, ToJD + kPhenomenaMargin_days);
        GenOne();
    });
}

std::string FrmOne::MakeSDStr1(double jd) const {
    return calendar::DayNamesText(calendar::Calendar(), jd, {ShowSource[0], ShowSource[1], ShowSource[2], ShowSource[3]});
}

void FrmOne::GenOne() {
    const double year = calendar::Calendar().CalYear;
    // The month field holds 1..12; anything else lists January.
    const int m = std::clamp(static_cast<int>(std::nearbyint(month_)), 1, 12);
    // With OnlyMonth the span runs from the first to the last day that MonthDaysOf gives for month
    // m. Otherwise it runs from noon of 1 January to noon of 31 December, so each step of 1 lands
    // on a day's noon.
    if (OnlyMonth) {
        const calendar::MonthDays days = calendar::MonthDaysOf(year, m);
        FromJD = days.first_jd;
        ToJD = days.last_jd;
    } else {
        FromJD = calendar::JulianDay(year, 1, 1, 12);
        ToJD = calendar::JulianDay(year, 12, 31, 12);
    }
    std::string text;
    for (double t = FromJD; t <= ToJD; t += 1) {
        const std::string names = MakeSDStr1(t);
        // Days without names are skipped unless ShowEmpty is set. With every source off and
        // ShowEmpty set, each line ends in "  -  ".
        if (names.empty() && !ShowEmpty) continue;
        text += calendar::FormatDateKorean(t) + " (" + kWeekdays[FloorMod(t + 1, 7)] + ")" + "  -  " + names + "\r\n";
    }
    // Text1Text keeps the CR LF line ends that the tests split on; only the copy shown in the
    // widget has the CR removed.
    Text1Text = text;
    Text1->setPlainText(QText(text).remove('\r'));
}

}  // namespace vu
