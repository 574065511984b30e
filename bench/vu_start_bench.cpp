// vu's start as a user meets it: a fresh process, from its first line to the
// main window made (which reads CalConfig.cfg, shows the settings, draws the
// month and lists the special days), shown and painted, offscreen, on
// 15 March 2024, with
//   0: no CalConfig.cfg of the user's (the shipped one seeds the start),
//   1: a 50 MB CalConfig.cfg as vu writes it (code page 949): all 1,098
//      special days valid, slot i of each set on day 1 + (i / 12) % 28 of
//      month 1 + i % 12 (about thirty in every month), each named by a
//      Hangul text of some 23,000 syllables,
//   2: the same days in a 50 MB file written in UTF-8 (names of some 15,000
//      syllables), which the start tells of.
// Each start is a process of its own (this program run again with
// --start=<folder>): a start's memory is the system's fresh pages, as in a
// real start, not pages an earlier start left. Wall time (Time), the CPU time
// of the started process, all its threads (cpu_ms), its page faults and its
// peak memory (peak_MB). Run from build/bin.
#include <QApplication>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "calendar/CalendarState.h"
#include "calendar/SettingsFiles.h"
#include "platform/Memory.h"
#include "platform/QtFakes.h"
#include "platform/QtServices.h"
#include "platform/TextFile.h"
#include "vu/main/Form1.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargeFile_bytes = 50u << 20;
enum Kind { kNoFile = 0, kCp949 = 1, kUtf8 = 2 };
constexpr const char* kStartFlag = "--start=";
constexpr const char* kPeakFlag = "--peak=";

// `syllables` Hangul syllables from the n-th on, as UTF-8.
std::string Hangul(std::size_t syllables, std::size_t n) {
    constexpr std::size_t kSyllables = 11172;
    std::string text;
    text.reserve(3 * syllables);
    for (std::size_t k = 0; k < syllables; ++k) {
        const char32_t c = U'가' + static_cast<char32_t>((n * 7 + k) % kSyllables);
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

// A user folder of each kind, made once.
struct Folders {
    Folders() {
        root = fs::temp_directory_path() / ("vu_start_bench_" + std::to_string(::getpid()));
        for (int kind = kNoFile; kind <= kUtf8; ++kind) fs::create_directories(User(kind));
        for (const int kind : {kCp949, kUtf8}) {
            // A syllable is two bytes in code page 949, three in UTF-8; the
            // rest of an entry some fifty.
            const std::size_t per_syllable = kind == kCp949 ? 2 : 3;
            const std::size_t entries = calendar::kSDaySets * calendar::kSDayUserSlots;
            const std::size_t syllables = (kLargeFile_bytes / entries - 60) / per_syllable;
            calendar::CalendarState state;
            for (std::size_t set = 0; set < calendar::kSDaySets; ++set)
                for (int slot = 0; slot < calendar::kSDayUserSlots; ++slot) {
                    calendar::SDayRecord& r = state.SDays[set][static_cast<std::size_t>(slot)];
                    r.month = static_cast<std::int16_t>(1 + slot % 12);
                    r.day = static_cast<std::int16_t>(1 + (slot / 12) % 28);
                    r.kind = static_cast<std::uint8_t>(slot % 4);
                    r.name = Hangul(syllables, set * calendar::kSDayUserSlots + static_cast<std::size_t>(slot));
                }
            const fs::path file = User(kind) / calendar::kCalConfigFile;
            calendar::WriteSettings(file, state);
            if (kind == kUtf8)
                platform::WriteFileBytesAtomic(file, platform::Cp949ToUtf8(platform::ReadFileBytes(file).value_or("")));
        }
        calendar::ResetSettingsFilesState();
    }
    ~Folders() { fs::remove_all(root); }
    fs::path User(int kind) const { return root / std::to_string(kind); }
    fs::path root;
};

const Folders& TheFolders() {
    static const Folders folders;
    return folders;
}

// The peak memory of this process, in kB (VmHWM: that of the program
// itself, not of the process it was started from).
long PeakMemory_kB() {
    const std::string status = platform::ReadFileBytes("/proc/self/status").value_or("");
    const std::size_t at = status.find("VmHWM:");
    return at == std::string::npos ? 0 : std::strtol(status.c_str() + at + 6, nullptr, 10);
}

// One start in this process, with `user` as the user folder; its messages
// are answered at once. Its peak memory is written to `peak`.
int StartOnce(int argc, char** argv, const fs::path& user, const fs::path& peak) {
    platform::PreferLargePagesForHeap(vu::kStartHeapBytes);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application application(argc, argv);
    platform::FakeQtEnv env{"vu"};
    env.clock.Set(2024, 3, 15, 10, 0, 0);
    env.folders.program = fs::current_path();
    env.folders.user = user;
    vu::Form1 form;
    form.show();
    QApplication::processEvents();
    return platform::WriteFileBytesAtomic(peak, std::to_string(PeakMemory_kB())) ? 0 : 1;
}

void BM_VuStart(benchmark::State& st) {
    const fs::path user = TheFolders().User(static_cast<int>(st.range(0)));
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string flag = kStartFlag + user.string();
    const fs::path peak = TheFolders().root / "peak";
    const std::string peak_flag = kPeakFlag + peak.string();
    rusage before{}, after{};
    double cpu_s = 0;
    double faults = 0;
    long peak_kB = 0;
    for (auto _ : st) {
        getrusage(RUSAGE_CHILDREN, &before);
        char* args[] = {const_cast<char*>(self.c_str()), const_cast<char*>(flag.c_str()),
                        const_cast<char*>(peak_flag.c_str()), nullptr};
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, self.c_str(), nullptr, nullptr, args, environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            st.SkipWithError("the start failed");
            break;
        }
        getrusage(RUSAGE_CHILDREN, &after);
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
        cpu_s += seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
        faults += static_cast<double>(after.ru_minflt - before.ru_minflt);
        peak_kB = std::max(peak_kB, std::strtol(platform::ReadFileBytes(peak).value_or("0").c_str(), nullptr, 10));
    }
    std::error_code no_file;
    const std::uintmax_t bytes = fs::file_size(user / calendar::kCalConfigFile, no_file);
    st.counters["file_MB"] = no_file ? 0.0 : static_cast<double>(bytes) / (1 << 20);
    st.counters["cpu_ms"] = benchmark::Counter(1e3 * cpu_s, benchmark::Counter::kAvgIterations);
    st.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    st.counters["peak_MB"] = static_cast<double>(peak_kB) / 1024;
}
BENCHMARK(BM_VuStart)->DenseRange(kNoFile, kUtf8)->ArgName("file")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strncmp(argv[1], kStartFlag, std::strlen(kStartFlag)) == 0 &&
        std::strncmp(argv[2], kPeakFlag, std::strlen(kPeakFlag)) == 0)
        return StartOnce(argc, argv, argv[1] + std::strlen(kStartFlag), argv[2] + std::strlen(kPeakFlag));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
