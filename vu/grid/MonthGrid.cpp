#include "vu/grid/MonthGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "astro/AstroConstants.h"
#include "astro/TextFormat.h"
#include "calendar/CalendarPhenomena.h"
#include "calendar/CalendarState.h"
#include "calendar/IslamicDayText.h"
#include "calendar/LunarYear.h"
#include "calendar/RiseSet.h"
#include "calendar/SpecialDays.h"
#include "calendar/TimeBase.h"
#include "platform/Surface.h"
#include "vu/grid/CellText.h"
#include "vu/grid/FitText.h"
#include "vu/grid/MonthPage.h"

namespace vu {
namespace {

MonthCells g_cells;


int Whole(double v) { return static_cast<int>(std::nearbyint(v)); }

struct CellGeometry {
    int cw = 0;
    int ch = 0;
    double h = 0;
};

CellGeometry GeometryOf(const platform::Surface& pic, const MonthCells& cells) {
    CellGeometry g;
    const double w = pic.ScaleWidth();
    g.h = pic.ScaleHeight() - kHeaderPixels;
    g.cw = Whole(w / cells.GridCols);
    g.ch = Whole(g.h / cells.GridRows);
    return g;
}

// The Saturday column's right border falls inside the picture even when
// seven columns fill its width exactly.
int RightBorder(const platform::Surface& pic, const CellGeometry& g) {
    return std::min(7 * g.cw, static_cast<int>(pic.ScaleWidth()) - 1);
}

// The inside width of the month's narrowest cell: the last column's.
int NarrowestCellWidth(const platform::Surface& pic, const MonthCells& cells) {
    const CellGeometry g = GeometryOf(pic, cells);
    return std::min(g.cw - 2, RightBorder(pic, g) - 2 - 6 * g.cw);
}

// The grid's last line, two pixels wide.
int BottomLine(const CellGeometry& g) { return Whole(g.h) + kHeaderPixels - 1; }

// Adds the names of one set to the line: the entries of the day, then the
// lunar entries of its lunar date.
void AddSet(const calendar::CalendarState& state, std::string& s, std::uint8_t& kind, calendar::NameSpans& own,
            int set, double jd, std::int16_t lunar_year, std::uint8_t lunar_month, std::uint8_t lunar_day, bool leap) {
    const calendar::SDaySet& entries = state.SDays[static_cast<std::size_t>(set)];
    s = TrimKeepingSpans(calendar::DaySDayNames(std::move(s), jd, kind, entries, &own), own);
    double month_days = 30;
    calendar::LunarMonthDays(state.lunar_months, lunar_year, lunar_month, leap ? calendar::kTrue : 0, month_days);
    s = calendar::SDayNamesOfDate(std::move(s), lunar_year, lunar_month, lunar_day, leap, kind, entries,
                                  static_cast<int>(month_days), false, &own);
}

// Whether the whole day count is a multiple of gap; fmod keeps any count a
// typed base date can give (no integer conversion to overflow).
bool IsMultiple(double d, int gap) { return std::fmod(std::nearbyint(d), static_cast<double>(gap)) == 0; }

// The order in which the bands get room beyond a line: the day's own lines,
// then the special-day line.
constexpr int kRoomOrder[5] = {0, 2, 3, 4, kSpecialBand};

// One text band of a day cell: font slot, top (from the cell's top) and
// height in pixels, colours.
struct Band {
    int slot;
    double top, height;
    platform::Colour colour, back;
};

// Lays out from the cell's top bands of the given heights, in whole pixels
// that neither overlap nor leave a gap (a band never gets less than the whole
// pixels it was given).
void StackBands(Band* bands, int count, const double* heights) {
    double top = 0;
    for (int i = 0; i < count; ++i) {
        bands[i].top = std::floor(top);
        bands[i].height = std::floor(top + heights[i]) - std::floor(top);
        top += heights[i];
    }
}

// With AutoSize, lays out the bands of a cell of height u whose design's
// bands are too low for the month's texts; how many are shown. The month's
// needs, not the cell's own texts, decide, so every cell of a row is laid
// out alike and a band's texts keep one size throughout the month.
int LayOutBands(Band* bands, const MonthNeeds& month, int count, double u) {
    // The special-day line takes no room from the day's own lines beyond a
    // line of its own: a special-day text too long for its band is set
    // smaller and cut there, so the day labels keep their size.
    std::array<double, 5> need = month.need;
    const std::array<double, 5>& least = month.least;
    if (count > kSpecialBand) {
        const auto k = static_cast<std::size_t>(kSpecialBand);
        need[k] = std::min(need[k], std::max(least[k], static_cast<double>(Whole(bands[kSpecialBand].height))));
    }
    bool all_fit = true;
    double needs = 0, leasts = 0;
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        all_fit = all_fit && need[k] <= Whole(bands[i].height);
        needs += need[k];
        leasts += least[k];
    }
    if (all_fit) return count;
    const int room = static_cast<int>(std::floor(u));
    std::array<double, 5> heights{};
    if (needs <= room) {
        // Each band the room its texts need; the rest of the cell stays with
        // the bands that had more than theirs need, in proportion to it.
        double spares = 0;
        for (int i = 0; i < count; ++i) spares += std::max(0.0, bands[i].height - need[static_cast<std::size_t>(i)]);
        for (int i = 0; i < count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const double spare = std::max(0.0, bands[i].height - need[k]);
            heights[k] = need[k] + (spares > 0 ? (room - needs) * spare / spares : 0);
        }
        StackBands(bands, count, heights.data());
        return count;
    }
    if (leasts <= room) {
        // Not every text fits: each band a line, and what is left to the
        // texts that need more, the day's own lines first (the special-day
        // line is cut in what is left for it), the rest in proportion to
        // the bands' own heights.
        double left = room - leasts;
        for (const int i : kRoomOrder) {
            if (i >= count) continue;
            const auto k = static_cast<std::size_t>(i);
            heights[k] = least[k] + std::min(left, std::max(0.0, need[k] - least[k]));
            left -= heights[k] - least[k];
        }
        double shares = 0;
        for (int i = 0; i < count; ++i) shares += bands[i].height;
        for (int i = 0; i < count; ++i) heights[static_cast<std::size_t>(i)] += shares > 0 ? left * bands[i].height / shares : 0;
        StackBands(bands, count, heights.data());
        return count;
    }
    // The first bands whose lines fit one under the other share the cell,
    // each its line and a part of the room left as large as its own band.
    int shown = 0;
    double used = 0;
    while (shown < count && used + least[static_cast<std::size_t>(shown)] <= room)
        used += least[static_cast<std::size_t>(shown++)];
    double shares = 0;
    for (int i = 0; i < shown; ++i) shares += bands[i].height;
    for (int i = 0; i < shown; ++i)
        heights[static_cast<std::size_t>(i)] =
            least[static_cast<std::size_t>(i)] + (shares > 0 ? (room - used) * bands[i].height / shares : 0);
    StackBands(bands, shown, heights.data());
    return shown;
}

// A day cell's place on the picture and its bands, pixels.
struct CellLayout {
    int x0 = 0, y0 = 0, width = 0;
    double u = 0;
    int count = 0, shown = 0;
    Band bands[5]{};
};

// The layout of cell (column, row), 1-based: the design's bands, laid out
// anew for the month's texts with AutoSize.
CellLayout LayOutCell(const platform::Surface& pic, const calendar::CalendarState& state, const MonthCells& cells,
                      const MonthFit& fit, int column, int row, platform::Colour day_colour, platform::Colour day_back,
                      platform::Colour special_back) {
    const CellGeometry g = GeometryOf(pic, cells);
    CellLayout cell;
    cell.x0 = g.cw * (column - 1) + 1;
    cell.y0 = g.ch * (row - 1) + kHeaderPixels + 1;
    // Rounded up, seven columns or six rows may run past the picture: the
    // last ones end before its right border and its bottom line.
    cell.width = std::min(g.cw - 2, RightBorder(pic, g) - 1 - cell.x0);
    cell.u = std::min(g.ch - 2, BottomLine(g) - 2 - cell.y0);
    const bool rst = state.settings.ShowRST;
    const platform::Colour special_colour =
        day_back == special_back ? day_colour : static_cast<platform::Colour>(state.fonts[2].colour);
    cell.count = CellBandCount(rst);
    for (int i = 0; i < cell.count; ++i) {
        const BandShare& share = CellBands(rst)[i];
        const bool special = i == kSpecialBand;
        cell.bands[i] = {i + 1, cell.u * share.top / share.top_parts, cell.u * share.height / share.height_parts,
                         special ? special_colour : day_colour, special ? special_back : day_back};
    }
    cell.shown = cell.count;
    if (state.settings.AutoSize) cell.shown = LayOutBands(cell.bands, fit.needs, cell.count, cell.u);
    return cell;
}

// The widest times of a Sun and a Moon line.
constexpr const char* kWidestSunLine = "00:00/00:00";
constexpr const char* kWidestMoonLine = "00:00/00:00(100%)";

// The lunar lines a cell can have at their widest: the last day of a leap
// twelfth month with every tide name of the style (those of a month of 29
// days, as wide as any) or every stem-branch.
std::vector<std::string> WidestLunarLines(std::int16_t tidal) {
    static const calendar::LunarMonthTable kNoMonths{};
    const std::string date = LunarDateText(0, 12, 30, true) + "/";
    std::vector<std::string> lines;
    if (tidal != 0) {
        for (std::uint8_t day = 1; day <= 30; ++day) lines.push_back(date + CellTideText(kNoMonths, 0, 1, day, false, tidal));
    } else {
        for (int day = 0; day < 60; ++day) lines.push_back(date + GetIljin(astro::kJ2000 + day));
    }
    return lines;
}

}  // namespace

MonthCells& MonthGrid() { return g_cells; }

std::array<std::string, 5> LegendTexts(const calendar::CalendarSettings& cs) {
    return {"날짜", cs.Islam ? "이슬람력" : "기념일", cs.Tidal != 0 ? "음력/물때" : "음력/일진", "일출몰", "월출몰(위상)"};
}

void ClearMonthCells(MonthCells& cells) {
    for (auto& column : cells.CellText) column.fill("");
    for (auto& column : cells.CellTip) column.fill("");
    for (auto& column : cells.CellJD) column.fill(0);
}

void SetCellFont(platform::Surface& pic, const calendar::CalendarState& state, int slot) {
    const calendar::CalFontSlot& f = state.fonts[static_cast<std::size_t>(slot)];
    pic.SetFont(platform::FontSpec{f.name, static_cast<double>(f.size), f.bold, f.italic, f.underline,
                                   f.strikethrough});
    pic.SetForeColor(static_cast<platform::Colour>(f.colour));
}

void SetBandFont(platform::Surface& surface, const calendar::CalendarState& state, int band, const BandSizes& sizes) {
    SetCellFont(surface, state, band + 1);
    const double size_pt = sizes[static_cast<std::size_t>(band)];
    if (band != kSpecialBand && size_pt > 0) surface.SetFontSize(size_pt);
}

void ShareBandSizes(platform::Surface& surface, const calendar::CalendarState& state, const FitRule& rule,
                    const std::array<std::string, 5>& texts, const std::array<BandBox, 5>& boxes, int count,
                    BandSizes& sizes) {
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i == kSpecialBand || texts[k].empty()) continue;
        SetCellFont(surface, state, i + 1);
        FitText(surface, rule, boxes[k].width, boxes[k].height, texts[k]);
        const double size_pt = surface.Font().size_pt;
        sizes[k] = sizes[k] > 0 ? std::min(sizes[k], size_pt) : size_pt;
    }
}

bool FitCellText(platform::Surface& pic, bool auto_size, int x, int y, int w, int h, const std::string& text,
                 platform::Colour colour, platform::Colour back, const calendar::NameSpans* own_names) {
    pic.Line(x, y, x + w, y + h, back, platform::Box::BF);
    pic.SetForeColor(colour);
    return FitAndPrint(pic, kScreenFit, auto_size, x, y, w, h, text, own_names).cut;
}

void DrawWeekHeader(platform::Surface& pic, const calendar::CalendarState& state, const MonthCells& cells) {
    struct Header {
        const char* text;
        platform::Colour colour;
        platform::Colour back;
    };
    static constexpr Header kHeaders[7] = {
        {"일", kRed, kYellow},     {"월", 0, platform::Rgb(255, 153, 204)},
        {"화", 0, platform::Rgb(255, 204, 0)},        {"수", 0, platform::Rgb(0, 204, 255)},
        {"목", 0, platform::Rgb(204, 255, 204)},      {"금", 0, platform::Rgb(204, 153, 255)},
        {"토", kBlue, platform::Rgb(255, 255, 153)},
    };
    pic.SetScaleMode(platform::Scale::Pixels);
    const CellGeometry g = GeometryOf(pic, cells);
    SetCellFont(pic, state, 0);
    for (int i = 0; i < 7; ++i) {
        FitCellText(pic, state.settings.AutoSize, g.cw * i + 1, 1, g.cw - 2, kHeaderPixels - 2, kHeaders[i].text,
                    kHeaders[i].colour, kHeaders[i].back);
    }
}

std::array<bool, 5> DrawCell(platform::Surface& pic, const calendar::CalendarState& state, const MonthCells& cells,
                             const MonthFit& fit, int column, int row, const std::array<std::string, 5>& texts,
                             platform::Colour day_colour, platform::Colour day_back, platform::Colour special_back,
                             const calendar::NameSpans& own_names) {
    pic.SetScaleMode(platform::Scale::Pixels);
    const CellLayout cell = LayOutCell(pic, state, cells, fit, column, row, day_colour, day_back, special_back);
    std::array<bool, 5> cut{};
    bool left_out = false;
    for (int i = cell.shown; i < cell.count; ++i) {
        cut[static_cast<std::size_t>(i)] = !texts[static_cast<std::size_t>(i)].empty();
        left_out = left_out || cut[static_cast<std::size_t>(i)];
    }
    if (cell.shown == 0)
        pic.Line(cell.x0, cell.y0, cell.x0 + cell.width, cell.y0 + Whole(cell.u), day_back, platform::Box::BF);
    for (int i = 0; i < cell.shown; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string text = left_out && i == cell.shown - 1 ? texts[k] + kEllipsis : texts[k];
        const Band& band = cell.bands[i];
        SetBandFont(pic, state, i, fit.sizes);
        cut[k] = FitCellText(pic, state.settings.AutoSize, cell.x0, cell.y0 + Whole(band.top), cell.width,
                             Whole(band.height), text, band.colour, band.back,
                             i == kSpecialBand ? &own_names : nullptr);
    }
    return cut;
}

namespace {

// A cell of the month to draw: the legend or a day, its texts and colours.
struct DayCell {
    int column, row;
    DayLines day;
    platform::Colour colour, back, special_back;
};

// The room each band's texts of the month need at the smallest size in a
// cell `width` wide (two lines where one is too wide), and a line of each
// band's font at that size, pixels.
MonthNeeds MonthBandNeeds(platform::Surface& pic, const calendar::CalendarState& state, int width,
                          const std::vector<DayCell>& days) {
    pic.SetScaleMode(platform::Scale::Pixels);
    MonthNeeds month;
    const int count = CellBandCount(state.settings.ShowRST);
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        SetCellFont(pic, state, i + 1);
        for (const DayCell& d : days)
            month.need[k] = std::max(month.need[k], LeastFitHeight(pic, kScreenFit, width, d.day.lines[k]));
        pic.SetFontSize(kSmallestFont);
        month.least[k] = Whole(pic.TextHeight("가"));
    }
    return month;
}

// Lowers the month's shared type sizes to what the texts of cell (column,
// row) take alone in their bands.
void ShareCellSizes(platform::Surface& pic, const calendar::CalendarState& state, const MonthCells& cells,
                    MonthFit& fit, int column, int row, const std::array<std::string, 5>& texts) {
    pic.SetScaleMode(platform::Scale::Pixels);
    const CellLayout cell = LayOutCell(pic, state, cells, fit, column, row, 0, 0, 0);
    std::array<BandBox, 5> boxes{};
    for (int i = 0; i < cell.shown; ++i)
        boxes[static_cast<std::size_t>(i)] = {static_cast<double>(cell.width), static_cast<double>(Whole(cell.bands[i].height))};
    ShareBandSizes(pic, state, kScreenFit, texts, boxes, cell.shown, fit.sizes);
}

}  // namespace

CellBox LeastDayCell(platform::Surface& pic, const calendar::CalendarState& state) {
    const calendar::CalendarSettings& cs = state.settings;
    const bool rst = cs.ShowRST;
    const int count = CellBandCount(rst);
    const std::array<std::string, 5> legend = LegendTexts(cs);
    // The widest texts of each band, the legend's among them; the
    // special-day line is cut to its band.
    std::array<std::vector<std::string>, 5> texts = {
        {{"31"}, {}, WidestLunarLines(cs.Tidal), {kWidestSunLine}, {kWidestMoonLine}}};
    for (int i = 0; i < count; ++i) texts[static_cast<std::size_t>(i)].push_back(legend[static_cast<std::size_t>(i)]);
    pic.SetScaleMode(platform::Scale::Pixels);
    CellBox cell;
    for (int i = 0; i < count; ++i) {
        SetCellFont(pic, state, i + 1);
        pic.SetFontSize(kSmallestFont);
        for (const std::string& text : texts[static_cast<std::size_t>(i)]) {
            for (std::size_t from = 0; from < text.size();) {
                const std::size_t blank = std::min(text.find(' ', from), text.size());
                cell.width = std::max(cell.width, Whole(pic.TextWidth(text.substr(from, blank - from))));
                from = blank + 1;
            }
        }
    }
    // The margins each line keeps from the sides of its box.
    cell.width += static_cast<int>(std::ceil(2 * kScreenFit.margin));
    double needs = 0;
    for (int i = 0; i < count; ++i) {
        SetCellFont(pic, state, i + 1);
        pic.SetFontSize(kSmallestFont);
        const double line = Whole(pic.TextHeight("가"));
        double need = line;
        for (const std::string& text : texts[static_cast<std::size_t>(i)])
            need = std::max(need, LeastFitHeight(pic, kScreenFit, cell.width, text));
        needs += need;
        const BandShare& share = CellBands(rst)[i];
        cell.height = std::max(cell.height, static_cast<int>(std::ceil(line * share.height_parts / share.height)));
    }
    cell.height = std::max(cell.height, static_cast<int>(std::ceil(needs)));
    return cell;
}

CellBox LeastGridFor(const CellBox& cell) {
    // Rounded to whole pixels by GeometryOf, seven columns of cw and six rows
    // of ch: the last column ends at the right border, and the last row is
    // two pixels lower than the others for the grid's bottom line.
    CellBox grid;
    grid.width = 7 * (cell.width + 2) + 1;
    grid.height = kHeaderPixels + 6 * (cell.height + 2) + 2;
    return grid;
}

void DrawGridLines(platform::Surface& pic, const MonthCells& cells) {
    pic.SetScaleMode(platform::Scale::Pixels);
    const CellGeometry g = GeometryOf(pic, cells);
    const double w = pic.ScaleWidth();
    const int h = Whole(g.h);
    pic.SetDrawWidth(2);
    pic.Line(0, kHeaderPixels, w, kHeaderPixels, kGridLine);
    pic.Line(0, BottomLine(g), w, BottomLine(g), kGridLine);
    pic.SetDrawWidth(1);
    pic.Line(0, 0, w, 0, kGridLine);
    for (int i = 1; i <= 5; ++i) pic.Line(0, i * g.ch + kHeaderPixels, w, i * g.ch + kHeaderPixels, kGridLine);
    for (int j = 0; j <= 6; ++j) pic.Line(j * g.cw, 0, j * g.cw, h + kHeaderPixels, kGridLine);
    pic.Line(RightBorder(pic, g), 0, RightBorder(pic, g), h + kHeaderPixels, kGridLine);
}

std::string TrimKeepingSpans(const std::string& text, calendar::NameSpans& spans) {
    std::string trimmed = astro::TrimBlanks(text);
    // The trimmed text starts at the first character that is no blank, so
    // its first occurrence is where it stood.
    const std::size_t from = trimmed.empty() ? 0 : text.find(trimmed);
    calendar::NameSpans kept;
    for (const calendar::NameSpan& span : spans) {
        const std::size_t at = std::max(span.at, from), end = std::min(span.at + span.size, from + trimmed.size());
        if (at < end) kept.push_back({at - from, end - at});
    }
    spans = std::move(kept);
    return trimmed;
}

std::string MakeCellSDStr(const calendar::CalendarState& state, double jd, std::int16_t lunar_year, std::uint8_t lunar_month,
                          std::uint8_t lunar_day, bool leap, int mode, double zone_h, double jan1_jd,
                          std::uint8_t& kind, calendar::NameSpans* own_names) {
    const calendar::CalendarSettings& cs = state.settings;
    std::string s;
    kind = 0;
    calendar::NameSpans own;
    const std::string r = calendar::RamadanDays(jd);
    const auto add = [&](int set) { AddSet(state, s, kind, own, set, jd, lunar_year, lunar_month, lunar_day, leap); };
    bool skip_sets = false;
    if (cs.SDCAT == 0 && r.find("라") != std::string::npos) {
        if (!cs.SDay) {
            skip_sets = true;
        } else {
            s = r;
        }
    }
    const int sdcat = std::min<int>(cs.SDCAT, calendar::kSDaySets - 1);
    if (!skip_sets && cs.SDay) {
        switch (mode) {
            case 0:
                add(sdcat);
                break;
            case 1:
                add(0);
                if (sdcat > 0) add(sdcat);
                break;
            case 2:
            case 3:
                add(0);
                if (sdcat > 0) {
                    const bool holiday = kind == 1 || kind == 3;
                    if (mode == 2 || !holiday) {
                        s.clear();
                        own.clear();
                    }
                    kind = holiday ? 1 : 0;
                    add(sdcat);
                }
                break;
            case 4:
                add(0);
                add(1);
                add(2);
                break;
            default:
                break;
        }
    }
    if (cs.Astro) s = calendar::AppendEventNames(std::move(s), jd, zone_h, state.EventJD, state.EventName);
    // A gap below 1 (a hand-edited file) would divide by zero.
    const int gap = std::max<int>(1, cs.DispGap);
    if (cs.BaseJD) {
        const double d = DayDiff(jd, cs.Base);
        const std::string p = s.empty() ? "" : s + ", ";
        if (d == 1) s = p + "D-day";
        if (IsMultiple(d, gap)) s = p + (d >= 1 ? "D+" : "D-") + TrimNum(std::fabs(d));
    }
    if (cs.Jan1) {
        const double d = DayDiff(jd, jan1_jd);
        const std::string p = s.empty() ? "" : s + ", ";
        if (d == 1) s = p + "새해 첫날";
        if (IsMultiple(d, gap)) s = p + TrimNum(d) + "일째";
    }
    if (s.empty() && cs.Islam) s = r;
    if (own_names) *own_names = std::move(own);
    return s;
}

bool DrawCalendar(platform::Surface& pic, calendar::CalendarState& state, int y, int m, double today_jd, MonthCells& cells) {
    if (m < 1 || m > 12) return false;
    const calendar::CalendarSettings& cs = state.settings;
    cells.GridCols = 7;
    cells.GridRows = 6;
    ClearMonthCells(cells);
    const MonthFrame frame = MonthFrameOf(y, m);
    cells.Jan1JD = frame.jan1_jd;

    pic.SetScaleMode(platform::Scale::Pixels);
    pic.Line(0, 0, pic.ScaleWidth(), pic.ScaleHeight(), kGridBack, platform::Box::BF);
    SetCellFont(pic, state, 0);
    DrawWeekHeader(pic, state, cells);

    // The legend and the days, each with its texts and colours; with
    // AutoSize the month's band layout and type sizes come from all of them
    // before any is drawn.
    std::vector<DayCell> days;
    const std::array<std::string, 5> legend = LegendTexts(cs);
    DayLines legend_lines;
    legend_lines.lines = legend;
    days.push_back({7, 6, legend_lines, kLegendColour, kWhite, kWhite});

    ListMonthPhenomena(state, frame);

    int k = frame.first_weekday + 1, r = 1;
    for (double jd = frame.first_jd; jd <= frame.last_jd; jd += 1) {
        DayLines day = MonthDayLines(state, frame, jd);
        platform::Colour day_colour = k == 1 ? kRed : k == 7 ? kBlue : 0;
        platform::Colour day_back = kWhite, special_back = kWhite;
        if (jd == today_jd && cs.Today) day_back = special_back = kYellow;
        const auto hcol = static_cast<platform::Colour>(cs.HCol);
        switch (day.kind) {
            case 1: day_colour = kRed; break;
            case 2:
                special_back = hcol;
                if (cs.SDALL) day_colour = static_cast<platform::Colour>(state.fonts[2].colour);
                break;
            case 3:
                day_colour = kRed;
                special_back = hcol;
                break;
            default: break;
        }
        cells.CellJD[k - 1][r - 1] = jd;
        days.push_back({k, r, std::move(day), day_colour, day_back, special_back});
        if (++k > 7) {
            k = 1;
            ++r;
        }
    }

    MonthFit fit;
    if (cs.AutoSize) {
        fit.needs = MonthBandNeeds(pic, state, NarrowestCellWidth(pic, cells), days);
        for (const DayCell& d : days) ShareCellSizes(pic, state, cells, fit, d.column, d.row, d.day.lines);
    }

    for (std::size_t i = 0; i < days.size(); ++i) {
        const DayCell& d = days[i];
        const std::array<bool, 5> cut =
            DrawCell(pic, state, cells, fit, d.column, d.row, d.day.lines, d.colour, d.back, d.special_back, d.day.own_names);
        if (i == 0) continue;  // the legend
        std::string& text = cells.CellText[d.column - 1][d.row - 1];
        text = TrimNum(m) + "월 " + d.day.lines[0] + "일/" + d.day.special + "/음력: " + d.day.lunar;
        std::string& tip = cells.CellTip[d.column - 1][d.row - 1];
        tip = text;
        for (const std::size_t band : {std::size_t{3}, std::size_t{4}})
            if (cut[band]) tip += "/" + legend[band] + ": " + d.day.lines[band];
    }
    DrawGridLines(pic, cells);
    return true;
}

}  // namespace vu
