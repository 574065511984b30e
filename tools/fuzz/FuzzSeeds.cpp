// Writes the seed files of the fuzz targets that read what the programs write
// or ship, made by the programs' own code: vu's settings files (CalConfig.cfg
// as vu saves it at the end, a .cal in code page 949 and one in UTF-8), zu's
// track cache as zu keeps it, pages printed into PDF files by zu and by vu,
// and the example template in code page 949, UTF-8 and UTF-8 with its mark.
// tools/fuzz/make-seeds.sh builds and runs it:
//
//   fuzz_seeds <corpus folder> <program folder (data/)>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "calendar/CalendarState.h"
#include "calendar/SettingsFiles.h"
#include "calendar/SpecialDayTestSupport.h"
#include "calendar/SpecialDays.h"
#include "calendar/TimeBase.h"
#include "chart/paper/SettingsChartProbe.h"
#include "platform/Fakes.h"
#include "platform/ImageSurface.h"
#include "platform/PrinterSurface.h"
#include "platform/QtTestApp.h"
#include "platform/TextFile.h"
#include "platform/UserFiles.h"
#include "tools/fuzz/TrackSettings.h"
#include "vu/grid/PrintedMonth.h"
#include "vu/grid/YearCycle.h"
#include "zu/core/Tracks.h"

namespace {

namespace fs = std::filesystem;
using calendar::test::SolarSDay;

bool Fail(const std::string& what) {
    std::cerr << "fuzz_seeds: " << what << "\n";
    return false;
}

bool Copy(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error)) return Fail("cannot write " + to.string());
    return true;
}

bool Write(const fs::path& to, const std::string& bytes) {
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << bytes;
    return out.good() || Fail("cannot write " + to.string());
}

// vu's settings: the shipped defaults saved at the end of a first run, and
// a user's .cal with the rise and set lines, another site and special days
// of their own, once with names code page 949 holds and once with one it
// does not (written in UTF-8).
bool CalendarSettingsSeeds(const fs::path& out) {
    calendar::ResetCalendarState();
    calendar::ResetSettingsFilesState();
    calendar::CalendarState& state = calendar::Calendar();
    if (!calendar::LoadShippedDefaults(state)) return Fail("the shipped CalConfig.cfg did not load");
    if (calendar::SaveDefaultConfig(state) != calendar::DefaultConfigSave::Written)
        return Fail("CalConfig.cfg was not written");
    if (!Copy(platform::UserFileToWrite("CalConfig.cfg"), out / "CalConfig.cfg")) return false;

    state.settings.ShowRST = true;
    state.settings.Tidal = 2;
    state.settings.LAT = 35.18;
    state.settings.LON = 129.08;
    state.SDays[1][0] = SolarSDay(calendar::EveryYear, 3, 15, "결혼기념일", calendar::kSDayHighlight);
    state.SDays[1][1] = SolarSDay(2027, 9, 16, "이사 (새 집)", calendar::kSDayHoliday);
    if (!calendar::WriteSettings(out / "user.cal", state)) return Fail("user.cal was not written");
    state.SDays[2][0] = SolarSDay(calendar::EveryYear, 5, 20, "엄마 생일 🎂", calendar::kSDayHighlight);
    if (!calendar::WriteSettings(out / "utf8.cal", state)) return Fail("utf8.cal was not written");
    return true;
}

// zu's track cache, as zu keeps it for the track of the target's settings.
bool PathCacheSeed(const fs::path& out, const fs::path& work, platform::Surface& surface) {
    const fs::path settings = work / "Default.cfg";
    if (!Write(settings, tools::fuzz::TrackSettingsText())) return false;
    zu::InstallPathHooks();
    zu::ResetTrackModule();
    chart::probe::DrawChartFromSettingsFile(settings, surface);
    const fs::path cache = platform::UserFileToWrite(std::string(zu::kPathCacheFileName));
    if (!fs::exists(cache)) return Fail("zu kept no track cache");
    return Copy(cache, out / "PathCache.dat");
}

bool PrintInto(const fs::path& pdf, bool landscape, const std::function<void(platform::Surface&)>& draw) {
    auto document = platform::StartPrinterDocument(platform::PrintTarget{"", pdf, landscape});
    if (!document) return Fail("cannot start " + pdf.string());
    draw(document->Page());
    return document->End() || Fail("cannot end " + pdf.string());
}

// Pages printed into PDF files: zu's chart of the track's settings at a
// field of 60 degrees (the whole sky would make a page of 250 KB), upright
// and turned, and vu's month with the shipped holidays and with the rise and
// set lines.
bool PdfSeeds(const fs::path& out, const fs::path& work, platform::Surface& surface) {
    std::string settings = tools::fuzz::TrackSettingsText();
    const std::string whole_sky = "[mfov] 180[/mfov]";
    if (const std::size_t at = settings.find(whole_sky); at != std::string::npos)
        settings.replace(at, whole_sky.size(), "[mfov] 60[/mfov]");
    const fs::path file = work / "Print.cfg";
    if (!Write(file, settings)) return false;
    chart::probe::DrawChartFromSettingsFile(file, surface);
    bool ok = PrintInto(out / "zu-chart.pdf", false, chart::probe::PrintChartOfLoadedSettings);
    ok = PrintInto(out / "zu-chart-landscape.pdf", true, chart::probe::PrintChartOfLoadedSettings) && ok;
    calendar::CalendarState& state = calendar::Calendar();
    const auto month = [&state](int year, int month_number, bool rise_set) {
        return [&state, year, month_number, rise_set](platform::Surface& page) {
            state.settings.ShowRST = rise_set;
            state.CalYear = static_cast<std::int16_t>(year);
            calendar::UpdateSummerDays(state);
            vu::PrepareDisplayedYear(state, month_number);
            vu::PrintCalendar(page, state, year, month_number);
        };
    };
    ok = PrintInto(out / "vu-2024-03.pdf", false, month(2024, 3, false)) && ok;
    ok = PrintInto(out / "vu-2027-09-rise-set.pdf", false, month(2027, 9, true)) && ok;
    return ok;
}

// The template target's input: a byte choosing the month (March 2024) and
// markup, a byte of the limit (the largest), then the template's bytes.
bool TempletSeeds(const fs::path& out, const fs::path& data) {
    const std::optional<std::string> read = platform::ReadFileBytes(data / "Templet" / "Month.htm");
    if (!read || read->empty()) return Fail("no Templet/Month.htm");
    const std::string& shipped = *read;
    std::string utf8 = platform::Cp949ToUtf8(shipped);
    const std::string declared = "charset=\"euc-kr\"";
    if (const std::size_t at = utf8.find(declared); at != std::string::npos)
        utf8.replace(at, declared.size(), "charset=\"utf-8\"");
    constexpr char kMarkup = 4;
    const auto input = [](char choice, const std::string& templet) {
        std::string bytes;
        bytes.reserve(templet.size() + 2);
        bytes.push_back(choice);
        bytes.push_back(static_cast<char>(0xff));  // the largest limit
        bytes.append(templet);
        return bytes;
    };
    bool ok = Write(out / "Month-cp949.htm", input(kMarkup, shipped));
    ok = Write(out / "Month-utf8.htm", input(kMarkup, utf8)) && ok;
    std::string marked = "\xEF\xBB\xBF";
    marked.append(utf8);
    ok = Write(out / "Month-utf8-mark.htm", input(kMarkup, marked)) && ok;
    // October 1582 (ten days missing) and March of 1 BC, in code page 949.
    ok = Write(out / "Month-cp949-1582.htm", input(kMarkup | 1, shipped)) && ok;
    ok = Write(out / "Month-cp949-1bc.htm", input(kMarkup | 2, shipped)) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fuzz_seeds <corpus folder> <program folder>\n";
        return 2;
    }
    const fs::path corpus = argv[1], data = fs::absolute(argv[2]);
    const fs::path work = fs::temp_directory_path() / ("zu_fuzz_seeds_" + std::to_string(::getpid()));
    fs::create_directories(work);
    bool ok = true;
    {
        platform::EnsureQtApp();
        platform::FakeEnv env;
        env.folders.program = data;
        env.folders.user = work;
        env.folders.documents = work;
        chart::probe::LoadSmallRealSky(data);
        platform::ImageSurface surface(200, 150);
        ok = CalendarSettingsSeeds(corpus / "CalendarSettings_fuzz") && ok;
        ok = PathCacheSeed(corpus / "PathCache_fuzz", work, surface) && ok;
        ok = PdfSeeds(corpus / "PdfTextMap_fuzz", work, surface) && ok;
        ok = TempletSeeds(corpus / "Templet_fuzz", data) && ok;
    }
    std::error_code error;
    fs::remove_all(work, error);
    return ok ? 0 : 1;
}
