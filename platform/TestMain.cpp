// The main of every test program. Before any test runs, and before Qt or
// fontconfig first look for a home, the program takes a home of its own with
// the XDG folders inside it: what Qt keeps there (the file dialog's history
// in ~/.config/QtProject.conf), fontconfig's cache and the programs' settings
// folders (~/.config/zu, ~/.config/vu) never reach the home of whoever runs
// it, however it is run: by ctest, by the shuffled run or by hand.
//
// It also starts where ctest starts it, whatever folder it is started from:
// in the program folder, the folder of the executable itself, where the build
// links the data files. The tests read the data there and keep their pictures
// and printed pages there. And it runs on the offscreen platform, which the
// tests are written for (a window there takes the focus and the place it is
// given at once, whatever a desktop's window manager would do), unless
// QT_QPA_PLATFORM names another: `QT_QPA_PLATFORM=xcb build/bin/vu_window_test`
// shows the windows on the display.
//
// The temporary folder of its tests is inside that home too, so that a test
// that fails, crashes or is ended by a guard leaves nothing in the runner's:
// a home the program made is removed when it ends, however it ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace platform {
namespace {

// ctest names each test's home here (made afresh at each of its runs, and
// kept afterwards for a look at what the test left); a program run otherwise
// makes one of the temporary folder and removes it when it ends.
constexpr const char* kGivenHome = "ZU_TEST_HOME";

std::filesystem::path g_made_home;
pid_t g_maker = 0;

void RemoveMadeHome() {
    // A forked child that ends through exit() leaves its parent's home alone.
    if (g_made_home.empty() || ::getpid() != g_maker) return;
    std::error_code ec;
    std::filesystem::remove_all(g_made_home, ec);
}

// Removes the made home when the program has ended, however it ended: a
// crash or a kill (a guard's timeout) runs no exit handler. A process of its
// own, adopted by the system and in a session of its own (so that what ends
// the program and its group leaves it), waits until the end of a pipe that
// only the program holds closes, which happens at the program's end.
void RemoveHomeAtAnyEnd(const std::filesystem::path& home) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[1]);
        ::setsid();
        if (::fork() != 0) ::_exit(0);
        // Holds nothing of the program's but the pipe: not the output that
        // ctest reads to its end.
        constexpr int kWatched = 3;
        ::dup2(ends[0], kWatched);
        const int nothing = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd < kWatched; ++fd) ::dup2(nothing, fd);
        ::close_range(kWatched + 1, ~0U, 0);
        char byte = 0;
        while (::read(kWatched, &byte, 1) < 0 && errno == EINTR) {
        }
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
        ::_exit(0);
    }
    ::close(ends[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    // ends[1] stays open, unseen by the programs a test starts (close on exec).
}

std::filesystem::path MakeHome() {
    std::error_code ec;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    if (ec) temporary = "/tmp";
    std::string name = (temporary / "zu-test-home-XXXXXX").string();
    if (!::mkdtemp(name.data())) return {};
    g_made_home = name;
    g_maker = ::getpid();
    std::atexit(RemoveMadeHome);
    RemoveHomeAtAnyEnd(g_made_home);
    return g_made_home;
}

// Points HOME, the XDG folders and the temporary folder at a home of the
// program's own; false when none can be made.
bool TakeHomeOfOwn() {
    const char* given = std::getenv(kGivenHome);
    // Made whole before the program moves to its own folder.
    std::error_code whole;
    const std::filesystem::path home = given && *given ? std::filesystem::absolute(given, whole) : MakeHome();
    if (whole) return false;
    if (home.empty()) return false;
    struct Place {
        const char* variable;
        const char* folder;
    };
    const Place places[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", ".config"},
        {"XDG_CACHE_HOME", ".cache"},
        {"XDG_DATA_HOME", ".local/share"},
        {"XDG_STATE_HOME", ".local/state"},
        {"TMPDIR", "tmp"},
    };
    for (const Place& place : places) {
        const std::filesystem::path folder = home / place.folder;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec || ::setenv(place.variable, folder.c_str(), 1) != 0) return false;
    }
    // The runner's own runtime folder holds the sockets of its display, and
    // nothing is kept there; only where it has none (Qt would then make one
    // in the temporary folder) the home has it, private as Qt demands.
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path runtime = home / ".runtime";
        std::error_code ec;
        std::filesystem::create_directories(runtime, ec);
        if (ec || ::chmod(runtime.c_str(), 0700) != 0 || ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1) != 0)
            return false;
    }
    return true;
}

// Moves into the folder of the executable; false when it cannot be found.
bool EnterProgramFolder() {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return false;
    std::filesystem::current_path(executable.parent_path(), ec);
    return !ec;
}

void RunOffscreenUnlessNamed() {
    const char* named = std::getenv("QT_QPA_PLATFORM");
    if (!named || !*named) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace
}  // namespace platform

int main(int argc, char** argv) {
    if (!platform::TakeHomeOfOwn()) {
        std::perror("test program: no home of its own");
        return 1;
    }
    if (!platform::EnterProgramFolder()) {
        std::perror("test program: its own folder cannot be entered");
        return 1;
    }
    platform::RunOffscreenUnlessNamed();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
