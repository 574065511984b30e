#pragma once
// Set-up of the calendar window's tests: the Qt application, the scripted
// services of the program "vu" with the clock at 2024-03-15 10:00, an
// isolated user folder, home and documents folder, and the calendar's module state of a fresh run.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calendar/CalendarState.h"
#include "calendar/SettingsFiles.h"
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
// broken at a blank between its words (or, without one, at its middle) or,
// where nothing else fits at the smallest size, before an opening
// parenthesis.
inline std::vector<std::pair<std::string, std::string>> TwoLineBreaks(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> breaks;
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
        if (at > 0 && at + 1 < text.size()) breaks.emplace_back(text.substr(0, at), text.substr(at + 1));
    if (breaks.empty()) breaks.push_back(SplitInTwoLines(text));
    for (std::size_t at = text.find('(', 1); at != std::string::npos; at = text.find('(', at + 1))
        if (text[at - 1] != ' ') breaks.emplace_back(text.substr(0, at), text.substr(at));
    return breaks;
}

// Whether two lines show the text as a cell's two lines.
inline bool AreTwoLinesOf(const std::string& first, const std::string& second, const std::string& text) {
    const auto breaks = TwoLineBreaks(text);
    return std::find(breaks.begin(), breaks.end(), std::make_pair(first, second)) != breaks.end();
}

}  // namespace vu::test
