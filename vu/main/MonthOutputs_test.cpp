// The outputs of a month without the window: the HTML page text, the printed
// page on a recording surface, and the template expansion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "calendar/CalendarSettings.h"
#include "calendar/CalendarState.h"
#include "calendar/RiseSet.h"
#include "calendar/SpecialDayTestSupport.h"
#include "calendar/SpecialDays.h"
#include "calendar/TimeBase.h"
#include "platform/RecordingSurface.h"
#include "platform/TextFile.h"
#include "vu/grid/FitText.h"
#include "vu/grid/HtmlPage.h"
#include "vu/grid/MonthGrid.h"
#include "vu/grid/MonthPage.h"
#include "vu/grid/PrintedMonth.h"
#include "vu/grid/Templet.h"
#include "vu/grid/YearCycle.h"
#include "vu/grid/VuTestSupport.h"

namespace vu {
namespace {

using calendar::test::SolarSDay;

constexpr const char* kEmptyCell = "<td align=center>  </td>\r\n";
constexpr const char* kDayCell = "<td align=center><font size=6 color=";

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The day cells of a page in order: colour and the texts between the tags.
struct HtmlDay {
    std::string colour;
    std::string cell;
};
std::vector<HtmlDay> DaysOf(const std::string& page) {
    std::vector<HtmlDay> days;
    const std::size_t legend = page.find("</table>");
    for (std::size_t at = page.find(kDayCell); at < legend; at = page.find(kDayCell, at + 1)) {
        const std::size_t end = page.find("</td>", at);
        const std::string cell = page.substr(at, end - at);
        days.push_back({cell.substr(std::string(kDayCell).size(), 7), cell});
    }
    return days;
}

class MonthOutputs : public ::testing::Test {
protected:
    void SetUp() override {
        state_.settings.Astro = false;
        state_.settings.ShowRST = false;
    }
    void Prepare(int year, int month) {
        state_.CalYear = static_cast<std::int16_t>(year);
        calendar::UpdateSummerDays(state_);
        PrepareDisplayedYear(state_, month);
    }
    // Special days are placed after the preparation, which resolves the sets.
    void AddDay(int slot, const calendar::SDayRecord& r) { state_.SDays[0][static_cast<std::size_t>(slot)] = r; }

    test::VuEnv env_;
    calendar::CalendarState state_;
};

// ---- HTML -------------------------------------------------------------------

TEST_F(MonthOutputs, HtmlPageOfMarch2024) {
    Prepare(2024, 3);
    AddDay(0, SolarSDay(2024, 3, 2, "토휴일", calendar::kSDayHoliday));
    AddDay(1, SolarSDay(2024, 3, 9, "강조", calendar::kSDayHighlight));
    AddDay(2, SolarSDay(2024, 3, 13, "<b>&\"", 0));
    const std::string page = MakeHtmlCalendar(state_, 2024, 3, "vu 0.1");

    EXPECT_EQ(page.rfind("<html><head><meta charset=\"euc-kr\"><title>vu</title>"
                         "<style>.u { white-space: nowrap } .n { word-break: keep-all; overflow-wrap: anywhere } "
                         "tr { break-inside: avoid; page-break-inside: avoid }</style></head><body><p align=center>"
                         "<font size=6>\r\n2024년 3월</font></p><div align=center><center>"
                         "<table border=1 width=100%>\r\n<tr>"
                         "<td align=center width=14%><font color=#FF0000 size=5>일</font></td>\r\n",
                         0),
              0u);
    // CR LF only, no line break after the page.
    EXPECT_EQ(Count(page, "\r\n"), Count(page, "\n"));
    // The legend names only what the page shows: no rise and set lines.
    EXPECT_NE(page.find("<b>기념일</b><br>음력/일진</font></td>"), std::string::npos);
    EXPECT_EQ(page.find("출몰시각"), std::string::npos);
    EXPECT_EQ(Count(page, " width=14%>"), 7u);
    EXPECT_EQ(Count(page, "\r\n"), Count(page, "\r"));
    // No made-up web address or contact in the footer.
    const std::string footer = "<p align=right>*이 문서는 vu 0.1 프로그램으로 만들었습니다.</p></body></html>";
    ASSERT_GE(page.size(), footer.size());
    EXPECT_EQ(page.substr(page.size() - footer.size()), footer);

    // 2024-03-01 is a Friday: five empty cells lead, and every row has seven.
    const std::size_t first_row = page.find("<tr>\r\n");
    ASSERT_NE(first_row, std::string::npos);
    EXPECT_EQ(page.substr(first_row + 6, 5 * std::string(kEmptyCell).size()),
              std::string(kEmptyCell) + kEmptyCell + kEmptyCell + kEmptyCell + kEmptyCell);
    const std::string table = page.substr(first_row, page.find("</table>") - first_row);
    int rows = 0;
    for (std::size_t at = table.find("<tr>"); at != std::string::npos; at = table.find("<tr>", at + 1)) {
        const std::string row = table.substr(at, table.find("</tr>", at) - at);
        EXPECT_EQ(Count(row, "<td"), 7u) << row;
        ++rows;
    }
    EXPECT_EQ(rows, 6);

    const std::vector<HtmlDay> days = DaysOf(page);
    ASSERT_EQ(days.size(), 31u);
    EXPECT_EQ(days[0].colour, "#000000");   // Friday the 1st
    EXPECT_EQ(days[1].colour, "#ff0000");   // a holiday on a Saturday
    EXPECT_EQ(days[2].colour, "#ff0000");   // Sunday
    EXPECT_EQ(days[8].colour, "#0000ff");   // a highlighted Saturday keeps its column colour
    EXPECT_EQ(days[15].colour, "#0000ff");  // an ordinary Saturday
    // The user's own names, of every kind, break inside where they are
    // longer than their cells.
    EXPECT_NE(days[12].cell.find("<b><span class=n>&lt;b&gt;&amp;&quot;</span></b>"), std::string::npos) << days[12].cell;
    EXPECT_NE(days[1].cell.find("<b><span class=n>토휴일</span></b>"), std::string::npos) << days[1].cell;
    // Without rise and set times every cell keeps its four breaks.
    for (const HtmlDay& d : days) EXPECT_EQ(Count(d.cell, "<br>"), 4u) << d.cell;
    EXPECT_NE(days[0].cell.find(">1</span><br></font><font color=#000000 size=2><b></b><br>"
                                "<span class=u>1.</span> <span class=u>21/"),
              std::string::npos)
        << days[0].cell;
}

TEST_F(MonthOutputs, HtmlRiseAndSetLinesAndLegend) {
    state_.settings.ShowRST = true;
    state_.settings.Islam = true;
    state_.settings.Tidal = 1;
    Prepare(2024, 3);
    const std::string page = MakeHtmlCalendar(state_, 2024, 3, "vu 0.1");
    const std::vector<HtmlDay> days = DaysOf(page);
    ASSERT_EQ(days.size(), 31u);
    const std::regex times(R"(<br><span class=u>\d\d:\d\d/\d\d:\d\d</span><br>)"
                           R"(<span class=u>(\d\d|--):(\d\d|--)/(\d\d|--):(\d\d|--)\(\d+%\)</span></font>)");
    for (const HtmlDay& d : days) EXPECT_TRUE(std::regex_search(d.cell, times)) << d.cell;
    const calendar::CalendarSettings& cs = state_.settings;
    const double jd = calendar::JulianDay(2024, 3, 15, 12);
    const std::string sun = calendar::RiseSetDay(cs.LON, cs.LAT, jd, cs.TZ, calendar::kRiseSetKindSun, calendar::kRiseSetSun, cs.RSP, cs.CalcOBSHT,
                                       cs.ObsHT, calendar::DeltaTRuleOf(cs));
    EXPECT_NE(days[14].cell.find("<br><span class=u>" + sun + "</span><br>"), std::string::npos) << days[14].cell;
    EXPECT_NE(page.find("<b>이슬람력</b><br>음력/물때<br>일출몰시각<br>월출몰시각(위상)"), std::string::npos);
}

// A browser breaks a saved cell's text only where the screen does, at its
// blanks: every word of a line (an event with its hour, a time line, a
// lunar date's parts) is a unit kept whole by the page's style, the units
// of a line stand apart by its blanks, and nothing outside them is text. No
// rule lets a browser break inside a unit but a word of the user's own
// names (class n), of whatever kind, and only where the word is longer than
// its cell; a week's row is never broken across printed pages. A month
// with the rise and set times, the events, a special day of several words
// and one the user marked as a holiday.
TEST_F(MonthOutputs, HtmlCellTextBreaksOnlyAtBlanks) {
    state_.settings.ShowRST = true;
    state_.settings.Astro = true;
    Prepare(2027, 9);
    AddDay(0, SolarSDay(2027, 9, 7, "아주 긴 <기념일> 이름", 0));
    AddDay(1, SolarSDay(2027, 9, 8, "긴휴일이름입니다", calendar::kSDayHoliday));
    const std::string page = MakeHtmlCalendar(state_, 2027, 9, "vu 0.1");
    EXPECT_NE(page.find("<style>.u { white-space: nowrap } .n { word-break: keep-all; overflow-wrap: anywhere } "
                        "tr { break-inside: avoid; page-break-inside: avoid }</style>"),
              std::string::npos);
    for (const char* breaking : {"word-wrap", "break-all", "break-word", "table-layout:fixed"})
        EXPECT_EQ(page.find(breaking), std::string::npos) << breaking;
    EXPECT_EQ(Count(page, "overflow-wrap"), 1u);
    EXPECT_EQ(Count(page, "word-break"), 1u);
    // The four words of the one name and the holiday's one word are the
    // page's only breakable units.
    EXPECT_EQ(Count(page, "<span class=n>"), 5u);
    EXPECT_NE(page.find("<b><span class=n>긴휴일이름입니다,</span>"), std::string::npos);
    const std::vector<HtmlDay> days = DaysOf(page);
    const MonthFrame frame = MonthFrameOf(2027, 9);
    ASSERT_EQ(days.size(), 30u);
    const std::regex units(R"((\[[^\[\] ]+\]( \[[^\[\] ]+\])*)?)");
    const std::regex hour(R"(\(\d\d시\))");
    int hours = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // The cell's lines with each unit in brackets and every other tag gone.
        std::string cell = std::regex_replace(days[i].cell, std::regex("<span class=[un]>"), "[");
        if (i + 1 != 7 && i + 1 != 8) {
            EXPECT_EQ(days[i].cell.find("<span class=n>"), std::string::npos) << days[i].cell;
        }
        cell = std::regex_replace(cell, std::regex("</span>"), "]");
        cell = std::regex_replace(cell, std::regex("<br>"), "\n");
        cell = std::regex_replace(cell, std::regex("<[^>]*>"), "");
        const std::vector<std::string> lines = [&cell] {
            std::vector<std::string> out;
            for (std::size_t at = 0; at <= cell.size();) {
                const std::size_t end = std::min(cell.find('\n', at), cell.size());
                out.push_back(cell.substr(at, end - at));
                at = end + 1;
            }
            return out;
        }();
        const DayLines day = MonthDayLines(state_, frame, frame.first_jd + static_cast<double>(i));
        ASSERT_EQ(lines.size(), 5u) << days[i].cell;
        for (std::size_t band = 0; band < 5; ++band) {
            const std::string& line = lines[band];
            EXPECT_TRUE(std::regex_match(line, units)) << line;
            std::string text = line;
            text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '[' || c == ']'; }), text.end());
            EXPECT_EQ(text, HtmlEscape(day.lines[band])) << line;
        }
        // A time line is one unit; an event stands in one unit with its hour.
        EXPECT_EQ(lines[3], "[" + day.lines[3] + "]");
        EXPECT_EQ(lines[4], "[" + day.lines[4] + "]");
        for (auto at = std::sregex_iterator(lines[1].begin(), lines[1].end(), hour); at != std::sregex_iterator(); ++at) {
            const std::size_t p = static_cast<std::size_t>(at->position());
            EXPECT_TRUE(p > 0 && lines[1][p - 1] != '[' && lines[1][p - 1] != ' ') << lines[1];
            ++hours;
        }
    }
    EXPECT_GT(hours, 3);
}

TEST_F(MonthOutputs, HtmlFrameEdgesTitlesAndNames) {
    struct Case {
        int year, month;
        std::size_t days, leading;
    } cases[] = {
        {2024, 9, 30, 0},  // starts on a Sunday
        {2024, 6, 30, 6},  // starts on a Saturday
        {2023, 2, 28, 3},  {2024, 2, 29, 4},
        {1500, 2, 29, 6},  // Julian leap year
        {1582, 10, 21, 1},
    };
    for (const Case& c : cases) {
        Prepare(c.year, c.month);
        const std::string page = MakeHtmlCalendar(state_, c.year, c.month, "vu 0.1");
        EXPECT_EQ(DaysOf(page).size(), c.days) << c.year << "-" << c.month;
        const std::size_t first_row = page.find("<tr>\r\n");
        const std::string before = page.substr(first_row, page.find(kDayCell) - first_row);
        EXPECT_EQ(Count(before, kEmptyCell), c.leading) << c.year << "-" << c.month;
    }
    // October 1582: 1-4, then 15-31, the weekdays running on.
    const std::vector<HtmlDay> october = DaysOf(MakeHtmlCalendar(state_, 1582, 10, "vu 0.1"));
    EXPECT_NE(october[3].cell.find("<span class=u>4</span><br>"), std::string::npos);
    EXPECT_NE(october[4].cell.find("<span class=u>15</span><br>"), std::string::npos);

    EXPECT_NE(HtmlHeader(0, 3).find("\r\n기원전 1년 3월</font>"), std::string::npos);
    EXPECT_NE(HtmlHeader(-99, 3).find("\r\n기원전 100년 3월</font>"), std::string::npos);
    EXPECT_NE(HtmlHeader(-100, 3).find("\r\n기원전 101년 3월</font>"), std::string::npos);
    EXPECT_EQ(HtmlFileName(2024, 3), "vuAD2024년3월.htm");
    EXPECT_EQ(HtmlFileName(0, 3), "vuBC0001년3월.htm");
    EXPECT_EQ(HtmlFileName(-100, 3), "vuBC0101년3월.htm");
    EXPECT_EQ(HtmlFileName(476, 12), "vuAD0476년12월.htm");
    EXPECT_EQ(HtmlEscape("a<b>&\"c'd"), "a&lt;b&gt;&amp;&quot;c&#39;d");
}

// ---- Printed page -------------------------------------------------------------

platform::RecordingSurface Page() {
    return platform::RecordingSurface(211, 297, platform::kPageCharWidth, platform::kPageLineHeight);
}

std::vector<std::string> Prints(const platform::RecordingSurface& page) {
    std::vector<std::string> texts;
    for (const std::string& call : page.Calls())
        if (call.rfind("Print \"", 0) == 0) texts.push_back(call.substr(7, call.size() - 8));
    return texts;
}

std::vector<double> FontSizes(const platform::RecordingSurface& page) {
    std::vector<double> sizes;
    for (const std::string& call : page.Calls()) {
        if (call.rfind("Font=", 0) != 0) continue;
        sizes.push_back(std::atof(call.substr(call.find(',') + 1).c_str()));
    }
    return sizes;
}

TEST_F(MonthOutputs, PrintedCellBands) {
    for (const bool rst : {false, true}) {
        state_.settings.ShowRST = rst;
        platform::RecordingSurface page = Page();
        page.SetScaleMode(platform::Scale::Pixels);
        const PrintGeometry g = PrintGeometryOf(page);
        EXPECT_DOUBLE_EQ(g.cw, 0.9 * 211 / 7);
        EXPECT_DOUBLE_EQ(g.rh, 0.75 * 297 / 6);
        page.ClearCalls();
        PrintCell(page, state_, g, 2, 3, {"7", "a", "b", "c", "d"}, 0);
        const std::vector<std::string> texts = Prints(page);
        const std::vector<std::string> expected =
            rst ? std::vector<std::string>{"7", "a", "b", "c", "d"} : std::vector<std::string>{"7", "a", "b"};
        EXPECT_EQ(texts, expected);
        // Each band centres its one line: the day label's box is the top half
        // (a third with the rise and set lines), the special-day line's the
        // quarter or sixth under it. The paper's lines may take a tenth of
        // their box more above and below it, and the first and last band
        // keep the margin from the row's lines: the day label is centred
        // between the margin under the line above and a tenth of its box
        // below it, the last band between a tenth of its box above it and
        // the margin over the line below.
        std::vector<double> ys;
        for (const std::string& call : page.Calls())
            if (call.rfind("CurrentY=", 0) == 0) ys.push_back(std::atof(call.c_str() + 9));
        const double y = g.grid_top + 2 * g.rh;
        const double label = rst ? g.rh / 3 : g.rh / 2, band = rst ? g.rh / 6 : g.rh / 4;
        const double line = platform::kPageLineHeight;
        ASSERT_EQ(ys.size(), expected.size());
        EXPECT_NEAR(ys[0], y + (kPaperFit.margin + 1.1 * label) / 2 - line / 2, 1e-9);
        EXPECT_NEAR(ys[1], y + label + (band - line) / 2, 1e-9);
        EXPECT_NEAR(ys.back(), y + (g.rh - 1.1 * band + g.rh - kPaperFit.margin) / 2 - line / 2, 1e-9);
    }
}

TEST_F(MonthOutputs, PrintFitTextSplitsShrinksAndCutsAtSix) {
    platform::RecordingSurface page = Page();
    page.SetScaleMode(platform::Scale::Pixels);
    page.SetFont(platform::FontSpec{"돋움", 12, false, false, false, false});
    page.ClearCalls();
    // 40 characters are 80 units wide: more than 1.9 times a box whose lines
    // may be 20 wide (the margins on either side added).
    const std::string wide = "xxxx xxxx xxxx xxxx xxxx xxxx xxxx xxxxx";
    PrintFitText(page, true, 10, 50, 20 + 2 * kPaperFit.margin, 10, wide, 0);
    const std::vector<std::string> texts = Prints(page);
    // At 6 points the halves still do not fit: the first line is as full as
    // the box allows up to a blank, the second ends in "…".
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "xxxx xxxx");
    EXPECT_EQ(texts[1], std::string("xxxx xxxx") + kEllipsis);
    std::vector<std::string> xs;
    for (const std::string& call : page.Calls())
        if (call.rfind("CurrentX=", 0) == 0) xs.push_back(call);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_EQ(xs[0], xs[1]);
    EXPECT_DOUBLE_EQ(page.Font().size_pt, kSmallestFont);
    // Without AutoSize the slot's size stays and the text is still centred.
    page.SetFontSize(12);
    page.ClearCalls();
    PrintFitText(page, false, 10, 50, 20, 10, wide, 0);
    EXPECT_EQ(Prints(page).size(), 1u);
    EXPECT_DOUBLE_EQ(page.Font().size_pt, 12);
    EXPECT_NE(std::find(page.Calls().begin(), page.Calls().end(), "CurrentX=-20"), page.Calls().end());
}

// A special-day line set on two lines at the smallest size breaks between
// its names and events, each event whole on its line, the user's name cut
// to what leaves them room; where no break between them fits but one inside
// an event does, the event is broken at its blank, still whole, rather than
// cut. On the screen's rule and the paper's, each in a box two lines high.
TEST_F(MonthOutputs, LineOfNamesBreaksBetweenItsNamesFirst) {
    const std::string name = "가나다라마바사아자차카타파하";
    const std::string elongation = "수성 서방최대이각(00시)", opposition = "해왕성 충(23시)";
    const struct {
        const char* what;
        std::string text;
        std::string widest;  // a line as wide as the box at the smallest size
        bool between_names;  // the lines meet at a ", "
    } cases[] = {
        {"two events", name + ", " + elongation + ", " + opposition, "가나" + std::string(kEllipsis) + ", " + elongation + ",",
         true},
        {"one event wider than the box but for its blank", name + ", " + elongation, "서방최대이각(00시)", false},
    };
    for (const FitRule* rule : {&kScreenFit, &kPaperFit}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (rule == &kPaperFit ? " on paper" : " on the screen"));
            test::BandSurface surface(700, 500);
            surface.SetScaleMode(platform::Scale::Pixels);
            surface.SetFont(platform::FontSpec{"돋움", kSmallestFont, false, false, false, false});
            const double w = std::ceil(surface.TextWidth(c.widest)) + 2 * rule->margin + 1;
            const double h = 2 * surface.TextHeight(c.text) / rule->room + 1;
            surface.SetFontSize(9);
            const calendar::NameSpans own{{0, name.size()}};
            const FittedText f = FitText(surface, *rule, w, h, c.text, &own);
            ASSERT_TRUE(f.two_lines) << f.first;
            EXPECT_TRUE(f.cut);
            EXPECT_TRUE(test::ShownByUnits(f.first + " " + f.second, c.text, own)) << f.first << " / " << f.second;
            EXPECT_EQ(f.first.back() == ',', c.between_names) << f.first << " / " << f.second;
            EXPECT_EQ(f.second, c.between_names ? opposition : "서방최대이각(00시)");
            EXPECT_EQ(f.first.rfind("가", 0), 0u) << f.first;  // a beginning of the name
        }
    }
}

// A text on two lines breaks between words, at the blank that leaves the
// lines nearest in length. Through the screen's fitting (a cell's band) and
// the paper's, in a box as wide as the wider of the expected lines and tall
// enough for two, where one line would have to shrink. A text that fits no
// such way even at the smallest size fills its first line up to a blank
// (never before an hour), the rest cut with the ellipsis where it must be;
// one without a blank is cut on one line.
TEST_F(MonthOutputs, TwoLinesBreakBetweenWords) {
    const struct {
        const char* what;
        const char* text;
        const char* first;
        const char* second;  // "" for one line
        int box_characters;  // 0: as wide as the wider line; else at 6 points
    } cases[] = {
        {"one blank", "추석, 보름(08시)", "추석,", "보름(08시)", 0},
        {"one blank far from the middle", "수성 동방최대이각(07시)", "수성", "동방최대이각(07시)", 0},
        {"several blanks, hours in parentheses", "수성 동방최대이각(19시), 하현(23시)", "수성 동방최대이각(19시),",
         "하현(23시)", 0},
        {"several blanks, the nearest first", "석가탄신일, 어린이날, 입하", "석가탄신일,", "어린이날, 입하", 0},
        {"two blanks alike: the earlier", "가 나다 라", "가", "나다 라", 0},
        {"a blank at the very middle", "설날 연휴", "설날", "연휴", 0},
        {"smallest size: at a blank, never before an hour", "설날, 수성 내합(03시), 그믐(13시)", "설날, 수성",
         "내합(03시), 그믐(1…", 14},
        {"smallest size: at a blank, the rest cut", "가나다 라마바사아자차카타", "가나다", "라마바사아자차…", 8},
        {"smallest size, no blank: one line cut", "가나다라마바사아자차카타", "가나다라마바사…", "", 8},
    };
    const platform::FontSpec font{"돋움", 12, false, false, false, false};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool one_line = *c.second == '\0';
        const std::vector<std::string> expected =
            one_line ? std::vector<std::string>{c.first} : std::vector<std::string>{c.first, c.second};
        if (c.box_characters == 0) {
            EXPECT_EQ(SplitInTwoLines(c.text), std::make_pair(std::string(c.first), std::string(c.second)));
        }
        // The room for the lines; the box adds the rule's margins.
        const auto box = [&c](const platform::Surface& surface) {
            if (c.box_characters > 0) return c.box_characters * surface.TextWidth("가");
            return std::max(surface.TextWidth(c.first), surface.TextWidth(c.second));
        };
        platform::FontSpec start = font;
        if (c.box_characters > 0) start.size_pt = kSmallestFont;
        platform::RecordingSurface screen(700, 500);
        screen.SetScaleMode(platform::Scale::Pixels);
        screen.SetFont(start);
        const int w = static_cast<int>(std::ceil(box(screen) + 2 * kScreenFit.margin));
        const int h = static_cast<int>(std::ceil(3 * screen.TextHeight(c.text)));
        ASSERT_GT(screen.TextWidth(c.text), w);
        screen.ClearCalls();
        FitCellText(screen, true, 10, 40, w, h, c.text, 0, 0xFFFFFF);
        EXPECT_EQ(Prints(screen), expected) << "screen";

        platform::RecordingSurface page = Page();
        page.SetFont(start);
        const double pw = box(page) + 2 * kPaperFit.margin;
        page.ClearCalls();
        PrintFitText(page, true, 10, 50, pw, 3 * page.TextHeight(c.text), c.text, 0);
        EXPECT_EQ(Prints(page), expected) << "paper";
    }
}

// A text without a blank, a time line above all, is never split inside:
// in a box 0.7 times as wide as it and tall enough for two lines it is set
// smaller on one line, within the box, on the screen and on paper, in the
// font's own metrics.
TEST_F(MonthOutputs, TextsWithoutABlankAreSetSmallerOnOneLine) {
    for (const char* text : {"07:30/19:32(2%)", "--:--/19:03(100%)", "석가탄신일어린이날"}) {
        EXPECT_EQ(SplitInTwoLines(text), std::make_pair(std::string(text), std::string())) << text;
        for (const bool paper : {false, true}) {
            SCOPED_TRACE(std::string(text) + (paper ? " on paper" : " on the screen"));
            test::BandSurface surface(700, 500);
            surface.SetScaleMode(platform::Scale::Pixels);
            surface.SetFont(platform::FontSpec{"돋움", 12, false, false, false, false});
            const int w = static_cast<int>(0.7 * surface.TextWidth(text));
            const int h = static_cast<int>(std::ceil(3 * surface.TextHeight(text)));
            if (paper) {
                PrintFitText(surface, true, 10, 40, w, h, text, 0);
            } else {
                EXPECT_FALSE(FitCellText(surface, true, 10, 40, w, h, text, 0, 0xFFFFFF));
            }
            ASSERT_EQ(surface.printed.size(), 1u);
            EXPECT_EQ(surface.printed[0].line, text);
            EXPECT_LT(surface.printed[0].size_pt, 12);
            EXPECT_LE(surface.printed[0].text.width(), w + 0.5);
        }
    }
}

std::string Repeated(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// A special day named by 1,000 syllables.
const std::string& ThousandSyllables() {
    static const std::string name = Repeated("가나다라마바사아자차", 100);
    return name;
}

// A text far longer than its box can show is cut to what the box shows at
// the smallest size, on the screen and on paper alike: one or two lines from
// its beginning, each within the box, the last ending in the ellipsis, a
// line ending between words where the text has blanks there; only a
// beginning of the text is ever measured, whatever its length.
TEST_F(MonthOutputs, FarLongerTextsAreCutBeforeTheyAreMeasured) {
    std::string names;
    for (int i = 0; i < calendar::kSDayUserSlots; ++i) names += (i > 0 ? ", " : "") + ThousandSyllables();
    const struct {
        const char* what;
        std::string text;
        bool ends_between_words;
    } cases[] = {
        {"366 names of 1,000 syllables", names, false},
        {"a word of 300,000 syllables", Repeated("가", 300000), false},
        {"200,000 words of one syllable", Repeated("가 ", 200000), true},
    };
    constexpr double kBoxWidth = 80, kBoxHeight = 30;  // two lines at 6 points, not at 9
    for (const auto& c : cases) {
        for (const bool paper : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (paper ? " on paper" : " on the screen"));
            test::BandSurface surface(700, 500);
            surface.SetScaleMode(platform::Scale::Pixels);
            surface.SetFont(platform::FontSpec{"돋움", 9, false, false, false, false});
            if (paper) {
                PrintFitText(surface, true, 10, 40, kBoxWidth, kBoxHeight, c.text, 0);
            } else {
                EXPECT_TRUE(FitCellText(surface, true, 10, 40, static_cast<int>(kBoxWidth), static_cast<int>(kBoxHeight),
                                        c.text, 0, 0xFFFFFF));
            }
            ASSERT_GE(surface.printed.size(), 1u);
            ASSERT_LE(surface.printed.size(), 2u);
            EXPECT_DOUBLE_EQ(surface.Font().size_pt, kSmallestFont);
            for (const test::BandSurface::Printed& line : surface.printed)
                EXPECT_LE(line.text.width(), kBoxWidth + 0.5) << line.line;
            const std::string& first = surface.printed.front().line;
            std::string last = surface.printed.back().line;
            ASSERT_GT(last.size(), std::string(kEllipsis).size());
            EXPECT_EQ(last.substr(last.size() - std::string(kEllipsis).size()), kEllipsis);
            last.resize(last.size() - std::string(kEllipsis).size());
            if (surface.printed.size() == 2) {
                EXPECT_EQ(c.text.rfind(first, 0), 0u);
                if (c.ends_between_words) {
                    EXPECT_EQ(c.text[first.size()], ' ');
                }
                const std::string rest = c.text.substr(c.text.find_first_not_of(' ', first.size()));
                EXPECT_EQ(rest.rfind(last, 0), 0u);
            } else {
                EXPECT_EQ(c.text.rfind(last, 0), 0u);
            }
            EXPECT_LT(surface.longest_measured, 4096u);
        }
    }
}

// A month whose one day carries every special day of a set, each named by
// 1,000 syllables, drawn on the screen and printed: that day's special-day
// line shows the first name's beginning with the ellipsis where the cell
// has room for it and an ellipsis for the names left out, its other lines
// are shown whole, and only beginnings of the line are measured; the cell's
// text keeps the whole line for the tip.
TEST_F(MonthOutputs, DayOfFarLongerNamesIsDrawnCut) {
    state_.settings.ShowRST = true;
    Prepare(2027, 9);
    for (int slot = 0; slot < calendar::kSDayUserSlots; ++slot) AddDay(slot, SolarSDay(2027, 9, 16, ThousandSyllables(), 0));
    const MonthFrame frame = MonthFrameOf(2027, 9);
    const DayLines day = MonthDayLines(state_, frame, calendar::JulianDay(2027, 9, 16, 12));
    ASSERT_GT(day.special.size(), 1000000u);
    for (const bool paper : {false, true}) {
        SCOPED_TRACE(paper ? "on paper" : "on the screen");
        test::BandSurface surface(paper ? 2100 : 700, paper ? 2970 : 528);
        MonthCells cells;
        if (paper) {
            PrintCalendar(surface, state_, 2027, 9);
        } else {
            ASSERT_TRUE(DrawCalendar(surface, state_, 2027, 9, calendar::JulianDay(2024, 3, 15, 12), cells));
            EXPECT_NE(cells.CellText[4][2].find("/" + day.special + "/음력: "), std::string::npos);
        }
        std::vector<std::string> printed;
        for (const test::BandSurface::Printed& line : surface.printed) printed.push_back(line.line);
        const std::map<double, std::string> shown = test::SpecialLinesShown(surface, state_, 2027, 9, paper);
        const auto special = shown.find(calendar::JulianDay(2027, 9, 16, 12));
        ASSERT_NE(special, shown.end());
        EXPECT_TRUE(test::ShownByUnits(special->second, day.lines[1], day.own_names)) << special->second;
        EXPECT_EQ(special->second.rfind(ThousandSyllables().substr(0, 3), 0), 0u) << special->second;
        const std::string rest = std::string(", ") + kEllipsis;
        ASSERT_GT(special->second.size(), rest.size());
        EXPECT_EQ(special->second.substr(special->second.size() - rest.size()), rest);
        for (const std::size_t band : {std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{4}})
            EXPECT_NE(std::find(printed.begin(), printed.end(), day.lines[band]), printed.end()) << day.lines[band];
        EXPECT_LT(surface.longest_measured, 4096u);
    }
}

// A special day of the user's named by 37 syllables without a blank, of
// every kind (일반, 휴일, 강조, 휴일+강조), on a day with a solar term and a
// Moon phase (2027-09-08: 백로, 상현) and on one with a holiday and the full
// Moon (2027-09-16: 추석, 보름): the holiday and the events stand whole
// after the name, which is cut with the ellipsis to what the band has room
// for, on the screen, on a page of the paper's size, and in a window's
// least grid, which holds less of them: there the line shows its names and
// events whole as far as it goes, and ellipses for what it leaves out. A
// day of the name marked as a holiday keeps its holiday colour.
TEST_F(MonthOutputs, LongOwnNameOfEveryKindGivesWayToHolidaysAndEvents) {
    state_.settings.Astro = true;
    Prepare(2027, 9);
    const std::string name = "대한민국천문학회창립기념일및전국천문인대회개최를기념하는우리모두의특별한날";
    ASSERT_EQ(platform::CharacterCount(name), 37u);
    const MonthFrame frame = MonthFrameOf(2027, 9);
    ListMonthPhenomena(state_, frame);
    test::BandSurface scratch(1, 1);
    const CellBox least = LeastGridFor(LeastDayCell(scratch, state_));
    struct Day {
        int day;
        std::string before, after;  // around the name in the special-day line
    } days[] = {{8, "", ", 백로, 상현(04시)"}, {16, "추석, ", ", 보름(08시)"}};
    const struct {
        const char* what;
        bool paper;
        int width, height;
        bool room_for_all;  // the holiday and the events whole with a beginning of the name
    } surfaces[] = {{"a grid of 1004 x 636", false, 1004, 636, true},
                    {"a page at three pixels a unit", true, 633, 891, true},
                    {"the least grid", false, least.width, least.height, false}};
    for (const std::uint8_t kind : {std::uint8_t{0}, calendar::kSDayHoliday, calendar::kSDayHighlight,
                                    static_cast<std::uint8_t>(calendar::kSDayHoliday | calendar::kSDayHighlight)}) {
        AddDay(0, SolarSDay(2027, 9, 8, name, kind));
        AddDay(1, SolarSDay(2027, 9, 16, "추석", calendar::kSDayHoliday));
        AddDay(2, SolarSDay(2027, 9, 16, name, kind));
        for (const Day& d : days) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", day " + std::to_string(d.day));
            const DayLines lines = MonthDayLines(state_, frame, calendar::JulianDay(2027, 9, d.day, 12));
            ASSERT_EQ(lines.lines[1], d.before + name + d.after);
            calendar::NameSpans own{{d.before.size(), name.size()}};
            if (!d.before.empty()) own.insert(own.begin(), {0, std::string("추석").size()});
            ASSERT_EQ(lines.own_names, own);
            const bool holiday = (kind & calendar::kSDayHoliday) != 0 || d.day == 16;
            EXPECT_EQ(DayColourClass(4, lines.kind), holiday ? 1 : 0);
        }
        for (const auto& on : surfaces) {
            SCOPED_TRACE(std::string(on.what) + ", kind " + std::to_string(kind));
            test::BandSurface surface(on.width, on.height);
            if (on.paper) {
                PrintCalendar(surface, state_, 2027, 9);
            } else {
                MonthCells cells;
                ASSERT_TRUE(DrawCalendar(surface, state_, 2027, 9, calendar::JulianDay(2024, 3, 15, 12), cells));
            }
            const std::map<double, std::string> shown = test::SpecialLinesShown(surface, state_, 2027, 9, on.paper);
            for (const Day& d : days) {
                const double jd = calendar::JulianDay(2027, 9, d.day, 12);
                const DayLines lines = MonthDayLines(state_, frame, jd);
                ASSERT_EQ(shown.count(jd), 1u) << d.day;
                const std::string& line = shown.at(jd);
                EXPECT_TRUE(test::ShownByUnits(line, lines.lines[1], lines.own_names)) << line;
                EXPECT_NE(line.find(kEllipsis), std::string::npos) << line;
                if (!on.room_for_all) continue;
                // The holiday, the name's beginning and its ellipsis, the events.
                const std::string ending = kEllipsis + d.after;
                ASSERT_GT(line.size(), d.before.size() + ending.size()) << line;
                EXPECT_EQ(line.rfind(d.before, 0), 0u) << line;
                EXPECT_EQ(line.substr(line.size() - ending.size()), ending) << line;
            }
        }
    }
}

TEST_F(MonthOutputs, PrintedPageFontsTitleAndLines) {
    state_.settings.ShowRST = true;
    Prepare(2024, 3);
    AddDay(0, SolarSDay(2024, 3, 13, "아주 아주 긴 이름의 기념일이 들어 있는 날", calendar::kSDayHoliday));
    platform::RecordingSurface fitted = Page();
    PrintCalendar(fitted, state_, 2024, 3);
    const std::vector<std::string> texts = Prints(fitted);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "2024년 3월");
    const std::vector<std::string> header(texts.begin() + 1, texts.begin() + 8);
    EXPECT_EQ(header, (std::vector<std::string>{"일", "월", "화", "수", "목", "금", "토"}));
    for (const double size : FontSizes(fitted)) EXPECT_GE(size, kSmallestFont);
    EXPECT_EQ(std::count_if(fitted.Calls().begin(), fitted.Calls().end(),
                            [](const std::string& c) { return c.rfind("Line(", 0) == 0; }),
              16);

    state_.settings.AutoSize = false;
    platform::RecordingSurface plain = Page();
    PrintCalendar(plain, state_, 2024, 3);
    std::vector<double> allowed = {25};
    for (const calendar::CalFontSlot& slot : state_.fonts) allowed.push_back(slot.size);
    for (const double size : FontSizes(plain))
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), size), allowed.end()) << size;

    EXPECT_EQ(PrintTitle(0, 3), "기원전1년 3월");
    EXPECT_EQ(PrintTitle(-100, 12), "기원전101년 12월");
    EXPECT_EQ(PrintTitle(2024, 3), "2024년 3월");
}

TEST_F(MonthOutputs, PrintedOctober1582HasTwentyOneDays) {
    Prepare(1582, 10);
    platform::RecordingSurface page = Page();
    PrintCalendar(page, state_, 1582, 10);
    const std::vector<std::string> texts = Prints(page);
    // Title, seven weekdays, the legend's three bands, then three bands a day.
    ASSERT_EQ(texts.size(), 1u + 7 + 3 + 21 * 3);
    std::vector<std::string> labels;
    for (std::size_t i = 11; i < texts.size(); i += 3) labels.push_back(texts[i]);
    std::vector<std::string> expected = {"1", "2", "3", "4"};
    for (int d = 15; d <= 31; ++d) expected.push_back(std::to_string(d));
    EXPECT_EQ(labels, expected);
}

// ---- Templates ------------------------------------------------------------------

TEST_F(MonthOutputs, TemplateTags) {
    Prepare(2024, 3);
    const calendar::CalendarSettings& cs = state_.settings;
    const double jd15 = calendar::JulianDay(2024, 3, 15, 12);
    const calendar::DeltaTRule rule = calendar::DeltaTRuleOf(cs);
    const std::string sun =
        calendar::RiseSetDay(cs.LON, cs.LAT, jd15, cs.TZ, calendar::kRiseSetKindSun, calendar::kRiseSetSun, cs.RSP, cs.CalcOBSHT, cs.ObsHT, rule);
    const std::string moon =
        calendar::RiseSetDay(cs.LON, cs.LAT, jd15, cs.TZ, calendar::kRiseSetKindMoon, calendar::kRiseSetMoon, cs.RSP, cs.CalcOBSHT, cs.ObsHT, rule);
    struct Case {
        const char* templet;
        std::string result;
    } cases[] = {
        {"#M15D4#", sun},
        {"[#m15d5#]", "[" + moon + "]"},
        {"#b01d1#|#B01D1#|#B06D1#|#B36D1#|#B37D1#", "||1|31|"},
        {"#B45D1# #B00D1# #B01XX# #b45d1#", "#B45D1# #B00D1# #B01XX# #B45D1#"},
        {"#M45D1#|#M00D1#|#M31WK#", "|#M00D1#|일"},
        {"#Z12AB# #z12ab# #B1xD1#", "#Z12AB# #z12ab# #B1xD1#"},
        {"#b01일월# #m가1d1#", "#B01일월# #m가1d1#"},
        {"#YEAR0#/#MONTH#", "2024/3"},
        {"#B0", "#B0"},
        {"#M15D3#", "2. 6/戊寅"},
    };
    for (const Case& c : cases) EXPECT_EQ(ApplyTemplet(state_, 2024, 3, c.templet), c.result) << c.templet;

    Prepare(2024, 9);
    EXPECT_EQ(ApplyTemplet(state_, 2024, 9, "#b01d1#=#B01D1#"), "1=1");
    Prepare(2024, 4);
    EXPECT_EQ(ApplyTemplet(state_, 2024, 4, "[#M31D1#][#M30WK#]"), "[][화]");
}

TEST_F(MonthOutputs, TemplateReformYearZeroAndSelfReference) {
    Prepare(1582, 10);
    EXPECT_EQ(ApplyTemplet(state_, 1582, 10, "[#M05D1#][#M15WK#]"), "[][금]");
    const auto& cells = Templet().TempletCell;
    const auto fourth = std::find_if(cells.begin(), cells.end(), [](const TempletCellRecord& c) { return c.day == 4; });
    ASSERT_NE(fourth, cells.end());
    EXPECT_EQ((fourth + 1)->day, 15);
    EXPECT_FALSE((fourth + 1)->hidden);

    Prepare(0, 3);
    EXPECT_EQ(ApplyTemplet(state_, 0, 3, "#YEAR0#"), "BC 1");
    EXPECT_EQ(TempletResultName(0, 3), "Result_vuBC1년3월");
    EXPECT_EQ(TempletResultName(2024, 3), "Result_vuAD2024년3월");

    // A value is never scanned for tags: a name that is a tag, or holds one,
    // stays as it is, and a value longer than its tag moves no later tag out
    // of reach.
    Prepare(2024, 3);
    struct Case {
        const char* name;
        std::string templet;
        std::string result;
    } cases[] = {
        {"#M01SD#", "#M01SD#", "#M01SD#"},
        {"x#M01SD#", "#M01SD#" + std::string(20, '.'), "x#M01SD#" + std::string(20, '.')},
        {"x#M15WK#", "#M01SD#........", "x#M15WK#........"},
        {"#M15", "#M01SD#WK#", "#M15WK#"},
        {"긴 기념일 이름이 태그보다 깁니다", "#M01SD##M15WK##M01SD#|#M31D1#",
         "긴 기념일 이름이 태그보다 깁니다금긴 기념일 이름이 태그보다 깁니다|31"},
    };
    for (const Case& c : cases) {
        AddDay(0, SolarSDay(2024, 3, 1, c.name, 0));
        EXPECT_EQ(ApplyTemplet(state_, 2024, 3, c.templet), c.result) << c.name;
    }
    // A tag left in the text shares its closing "#" with the next tag.
    EXPECT_EQ(ApplyTemplet(state_, 2024, 3, "#B45D1#M15WK#|#Z12AB#B01D1#"), "#B45D1금|#Z12AB");
    std::string many, expected;
    for (int i = 0; i < 300; ++i) {
        many += "#M01SD#";
        expected += "#M15";
    }
    AddDay(0, SolarSDay(2024, 3, 1, "#M15", 0));
    EXPECT_EQ(ApplyTemplet(state_, 2024, 3, many), expected);
}

TEST_F(MonthOutputs, TemplateEscapesValuesOfMarkup) {
    Prepare(2024, 3);
    AddDay(0, SolarSDay(2024, 3, 1, "<b>A&B \"C\"</b>", 0));
    const std::string templet = "<td>#M01SD#</td><td>#M15WK#</td>";
    EXPECT_EQ(ApplyTemplet(state_, 2024, 3, templet, true),
              "<td>&lt;b&gt;A&amp;B &quot;C&quot;&lt;/b&gt;</td><td>금</td>");
    EXPECT_EQ(ApplyTemplet(state_, 2024, 3, templet, false), "<td><b>A&B \"C\"</b></td><td>금</td>");
    // A name stays inside an attribute quoted either way.
    AddDay(0, SolarSDay(2024, 3, 1, "it's \"x\" <b>", 0));
    EXPECT_EQ(ApplyTemplet(state_, 2024, 3, "<td title='#M01SD#' alt=\"#M01SD#\">", true),
              "<td title='it&#39;s &quot;x&quot; &lt;b&gt;' alt=\"it&#39;s &quot;x&quot; &lt;b&gt;\">");
}

// A long name in every tag of a large template would make gigabytes: the
// result is refused once it would pass its limit, escaped values counted as
// written.
TEST_F(MonthOutputs, TemplateResultIsBounded) {
    Prepare(2024, 3);
    AddDay(0, SolarSDay(2024, 3, 1, "A&B", 0));
    const struct {
        const char* templet;
        bool markup;
        std::size_t limit;
        std::optional<std::string> result;
    } cases[] = {
        {"#M15WK#abc", false, 6, "금abc"},
        {"#M15WK#abc", false, 5, std::nullopt},
        {"#M15WK#abc", false, 3, std::nullopt},
        {"<#M01SD#>", false, 5, "<A&B>"},
        {"<#M01SD#>", true, 9, "<A&amp;B>"},
        {"<#M01SD#>", true, 8, std::nullopt},
        {"#B45D1#x", false, 8, "#B45D1#x"},
        {"#B45D1#x", false, 7, std::nullopt},
        {"abcdefgh", false, 7, std::nullopt},
        // Shorter than a tag: the template itself, within the limit too.
        {"ab", false, 2, "ab"},
        {"ab", true, 1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplyTemplet(state_, 2024, 3, c.templet, c.markup, c.limit), c.result) << c.templet << " " << c.limit;

    // The longest name a settings file keeps, in a template of 1 MB.
    std::string name;
    for (std::size_t i = 0; i < calendar::kLongestSettingText; ++i) name += "가";
    AddDay(0, SolarSDay(2024, 3, 1, name, 0));
    std::string templet;
    while (templet.size() < 1024 * 1024) templet += "<td title='#M01SD#'>#M01SD#</td>\r\n";
    EXPECT_EQ(ApplyTemplet(state_, 2024, 3, templet, true), std::nullopt);
    // As many tags as the limit holds are fine.
    const std::string one = "<td title='#M01SD#'>#M01SD#</td>\r\n";
    const std::size_t row = ApplyTemplet(state_, 2024, 3, one, true).value_or("").size();
    ASSERT_GT(row, 2 * name.size());
    std::string fits;
    for (std::size_t i = 0; i < kLargestTempletResult / row; ++i) fits += one;
    const std::optional<std::string> filled = ApplyTemplet(state_, 2024, 3, fits, true);
    ASSERT_TRUE(filled.has_value());
    EXPECT_EQ(filled->size(), kLargestTempletResult / row * row);
}

}  // namespace
}  // namespace vu
