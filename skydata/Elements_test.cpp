#include "skydata/Elements.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/RunTimeError.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace {

// Julian days below: proleptic Gregorian day counts (Python datetime ordinal +
// 1721424.5), Meeus ch. 7 for the Julian calendar, MJD + 2400000.5.
constexpr double kJd2024Mar15 = 2460384.5;  // 2024-03-15 0 h
constexpr double kJd2015Jan30 = 2457052.5;  // 2015-01-30 0 h
constexpr double kJd2022Aug09 = 2459800.5;  // MJD 59800
constexpr double kJdMinus389Mar15 = 1579048.5;  // 390 BC March 15 0 h, Julian calendar

class ElementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zu_elements_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        astro::SmallBodies().Reset();
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
        astro::SmallBodies().Reset();
    }
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path dir_;
    skydata::LoadLog log_;
};

const char* kHistComets =
    "1P/Halley 837| 2000|8370228.27|0.58|0.967|110.4|25.3|163.4|3.3|10\r\n"
    "Kirch 1680 |2000| 16801218.49 |0.006|1.0|350.7|272.0|60.7|6|16\r\n"
    "Ancient|2000|-3890315.5|0.8|0.98|10|20|30|5|10\r\n";
const char* kComets =
    "C/2023 A3 (Tsuchinshan-ATLAS)|2000|20240927.73|0.3914|1.0001|308.5|21.6|139.1|6.5|8\r\n"
    "\r\n"
    "  \r\n"
    "혜성 시험|2000|20240315.25|1.2|0.5|1|2|3|4|5\r\n";

TEST_F(ElementsTest, HistoricalCometsComeFirstAndFieldsAreRead) {
    Write("histComet.txt", platform::Utf8ToCp949(kHistComets));
    Write("Comet.txt", platform::Utf8ToCp949(kComets));
    // Places of a list read before are no places of the new one.
    astro::SmallBodies().CometPositions.assign(2, astro::BodyPosition{"old", true});
    skydata::LoadComets(dir_, log_);

    const auto& state = astro::SmallBodies();
    ASSERT_EQ(state.CometElementList.size(), 5u);
    EXPECT_TRUE(state.CometPositions.empty());
    EXPECT_TRUE(log_.Problems.empty());
    const char* names[] = {"1P/Halley 837", "Kirch 1680", "Ancient", "C/2023 A3 (Tsuchinshan-ATLAS)", "혜성 시험"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(state.CometElementList[i].Name, names[i]) << i;

    const astro::CometElements& c = state.CometElementList[4];
    EXPECT_NEAR(c.T_jd, kJd2024Mar15 + 0.25, 1e-9);
    EXPECT_DOUBLE_EQ(c.EquinoxYear, 2000);
    EXPECT_DOUBLE_EQ(c.q_au, 1.2);
    EXPECT_DOUBLE_EQ(c.e, 0.5);
    EXPECT_DOUBLE_EQ(c.Peri_deg, 1);
    EXPECT_DOUBLE_EQ(c.Node_deg, 2);
    EXPECT_DOUBLE_EQ(c.Incl_deg, 3);
    EXPECT_DOUBLE_EQ(c.H, 4);
    EXPECT_DOUBLE_EQ(c.K, 5);
    // A field with blanks around it and a perihelion before the year 1000.
    EXPECT_NEAR(state.CometElementList[1].T_jd, 2335019.5 + 0.49, 1e-9);  // 1680-12-18, Gregorian
    EXPECT_NEAR(state.CometElementList[2].T_jd, kJdMinus389Mar15 + 0.5, 1e-9);
}

TEST_F(ElementsTest, PerihelionDateForms) {
    struct Case {
        const char* field;
        double jd;
    } cases[] = {
        {"20150130.4312", kJd2015Jan30 + 0.4312},
        {"20150130", kJd2015Jan30},
        {" 20150130. ", kJd2015Jan30},
        {"+20240315.25", kJd2024Mar15 + 0.25},
    };
    for (const Case& c : cases) {
        Write("Comet.txt", std::string("X|2000|") + c.field + "|1|0.5|0|0|0|5|10\n");
        log_.Problems.clear();
        const auto comets = skydata::ReadCometFile(dir_ / "Comet.txt", log_);
        ASSERT_EQ(comets.size(), 1u) << c.field;
        EXPECT_NEAR(comets[0].T_jd, c.jd, 1e-9) << c.field;
    }
}

TEST_F(ElementsTest, AnyLineEndIsReadAndTheFileIsNeverRewritten) {
    const std::string line1 = "A|2000|20240315.25|1.2|0.5|1|2|3|4|5";
    const std::string line2 = "B|2000|20150130|1|0.9|0|0|0|5|10";
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string bytes = line1 + end + line2 + end;
        const fs::path path = Write("Comet.txt", bytes);
        const auto before = fs::last_write_time(path);
        log_.Problems.clear();
        const auto comets = skydata::ReadCometFile(path, log_);
        ASSERT_EQ(comets.size(), 2u);
        EXPECT_EQ(comets[1].Name, "B");
        EXPECT_TRUE(log_.Problems.empty());
        EXPECT_EQ(platform::ReadFileBytes(path).value_or("<none>"), bytes);
        EXPECT_EQ(fs::last_write_time(path), before);
    }
    // The last line needs no line end at all.
    Write("Comet.txt", line1 + "\n" + line2);
    EXPECT_EQ(skydata::ReadCometFile(dir_ / "Comet.txt", log_).size(), 2u);
}

TEST_F(ElementsTest, ReadOnlyProgramFolderLoads) {
    Write("histComet.txt", "A|2000|20240315.25|1.2|0.5|1|2|3|4|5\n");
    Write("Comet.txt", "B|2000|20150130|1|0.9|0|0|0|5|10\n");
    fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    skydata::LoadComets(dir_, log_);
    EXPECT_EQ(astro::SmallBodies().CometElementList.size(), 2u);
}

TEST_F(ElementsTest, DamagedLinesAreSkippedWithFileAndLineAndLoadingGoesOn) {
    Write("Comet.txt",
          "Good 1|2000|20240315.25|1.2|0.5|1|2|3|4|5\n"
          "Short|2000|20240315.25|1.2\n"           // line 2: too few fields
          "BadQ|2000|20240315.25|abc|0.5|1|2|3|4|5\n"  // line 3: q is not a number
          "BadDate|2000|2024.5|1.2|0.5|1|2|3|4|5\n"    // line 4: no month and day
          "BadMonth|2000|20241315|1.2|0.5|1|2|3|4|5\n"  // line 5: month 13
          "EmptyK|2000|20240315|1.2|0.5|1|2|3|4|\n"     // line 6: empty field
          "Good 2|2000|20240315.25|1.2|0.5|1|2|3|4|5|extra\n");
    const auto comets = skydata::ReadCometFile(dir_ / "Comet.txt", log_);
    ASSERT_EQ(comets.size(), 2u);
    EXPECT_EQ(comets[0].Name, "Good 1");
    EXPECT_EQ(comets[1].Name, "Good 2");
    const std::vector<std::string> expected = {"Comet.txt 2행 형식 오류", "Comet.txt 3행 형식 오류",
                                               "Comet.txt 4행 형식 오류", "Comet.txt 5행 형식 오류",
                                               "Comet.txt 6행 형식 오류"};
    EXPECT_EQ(log_.Problems, expected);

    Write("Asteroid.txt",
          "(1) Ceres|2022 8 9|0.0785|2.7664|10.587|80.255|73.42|2000|164.1|3.34|0.12\n"
          "(2) Pallas|2022 8|0.23|2.77|34.9|172.9|310.9|2000|144.9|4.11|0.11\n"  // epoch without a day
          "(3) Juno|2022 8 9|0.25|2.67|12.99|169.85|247.9|2000|125.2\n");         // too few fields
    skydata::LoadAsteroids(dir_, log_);
    ASSERT_EQ(astro::SmallBodies().AsteroidElementList.size(), 1u);
    ASSERT_EQ(log_.Problems.size(), 7u);
    EXPECT_EQ(log_.Problems[5], "Asteroid.txt 2행 형식 오류");
    EXPECT_EQ(log_.Problems[6], "Asteroid.txt 3행 형식 오류");
}

TEST_F(ElementsTest, AsteroidFieldsAreRead) {
    Write("Asteroid.txt",
          platform::Utf8ToCp949("(1) 세레스 |2022 8 9|0.0785|2.7664|10.587|80.255|73.42|2000|164.1|3.34|0.12\n"));
    skydata::LoadAsteroids(dir_, log_);
    const auto& state = astro::SmallBodies();
    ASSERT_EQ(state.AsteroidElementList.size(), 1u);
    EXPECT_TRUE(state.AsteroidPositions.empty());
    const astro::AsteroidElements& a = state.AsteroidElementList[0];
    EXPECT_EQ(a.Name, "(1) 세레스");
    EXPECT_DOUBLE_EQ(a.Epoch_jd, kJd2022Aug09);
    EXPECT_DOUBLE_EQ(a.e, 0.0785);
    EXPECT_DOUBLE_EQ(a.a_au, 2.7664);
    EXPECT_DOUBLE_EQ(a.Incl_deg, 10.587);
    EXPECT_DOUBLE_EQ(a.Node_deg, 80.255);
    EXPECT_DOUBLE_EQ(a.Peri_deg, 73.42);
    EXPECT_DOUBLE_EQ(a.EquinoxYear, 2000);
    EXPECT_DOUBLE_EQ(a.M0_deg, 164.1);
    EXPECT_DOUBLE_EQ(a.H, 3.34);
    EXPECT_DOUBLE_EQ(a.G, 0.12);
}

// An empty element file (emptied by hand, a download that failed) holds no
// bodies: the other comet file's bodies stay, and the file is noted by name.
TEST_F(ElementsTest, EmptyOrBlankFileHoldsNoBodiesAndIsNoted) {
    Write("Asteroid.txt", "");
    Write("histComet.txt", "\r\n\r\n");
    Write("Comet.txt", "B|2000|20150130|1|0.9|0|0|0|5|10\n");
    skydata::LoadAsteroids(dir_, log_);
    skydata::LoadComets(dir_, log_);
    EXPECT_TRUE(astro::SmallBodies().AsteroidElementList.empty());
    EXPECT_TRUE(astro::SmallBodies().AsteroidPositions.empty());
    ASSERT_EQ(astro::SmallBodies().CometElementList.size(), 1u);
    EXPECT_EQ(astro::SmallBodies().CometElementList[0].Name, "B");
    EXPECT_TRUE(astro::SmallBodies().CometPositions.empty());
    EXPECT_EQ(log_.Problems,
              (std::vector<std::string>{"Asteroid.txt에 궤도 요소가 없습니다", "histComet.txt에 궤도 요소가 없습니다"}));
}

// A file saved empty by an editor that marks UTF-8 holds its mark alone, or
// the mark and blank lines: no bodies, noted as an empty file.
TEST_F(ElementsTest, AFileOfTheByteOrderMarkAloneIsEmpty) {
    const std::string mark(platform::kByteOrderMark);
    for (const std::string& bytes : {mark, mark + "\r\n\r\n", mark + "   \n"}) {
        SCOPED_TRACE(bytes.size());
        const fs::path path = Write("Asteroid.txt", bytes);
        skydata::LoadLog log;
        EXPECT_TRUE(skydata::ReadAsteroidFile(path, log).empty());
        EXPECT_EQ(log.Problems, std::vector<std::string>{"Asteroid.txt에 궤도 요소가 없습니다"});
    }
}

TEST_F(ElementsTest, MissingFileThrowsAndLeavesTheListsAlone) {
    Write("histComet.txt", "A|2000|20240315.25|1.2|0.5|1|2|3|4|5\n");
    Write("Comet.txt", "B|2000|20150130|1|0.9|0|0|0|5|10\n");
    skydata::LoadComets(dir_, log_);
    astro::SmallBodies().CometPositions.assign(2, astro::BodyPosition{"placed", true});
    fs::remove(dir_ / "Comet.txt");
    EXPECT_THROW(skydata::LoadComets(dir_, log_), platform::RunTimeError);
    EXPECT_EQ(astro::SmallBodies().CometElementList.size(), 2u);
    EXPECT_EQ(astro::SmallBodies().CometPositions.size(), 2u);
    try {
        skydata::LoadAsteroids(dir_, log_);
        FAIL();
    } catch (const platform::RunTimeError& e) {
        EXPECT_NE(std::string(e.what()).find("Asteroid.txt"), std::string::npos);
    }
}

// Lines of every kind an asteroid file holds, with every line end: good
// lines, blank ones, damaged ones (kDamagedLines), names in the file's own
// bytes (`first` and `korean`), a line far longer than a piece read, and a
// last line without an end.
std::string AsteroidLines(const std::string& first, const std::string& korean) {
    const std::string orbit = "|2022 8 9|0.0786|2.7666|10.587|80.266|73.532|2000|334.33|3.33|0.12";
    return first + orbit + "\r\n" +          // 1
           "\r\n" +                          // 2: blank
           "   \n" +                          // 3: blank
           "bad line\r" +                     // 4: damaged, a lone CR
           "2 Pallas" + orbit + "\n" +        // 5
           "3 Juno|2022 8 9|x|2.67" + orbit.substr(22) + "\r\n" +  // 6: damaged
           " " + korean + " " + orbit + "\r" +                       // 7
           std::string(300, 'N') + orbit + "\r\n" +                  // 8
           "\n" +                             // 9: blank
           "5 Astraea" + orbit;                // 10, without an end
}
const std::vector<std::string> kDamagedLines = {"Asteroid.txt 4행 형식 오류", "Asteroid.txt 6행 형식 오류"};

// The names of the good lines of AsteroidLines as the one rule of the text
// files decodes the file's bytes.
std::vector<std::string> NamesOfGoodLines(const std::string& bytes) {
    const std::string text = platform::DecodeCp949OrUtf8(bytes);
    std::vector<std::string> names;
    for (const std::size_t line : {0, 4, 6, 7, 9}) {
        std::size_t start = 0;
        for (std::size_t n = 0; n < line; ++n) {
            start = text.find_first_of("\r\n", start);
            start += text.compare(start, 2, "\r\n") == 0 ? 2 : 1;
        }
        const std::string name = text.substr(start, text.find('|', start) - start);
        const std::size_t first = name.find_first_not_of(' ');
        names.push_back(name.substr(first, name.find_last_not_of(' ') + 1 - first));
    }
    return names;
}

// An asteroid file is read the same however many bytes are taken at a
// time, and each line is read as the one rule of the text files decodes
// the file: plain ASCII, code page 949, UTF-8 with and without its mark, and
// files of mixed or broken encodings, which that rule reads a line at a time.
// Damaged lines are told by their numbers in the whole file.
TEST_F(ElementsTest, AnyPieceSizeReadsTheFileAsItsTextSays) {
    const std::string korean = "세레스";  // UTF-8
    const std::string cp949 = platform::Utf8ToCp949(korean);
    const std::string mark(platform::kByteOrderMark);
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"ASCII", AsteroidLines("1 Ceres", "Ceres")},
        {"code page 949", AsteroidLines("1 Ceres", cp949)},
        {"UTF-8", AsteroidLines("1 Ceres", korean)},
        {"UTF-8 with its mark", mark + AsteroidLines("1 Ceres", korean)},
        {"code page 949 after a mark", mark + AsteroidLines("1 Ceres", cp949)},
        {"a UTF-8 line in code page 949", AsteroidLines(korean, cp949)},
        {"bytes of neither", AsteroidLines("1 Ceres", "\xFF\xFE" + cp949)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const fs::path path = Write("Asteroid.txt", file.bytes);
        skydata::LoadLog whole_log;
        const auto whole = skydata::ReadAsteroidFile(path, whole_log, {std::size_t{1} << 20, {}});
        std::vector<std::string> names;
        for (const auto& a : whole) names.push_back(a.Name);
        EXPECT_EQ(names, NamesOfGoodLines(file.bytes));
        EXPECT_EQ(whole_log.Problems, kDamagedLines);
        for (std::size_t block = 1; block <= file.bytes.size() + 1; block += block < 40 ? 1 : 97) {
            skydata::LoadLog log;
            EXPECT_EQ(skydata::ReadAsteroidFile(path, log, {block, {}}), whole) << block;
            EXPECT_EQ(log.Problems, kDamagedLines) << block;
        }
    }
}

// A long file is told piece by piece as it is read, to its whole size.
TEST_F(ElementsTest, ReadingIsToldUpToTheWholeFile) {
    std::string bytes;
    for (int i = 0; i < 200; ++i) bytes += "Comet " + std::to_string(i) + "|2000|20240315.25|1.2|0.5|1|2|3|4|5\r\n";
    const fs::path path = Write("Comet.txt", bytes);
    std::vector<std::uint64_t> told;
    skydata::ElementReading how{1000, [&](const std::string& name, std::uint64_t read, std::uint64_t total) {
                                    EXPECT_EQ(name, "Comet.txt");
                                    EXPECT_EQ(total, bytes.size());
                                    told.push_back(read);
                                }};
    EXPECT_EQ(skydata::ReadCometFile(path, log_, how).size(), 200u);
    ASSERT_GT(told.size(), 5u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), bytes.size());
}

}  // namespace
