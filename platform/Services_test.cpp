#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/Fakes.h"
#include "platform/Guard.h"
#include "platform/RunTimeError.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "platform/UserFiles.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// A title is cut to what a window's frame can show, never inside a
// character, and ends in "…" when cut.
TEST(WindowTitleText, CutsLongTitlesWithAnEllipsis) {
    // Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "가" is
    // three bytes but counts as one.
    const auto chars = [](const std::string& text) {
        std::size_t n = 0;
        for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    };
    const auto repeat = [](const std::string& piece, std::size_t n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) text += piece;
        return text;
    };
    // The three-byte sequence a cut title ends with; chars counts it as one character.
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::size_t n = kLongestWindowTitle_chars;
    // The first k characters of "a가🌙a가🌙...": one, three and four bytes.
    const auto mixed = [](std::size_t k) {
        const char* pieces[3] = {"a", "가", "\xF0\x9F\x8C\x99"};
        std::string text;
        for (std::size_t i = 0; i < k; ++i) text += pieces[i % 3];
        return text;
    };
    struct Row {
        const char* name;
        std::string text;
        std::string shown;
    };
    // With n = 255, a title one character too long keeps 254 characters plus the ellipsis. In
    // "megabytes", "zu - " is 5 characters, so 249 x's follow it before the ellipsis. In "mixed
    // widths" the cut falls between whole one-, three- and four-byte characters.
    const Row rows[] = {
        {"short", "zu - 고령", "zu - 고령"},
        {"empty", "", ""},
        {"as long as a title", repeat("가", n), repeat("가", n)},
        {"one character more", repeat("가", n + 1), repeat("가", n - 1) + ellipsis},
        {"ASCII one more", std::string(n + 1, 'x'), std::string(n - 1, 'x') + ellipsis},
        {"megabytes", "zu - " + std::string(20'000'000, 'x'), "zu - " + std::string(n - 6, 'x') + ellipsis},
        {"mixed widths", mixed(n + 2), mixed(n - 1) + ellipsis},
        {"mixed widths as long as a title", mixed(n), mixed(n)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string shown = WindowTitleText(row.text);
        EXPECT_EQ(shown, row.shown);
        // Checked for every row, apart from the exact text: the result never exceeds the limit.
        EXPECT_LE(chars(shown), n);
    }
}

TEST(FakeMessageBox, RecordsTheBoxAndAnswersAsScripted) {
    FakeEnv env;
    // Answers are taken in order, one for each box shown.
    env.messages.answers = {MsgAnswer::No, MsgAnswer::Yes};
    EXPECT_EQ(MsgBox("찾으려는 대상이 지평선 아래에 있습니다.", MsgButtons::YesNo, MsgIcon::Question, "찾기"),
              MsgAnswer::No);
    EXPECT_EQ(MsgBox("두 번째", MsgButtons::YesNo, MsgIcon::Question, "찾기"), MsgAnswer::Yes);
    // With the script used up the box answers with its first button.
    EXPECT_EQ(MsgBox("세 번째", MsgButtons::RetryCancel), MsgAnswer::Retry);
    ASSERT_EQ(env.messages.shown.size(), 3u);
    EXPECT_EQ(env.messages.shown[0].title, "찾기");
    EXPECT_EQ(env.messages.shown[0].text, "찾으려는 대상이 지평선 아래에 있습니다.");
    EXPECT_EQ(env.messages.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(env.messages.shown[0].buttons, MsgButtons::YesNo);
    // The third box was shown without a title, so it takes the program name given to FakeEnv, by
    // default "zu".
    EXPECT_EQ(env.messages.shown[2].title, "zu") << "untitled boxes carry the program name";
}

TEST(FakeFileDialog, ReturnsCancelOrANameWithItsFilter) {
    FakeEnv env;
    // The first Show cancels. The second returns the chosen path together with filter pair 4,
    // which is the PNG pair of the four-pair filter below.
    env.files.answers = {std::nullopt, FileChoice{"/home/u/chart.PNG", 4}};
    FileRequest request;
    request.kind = FileDialogKind::Save;
    request.title = "그림으로 저장";
    request.filter = "윈도우즈 그림 파일(*.BMP)|*.BMP|JPEG 파일(*.JPG)|*.JPG|GIF 파일(*.GIF)|*.GIF|PNG 파일(*.PNG)|*.PNG";
    request.name = "2024년3월5일21시7분_서울";
    EXPECT_FALSE(Env().files->Show(request).has_value());
    const auto chosen = Env().files->Show(request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->path, fs::path("/home/u/chart.PNG"));
    EXPECT_EQ(chosen->filter_index, 4);
    ASSERT_EQ(env.files.requests.size(), 2u);
    EXPECT_EQ(env.files.requests[1].title, "그림으로 저장");
    EXPECT_EQ(env.files.requests[1].kind, FileDialogKind::Save);
    // A third Show, after both scripted answers are used, cancels.
    EXPECT_FALSE(Env().files->Show(request).has_value()) << "an empty script cancels";
}

TEST(FakeClock, EveryPresentTimeReaderSeesTheSetTime) {
    FakeEnv env;
    // Year, month, day, hour, minute and second; the millisecond stays 0.
    env.clock.Set(2024, 3, 5, 21, 7, 45);
    const LocalTime expected{2024, 3, 5, 21, 7, 45, 0};
    EXPECT_EQ(Now(), expected);
    EXPECT_EQ(Env().clock->Now(), expected);
}

// The fake computer's zone turns its local reading into UTC across the day,
// month and year (and a leap day).
TEST(FakeClock, UtcReadingIsTheLocalOneLessTheComputerZone) {
    struct Row {
        const char* name;
        LocalTime local;
        int zone_min;
        LocalTime utc;
    };
    // zone_min is the computer's offset east of UTC in minutes, and UTC = local − offset. For
    // example, 2024-03-01 03:30 at +540 becomes 2024-02-29 18:30, a leap day. At −300, 2023-12-31
    // 20:15 becomes 2024-01-01 01:15.
    const Row rows[] = {
        {"Korea, same day", {2024, 3, 15, 21, 7, 45, 0}, 540, {2024, 3, 15, 12, 7, 45, 0}},
        {"Korea, day before", {2024, 3, 1, 3, 30, 0, 0}, 540, {2024, 2, 29, 18, 30, 0, 0}},
        {"UTC computer", {2024, 3, 15, 21, 7, 45, 0}, 0, {2024, 3, 15, 21, 7, 45, 0}},
        {"west, next year", {2023, 12, 31, 20, 15, 0, 0}, -300, {2024, 1, 1, 1, 15, 0, 0}},
        {"India, half hour", {2024, 1, 1, 0, 10, 5, 0}, 330, {2023, 12, 31, 18, 40, 5, 0}},
    };
    for (const Row& row : rows) {
        FakeEnv env;
        env.clock.now = row.local;
        env.clock.zone_min = row.zone_min;
        EXPECT_EQ(UtcNow(), row.utc) << row.name;
        // The zone changes only the UTC reading; Now stays the local time that was set.
        EXPECT_EQ(Now(), row.local) << row.name;
    }
}

TEST(SystemClock, UtcAndLocalReadingsDifferByTheSystemZone) {
    // A zone rule written out, so no zone database is needed: UTC+9.
    const char* saved = std::getenv("TZ");
    const std::string before = saved ? saved : "";
    // POSIX TZ syntax puts the offset west of UTC, so "-9" means nine hours east.
    setenv("TZ", "KST-9", 1);
    tzset();
    // Without this a fake clock installed earlier could answer instead of the system clock.
    ResetEnv();
    const LocalTime utc = UtcNow();
    const LocalTime local = Now();
    // TZ is restored right after the two readings, so the rest of the suite runs in the original
    // zone.
    if (saved) {
        setenv("TZ", before.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    // The readings are a moment apart: compare to the minute, allowing one tick over.
    const LocalTime expected = ShiftedByMinutes(utc, 9 * 60);
    // Allows for the minute changing between the readings. For example, UTC read at 12:07:59.999
    // and local read a moment later at 21:08:00.
    const LocalTime later = ShiftedByMinutes(utc, 9 * 60 + 1);
    const auto same_minute = [](const LocalTime& a, const LocalTime& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute;
    };
    EXPECT_TRUE(same_minute(local, expected) || same_minute(local, later));
}

TEST(FakeTick, AdvancesByItsStepPerReading) {
    FakeEnv env;
    env.tick.ms = 1000;
    // Each reading returns the count and then advances it by the step, so t0 = 1000 and t1 = 1040.
    env.tick.step_ms = 40;
    const auto t0 = TickMs();
    const auto t1 = TickMs();
    EXPECT_EQ(t0, 1000);
    EXPECT_EQ(t1 - t0, 40);
}

TEST(FakeDialogs, ColourFontPrintAndShellAreRecorded) {
    // The argument becomes Env().program_name, which is checked at the end of this test.
    FakeEnv env("vu");
    env.colours.answers = {Rgb(1, 2, 3)};
    EXPECT_EQ(Env().colours->Show(Rgb(9, 9, 9), "강조 색상 설정-배경"), Rgb(1, 2, 3));
    // With the colour script used up, the dialog cancels.
    EXPECT_FALSE(Env().colours->Show(Rgb(9, 9, 9), "").has_value());
    ASSERT_FALSE(env.colours.requests.empty());
    EXPECT_EQ(env.colours.requests[0].initial, Rgb(9, 9, 9));

    FontSpec chosen{"NanumGothic", 10.5, true};
    env.fonts.answers = {chosen};
    EXPECT_EQ(Env().fonts->Show(FontSpec{}, "글꼴 설정"), chosen);
    ASSERT_FALSE(env.fonts.requests.empty());
    EXPECT_EQ(env.fonts.requests[0].title, "글꼴 설정");

    // Before printers are scripted, the double lists none.
    EXPECT_TRUE(Env().printing->PrinterNames().empty());
    env.printing.printers = {"A4 laser"};
    env.printing.answers = {PrintChoice{"A4 laser", 2, true, {}}};
    EXPECT_EQ(Env().printing->PrinterNames().size(), 1u);
    EXPECT_EQ(Env().printing->Show("")->copies, 2);

    EXPECT_TRUE(Env().shell->Open("https://example.org/zu"));
    EXPECT_EQ(env.shell.opened, std::vector<std::string>{"https://example.org/zu"});
    EXPECT_EQ(Env().program_name, "vu");
}

TEST(FakeEnv, PutsThePreviousServicesBack) {
    MessageBox* before = Env().messages;
    {
        FakeEnv env;
        EXPECT_EQ(Env().messages, &env.messages);
    }
    EXPECT_EQ(Env().messages, before);
}

TEST(HeadlessServices, DialogsCancelAndMessagesTakeTheFirstButton) {
    ResetEnv();
    EXPECT_FALSE(Env().files->Show(FileRequest{}).has_value());
    EXPECT_FALSE(Env().colours->Show(0, "").has_value());
    EXPECT_FALSE(Env().fonts->Show(FontSpec{}, "").has_value());
    EXPECT_EQ(MsgBox("headless", MsgButtons::OkCancel), MsgAnswer::Ok);
    // The headless shell opens nothing and reports that by returning false.
    EXPECT_FALSE(Env().shell->Open("README.html")) << "nothing opened, and said so";
    const auto t0 = TickMs();
    // The headless tick reads the real monotonic clock, so a later reading is never smaller.
    EXPECT_GE(TickMs(), t0);
}

// Timers and queued calls ask whether long work runs: true from the start
// of a run to its return, nested runs and a failed run included, and in the
// scripted double's `meanwhile` too.
TEST(LongWork, WorkRunningLastsExactlyAsLongAsTheRun) {
    FakeEnv env;
    std::vector<bool> seen;
    // The double calls `meanwhile` while a run waits, and that call records WorkRunning too.
    env.long_work.meanwhile = [&] { seen.push_back(WorkRunning()); };
    EXPECT_FALSE(WorkRunning());
    EXPECT_TRUE(RunLongWork({}, [&](WorkProgress&) {
        seen.push_back(WorkRunning());
        RunLongWork({}, [&](WorkProgress&) { seen.push_back(WorkRunning()); });
        seen.push_back(WorkRunning());
    }));
    EXPECT_FALSE(WorkRunning());
    // Every recorded value is true: the flag was never seen false during a run or inside a nested
    // one.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true, true}));
    // The exception reaches the caller, and the flag is cleared even though the run failed.
    EXPECT_THROW(RunLongWork({}, [](WorkProgress&) { throw std::runtime_error("실패"); }), std::runtime_error);
    EXPECT_FALSE(WorkRunning());
    // Scripts the double to stop this run, so RunLongWork returns false even though the work body
    // does nothing.
    env.long_work.cancel_after = {std::size_t{0}};
    EXPECT_FALSE(RunLongWork({}, [](WorkProgress&) {}));
    EXPECT_FALSE(WorkRunning());
}

TEST(ParseFilter, SplitsPairsAndPatterns) {
    struct Case {
        const char* filter;
        std::vector<std::pair<std::string, std::vector<std::string>>> pairs;
    };
    const std::vector<Case> cases = {
        {"zu 파일(*.SKY)|*.SKY", {{"zu 파일(*.SKY)", {"*.SKY"}}}},
        {"윈도우즈 그림 파일(*.BMP)|*.BMP|JPEG 파일(*.JPG)|*.JPG",
         {{"윈도우즈 그림 파일(*.BMP)", {"*.BMP"}}, {"JPEG 파일(*.JPG)", {"*.JPG"}}}},
        {"그림|*.BMP;*.JPG", {{"그림", {"*.BMP", "*.JPG"}}}},
        {"모든 파일", {{"모든 파일", {"*"}}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto pairs = ParseFilter(c.filter);
        ASSERT_EQ(pairs.size(), c.pairs.size()) << c.filter;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(pairs[i].description, c.pairs[i].first) << c.filter;
            EXPECT_EQ(pairs[i].patterns, c.pairs[i].second) << c.filter;
        }
    }
}

TEST(Guard, ShowsARunTimeErrorAndGoesOn) {
    FakeEnv env;
    // Guard returns false when the callable threw, after showing a message; it returns true when
    // the callable ran through.
    EXPECT_FALSE(Guard([] { throw RunTimeError("파일을 찾을 수 없습니다: dso.dat"); }));
    EXPECT_FALSE(Guard([] { throw RunTimeError("날짜가 잘못되었습니다."); }, "시각 설정"));
    EXPECT_FALSE(Guard([] { throw std::out_of_range("index 12"); }));
    EXPECT_FALSE(Guard([] { throw std::bad_alloc(); }));
    EXPECT_FALSE(Guard([] { throw 42; }));
    bool ran = false;
    EXPECT_TRUE(Guard([&] { ran = true; }));
    EXPECT_TRUE(ran);

    // One message per throw, so five; the call that ran through shows none.
    ASSERT_EQ(env.messages.shown.size(), 5u);
    EXPECT_EQ(env.messages.shown[0].text, "파일을 찾을 수 없습니다: dso.dat");
    EXPECT_EQ(env.messages.shown[0].title, "zu");
    EXPECT_EQ(env.messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(env.messages.shown[1].title, "시각 설정");
    // For a standard exception, the text contains the exception's own message.
    EXPECT_NE(env.messages.shown[2].text.find("index 12"), std::string::npos);
    EXPECT_EQ(env.messages.shown[3].text, "메모리가 부족합니다.");
    EXPECT_EQ(env.messages.shown[4].text, "예기치 않은 오류가 발생했습니다.");
}

TEST(Guard, TitleIsTheProgramNameOfVu) {
    FakeEnv env("vu");
    Guard([] { throw RunTimeError("x"); });
    EXPECT_EQ(env.messages.shown.at(0).title, "vu");
}

class UserFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes running at the same time from
        // sharing a folder.
        root_ = fs::temp_directory_path() / ("zu_userfiles_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "program");
        env_.folders.program = root_ / "program";
        // The user folder is only named here; UserFileToWrite creates it when it is needed.
        env_.folders.user = root_ / "config" / "zu";
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
    FakeEnv env_;
};

TEST_F(UserFilesTest, ShippedDefaultSeedsOnlyTheFirstStart) {
    ASSERT_TRUE(WriteTextFile(root_ / "program" / "Default.cfg", "[lat]37.5[/lat]\r\n"));
    // With no user copy yet, reading falls back to the copy shipped in the program folder.
    EXPECT_EQ(UserFileToRead("Default.cfg"), root_ / "program" / "Default.cfg");

    const fs::path written = UserFileToWrite("Default.cfg");
    EXPECT_EQ(written, root_ / "config" / "zu" / "Default.cfg");
    EXPECT_TRUE(fs::is_directory(root_ / "config" / "zu")) << "the user folder is created for the write";
    ASSERT_TRUE(WriteTextFile(written, "[lat]35.1[/lat]\r\n"));
    // Once the user copy exists, reads prefer it over the shipped copy.
    EXPECT_EQ(UserFileToRead("Default.cfg"), written);
    EXPECT_EQ(ReadTextFile(root_ / "program" / "Default.cfg").value_or("<none>"), "[lat]37.5[/lat]\r\n")
        << "the shipped copy is never written";
}

TEST_F(UserFilesTest, NeitherCopyReadsAsTheMissingUserFile) {
    // With neither copy present, the user path is still returned, and reading it gives no text.
    EXPECT_EQ(UserFileToRead("CalConfig.cfg"), root_ / "config" / "zu" / "CalConfig.cfg");
    EXPECT_FALSE(ReadTextFile(UserFileToRead("CalConfig.cfg")).has_value());
}

TEST_F(UserFilesTest, UnwritableUserFolderMakesTheWriteFailNotCrash) {
    // A file where the user folder should be: the folder cannot be created.
    fs::create_directories(root_ / "config");
    // A plain file now sits at the user folder path, so the folder cannot be created and the write
    // reports failure.
    ASSERT_TRUE(WriteFileBytesAtomic(root_ / "config" / "zu", "not a folder"));
    EXPECT_FALSE(WriteTextFile(UserFileToWrite("Default.cfg"), "x"));
}

TEST_F(UserFilesTest, DocumentDialogsOpenInTheLastFolderElseDocumentsElseHome) {
    fs::create_directories(root_ / "home" / "문서");
    fs::create_directories(root_ / "home" / "charts");
    env_.folders.home = root_ / "home";
    env_.folders.documents = root_ / "home" / "문서";
    struct Row {
        const char* name;
        fs::path last_used;
        fs::path expected;
    };
    // The last folder is used only while it is an existing directory; otherwise the documents
    // folder is used.
    const Row rows[] = {
        {"last folder still there", root_ / "home" / "charts", root_ / "home" / "charts"},
        {"none yet", fs::path(), root_ / "home" / "문서"},
        {"last folder gone", root_ / "home" / "gone", root_ / "home" / "문서"},
        {"last 'folder' is a file", root_ / "program" / "Default.cfg", root_ / "home" / "문서"},
    };
    ASSERT_TRUE(WriteTextFile(root_ / "program" / "Default.cfg", "x"));
    for (const Row& row : rows) EXPECT_EQ(DocumentFolder(row.last_used), row.expected) << row.name;

    // A documents folder that is named but does not exist is skipped in favour of home.
    env_.folders.documents = root_ / "home" / "Documents";  // named, never made
    EXPECT_EQ(DocumentFolder({}), root_ / "home");
    env_.folders.documents.clear();
    // With no documents folder named and the last folder gone, home is used.
    EXPECT_EQ(DocumentFolder(root_ / "gone"), root_ / "home");
}

}  // namespace
}  // namespace platform
