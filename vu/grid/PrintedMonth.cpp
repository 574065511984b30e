/*
 * Prints one month onto a page surface. PrintCalendar switches to pixel scale, derives all
 * positions as fractions of the page, prints the title and hands over to PrintMonthGrid.
 * PrintMonthGrid prints the weekday header, refreshes the month's events, builds every day's lines
 * and, with AutoSize, one shared size per band. It then prints the legend in the last cell, each
 * day cell in weekday order, and finally the grid lines. Each cell band's box comes from
 * PrintedBand, which fits the band's share of the row so that its allowed overflow stays inside
 * the row's margins.
 */
#include "vu/grid/PrintedMonth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calendar/CalendarState.h"
#include "platform/Surface.h"
#include "vu/grid/CellText.h"
#include "vu/grid/FitText.h"
#include "vu/grid/MonthGrid.h"
#include "vu/grid/MonthPage.h"

namespace vu {
namespace {

using platform::kBlack;
// Indexed by DayColourClass: 0 black, 1 red, 2 blue.
constexpr platform::Colour kColours[3] = {kBlack, kRed, kBlue};


}  // namespace

PrintGeometry PrintGeometryOf(const platform::Surface& page) {
    PrintGeometry g;
    g.PW = page.ScaleWidth();
    g.PH = page.ScaleHeight();
    // For example, with PH 297 the margin is 14.85, the grid starts at 59.4 and is 222.75 tall, so
    // rh is 37.125. The grid then ends at 282.15, which is PH - top, where PrintGridLines draws
    // the bottom line.
    g.left = 0.05 * g.PW;
    g.top = 0.05 * g.PH;
    g.grid_top = 0.2 * g.PH;
    g.grid_width = 0.9 * g.PW;
    g.grid_height = 0.8 * g.PH - g.top;
    g.cw = g.grid_width / 7;
    g.rh = g.grid_height / 6;
    return g;
}

std::string PrintTitle(int year, int month) {
    const std::string m = TrimNum(month) + "월";
    // Uses the same BC numbering as EraYearText: year 0 prints as BC 1.
    if (year < 1) return "기원전" + TrimNum(std::abs(year) + 1) + "년 " + m;
    return TrimNum(year) + "년 " + m;
}

void ApplyPrinterFont(platform::Surface& page, const calendar::CalendarState& state, int slot) {
    SetCellFont(page, state, slot);
}

void PrintFitText(platform::Surface& page, bool auto_size, double x, double y, double w, double h,
                  const std::string& text, platform::Colour colour, const calendar::NameSpans* own_names) {
    // The colour is set on the page before fitting because FitAndPrint is given no colour.
    page.SetForeColor(colour);
    FitAndPrint(page, kPaperFit, auto_size, x, y, w, h, text, own_names);
}

void PrintWeekHeader(platform::Surface& page, const calendar::CalendarState& state, const PrintGeometry& g) {
    static constexpr const char* kNames[7] = {"일", "월", "화", "수", "목", "금", "토"};
    ApplyPrinterFont(page, state, 0);
    for (int i = 0; i < 7; ++i) {
        // These colours match DayColourClass for columns 1 and 7; the header sits between 0.15 PH
        // and the grid top at 0.2 PH.
        const platform::Colour colour = i == 0 ? kRed : i == 6 ? kBlue : kBlack;
        PrintFitText(page, state.settings.AutoSize, g.left + i * g.cw, 0.15 * g.PH, g.cw, 0.05 * g.PH, kNames[i],
                     colour);
    }
}

namespace {

// A band's box on the page, from the cell's top: the band's share of the
// row. The paper's lines may take a tenth of their box more above and below
// it; the first band and the last keep the margin from the row's lines
// there, so their boxes are what leaves that room inside the margin.
struct PageBand {
    double top, height;
};
PageBand PrintedBand(const PrintGeometry& g, bool rise_set, int band) {
    const BandShare& share = CellBands(rise_set)[band];
    const double top = g.rh * share.top / share.top_parts, height = g.rh * share.height / share.height_parts;
    // spill is the overflow allowed on each side, as a fraction of the box height.
    const double spill = (kPaperFit.room - 1) / 2;
    double from = top - spill * height, to = top + height + spill * height;
    if (band == 0) from = std::max(from, kPaperFit.margin);
    if (band == CellBandCount(rise_set) - 1) to = std::min(to, g.rh - kPaperFit.margin);
    // Dividing by room makes the fitted box plus its spill on both sides exactly fill from..to.
    // For example, with room 1.2, margin 1 and a share of 0..10: from is clamped from -1 to 1 and
    // to is 11. fitted is then 8.33 and top is 1.83.
    const double fitted = (to - from) / kPaperFit.room;
    return {from + spill * fitted, fitted};
}

// The boxes of a cell's bands on the page: all cells alike.
std::array<BandBox, 5> PrintedBandBoxes(const calendar::CalendarState& state, const PrintGeometry& g) {
    std::array<BandBox, 5> boxes{};
    const bool rst = state.settings.ShowRST;
    // Entries past the band count stay zero.
    for (int i = 0; i < CellBandCount(rst); ++i) boxes[static_cast<std::size_t>(i)] = {g.cw, PrintedBand(g, rst, i).height};
    return boxes;
}

}  // namespace

void PrintCell(platform::Surface& page, const calendar::CalendarState& state, const PrintGeometry& g, int column, int row,
               const std::array<std::string, 5>& texts, platform::Colour colour, const BandSizes& sizes,
               const calendar::NameSpans& own_names) {
    const double x = g.left + (column - 1) * g.cw;
    const double y = g.grid_top + (row - 1) * g.rh;
    const bool rst = state.settings.ShowRST;
    for (int i = 0; i < CellBandCount(rst); ++i) {
        const PageBand band = PrintedBand(g, rst, i);
        // The band's font is set again for each band, because fitting leaves the size it chose on
        // the page.
        SetBandFont(page, state, i, sizes);
        PrintFitText(page, state.settings.AutoSize, x, y + band.top, g.cw, band.height, texts[static_cast<std::size_t>(i)],
                     colour, i == kSpecialBand ? &own_names : nullptr);
    }
}

void PrintGridLines(platform::Surface& page, const PrintGeometry& g) {
    page.SetForeColor(kBlack);
    const double right = g.PW - g.left;
    const double bottom = g.PH - g.top;
    // Thick lines mark the top of the weekday header and the bottom of the grid; all other lines
    // are thin.
    page.SetDrawWidth(2);
    page.Line(g.left, 0.15 * g.PH, right, 0.15 * g.PH, kBlack);
    page.Line(g.left, bottom, right, bottom, kBlack);
    page.SetDrawWidth(1);
    page.Line(g.left, g.grid_top, right, g.grid_top, kBlack);
    // Only the five inner row lines are drawn here, because the sixth row's lower edge is the
    // thick bottom line.
    for (int i = 1; i <= 5; ++i) page.Line(g.left, g.grid_top + i * g.rh, right, g.grid_top + i * g.rh, kBlack);
    for (int i = 0; i <= 7; ++i) page.Line(g.left + i * g.cw, 0.15 * g.PH, g.left + i * g.cw, bottom, kBlack);
}

void PrintMonthGrid(platform::Surface& page, calendar::CalendarState& state, const PrintGeometry& g, int year, int month) {
    const MonthFrame frame = MonthFrameOf(year, month);
    ApplyPrinterFont(page, state, 0);
    PrintWeekHeader(page, state, g);
    const std::array<std::string, 5> legend = LegendTexts(state.settings);
    // The events are refreshed before any day's lines are built, so each special-day line sees
    // this month's events.
    ListMonthPhenomena(state, frame);
    std::vector<DayLines> days;
    for (double jd = frame.first_jd; jd <= frame.last_jd; jd += 1) days.push_back(MonthDayLines(state, frame, jd));
    // With AutoSize each band but the special-day line keeps one size
    // throughout the month: the size that fits every cell, the legend's too.
    BandSizes sizes{};
    if (state.settings.AutoSize) {
        const std::array<BandBox, 5> boxes = PrintedBandBoxes(state, g);
        const int count = CellBandCount(state.settings.ShowRST);
        // The legend and every day's lines pass through ShareBandSizes into the same sizes, so
        // each band ends at a size that fits every cell.
        ShareBandSizes(page, state, kPaperFit, legend, boxes, count, sizes);
        for (const DayLines& day : days) ShareBandSizes(page, state, kPaperFit, day.lines, boxes, count, sizes);
    }
    PrintCell(page, state, g, 7, 6, legend, kBlack, sizes);
    // The first day's column is its weekday plus one, so a month starting on Sunday begins in
    // column 1. Past column 7 the next day moves to column 1 of the next row.
    int k = frame.first_weekday + 1, r = 1;
    for (const DayLines& day : days) {
        if (k > 7) {
            k = 1;
            ++r;
        }
        PrintCell(page, state, g, k, r, day.lines, kColours[DayColourClass(k, day.kind)], sizes, day.own_names);
        ++k;
    }
    // Drawn last so the lines lie over the cell texts.
    PrintGridLines(page, g);
}

void PrintCalendar(platform::Surface& page, calendar::CalendarState& state, int year, int month) {
    // The scale mode is set before the geometry is read, so PW and PH are in the units of that
    // mode.
    page.SetScaleMode(platform::Scale::Pixels);
    const PrintGeometry g = PrintGeometryOf(page);
    ApplyPrinterFont(page, state, 0);
    // 25 is the title's starting size; with AutoSize, PrintFitText may shrink it to fit the box.
    page.SetFontSize(25);
    PrintFitText(page, state.settings.AutoSize, g.left, g.top, g.grid_width, 0.1 * g.PH - g.top,
                 PrintTitle(year, month), kBlack);
    PrintMonthGrid(page, state, g, year, month);
}

}  // namespace vu
