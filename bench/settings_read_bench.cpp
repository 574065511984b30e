// Reading the text files a user hands either program, as no such file can be
// and as large as any: vu's settings reader (calendar::ReadSettings, as at
// start-up and the open-settings command), zu's (skydata::LoadDefaultSettings
// of "Default.cfg", skydata::LoadSettings of a chart file), zu's site list
// ("local.txt" as the site window reads it), a user catalogue
// (skydata::LoadCustomCatalog, as at start-up and from the settings window)
// and a comet element file (skydata::ReadCometFile, as at start-up) on
//   0: 50 MB of random bytes,
//   1: the program's own file (the shipped one, or one the program wrote)
//      with 16 MB of random bytes after it,
//   2: a valid-looking UTF-8 file of 50 MB full of Hangul (vu: all 1,098
//      special-day names long Hangul texts; zu: its file followed by entries
//      of a Hangul note; the lists: one site, object or comet a line, each
//      with a Hangul name),
//   3: zu only: its own file followed by entries of keys it does not know
//      ("[UserNote1] 1[/UserNote1]"…) up to 50 MB, each key once.
// Every byte is decided between code page 949 and UTF-8 and converted.
// Run from build/bin.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <random>
#include <string>

#include "calendar/CalendarState.h"
#include "calendar/SettingsFiles.h"
#include "platform/TextFile.h"
#include "skydata/ConfigStore.h"
#include "skydata/CustomCatalog.h"
#include "skydata/Elements.h"
#include "skydata/Settings.h"
#include "zu/core/SiteList.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargeFile_bytes = 50u << 20;
constexpr std::size_t kRandomTail_bytes = 16u << 20;

enum Kind { kRandom = 0, kRandomTail = 1, kLargeUtf8 = 2, kManyKeys = 3 };

std::string RandomBytes(std::size_t n) {
    std::mt19937 gen(1);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(gen() & 0xFF);
    return bytes;
}

// "가나다…" as UTF-8, `characters` Hangul syllables long.
std::string Hangul(std::size_t characters) {
    std::string text;
    text.reserve(characters * 3);
    for (std::size_t i = 0; i < characters; ++i) {
        const char32_t c = U'가' + static_cast<char32_t>(i % 11172);
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

// Lines made by `line` (given its number) until the next would pass `bytes`.
template <typename Line>
std::string LinesUpTo(std::size_t bytes, std::string text, Line line) {
    for (std::size_t n = 0;; ++n) {
        const std::string next = line(n);
        if (text.size() + next.size() > bytes) return text;
        text += next;
    }
}

constexpr const char* kChartFile = "large.SKY";
constexpr const char* kUserCatalog = "large.UC";

// A folder of this run's own with the three files of each kind, made once.
struct Files {
    Files() {
        folder = fs::temp_directory_path() / ("zu_settings_read_bench_" + std::to_string(::getpid()));
        for (const char* program : {"vu", "zu", "sites", "catalog", "comets"})
            for (int kind = 0; kind < 3; ++kind) fs::create_directories(Folder(program, kind));
        const std::string random = RandomBytes(kLargeFile_bytes);
        const std::string tail = random.substr(0, kRandomTail_bytes);

        // vu
        platform::WriteFileBytesAtomic(Folder("vu", kRandom) / calendar::kCalConfigFile, random);
        calendar::CalendarState state;
        const fs::path plain = Folder("vu", kRandomTail) / calendar::kCalConfigFile;
        calendar::WriteSettings(plain, state);
        platform::WriteFileBytesAtomic(plain, platform::ReadFileBytes(plain).value_or("") + tail);
        const std::size_t names = calendar::kSDaySets * calendar::kSDayUserSlots;
        const std::string name = Hangul(kLargeFile_bytes / names / 3);
        for (auto& set : state.SDays)
            for (int slot = 0; slot < calendar::kSDayUserSlots; ++slot) {
                set[static_cast<std::size_t>(slot)].month = 1;
                set[static_cast<std::size_t>(slot)].day = 1;
                set[static_cast<std::size_t>(slot)].name = name;
            }
        const fs::path large = Folder("vu", kLargeUtf8) / calendar::kCalConfigFile;
        calendar::WriteSettings(large, state);
        platform::WriteFileBytesAtomic(large, platform::Cp949ToUtf8(platform::ReadFileBytes(large).value_or("")));

        // zu
        const std::string default_cfg(skydata::kDefaultSettingsFileName);
        platform::WriteFileBytesAtomic(Folder("zu", kRandom) / default_cfg, random);
        skydata::ResetSettingsModule();
        skydata::SaveDefaultSettings(Folder("zu", kRandomTail));
        const fs::path zu_plain = Folder("zu", kRandomTail) / default_cfg;
        const std::string zu_file = platform::Cp949ToUtf8(platform::ReadFileBytes(zu_plain).value_or(""));
        platform::WriteFileBytesAtomic(zu_plain, platform::Utf8ToCp949(zu_file) + tail);
        std::string zu_large = zu_file;
        const std::string note = "[Note]" + Hangul(10000) + "[/Note]\r\n";
        while (zu_large.size() + note.size() <= kLargeFile_bytes) zu_large += note;
        platform::WriteFileBytesAtomic(Folder("zu", kLargeUtf8) / default_cfg, zu_large);
        fs::create_directories(Folder("zu", kManyKeys));
        platform::WriteFileBytesAtomic(Folder("zu", kManyKeys) / default_cfg,
                                       LinesUpTo(kLargeFile_bytes, zu_file, [](std::size_t n) {
                                           const std::string key = "UserNote" + std::to_string(n);
                                           return "[" + key + "] " + std::to_string(n) + "[/" + key + "]\r\n";
                                       }));
        for (int kind = 0; kind <= kManyKeys; ++kind)
            fs::copy_file(Folder("zu", kind) / default_cfg, Folder("zu", kind) / kChartFile);

        // The lists: the shipped site list and comet file, and a catalogue of
        // one object of each kind.
        const auto write_three = [&](const char* kind_folder, const char* name, const std::string& own,
                                     const std::string& large) {
            platform::WriteFileBytesAtomic(Folder(kind_folder, kRandom) / name, random);
            platform::WriteFileBytesAtomic(Folder(kind_folder, kRandomTail) / name, own + tail);
            platform::WriteFileBytesAtomic(Folder(kind_folder, kLargeUtf8) / name, large);
        };
        const std::string sites = platform::ReadFileBytes(zu::kSiteListFileName).value_or("");
        write_three("sites", zu::kSiteListFileName, sites, LinesUpTo(kLargeFile_bytes, "", [](std::size_t n) {
                        return Hangul(10) + std::to_string(n) + "; 128.46; 35.82; 9;1013; 15; 0; 6\r\n";
                    }));
        const std::string header = "<Header>\r\nCatalog Name=" + Hangul(4) +
                                   "\r\nEpoch=2451545\r\nObject Color[1]=255,0,0\r\n</Header>\r\n<ObjectList>\r\n";
        const std::string objects =
            "cl,10,20,30,1,name,desc\r\nstar,83.8,-5.4,2.1,0.01,-0.02,B0,n,d/n\r\n"
            "nst,10.68,41.27,3.4,190,GX,M31,Andromeda\r\nln,-30,1,-40,2,2\r\nstr,5,6,Text/c,3\r\n";
        const std::string catalog = LinesUpTo(kLargeFile_bytes - 16, header, [](std::size_t n) {
            return "star," + std::to_string(n % 360) + ".5,-5.4,2.1,0.01,-0.02,B0," + Hangul(8) + "," + Hangul(20) + "\r\n";
        });
        write_three("catalog", kUserCatalog, platform::Utf8ToCp949(header) + objects + "</ObjectList>\r\n",
                    catalog + "</ObjectList>\r\n");
        const std::string comets = platform::ReadFileBytes(skydata::kCometFileName).value_or("");
        write_three("comets", skydata::kCometFileName, comets, LinesUpTo(kLargeFile_bytes, "", [](std::size_t n) {
                        return "C/1995 O" + std::to_string(n) + " " + Hangul(6) +
                               "|2000|19970329.6466|0.890662|0.994972|130.4139|282.7613|89.2742|-2|10\r\n";
                    }));
    }
    ~Files() { fs::remove_all(folder); }
    fs::path Folder(const char* program, int kind) const { return folder / program / std::to_string(kind); }
    fs::path folder;
};

const Files& TheFiles() {
    static const Files files;
    return files;
}

void BM_VuReadSettings(benchmark::State& st) {
    const fs::path file = TheFiles().Folder("vu", static_cast<int>(st.range(0))) / calendar::kCalConfigFile;
    for (auto _ : st) {
        calendar::ResetSettingsFilesState();
        calendar::CalendarState state;
        calendar::SettingsReport report;
        benchmark::DoNotOptimize(calendar::ReadSettings(file, state, &report));
        st.SetBytesProcessed(st.bytes_processed() + static_cast<std::int64_t>(fs::file_size(file)));
    }
    calendar::ResetSettingsFilesState();
}
BENCHMARK(BM_VuReadSettings)->DenseRange(0, 2)->ArgName("file")->Unit(benchmark::kMillisecond);

void BM_ZuLoadDefaultSettings(benchmark::State& st) {
    const fs::path folder = TheFiles().Folder("zu", static_cast<int>(st.range(0)));
    for (auto _ : st) {
        skydata::ResetSettingsModule();
        benchmark::DoNotOptimize(skydata::LoadDefaultSettings(folder));
        st.SetBytesProcessed(st.bytes_processed() +
                             static_cast<std::int64_t>(fs::file_size(folder / skydata::kDefaultSettingsFileName)));
    }
    skydata::ResetSettingsModule();
    skydata::ClearConfig();
}
BENCHMARK(BM_ZuLoadDefaultSettings)->DenseRange(0, kManyKeys)->ArgName("file")->Unit(benchmark::kMillisecond);

void BM_ZuLoadChartFile(benchmark::State& st) {
    const fs::path file = TheFiles().Folder("zu", static_cast<int>(st.range(0))) / kChartFile;
    for (auto _ : st) {
        skydata::ResetSettingsModule();
        benchmark::DoNotOptimize(skydata::LoadSettings(file, skydata::SettingsWindowKeys::Excluded));
        st.SetBytesProcessed(st.bytes_processed() + static_cast<std::int64_t>(fs::file_size(file)));
    }
    skydata::ResetSettingsModule();
    skydata::ClearConfig();
}
BENCHMARK(BM_ZuLoadChartFile)->DenseRange(0, kManyKeys)->ArgName("file")->Unit(benchmark::kMillisecond);

void BM_ZuReadSiteList(benchmark::State& st) {
    const fs::path file = TheFiles().Folder("sites", static_cast<int>(st.range(0))) / zu::kSiteListFileName;
    for (auto _ : st) {
        skydata::LoadLog skipped;
        const zu::SiteListRead read = zu::ReadSiteList(platform::ReadFileBytes(file).value_or(""), skipped);
        benchmark::DoNotOptimize(read.lines.data());
        st.SetBytesProcessed(st.bytes_processed() + static_cast<std::int64_t>(fs::file_size(file)));
    }
}
BENCHMARK(BM_ZuReadSiteList)->DenseRange(0, 2)->ArgName("file")->Unit(benchmark::kMillisecond);

void BM_ZuLoadUserCatalog(benchmark::State& st) {
    const fs::path file = TheFiles().Folder("catalog", static_cast<int>(st.range(0))) / kUserCatalog;
    for (auto _ : st) {
        skydata::CustomCatalog catalog;
        skydata::LoadLog log;
        benchmark::DoNotOptimize(skydata::LoadCustomCatalog(file, catalog, log));
        st.SetBytesProcessed(st.bytes_processed() + static_cast<std::int64_t>(fs::file_size(file)));
    }
}
BENCHMARK(BM_ZuLoadUserCatalog)->DenseRange(0, 2)->ArgName("file")->Unit(benchmark::kMillisecond);

void BM_ZuReadCometFile(benchmark::State& st) {
    const fs::path file = TheFiles().Folder("comets", static_cast<int>(st.range(0))) / skydata::kCometFileName;
    for (auto _ : st) {
        skydata::LoadLog log;
        benchmark::DoNotOptimize(skydata::ReadCometFile(file, log));
        st.SetBytesProcessed(st.bytes_processed() + static_cast<std::int64_t>(fs::file_size(file)));
    }
}
BENCHMARK(BM_ZuReadCometFile)->DenseRange(0, 2)->ArgName("file")->Unit(benchmark::kMillisecond);

}  // namespace
