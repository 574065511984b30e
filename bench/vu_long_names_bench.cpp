// September 2027 with one day, the 16th, carrying all 366 special days of
// the first set, each named by 1,000 Hangul syllables (about 1.1 MB of
// special-day line in one cell), with the rise and set times shown: the
// month redrawn in the window at its first-start size and at its smallest,
// printed into an A4 PDF file, written as an HTML page and through a
// template that names the day's special days. Run from build/bin.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/QtBenchSupport.h"
#include "calendar/CalendarState.h"
#include "calendar/SettingsFiles.h"
#include "calendar/SpecialDays.h"
#include "calendar/TimeBase.h"
#include "platform/PrinterSurface.h"
#include "platform/QtFakes.h"
#include "platform/QtServices.h"
#include "vu/grid/HtmlPage.h"
#include "vu/grid/MonthGrid.h"
#include "vu/grid/PrintedMonth.h"
#include "vu/grid/Templet.h"
#include "vu/main/Form1.h"

namespace {

constexpr int kYear = 2027, kMonth = 9, kDay = 16;
constexpr int kNameSyllables = 1000;

// The name of special day i: 1,000 syllables from 가 on, shifted by i.
std::string LongName(int i) {
    std::string name;
    for (int k = 0; k < kNameSyllables; ++k) {
        const char32_t c = U'가' + static_cast<char32_t>((i * 7 + k) % 11172);
        name += static_cast<char>(0xE0 | (c >> 12));
        name += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        name += static_cast<char>(0x80 | (c & 0x3F));
    }
    return name;
}

void FillOneDay(calendar::CalendarState& state) {
    for (int i = 0; i < calendar::kSDayUserSlots; ++i) {
        calendar::SDayRecord& r = state.SDays[0][static_cast<std::size_t>(i)];
        r = calendar::SDayRecord{};
        r.year = kYear;
        r.month = kMonth;
        r.day = kDay;
        r.jd = calendar::JulianDay(kYear, kMonth, kDay, 12);
        r.name = LongName(i);
    }
}

struct Window {
    explicit Window(QSize size) {
        env.clock.Set(2027, 9, 1, 10, 0, 0);
        env.folders.user = "/nonexistent-vu-bench";
        calendar::ResetCalendarState();
        calendar::ResetSettingsFilesState();
        form = std::make_unique<vu::Form1>();
        form->show();
        form->resize(size);
        QApplication::processEvents();
        form->Check1[3]->setChecked(true);  // ShowRST
        FillOneDay(calendar::Calendar());
        form->txtYR->setText(QString::number(kYear));
        form->txtMN->setText(QString::number(kMonth));
        form->ApplySetting();
    }
    platform::FakeQtEnv env{"vu"};
    std::unique_ptr<vu::Form1> form;
};

void BM_RedrawMonth(benchmark::State& state) {
    Window w(state.range(0) != 0 ? QSize(1024, 740) : QSize(501, 401));
    for (auto _ : state) w.form->RefreshCalendar();
    state.counters["special_line_bytes"] =
        static_cast<double>(vu::MonthGrid().CellText[4][2].size());
}
BENCHMARK(BM_RedrawMonth)->Arg(1)->Arg(0)->ArgName("first_start_size")->Unit(benchmark::kMillisecond);

// The outputs read the prepared year as the window leaves it.
void BM_PrintMonthIntoPdf(benchmark::State& state) {
    Window w(QSize(1024, 740));
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vu_long_names_bench.pdf";
    for (auto _ : state) {
        auto document = platform::StartPrinterDocument(platform::PrintTarget{"", pdf});
        if (!document) {
            state.SkipWithError("the PDF file cannot be started");
            break;
        }
        vu::PrintCalendar(document->Page(), calendar::Calendar(), kYear, kMonth);
        benchmark::DoNotOptimize(document->End());
    }
    std::error_code ec;
    std::filesystem::remove(pdf, ec);
}
BENCHMARK(BM_PrintMonthIntoPdf)->Unit(benchmark::kMillisecond);

void BM_HtmlPage(benchmark::State& state) {
    Window w(QSize(1024, 740));
    std::size_t bytes = 0;
    for (auto _ : state) bytes = vu::MakeHtmlCalendar(calendar::Calendar(), kYear, kMonth, "vu 0.1").size();
    state.counters["page_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HtmlPage)->Unit(benchmark::kMillisecond);

void BM_Templet(benchmark::State& state) {
    Window w(QSize(1024, 740));
    const std::string templet = "<p>#M16SD#</p><p>#M15SD#</p>\r\n";
    std::size_t bytes = 0;
    for (auto _ : state) bytes = vu::ApplyTemplet(calendar::Calendar(), kYear, kMonth, templet, true)->size();
    state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Templet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunQtBenchmarks(argc, argv); }
