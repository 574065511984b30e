#pragma once
// Set-up of the calendar window's tests: the Qt application, the scripted
// services of the program "vu" with the clock at 2024-03-15 10:00, an
// isolated user folder, home and documents folder, and the calendar's module state of a fresh run.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRectF>

#include <algorithm>
#include <filesystem>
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

}  // namespace vu::test
