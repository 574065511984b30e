#pragma once
// Set-up of the calendar window's tests: the Qt application, the scripted
// services of the program "vu" with the clock at 2024-03-15 10:00, an
// isolated user folder, home and documents folder, and the calendar's module state of a fresh run.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QRectF>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calendar/CalendarState.h"
#include "calendar/SettingsFiles.h"
#include "platform/ImageSurface.h"
#include "platform/QtFakes.h"
#include "platform/QtTestApp.h"
#include "vu/grid/FitText.h"
#include "vu/grid/MonthGrid.h"
#include "vu/grid/MonthPage.h"
#include "vu/grid/PrintedMonth.h"

namespace vu::test {

class VuEnv {
public:
    VuEnv() {
        platform::EnsureQtApp();
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() / ("vu_test_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(folder / "user");
        std::filesystem::create_directories(folder / "program");
        env.folders.user = folder / "user";
        env.folders.program = folder / "program";
        std::filesystem::create_directories(folder / "home" / "Documents");
        env.folders.home = folder / "home";
        env.folders.documents = folder / "home" / "Documents";
        env.clock.Set(2024, 3, 15, 10, 0, 0);
        calendar::ResetCalendarState();
        calendar::ResetSettingsFilesState();
        ClearMonthCells(MonthGrid());
    }
    ~VuEnv() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    VuEnv(const VuEnv&) = delete;
    VuEnv& operator=(const VuEnv&) = delete;

    // The messages shown so far, text only.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const platform::Message& m : env.messages.shown) texts.push_back(m.text);
        return texts;
    }

    platform::FakeQtEnv env{"vu"};
    std::filesystem::path folder;
};

// A surface that measures text as the grid's does and notes, for each text
// printed, the box filled just before it (the text's band on the screen),
// and the longest text it was asked to measure.
class BandSurface final : public platform::Surface {
public:
    BandSurface(int width, int height) : metrics_(1, 1), width_(width), height_(height) {
        metrics_.SetScaleMode(platform::Scale::Pixels);
    }
    struct Printed {
        QRectF band, text;
        std::string line;
        double size_pt;
    };
    std::vector<Printed> printed;
    mutable std::size_t longest_measured = 0;  // bytes

protected:
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void PaintAll(platform::Colour) override {}
    void DrawLine(double, double, double, double, platform::Colour) override {}
    void DrawBox(double x1, double y1, double x2, double y2, platform::Colour, bool filled) override {
        if (filled) band_ = QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)));
    }
    void DrawEllipse(double, double, double, double, platform::Colour) override {}
    void DrawPoint(double, double, platform::Colour) override {}
    void DrawPolygon(const std::vector<platform::PointF>&) override {}
    void DrawText(double x, double y, const std::string& line) override {
        printed.push_back({band_, QRectF(x, y, LineWidth(line), LineHeight()), line, Font().size_pt});
    }
    void DrawPicture(const QImage&, double, double) override {}
    double LineWidth(const std::string& line) const override {
        longest_measured = std::max(longest_measured, line.size());
        return metrics_.TextWidth(line);
    }
    double LineHeight() const override { return metrics_.TextHeight("가"); }
    void FontChanged() override { metrics_.SetFont(Font()); }

private:
    platform::ImageSurface metrics_;
    QRectF band_;
    int width_, height_;
};

inline std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

// The least clear pixels between the ink in the cells of a picture of the
// month (the screen's, the saved one, a printed page's raster) and the
// lines around each cell: across (to the lines on the left and right) and
// down (to the lines above and below). A column is a line where at least
// half of the picture's height is line, a row where half of its width is;
// a cell lies between two such lines each way, and ink is what is not back
// there. INT_MAX where no cell holds ink.
struct InkGap {
    int across = std::numeric_limits<int>::max();
    int down = std::numeric_limits<int>::max();
    std::string where, where_down;  // the ink of the least gaps, "x,y"
};
template <typename IsLine, typename IsBack>
InkGap InkGapToLines(const QImage& picture, IsLine is_line, IsBack is_back) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    std::vector<int> in_column(static_cast<std::size_t>(w)), in_row(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (!is_line(line[x])) continue;
            ++in_column[static_cast<std::size_t>(x)];
            ++in_row[static_cast<std::size_t>(y)];
        }
    }
    // The lines as runs [first, last] of neighbouring line columns or rows.
    const auto runs = [](const std::vector<int>& counts, int least) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < static_cast<int>(counts.size()); ++i) {
            if (counts[static_cast<std::size_t>(i)] < least) continue;
            if (!out.empty() && out.back().second == i - 1) {
                out.back().second = i;
            } else {
                out.emplace_back(i, i);
            }
        }
        return out;
    };
    const std::vector<std::pair<int, int>> columns = runs(in_column, h / 2), rows = runs(in_row, w / 2);
    InkGap gap;
    for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
        for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
            const int left = columns[c].second + 1, right = columns[c + 1].first - 1;
            const int top = rows[r].second + 1, bottom = rows[r + 1].first - 1;
            for (int y = top; y <= bottom; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = left; x <= right; ++x) {
                    if (is_back(line[x])) continue;
                    const int across = std::min(x - left, right - x);
                    if (across < gap.across) {
                        gap.across = across;
                        gap.where = std::to_string(x) + "," + std::to_string(y);
                    }
                    const int down = std::min(y - top, bottom - y);
                    if (down < gap.down) {
                        gap.down = down;
                        gap.where_down = std::to_string(x) + "," + std::to_string(y);
                    }
                }
            }
        }
    }
    return gap;
}

// The special-day texts of the days a month's page shows, in their order,
// as the calendar now holds them.
inline std::vector<std::string> SpecialDayTexts(int year, int month) {
    std::vector<std::string> texts;
    const MonthFrame frame = MonthFrameOf(year, month);
    for (double jd = frame.first_jd; jd <= frame.last_jd; jd += 1) {
        std::string special = MonthDayLines(calendar::Calendar(), frame, jd).lines[1];
        if (!special.empty()) texts.push_back(std::move(special));
    }
    return texts;
}

// The ways a cell text may stand on two lines, whatever the font's widths:
// broken at a blank between its words, never inside a word (a time, an
// event with its hour).
inline std::vector<std::pair<std::string, std::string>> TwoLineBreaks(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> breaks;
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
        if (at > 0 && at + 1 < text.size()) breaks.emplace_back(text.substr(0, at), text.substr(at + 1));
    return breaks;
}

// Whether two lines show the text as a cell's two lines.
inline bool AreTwoLinesOf(const std::string& first, const std::string& second, const std::string& text) {
    const auto breaks = TwoLineBreaks(text);
    return std::find(breaks.begin(), breaks.end(), std::make_pair(first, second)) != breaks.end();
}

// Whether a cell text is shown whole: on one line, or broken over
// two lines printed one after the other (between words where it has them).
inline bool ShownWhole(const std::vector<std::string>& printed, const std::string& text) {
    for (std::size_t i = 0; i < printed.size(); ++i) {
        if (printed[i] == text) return true;
        if (i + 1 < printed.size() && AreTwoLinesOf(printed[i], printed[i + 1], text)) return true;
    }
    return false;
}

// Whether `shown` shows the line of names `text` (a special-day line) as a
// cell may when it cannot show it whole: its units (the names and events
// between the ", " that join them) in their order, each whole but for the
// user's own names (own_names), which give way: one may be cut to a
// beginning followed by kEllipsis, or left out for a kEllipsis of its own
// (one for names left out side by side); a kEllipsis that ends the line
// stands for all the units after those shown, own names left out before
// it among them. A holiday, a solar term or an event is never cut.
inline bool ShownByUnits(const std::string& shown, const std::string& text, const calendar::NameSpans& own_names) {
    if (shown == text) return true;
    const auto split = [](const std::string& line) {
        std::vector<std::string> parts;
        for (std::size_t from = 0;;) {
            const std::size_t at = line.find(", ", from);
            parts.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) return parts;
            from = at + 2;
        }
    };
    const std::string ellipsis = kEllipsis;
    const std::vector<std::string> units = split(text), pieces = split(shown);
    std::vector<bool> own(units.size());
    for (std::size_t j = 0, at = 0; j < units.size(); at += units[j].size() + 2, ++j)
        own[j] = std::any_of(own_names.begin(), own_names.end(), [at](const calendar::NameSpan& s) { return s.at == at; });
    const bool rest_left_out = pieces.back() == ellipsis;
    const auto is_cut_of = [&ellipsis](const std::string& piece, const std::string& unit) {
        return piece.size() > ellipsis.size() && piece.substr(piece.size() - ellipsis.size()) == ellipsis &&
               unit.rfind(piece.substr(0, piece.size() - ellipsis.size()), 0) == 0;
    };
    // matches[i][j]: pieces from i on show units from j on (0 unknown, 1 yes, 2 no).
    std::vector<std::vector<char>> matches(pieces.size() + 1, std::vector<char>(units.size() + 1, 0));
    std::function<bool(std::size_t, std::size_t)> match = [&](std::size_t i, std::size_t j) -> bool {
        char& known = matches[i][j];
        if (known != 0) return known == 1;
        bool yes = false;
        if (i == pieces.size()) {
            yes = j == units.size();
        } else if (pieces[i] == ellipsis && i + 1 == pieces.size()) {
            yes = true;
        } else if (j < units.size()) {
            const std::string& piece = pieces[i];
            yes = (piece == units[j] || (own[j] && is_cut_of(piece, units[j]))) && match(i + 1, j + 1);
            // Own names left out for one ellipsis here, or before the last.
            for (std::size_t k = j; !yes && k < units.size() && own[k]; ++k)
                yes = (piece == ellipsis && match(i + 1, k + 1)) || (rest_left_out && match(i, k + 1));
        }
        known = yes ? 1 : 2;
        return yes;
    };
    return match(0, 0);
}

// The special-day line of each day of month `month` of `year` as the
// picture `pic` shows it (drawn by DrawCalendar on the screen's grid, or by
// PrintCalendar on a page): the lines printed in the day's cell between the
// day label and the lunar line, joined as they read (by a blank), by the
// day's noon JD. Needs the month's event list.
inline std::map<double, std::string> SpecialLinesShown(const BandSurface& pic, const calendar::CalendarState& state,
                                                       int year, int month, bool paper) {
    const MonthFrame frame = MonthFrameOf(year, month);
    std::map<double, std::string> shown;
    int column = frame.first_weekday, row = 0;
    for (double jd = frame.first_jd; jd <= frame.last_jd; jd += 1) {
        QRectF cell;
        if (paper) {
            const PrintGeometry g = PrintGeometryOf(pic);
            cell = QRectF(g.left + column * g.cw, g.grid_top + row * g.rh, g.cw, g.rh);
        } else {
            const double cw = std::nearbyint(pic.ScaleWidth() / 7);
            const double ch = std::nearbyint((pic.ScaleHeight() - kHeaderPixels) / 6);
            cell = QRectF(column * cw, kHeaderPixels + row * ch, cw, ch);
        }
        const DayLines day = MonthDayLines(state, frame, jd);
        std::vector<std::string> lines;
        for (const BandSurface::Printed& printed : pic.printed)
            if (cell.contains(printed.text.center())) lines.push_back(printed.line);
        std::string special;
        for (std::size_t i = 1; i < lines.size() && lines[i] != day.lines[2] && lines[i] != day.lines[2] + kEllipsis; ++i)
            special += (special.empty() ? "" : " ") + lines[i];
        if (!lines.empty() && lines[0] == day.lines[0]) shown[jd] = special;
        if (++column == 7) {
            column = 0;
            ++row;
        }
    }
    return shown;
}

}  // namespace vu::test
