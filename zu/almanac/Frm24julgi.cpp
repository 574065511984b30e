/*
 * Builds a window with two pages, chosen by a tab bar: a grid of the 24 solar-term instants of one
 * year, and a list of that year's phenomena. The shown year is the chart year plus YearOffset. The
 * year buttons change only the offset and then recompute both pages through CalcJulGi and
 * AstroPhem2. AstroPhem2 keeps Times, Texts and RowMap in step with the list rows, and
 * List1_DblClick relies on them to find the instant to move the chart to. The copy button reads
 * its text back from the labels and the list, so it copies whatever the two pages last showed.
 */
#include "zu/almanac/Frm24julgi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "almanac/PhenomenaList.h"
#include "almanac/SkyCalendarServices.h"
#include "astro/DateText.h"
#include "astro/JulianDay.h"
#include "astro/SunMoonEvents.h"
#include "astro/TextFormat.h"
#include "platform/Services.h"
#include "skydata/Settings.h"
#include "skydata/StartupTables.h"
#include "ui/KeyboardNavigation.h"
#include "ui/ToolControls.h"
#include "zu/almanac/WindowSupport.h"
#include "zu/core/ChartHost.h"

namespace zu {
namespace {

// Indexed from 0 = Sunday to 6 = Saturday, as the weekday sum in AstroPhem2 counts.
constexpr const char* kWeekdays[7] = {"일", "월", "화", "수", "목", "금", "토"};
constexpr int kSolarTermCount = 24;

// Truncates toward zero through long long, so 3.9 gives "3" and -2.5 gives "-2".
std::string Whole(double value) { return std::to_string(static_cast<long long>(value)); }

// Turns an astronomical year into a caption: years from 1 up stand as they are, 0 gives "기원전 1"
// and -1 gives "기원전 2".
std::string YearCaption(double year) { return year >= 1 ? Whole(year) : "기원전 " + Whole(std::fabs(year) + 1); }

}  // namespace

Frm24julgi::Frm24julgi(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(Q("24절기 입기 시각과 주요 천문 현상"));
    auto* layout = new QVBoxLayout(this);
    TabStrip1 = ui::Named(new QTabBar(this), "TabStrip1");
    TabStrip1->addTab(Q("24절기 입기 시각"));
    // TabStrip1_Click matches on this data, not on the tab index.
    TabStrip1->setTabData(0, "julgi");
    TabStrip1->addTab(Q("주요 천문 현상"));
    TabStrip1->setTabData(1, "sday");
    layout->addWidget(TabStrip1);

    Frame2 = ui::Named(new QGroupBox(this), "Frame2");
    auto* terms = new QGridLayout(Frame2);
    Label1[0] = ui::Named(new QLabel(Frame2), "Label1", 0);
    QFont title_font = Label1[0]->font();
    title_font.setBold(true);
    Label1[0]->setFont(title_font);
    terms->addWidget(Label1[0], 0, 0, 1, 4);
    constexpr const char* kHeads[4] = {"절기", "날짜/시각", "절기", "날짜/시각"};
    for (int k = 0; k < 4; ++k) {
        Label1[1 + k] = ui::Named(new QLabel(Q(kHeads[k]), Frame2), "Label1", 1 + k);
        terms->addWidget(Label1[1 + k], 1, k);
    }
    for (int i = 0; i < kSolarTermCount; ++i) {
        Label2[i] = ui::Named(new QLabel(Frame2), "Label2", i);
        Label3[i] = ui::Named(new QLabel(Frame2), "Label3", i);
        // Terms 0 to 11 fill the left pair of columns in rows 2 to 13, and terms 12 to 23 fill the
        // right pair; for example i = 13 gives row 3, column 2.
        const int row = 2 + i % 12, column = 2 * (i / 12);
        terms->addWidget(Label2[i], row, column);
        terms->addWidget(Label3[i], row, column + 1);
    }
    Frame1 = ui::Named(new QGroupBox(Q("계산 방법"), Frame2), "Frame1");
    auto* methods = new QHBoxLayout(Frame1);
    Option1[0] = ui::Named(new QRadioButton(Q("정기법"), Frame1), "Option1", 0);
    Option1[1] = ui::Named(new QRadioButton(Q("평기법"), Frame1), "Option1", 1);
    Option1[0]->setChecked(true);
    methods->addWidget(Option1[0]);
    methods->addWidget(Option1[1]);
    // Row 14 is the first free row below the twelve term rows.
    terms->addWidget(Frame1, 14, 0, 1, 4);
    layout->addWidget(Frame2);

    Frame3 = ui::Named(new QGroupBox(this), "Frame3");
    auto* phenomena = new QVBoxLayout(Frame3);
    Label1[5] = ui::Named(new QLabel(Frame3), "Label1", 5);
    Label1[5]->setFont(title_font);
    phenomena->addWidget(Label1[5]);
    List1 = ui::Named(new QListWidget(Frame3), "List1");
    phenomena->addWidget(List1);
    layout->addWidget(Frame3);
    // The first tab is current from the start and no currentChanged arrives for it, so the
    // phenomena page has to be hidden here.
    Frame3->hide();

    auto* buttons = new QHBoxLayout;
    CmdAdj[0] = ui::Named(new QPushButton(Q("<전년"), this), "CmdAdj", 0);
    CmdAdj[1] = ui::Named(new QPushButton(Q("내년>"), this), "CmdAdj", 1);
    cmdCopy = ui::Named(new QPushButton(Q("복사"), this), "cmdCopy");
    cmdCopy->setToolTip(Q("클립보드에 내용을 복사합니다."));
    CmdExit = ui::Named(new QPushButton(Q("확인"), this), "CmdExit");
    buttons->addWidget(CmdAdj[0]);
    buttons->addWidget(CmdAdj[1]);
    buttons->addStretch();
    buttons->addWidget(cmdCopy);
    buttons->addWidget(CmdExit);
    layout->addLayout(buttons);

    for (int k = 0; k < 2; ++k) {
        connect(CmdAdj[k], &QPushButton::clicked, this, [this, k] { CmdAdj_Click(k); });
        // Either method button recomputes only the terms page; the phenomena list does not depend
        // on the method.
        connect(Option1[k], &QRadioButton::clicked, this, [this] { CalcJulGi(ShownYear()); });
    }
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(CmdExit, &QPushButton::clicked, this, [this] { close(); });
    ui::BindEnterAndEscape(*this, nullptr, CmdExit);
    ui::ActOnRow(*List1, [this] { List1_DblClick(); });
    ui::ChooseRowOnTab(*List1);

    YearOffset = 0;
    // An offset of 0 shows the chart's own year.
    const double year = ShownYear();
    CalcJulGi(year);
    AstroPhem2(year, skydata::CurrentSettings().timezone);
}

// Reads the chart time on every call, so the offset counts from whatever chart year is current
// when a page is recomputed.
double Frm24julgi::ShownYear() const { return astro::JDToYear(skydata::CurrentSettings().CurrentJD) + YearOffset; }

void Frm24julgi::CalcJulGi(double year) {
    const std::string caption = YearCaption(year);
    Label1[0]->setText(Q(caption + "년의 24절기 입기 시각"));
    Label1[5]->setText(Q(caption + "년의 주요 천문 현상"));
    const double zone = skydata::CurrentSettings().timezone;
    // Option1[0] (정기법) uses the exact longitude search, which may find no instant. The approximate
    // method always yields one and is wrapped in an optional so both share one path.
    const bool true_terms = Option1[0]->isChecked();
    for (int i = 0; i < kSolarTermCount; ++i) {
        const skydata::SolarTerm& term = skydata::SolarTermTable[static_cast<std::size_t>(i)];
        Label2[i]->setText(Q(std::string(term.Name) + "(" + std::string(term.Hanja) + ")"));
        const std::optional<double> v =
            true_terms
                ? astro::SolarLongitudeTime(year, term.Longitude_deg, term.Day, zone)
                : std::optional<double>(astro::ApproxSolarLongitudeTime(year, term.Longitude_deg, term.Day, zone));
        // A term without an instant shows "--" in both its text and its tooltip, and the copy then
        // carries the same.
        if (!v) {
            Label3[i]->setText("--");
            Label3[i]->setToolTip("--");
            continue;
        }
        // Each date field passes through Whole, which truncates any fraction rather than rounding
        // it.
        const astro::CalendarDate d = astro::JDToDate(*v);
        Label3[i]->setText(
            Q(Whole(d.month) + "월 " + Whole(d.day) + "일 " + Whole(d.hour) + "시 " + Whole(d.minute) + "분"));
        // The tooltip holds the Julian day to six decimals; cmdCopy copies it as the third column.
        Label3[i]->setToolTip(Q("율리우스 역일: " + astro::FormatDigitPattern(*v, "0.000000")));
    }
}

void Frm24julgi::AstroPhem2(double year, double zone_h) {
    // The list and all three vectors are emptied together, so RowMap can never point into an older
    // search.
    List1->clear();
    RowMap.clear();
    Times.clear();
    Texts.clear();
    const almanac::CalendarServices& services = almanac::SkyCalendarServices();
    // Noon of 1 January and noon of 31 December of the year, as Julian days of those calendar
    // dates.
    const double start = services.DateToJD(year, 1, 1, 12, 0, 0);
    const double end = services.DateToJD(year, 12, 31, 12, 0, 0);
    // The search is padded by 30 days on each side and filtered by local time below. On any status
    // but Listed the list stays empty, and double clicks then find no rows.
    if (almanac::ListPlanetPhenomena(start - 30, end + 30, zone_h, services, Times, Texts) != almanac::PhenomenaStatus::Listed) return;
    for (std::size_t r = 0; r < Times.size() && r < Texts.size(); ++r) {
        const double local = astro::LocalFromUt(Times[r], zone_h);
        // Keeps instants from the local midnight that starts 1 January (start - 0.5) up to, but
        // not including, the midnight after 31 December (end + 0.5).
        if (!(start - 0.5 <= local && local < end + 0.5)) continue;
        // Adding 1.5 to the day's start JD and taking it mod 7 counts days from Sunday = 0. For
        // example, 2451544.5 gives 2451546 mod 7 = 6, which is 토.
        const int weekday = FloorMod(astro::RoundToHalf(local) + 1.5, 7);
        List1->addItem(Q(astro::ShortDateText(local, 0) + " (" + kWeekdays[weekday] + ")" + "  -  " + Texts[r] + "(" +
                         astro::ShortDateText(local, 2) + ")"));
        // Filtered phenomena have no row, so each row records its own index into Times and Texts.
        RowMap.push_back(static_cast<int>(r));
    }
}

void Frm24julgi::CmdAdj_Click(int index) {
    // Button 0 steps back one year; button 1 steps forward one.
    YearOffset += index == 0 ? -1 : 1;
    const double year = ShownYear();
    CalcJulGi(year);
    AstroPhem2(year, skydata::CurrentSettings().timezone);
}

void Frm24julgi::TabStrip1_Click() {
    const bool terms = TabStrip1->tabData(TabStrip1->currentIndex()).toString() == "julgi";
    Frame2->setVisible(terms);
    Frame3->setVisible(!terms);
}

void Frm24julgi::cmdCopy_Click() {
    // The header names the method in force. Each term line holds the name, the date and the
    // Julian-day tooltip, separated by tabs, with CRLF line ends.
    std::string text = U(Label1[0]->text()) + "(" + (Option1[0]->isChecked() ? "정기법" : "평기법") + ")\r\n";
    for (int i = 0; i < kSolarTermCount; ++i)
        text += U(Label2[i]->text()) + "\t" + U(Label3[i]->text()) + "\t" + U(Label3[i]->toolTip()) + "\r\n";
    // Two blank lines separate the terms block from the phenomena block.
    text += "\r\n\r\n" + U(Label1[5]->text()) + "\r\n";
    for (int row = 0; row < List1->count(); ++row) text += U(List1->item(row)->text()) + "\r\n";
    platform::Clipboard& clipboard = *platform::Env().clipboard;
    clipboard.Clear();
    clipboard.SetText(text);
}

void Frm24julgi::List1_DblClick() {
    const int row = List1->currentRow();
    // Acts only on a selected current row that has a RowMap entry; otherwise nothing happens.
    if (row < 0 || row >= static_cast<int>(RowMap.size()) || !List1->currentItem() ||
        !List1->currentItem()->isSelected())
        return;
    const std::size_t r = static_cast<std::size_t>(RowMap[static_cast<std::size_t>(row)]);
    const platform::MsgAnswer answer =
        platform::MsgBox("zu의 시간을 " + Texts[r] + "이 일어나는 시각으로 바꾸시겠습니까?",
                         platform::MsgButtons::YesNo, platform::MsgIcon::Question, "zu");
    if (answer != platform::MsgAnswer::Yes) return;
    // The stored instant is turned to local time in the current zone, the same way the list rows
    // were, before the chart is moved.
    zu::Host().MoveChartTime(astro::LocalFromUt(Times[r], skydata::CurrentSettings().timezone));
}

}  // namespace zu
