// Reading settings files no settings file can be, and one as large as any:
// vu's reader (calendar::ReadSettings, as at start-up and the open-settings
// command) and zu's (skydata::LoadDefaultSettings of "Default.cfg") on
//   0: 50 MB of random bytes,
//   1: the program's own settings file with 16 MB of random bytes after it,
//   2: a valid-looking UTF-8 settings file of 50 MB (vu: all 1,098
//      special-day names long Hangul texts; zu: its file followed by entries
//      of a Hangul note).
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
#include "skydata/Settings.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargeFile_bytes = 50u << 20;
constexpr std::size_t kRandomTail_bytes = 16u << 20;

enum Kind { kRandom = 0, kRandomTail = 1, kLargeUtf8 = 2 };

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

// A folder of this run's own with the three files of each program, made once.
struct Files {
    Files() {
        folder = fs::temp_directory_path() / ("zu_settings_read_bench_" + std::to_string(::getpid()));
        for (const char* program : {"vu", "zu"})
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
BENCHMARK(BM_ZuLoadDefaultSettings)->DenseRange(0, 2)->ArgName("file")->Unit(benchmark::kMillisecond);

}  // namespace
