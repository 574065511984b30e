#pragma once
// The month grid: the displayed month drawn on a picture surface (a
// coloured weekday header, 7 x 6 day cells in bands of the six font slots, a
// legend in the last cell, grid lines), and the two cell tables that the
// mouse, the day details and the outputs read afterwards. The special-day
// line of a cell is built by MakeCellSDStr, which the outputs share.
#include <array>
#include <cstdint>
#include <string>

#include "calendar/SpecialDays.h"
#include "platform/Colour.h"
#include "vu/grid/FitText.h"

namespace platform {
class Surface;
}

namespace calendar {
struct CalendarSettings;
struct CalendarState;
}  // namespace calendar

namespace vu {

// Tables indexed [column 0..6, Sunday first][row 0..5].
struct MonthCells {
    std::array<std::array<std::string, 6>, 7> CellText;
    // The grid's tip of each cell: CellText, then the Sun and Moon lines when
    // the cell had no room for them ("/일출몰: …", "/월출몰(위상): …").
    std::array<std::array<std::string, 6>, 7> CellTip;
    std::array<std::array<double, 6>, 7> CellJD{};
    std::int16_t GridCols = 7;
    std::int16_t GridRows = 6;
    double Jan1JD = 0;
};

// The tables of the last drawing (module state of the window).
MonthCells& MonthGrid();
void ClearMonthCells(MonthCells& cells);

// Background of the whole picture, header colours and the grid lines.
inline constexpr platform::Colour kGridBack = platform::Rgb(153, 204, 0);
inline constexpr platform::Colour kGridLine = platform::Rgb(70, 108, 34);
inline constexpr platform::Colour kLegendColour = platform::Rgb(128, 128, 128);
using platform::kBlue;
using platform::kRed;
using platform::kWhite;
using platform::kYellow;
// Height of the weekday header in pixels.
inline constexpr int kHeaderPixels = 30;

// The text bands of a day cell from its top, in parts of the cell's height
// u (top at u * top / top_parts, height u * height / height_parts): the day
// label, the special-day line, the lunar line and, with the rise and set
// times, the Sun and Moon lines. The screen and the paper share them.
struct BandShare {
    int top, top_parts, height, height_parts;
};
inline constexpr BandShare kBandsWithRiseSet[5] = {
    {0, 1, 1, 3}, {1, 3, 1, 6}, {1, 2, 1, 6}, {2, 3, 1, 6}, {5, 6, 1, 6}};
inline constexpr BandShare kBandsWithoutRiseSet[3] = {{0, 1, 1, 2}, {1, 2, 1, 4}, {3, 4, 1, 4}};
// The special-day line's band.
inline constexpr int kSpecialBand = 1;
// The bands of a cell: five with the rise and set times, else three.
inline int CellBandCount(bool rise_set) { return rise_set ? 5 : 3; }
inline const BandShare* CellBands(bool rise_set) { return rise_set ? kBandsWithRiseSet : kBandsWithoutRiseSet; }

// The legend's five texts, one for each band of the last cell.
std::array<std::string, 5> LegendTexts(const calendar::CalendarSettings& cs);

// Applies font slot 0..5 (name, size, flags, colour) to the surface.
void SetCellFont(platform::Surface& pic, const calendar::CalendarState& state, int slot);
// Fills the box with back and prints the text centred in it in colour; with
// AutoSize the text is fitted by the screen's rule (FitText: shrunk on one
// line or on two, whichever shows it larger, down to 6 points, and only then
// cut with kEllipsis, a line of names by its units, own_names as FitText
// takes them; a box lower than one line at 6 points stays empty). True when
// the text was cut or left out (the grid's tip keeps the whole text).
// Pixels.
bool FitCellText(platform::Surface& pic, bool auto_size, int x, int y, int w, int h, const std::string& text,
                 platform::Colour colour, platform::Colour back, const calendar::NameSpans* own_names = nullptr);
void DrawWeekHeader(platform::Surface& pic, const calendar::CalendarState& state, const MonthCells& cells);
// The type sizes of a month's bands with AutoSize, points: the day label,
// lunar, Sun and Moon lines each at one size throughout the month, the
// largest at which every cell's text of the band fits its box (the least of
// the sizes FitText gives each alone from the band's slot size); 0 keeps a
// band at its slot's size. The special-day line has none: each of its texts
// starts at the slot's size, and only one that does not fit is set smaller
// and then cut. The screen, the paper and the saved picture share them.
using BandSizes = std::array<double, 5>;
// A band's box, surface units.
struct BandBox {
    double width = 0, height = 0;
};
// Lowers the shared sizes of bands 0..count-1 to what the cell's texts take
// alone in their boxes by the rule; after every cell of the month, sizes
// fits them all. Leaves the surface's font changed.
void ShareBandSizes(platform::Surface& surface, const calendar::CalendarState& state, const FitRule& rule,
                    const std::array<std::string, 5>& texts, const std::array<BandBox, 5>& boxes, int count,
                    BandSizes& sizes);
// Applies the font slot of band 0..4 (slot band + 1) and the band's shared
// size where it has one.
void SetBandFont(platform::Surface& surface, const calendar::CalendarState& state, int band, const BandSizes& sizes);

// What the screen's cells of a month are laid out and set by with AutoSize:
// the room each band's texts need at the smallest size in the narrowest
// cell (the most any cell's text of the band needs: one line, or two where
// one is too wide) and a line of each band's font there, pixels; and the
// bands' shared type sizes.
struct MonthNeeds {
    std::array<double, 5> need{}, least{};
};
struct MonthFit {
    MonthNeeds needs;
    BandSizes sizes{};
};
// Texts: day label, special-day line, lunar line, Sun line, Moon line. With
// AutoSize, a band too low for the month's texts at 6 points (one line, or
// two where one is too wide) takes the room they need from the bands that
// have more than theirs need, when the cell holds them all; a cell too low
// for that gives each band a line and what is left first to the day's own
// lines (the special-day line, which may be of any length, is cut in what is
// left for it); one too low for a line of each band at 6 points (a window
// larger than the screen, maximised) shows fewer lines: the bands from the
// first on that fit, sharing the cell's height, the last ending in kEllipsis
// when a text was left out. The month's needs decide, so every cell is laid
// out alike; each band's text is set at the month's size for the band.
// A cell never reaches past the grid's last line. own_names: where the
// user's own names stand in the special-day line (they give way to the
// day's holidays and events). Whether each band's text was cut or left out.
std::array<bool, 5> DrawCell(platform::Surface& pic, const calendar::CalendarState& state, const MonthCells& cells,
                             const MonthFit& fit, int column, int row, const std::array<std::string, 5>& texts,
                             platform::Colour day_colour, platform::Colour day_back, platform::Colour special_back,
                             const calendar::NameSpans& own_names = {});
void DrawGridLines(platform::Surface& pic, const MonthCells& cells);

// The inside of a day cell, pixels.
struct CellBox {
    int width = 0, height = 0;
};
// The least day cell that, by the fitting with AutoSize, shows every line a
// cell of the present settings can have whole at the smallest size, no word
// cut: as wide as the widest word of the day label, the lunar line (with
// the widest tide name the setting gives), the Sun and Moon lines (their
// widest times) and the legend's texts, and tall enough at that width for
// each band's line (two where a text is wider than the cell) and for each
// band of the design to hold a line. The special-day line gets one line
// there: a longer one is cut with kEllipsis, its whole text in the tip.
// Leaves the surface's font changed.
CellBox LeastDayCell(platform::Surface& pic, const calendar::CalendarState& state);
// The least picture (pixels) whose every day cell is at least `cell`.
CellBox LeastGridFor(const CellBox& cell);

// The special-day line of a day and, in kind, the merged kind of its special
// days (1 holiday, 2 highlight). mode is DispType 0..4; zone_h the zone in
// force on the day; jan1_jd the noon of 1 January of the displayed year.
// own_names, when given, receives where the user's own names (entries that
// are no holiday) stand in the line: they give way in a box too small for
// it, so the day's holidays and events stay whole.
std::string MakeCellSDStr(const calendar::CalendarState& state, double jd, std::int16_t lunar_year, std::uint8_t lunar_month,
                          std::uint8_t lunar_day, bool leap, int mode, double zone_h, double jan1_jd,
                          std::uint8_t& kind, calendar::NameSpans* own_names = nullptr);
// The text without its surrounding blanks, the spans moved to where they
// stand in it (and cut to it).
std::string TrimKeepingSpans(const std::string& text, calendar::NameSpans& spans);

// Draws month 1..12 of year on the surface (in pixels) and fills the cell
// tables; today_jd is the noon of the computer clock's date. Needs the year
// prepared (lunar months, special days). False, with nothing drawn and the
// tables untouched, for a month outside 1..12.
bool DrawCalendar(platform::Surface& pic, calendar::CalendarState& state, int year, int month, double today_jd,
                  MonthCells& cells);

}  // namespace vu
