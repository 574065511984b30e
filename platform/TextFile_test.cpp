#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/FolderSnapshot.h"

namespace fs = std::filesystem;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zu_textfile_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        platform::SetWriteFailureAfterBytesForTest(-1);
        platform::SetUnnamedFilesForTest(true);
        platform::SetFileLocksForTest(true);
        platform::SetSweepStartForTest(std::nullopt);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// The names the backups are written under are the names the start sweep
// knows as backups, and no other.
TEST(TextFile, SettingsBackupNames) {
    struct Case {
        const char* name;
        bool backup;
    } cases[] = {
        {"Default.cfg.bak", true},    {"Default.cfg.bak2", true},   {"Default.cfg.bak999", true},
        {"Default.cfg.bak1", false},  {"Default.cfg.bak02", false}, {"Default.cfg.bak1000", false},
        {"Default.cfg.bakx", false},  {"Default.cfg.bak~", false},  {"Default.cfg", false},
        {"Default.cfg.ba", false},    {"xDefault.cfg.bak", false},  {"Default.cfg.bak.bak", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::IsSettingsBackupName(c.name, "Default.cfg"), c.backup) << c.name;
    for (int n = 1; n <= platform::kLastSettingsBackup; ++n)
        EXPECT_TRUE(platform::IsSettingsBackupName(platform::SettingsBackupName("Default.cfg", n), "Default.cfg")) << n;
    EXPECT_EQ(platform::SettingsBackupName("CalConfig.cfg", 1), "CalConfig.cfg.bak");
    EXPECT_EQ(platform::SettingsBackupName("CalConfig.cfg", 2), "CalConfig.cfg.bak2");
}

// The characters of a UTF-8 text, one each whatever its bytes: counted,
// compared with a bound, and cut to it on a character's edge.
TEST(TextFile, CharactersOfUtf8Text) {
    struct Case {
        const char* text;
        std::size_t count;
        const char* first_two;
    } cases[] = {
        {"", 0, ""},
        {"M 31", 4, "M "},
        {"직녀", 2, "직녀"},
        {"직녀성(織女星)", 8, "직녀"},
        {"a\xF0\x9F\x8C\x99" "b", 3, "a\xF0\x9F\x8C\x99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::CharacterCount(c.text), c.count);
        EXPECT_EQ(platform::LongerThanCharacters(c.text, 2), c.count > 2);
        std::string cut = c.text;
        EXPECT_EQ(platform::CutToCharacters(cut, 2), c.count > 2);
        EXPECT_EQ(cut, c.first_two);
    }
}

TEST_F(TextFileTest, KoreanIsCodePage949OnDisk) {
    const fs::path file = dir_ / "site.txt";
    ASSERT_TRUE(platform::WriteTextFile(file, "고령"));
    EXPECT_EQ(platform::ReadFileBytes(file).value_or("<none>"), "\xB0\xED\xB7\xC9");
    EXPECT_EQ(platform::ReadTextFile(file).value_or("<none>"), "고령");
}

TEST_F(TextFileTest, UnrepresentableCharactersAreReplacedNotFatal) {
    // An emoji and a Devanagari letter have no code page 949 form.
    EXPECT_EQ(platform::Utf8ToCp949("A😀B\xE0\xA4\x85"), "A?B?");
    // A cut-off UTF-8 sequence loses only itself.
    EXPECT_EQ(platform::Utf8ToCp949("\xEA\xB3" "A\r\n"), "?A\r\n");
    // A lone lead byte at the end of a file decodes to a replacement character.
    EXPECT_EQ(platform::Cp949ToUtf8("\xB0\xED\xB0"), "고\xEF\xBF\xBD");
    // A stray byte of a damaged file is one replacement; the line end, blank
    // or letter after it survives.
    EXPECT_EQ(platform::Cp949ToUtf8("[a]\xB0\r\n[b]"), "[a]\xEF\xBF\xBD\r\n[b]");
    EXPECT_EQ(platform::Cp949ToUtf8("\xB0 1"), "\xEF\xBF\xBD 1");
    EXPECT_EQ(platform::Cp949ToUtf8("x\xFF" "Ay"), "x\xEF\xBF\xBD" "Ay");
    // iconv takes the pair 0xA2E8 whole yet gives no character for it; the
    // line end after it is no part of it.
    EXPECT_TRUE(platform::Cp949ToUtf8("\xA2\xE8\r\n").ends_with("\r\n"));
    EXPECT_TRUE(platform::DecodeCp949OrUtf8("[a]\xA2\xE8\r\n[b]").ends_with("\r\n[b]"));
}

// A file meant to be code page 949 that another editor saved as UTF-8 reads
// right; so do UTF-8 lines in a code page 949 file.
TEST_F(TextFileTest, TextOfAFileSavedAsUtf8) {
    const std::string cp949 = platform::Utf8ToCp949("[SD0]신정[/SD0]\r\n");
    ASSERT_EQ(cp949, "[SD0]\xBD\xC5\xC1\xA4[/SD0]\r\n");
    const struct {
        const char* what;
        std::string bytes;
        bool is_cp949, is_utf8;
        std::string text;
    } cases[] = {
        {"ASCII", "[TZ] 9[/TZ]\r\n", true, true, "[TZ] 9[/TZ]\r\n"},
        {"code page 949", cp949, true, false, "[SD0]신정[/SD0]\r\n"},
        {"UTF-8", "[SD0]신정[/SD0]\r\n", false, true, "[SD0]신정[/SD0]\r\n"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[SD0]신정[/SD0]", false, true, "[SD0]신정[/SD0]"},
        {"UTF-8 that code page 949 cannot hold", "[SD0]생일😀[/SD0]", false, true, "[SD0]생일😀[/SD0]"},
        {"code page 949 with a UTF-8 line", cp949 + "[SD1]생일😀[/SD1]\r\n" + cp949, false, false,
         "[SD0]신정[/SD0]\r\n[SD1]생일😀[/SD1]\r\n[SD0]신정[/SD0]\r\n"},
        {"a line in neither", "[a]caf\xE9 [/a]\r\n[SD0]신정[/SD0]", false, false,
         "[a]caf\xEF\xBF\xBD [/a]\r\n[SD0]신정[/SD0]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::IsCp949(c.bytes), c.is_cp949) << c.what;
        EXPECT_EQ(platform::IsUtf8(c.bytes), c.is_utf8) << c.what;
        EXPECT_EQ(platform::DecodeCp949OrUtf8(c.bytes), c.text) << c.what;
    }
    // Only the shortest form of a code point up to U+10FFFF, no surrogate.
    const struct {
        const char* what;
        std::string bytes;
        bool is_utf8;
    } forms[] = {
        {"two bytes", "\xC3\xA9", true},           {"overlong two bytes", "\xC1\xBF", false},
        {"overlong three bytes", "\xE0\x9F\xBF", false}, {"surrogate", "\xED\xA0\x80", false},
        {"last before surrogates", "\xED\x9F\xBF", true}, {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false}, {"cut off", "\xEA\xB0", false},
        {"lone continuation", "\x80", false},       {"bad continuation", "\xEA\xB0" "A", false},
    };
    for (const auto& f : forms) EXPECT_EQ(platform::IsUtf8(f.bytes), f.is_utf8) << f.what;
}

// What the decision tells it read, and the one encoding a text is written
// in: code page 949 when it holds every character, else UTF-8 after a
// byte-order mark. Whatever a text holds, it reads back as written and in
// the encoding it was written in, so saving it again changes no byte.
TEST(TextFile, ATextIsWrittenInOneEncodingAndReadBackAsWritten) {
    using platform::TextEncoding;
    const std::string cp949 = platform::Utf8ToCp949("[SD0]신정[/SD0]\r\n");
    const struct {
        const char* what;
        std::string bytes;
        bool cp949, utf8, unknown;
    } reads[] = {
        {"ASCII", "[TZ] 9[/TZ]\r\n", false, false, false},
        {"ASCII after a byte-order mark", "\xEF\xBB\xBF[TZ] 9[/TZ]", false, false, false},
        {"code page 949", cp949, true, false, false},
        {"UTF-8", "[SD0]신정[/SD0]", false, true, false},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[SD0]신정[/SD0]", false, true, false},
        {"UTF-8 code page 949 could read as well", "\xEF\xBB\xBF" "Caf\xC3\xA9", false, true, false},
        {"code page 949 that begins as a byte-order mark", "\xEF\xBB\xBF\xA1", true, false, false},
        {"code page 949 with a UTF-8 line", cp949 + "[SD1]생일😀[/SD1]", true, true, false},
        {"a line in neither", "[a]caf\xE9[/a]\r\n" + cp949, true, false, true},
        {"a line in neither after a byte-order mark", "\xEF\xBB\xBF[a]caf\xE9[/a]\r\n[b]신정[/b]", false, true, true},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.what);
        platform::TextEncodingFound found;
        const std::string text = platform::DecodeCp949OrUtf8(r.bytes, &found);
        EXPECT_EQ(text, platform::DecodeCp949OrUtf8(r.bytes));
        EXPECT_EQ(found.cp949, r.cp949);
        EXPECT_EQ(found.utf8, r.utf8);
        EXPECT_EQ(found.unknown, r.unknown);
        EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos);
    }
    EXPECT_EQ(platform::DecodeCp949OrUtf8("\xEF\xBB\xBF" "Caf\xC3\xA9"), "Caf\xC3\xA9");
    EXPECT_EQ(platform::DecodeCp949OrUtf8("\xEF\xBB\xBF\xA1"), "\xE7\x99\xA4\xEC\x97\x90");  // 癤에

    const struct {
        const char* what;
        std::string text;
        TextEncoding written;
    } writes[] = {
        {"ASCII", "[TZ] 9[/TZ]\r\n", TextEncoding::Cp949},
        {"Hangul and Hanja", "[SD0]신정 漢字[/SD0]", TextEncoding::Cp949},
        {"code page 949 bytes that begin as a byte-order mark", "\xE7\x99\xA4\xEC\x97\x90", TextEncoding::Cp949},
        // 癤 and U+D4BB: EF BB, BF 63. In code page 949 the file would read back as
        // UTF-8 after a mark, "c" alone.
        {"code page 949 bytes that would read as UTF-8 after a mark", "\xE7\x99\xA4\xED\x92\xBB" "c\r\n",
         TextEncoding::Utf8},
        {"a letter code page 949 has not, its UTF-8 a pair of it", "Caf\xC3\xA9", TextEncoding::Utf8},
        {"an emoji among Hangul", "[SD0]\xF0\x9F\x8E\x82 생일[/SD0]\r\n[SD1]신정[/SD1]", TextEncoding::Utf8},
        {"U+FFFD", "caf\xEF\xBF\xBD", TextEncoding::Utf8},
        {"a byte-order mark of its own", "\xEF\xBB\xBFx", TextEncoding::Utf8},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        EXPECT_EQ(platform::EncodingToWrite(w.text), w.written);
        const std::string bytes = platform::EncodeTextFile(w.text);
        if (w.written == TextEncoding::Cp949) {
            EXPECT_EQ(bytes, platform::Utf8ToCp949(w.text));
        } else {
            EXPECT_EQ(bytes, "\xEF\xBB\xBF" + w.text);
        }
        platform::TextEncodingFound found;
        EXPECT_EQ(platform::DecodeCp949OrUtf8(bytes, &found), w.text);
        EXPECT_FALSE(found.ChangesWhenWrittenIn(w.written));
        EXPECT_EQ(bytes.find('?'), std::string::npos);
    }

    // A save changes a file's bytes when it writes the other encoding than
    // the file was read in, or a file of both, or bytes of neither.
    const struct {
        platform::TextEncodingFound found;
        bool to_cp949, to_utf8;
    } changes[] = {
        {{false, false, false}, false, false}, {{true, false, false}, false, true},
        {{false, true, false}, true, false},   {{true, true, false}, true, true},
        {{false, false, true}, true, true},
    };
    for (const auto& c : changes) {
        EXPECT_EQ(c.found.ChangesWhenWrittenIn(TextEncoding::Cp949), c.to_cp949);
        EXPECT_EQ(c.found.ChangesWhenWrittenIn(TextEncoding::Utf8), c.to_utf8);
    }
}

// Random input of a fixed seed: std::mt19937's sequence is the same on every
// library, so the input (and what it decodes to) is too.
std::string RandomBytes(unsigned seed, std::size_t n) {
    std::mt19937 gen(seed);
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>(gen() & 0xFF);
    return bytes;
}

// Lines of code page 949 text, UTF-8 text and stray bytes, in random order.
std::string RandomPieces(unsigned seed, std::size_t n) {
    const std::string pieces[] = {"\xB0\xA1", "\xBD\xC5\xC1\xA4", "\xEA\xB0\x80", "\xED\x95\x9C", "a",
                                  " ",        "\r\n",             "\n",           "[SD0]"};
    std::mt19937 gen(seed);
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned pick = gen() % 12;
        if (pick < std::size(pieces))
            bytes += pieces[pick];
        else
            bytes += static_cast<char>(gen() & 0xFF);
    }
    return bytes;
}

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// How a file's bytes are taken: code page 949 or UTF-8, the whole file or
// line by line, and what each byte that is neither becomes. The texts were
// recorded from the iconv round trip the decision was first made by, so a
// faster decision must reach the same texts.
TEST(TextFile, EncodingOfAFileDecidedAsBefore) {
    const struct {
        const char* what;
        std::string bytes;
        bool is_cp949;
        std::string text;          // DecodeCp949OrUtf8
        const char* cp949_text;    // Cp949ToUtf8, nullptr: the same text
    } cases[] = {
        {"empty",
         "",
         true, "",
         nullptr},
        {"ASCII",
         "[TZ] 9[/TZ]\r\n",
         true, "[TZ] 9[/TZ]\r\n",
         nullptr},
        {"code page 949",
         "[SD0]\xBD\xC5\xC1\xA4[/SD0]\r\n[SD1]\xC7\xD1\xB1\xDB\xB3\xAF \xF9\xD3\xED\xAE[/SD1]\r\n",
         true, "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\r\n[SD1]\xED\x95\x9C\xEA\xB8\x80\xEB\x82\xA0 \xE6\xBC\xA2\xE5\xAD\x97[/SD1]\r\n",
         nullptr},
        {"code page 949 beyond KS X 1001",
         "[SD2]\x8C" "c\xB9\xE6\xB0\xA2\xC7\xCF \xC1" "d[/SD2]\r\n",
         true, "[SD2]\xEB\x98\xA0\xEB\xB0\xA9\xEA\xB0\x81\xED\x95\x98 \xED\x96\x8F[/SD2]\r\n",
         nullptr},
        {"UTF-8",
         "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\r\n",
         false, "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\r\n",
         "[SD0]\xEF\xBF\xBD\xEC\xA2\x8E\xEC\xA0\x99[/SD0]\r\n"},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\r\n",
         false, "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\r\n",
         "\xE7\x99\xA4\xEF\xBF\xBD[SD0]\xEF\xBF\xBD\xEC\xA2\x8E\xEC\xA0\x99[/SD0]\r\n"},
        {"UTF-8 that code page 949 cannot hold",
         "[SD0]\xEC\x83\x9D\xEC\x9D\xBC\xF0\x9F\x98\x80[/SD0]",
         false, "[SD0]\xEC\x83\x9D\xEC\x9D\xBC\xF0\x9F\x98\x80[/SD0]",
         "[SD0]\xEF\xBF\xBD\xEC\x95\xB9\xEC\x94\xAA\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD[/SD0]"},
        {"code page 949 with a UTF-8 line",
         "[SD0]\xBD\xC5\xC1\xA4[/SD0]\r\n[SD1]\xEC\x83\x9D\xEC\x9D\xBC\xF0\x9F\x98\x80[/SD1]\r\n[SD2]\xBD\xC5\xC1\xA4[/SD2]",
         false, "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\r\n[SD1]\xEC\x83\x9D\xEC\x9D\xBC\xF0\x9F\x98\x80[/SD1]\r\n[SD2]\xEC\x8B\xA0\xEC\xA0\x95[/SD2]",
         "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\r\n[SD1]\xEF\xBF\xBD\xEC\x95\xB9\xEC\x94\xAA\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD[/SD1]\r\n[SD2]\xEC\x8B\xA0\xEC\xA0\x95[/SD2]"},
        {"UTF-8 lines with a code page 949 line",
         "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\r\n[SD1]\xBC\xB3\xB3\xAF[/SD1]\r\n[SD2]\xEC\xB6\x94\xEC\x84\x9D[/SD2]\r\n",
         false, "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\r\n[SD1]\xEC\x84\xA4\xEB\x82\xA0[/SD1]\r\n[SD2]\xE7\x95\xB0\xEB\xB6\xBF\xEA\xBD\x8D[/SD2]\r\n",
         "[SD0]\xEF\xBF\xBD\xEC\xA2\x8E\xEC\xA0\x99[/SD0]\r\n[SD1]\xEC\x84\xA4\xEB\x82\xA0[/SD1]\r\n[SD2]\xE7\x95\xB0\xEB\xB6\xBF\xEA\xBD\x8D[/SD2]\r\n"},
        {"a byte-order mark on a later line",
         "[SD0]\xBD\xC5\xC1\xA4[/SD0]\n\xEF\xBB\xBF[SD1]\xEC\x83\x9D\xEC\x9D\xBC\xF0\x9F\x98\x80[/SD1]\n",
         false, "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\n\xEF\xBB\xBF[SD1]\xEC\x83\x9D\xEC\x9D\xBC\xF0\x9F\x98\x80[/SD1]\n",
         "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\n\xE7\x99\xA4\xEF\xBF\xBD[SD1]\xEF\xBF\xBD\xEC\x95\xB9\xEC\x94\xAA\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD[/SD1]\n"},
        {"a line in neither",
         "[a]caf\xE9 [/a]\r\n[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]",
         false, "[a]caf\xEF\xBF\xBD [/a]\r\n[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]",
         "[a]caf\xEF\xBF\xBD [/a]\r\n[SD0]\xEF\xBF\xBD\xEC\xA2\x8E\xEC\xA0\x99[/SD0]"},
        {"a lone lead byte at the end",
         "[SD0]\xBD\xC5\xC1\xA4[/SD0]\xB0",
         false, "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\xEF\xBF\xBD",
         nullptr},
        {"a lone lead byte at the end of UTF-8",
         "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\r\n\xB0",
         false, "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\r\n\xEF\xBF\xBD",
         "[SD0]\xEF\xBF\xBD\xEC\xA2\x8E\xEC\xA0\x99[/SD0]\r\n\xEF\xBF\xBD"},
        {"a stray lead byte before a line end",
         "[SD0]\xBD\xC5\xC1\xA4[/SD0]\xB0\r\n[TZ] 9[/TZ]",
         false, "[SD0]\xEC\x8B\xA0\xEC\xA0\x95[/SD0]\xEF\xBF\xBD\r\n[TZ] 9[/TZ]",
         nullptr},
        {"a lead byte and a letter that make a pair",
         "[SD0]\xB0" "A[/SD0]\r\n",
         true, "[SD0]\xEC\xBA\x9A[/SD0]\r\n",
         nullptr},
        {"bytes no encoding starts with",
         "x\x80y\xFFz\r\n",
         false, "x\xEF\xBF\xBDy\xEF\xBF\xBDz\r\n",
         nullptr},
        {"a pair of the right shape without a character",
         "[SD0]\xC9\xA1\xFE\xFE[/SD0]\r\n",
         false, "[SD0]\xEF\xBF\xBD\xEF\xBF\xBD[/SD0]\r\n",
         nullptr},
        {"a cut-off UTF-8 character",
         "[SD0]\xEC\x8B\xA0\xEC\xA0[/SD0]\r\n",
         false, "[SD0]\xEF\xBF\xBD\xEC\xA2\x8E\xEF\xBF\xBD[/SD0]\r\n",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::IsCp949(c.bytes), c.is_cp949);
        EXPECT_EQ(platform::DecodeCp949OrUtf8(c.bytes), c.text);
        EXPECT_EQ(platform::Cp949ToUtf8(c.bytes), c.cp949_text ? std::string(c.cp949_text) : c.text);
    }
    // Longer random input, its texts recorded by their size and FNV-1a hash.
    const struct {
        const char* what;
        std::string bytes;
        std::size_t text_size;
        std::uint64_t text_hash;
        std::size_t cp949_size;
        std::uint64_t cp949_hash;
    } random[] = {
        {"random bytes", RandomBytes(1, 256), 372, 0xC066B3C2211FC17Bull, 372, 0xC066B3C2211FC17Bull},
        {"random bytes, many lines", RandomBytes(2, 8192), 11852, 0x4E79E5D6BA786135ull, 11852, 0x4E79E5D6BA786135ull},
        {"random pieces of both encodings", RandomPieces(3, 2000), 5671, 0xC96E2F2911FD43D6ull, 5798, 0x54AC241D64FD26E7ull},
        {"random pieces, more", RandomPieces(4, 2000), 5801, 0x8325C460259C93DAull, 5892, 0x60F372C8146F42ABull},
    };
    for (const auto& r : random) {
        SCOPED_TRACE(r.what);
        EXPECT_FALSE(platform::IsCp949(r.bytes));
        const std::string text = platform::DecodeCp949OrUtf8(r.bytes);
        EXPECT_EQ(text.size(), r.text_size);
        EXPECT_EQ(Fnv1a(text), r.text_hash);
        const std::string cp949 = platform::Cp949ToUtf8(r.bytes);
        EXPECT_EQ(cp949.size(), r.cp949_size);
        EXPECT_EQ(Fnv1a(cp949), r.cp949_hash);
    }
}

// Whether code page 949 holds a text is found in one pass; it agrees with
// the round trip through the code page on any text, well-formed or not.
TEST(TextFile, WhetherCodePage949HoldsATextAgreesWithItsRoundTrip) {
    std::vector<std::string> texts = {"", "ASCII", "신정 漢字 ·€", "A😀B", "Caf\xC3\xA9", "caf\xEF\xBF\xBD",
                                      "a\xF3\xA0\x81\x90" "b", "\xEA\xB3" "A", "a\xC0\x80" "b", "\xC2\x80"};
    for (unsigned seed = 1; seed <= 4; ++seed) {
        texts.push_back(RandomBytes(seed, 4096));
        texts.push_back(platform::DecodeCp949OrUtf8(RandomBytes(seed, 4096)));
        texts.push_back(platform::DecodeCp949OrUtf8(RandomPieces(seed, 2000)));
        texts.push_back(platform::Cp949ToUtf8(RandomPieces(seed, 2000)));
    }
    for (const std::string& text : texts)
        EXPECT_EQ(platform::FitsCp949(text), platform::Cp949IfHeld(text).has_value()) << text.substr(0, 40);
}

// Text written in code page 949: what it has no bytes for becomes '?', one
// for each character or each piece that is no character, as iconv's own
// converter wrote it (the outputs were recorded from it).
TEST(TextFile, WritingInCodePage949AsBefore) {
    const struct {
        const char* what;
        std::string utf8;
        std::string cp949;
    } cases[] = {
        {"Hangul, Hanja and a symbol", "[SD0]\xEC\x8B\xA0\xEC\xA0\x95 \xE6\xBC\xA2\xE5\xAD\x97 \xC2\xB7\xE2\x82\xAC[/SD0]", "[SD0]\xBD\xC5\xC1\xA4 \xF9\xD3\xED\xAE \xA1\xA4\xA2\xE6[/SD0]"},
        {"beyond the code page", "A\xF0\x9F\x98\x80" "B\xE0\xA4\x85", "A?B?"},
        {"a cut-off character", "\xEA\xB3" "A\r\n", "?A\r\n"},
        {"an overlong form", "a\xC0\x80" "b\xE0\x80\x80" "c", "a?b?c"},
        {"a surrogate", "a\xED\xA0\x80" "b", "a?b"},
        {"beyond U+10FFFF", "a\xF4\x90\x80\x80" "b", "a?b"},
        {"a five-byte form", "a\xF8\x88\x80\x80\x80" "b", "a??b"},
        {"lone continuation bytes", "a\x80\xBF" "b", "a??b"},
        {"a tag character", "a\xF3\xA0\x81\x90" "b", "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::Utf8ToCp949(c.utf8), c.cp949) << c.what;
}

// Whether code page 949 holds a text is what writing it and reading it back
// says, whatever the text: every character of the Basic Multilingual Plane
// alone and between ASCII, and texts of every kind of piece.
TEST(TextFile, CodePage949HoldsWhatComesBackUnchanged) {
    const auto round_trip = [](const std::string& utf8) -> std::optional<std::string> {
        std::string cp949 = platform::Utf8ToCp949(utf8);
        if (platform::Cp949ToUtf8(cp949) != utf8) return std::nullopt;
        return cp949;
    };
    std::vector<std::string> texts = {
        "", "ASCII only", "\xEC\x8B\xA0\xEC\xA0\x95 \xE6\xBC\xA2\xE5\xAD\x97 \xC2\xB7\xE2\x82\xAC",
        "A\xF0\x9F\x98\x80" "B", "\xEA\xB3" "A", "a\xC0\x80" "b", "a\xF3\xA0\x81\x90" "b", "\xEF\xBF\xBD",
        "\xEC\x8B\xA0" "x", "x\xEC\x8B\xA0",
    };
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string character;
        if (c < 0x800) {
            character = {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            character = {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                         static_cast<char>(0x80 | (c & 0x3F))};
        }
        texts.push_back(character);
        texts.push_back("a" + character + "b");
    }
    for (unsigned seed = 1; seed <= 20; ++seed) texts.push_back(RandomPieces(seed, 200));
    for (const std::string& text : texts) ASSERT_EQ(platform::Cp949IfHeld(text), round_trip(text)) << text;
}

// Which lines of a file hold no text, and when a file is so little text that
// it is refused whole: lines with control characters (random bytes, a
// picture, UTF-16) outnumbering the others. A stray byte makes a line
// unreadable, not the file.
TEST(TextFile, UnreadableLinesOfAFile) {
    const std::string utf16 = std::string("a\0b\0\r\0\n\0c\0d\0\r\0\n\0", 16);
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::size_t> numbers;
        std::size_t text_lines;
        bool mostly;
    } cases[] = {
        {"empty", "", {}, 0, false},
        {"blank lines", " \r\n\t\r\n\r\n", {}, 0, false},
        {"text of both encodings", "a; 1\r\n\xBD\xC5\xC1\xA4\r\n\r\n\xEC\x8B\xA0\xEC\xA0\x95\tx", {}, 3, false},
        {"stray bytes in two of three", "A\x80" "b; 1\r\nok\r\nodd\xFF;1\r\n", {1, 3}, 3, false},
        {"a control character in one of three", "a\r\nb\x1B\r\nc", {2}, 3, false},
        {"control characters in two of three", "a\x01\r\nb\r\n\x7F\r\n", {1, 3}, 3, true},
        {"control characters in half", std::string("\0\nb\n", 4), {1}, 2, false},
        {"UTF-16", utf16, {1, 2, 3}, 3, true},
        // Refused whole: which of its lines are unreadable is not asked.
        {"random bytes", RandomBytes(5, 4096), {}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::UnreadableLines found = platform::FindUnreadableLines(c.bytes);
        if (c.text_lines > 0) {
            EXPECT_EQ(found.numbers, c.numbers);
            EXPECT_EQ(found.text_lines, c.text_lines);
        }
        EXPECT_EQ(found.Mostly(), c.mostly);
        for (const std::size_t n : found.numbers) EXPECT_GE(n, 1u);
    }
}

// A file is read whole whatever its size, in room of its own size or more;
// a folder or a file that is not there reads as nothing, and a file the
// system tells no size of (under /proc) is read to its end.
TEST_F(TextFileTest, FilesOfEverySizeReadWhole) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{6} << 20}) {
        const std::string bytes = RandomBytes(static_cast<unsigned>(size % 97), size);
        const fs::path file = dir_ / ("read" + std::to_string(size));
        ASSERT_TRUE(platform::WriteFileBytesAtomic(file, bytes));
        const std::optional<std::string> read = platform::ReadFileBytes(file);
        ASSERT_TRUE(read.has_value()) << size;
        EXPECT_TRUE(*read == bytes) << size;
    }
    EXPECT_FALSE(platform::ReadFileBytes(dir_).has_value());
    EXPECT_FALSE(platform::ReadFileBytes(dir_ / "none").has_value());
    if (fs::exists("/proc/self/status")) {
        const std::optional<std::string> status = platform::ReadFileBytes("/proc/self/status");
        ASSERT_TRUE(status.has_value());
        EXPECT_NE(status->find("Name:"), std::string::npos);
    }
}

TEST_F(TextFileTest, MissingFileReadsAsNothing) {
    EXPECT_FALSE(platform::ReadTextFile(dir_ / "none.cfg").has_value());
}

TEST_F(TextFileTest, InterruptedWriteLeavesTheOldFile) {
    const fs::path file = dir_ / "Default.cfg";
    ASSERT_TRUE(platform::WriteTextFile(file, "old contents"));
    platform::SetWriteFailureAfterBytesForTest(3);
    EXPECT_FALSE(platform::WriteTextFile(file, "new contents that fail half way"));
    platform::SetWriteFailureAfterBytesForTest(-1);
    EXPECT_EQ(platform::ReadTextFile(file).value_or("<none>"), "old contents");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A link planted where a save might put its temporary file (the name earlier
// versions used, or the target itself) is never followed: what it points at
// stays as it was.
TEST_F(TextFileTest, PlantedLinksAreNeverFollowed) {
    const fs::path victim = dir_ / "victim.txt";
    ASSERT_TRUE(platform::WriteFileBytesAtomic(victim, "precious"));
    const fs::path file = dir_ / "chart.SKY";
    fs::create_symlink(victim, dir_ / ("chart.SKY.tmp" + std::to_string(::getpid())));
    fs::create_symlink(victim, dir_ / "chart.SKY.zu-save-");
    ASSERT_TRUE(platform::WriteFileBytesAtomic(file, "saved"));
    EXPECT_EQ(platform::ReadFileBytes(victim).value_or("<none>"), "precious");
    EXPECT_EQ(platform::ReadFileBytes(file).value_or("<none>"), "saved");

    const fs::path linked = dir_ / "linked.SKY";
    fs::create_symlink(victim, linked);
    ASSERT_TRUE(platform::WriteFileBytesAtomic(linked, "saved over the link"));
    EXPECT_EQ(platform::ReadFileBytes(victim).value_or("<none>"), "precious");
    EXPECT_FALSE(fs::is_symlink(linked));
}

// What a save killed half way leaves behind (older than this process) goes
// with the next save of that file; a younger one may be another instance's
// save in progress and stays, and so do other files' temporaries and every
// name the program does not make itself, however alike.
TEST_F(TextFileTest, LeftoversOfKilledSavesGoWithTheNextSave) {
    const fs::path file = dir_ / "Default.cfg";
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const char* const leftovers[] = {"Default.cfg.zu-save-a1B2c3", "Default.cfg.zu-save-ZZZZZZ"};
    const char* const users[] = {"Default.cfg.tmp12345", "Default.cfg.zu-save-abc", "Default.cfg.zu-save-a1B2c3.bak",
                                 "Default.cfg.zu-save-a1_2c3", "Other.cfg.zu-save-a1B2c3", "xDefault.cfg.zu-save-a1B2c3"};
    for (const char* name : leftovers) {
        std::ofstream(dir_ / name) << "half";
        fs::last_write_time(dir_ / name, old);
    }
    for (const char* name : users) {
        std::ofstream(dir_ / name) << "the user's";
        fs::last_write_time(dir_ / name, old);
    }
    std::ofstream(dir_ / "Default.cfg.zu-save-zzzzzz") << "running";
    fs::last_write_time(dir_ / "Default.cfg.zu-save-zzzzzz", fs::file_time_type::clock::now());

    ASSERT_TRUE(platform::WriteFileBytesAtomic(file, "whole"));
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    for (const char* name : users) EXPECT_EQ(platform::ReadFileBytes(dir_ / name).value_or("-"), "the user's") << name;
    EXPECT_TRUE(fs::exists(dir_ / "Default.cfg.zu-save-zzzzzz"));
    EXPECT_EQ(platform::ReadFileBytes(file).value_or("<none>"), "whole");
}

// A program's sweep of its folder at start removes exactly the leftovers of
// the files it writes there: regular files of this user, of the pattern the
// save path makes, older than the process and held by no save in progress.
// Whatever else stands there stays, however alike its name, and a link or a
// folder of a leftover's name stays.
TEST_F(TextFileTest, AStartSweepRemovesOnlyLeftoversOfTheProgramsFiles) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto plant = [&](const std::string& name, const char* contents) {
        std::ofstream(dir_ / name) << contents;
        fs::last_write_time(dir_ / name, old);
    };
    const char* const leftovers[] = {"Default.cfg.zu-save-a1B2c3", "Default.cfg.zu-save-ZZZZZZ",
                                     "PathCache.dat.zu-save-000000", "local.txt.zu-save-xYz789"};
    const char* const users[] = {
        "Default.cfg", "Default.cfg.tmp42", "notes.zu-save", "CalConfig.cfg~", "Default.cfg.zu-save-abc",
        "Default.cfg.zu-save-abcdefg", "Default.cfg.zu-save-a1_2c3", "Default.cfg.zu-save-a1B2c\xEA",
        "Default.cfg.zu-save-a1B2c3.bak", "Default.cfg.zu-save-a1B2c3~", ".zu-save-a1B2c3", "xDefault.cfg.zu-save-a1B2c3",
        "Other.cfg.zu-save-a1B2c3",  // beside a name the program does not write
        "Default.cfg.zu-save-.zu-save-a1B2c3"};
    for (const char* name : leftovers) plant(name, "half");
    for (const char* name : users) plant(name, "the user's");
    const fs::path victim = dir_ / "victim.txt";
    plant("victim.txt", "precious");
    fs::create_symlink(victim, dir_ / "Default.cfg.zu-save-LiNk00");
    fs::create_directory(dir_ / "Default.cfg.zu-save-F0lder");
    std::ofstream(dir_ / "Default.cfg.zu-save-F0lder" / "inside") << "kept";
    // A save of another instance in progress is younger than this process.
    std::ofstream(dir_ / "Default.cfg.zu-save-runnin") << "running";
    fs::last_write_time(dir_ / "Default.cfg.zu-save-runnin", fs::file_time_type::clock::now());
    // Another user's file, where this test may give one away.
    const bool as_root = ::geteuid() == 0;
    if (as_root) {
        plant("local.txt.zu-save-other1", "another user's");
        ASSERT_EQ(::chown((dir_ / "local.txt.zu-save-other1").c_str(), 4242, 4242), 0);
    }

    platform::RemoveSaveLeftovers(dir_, [](std::string_view target) {
        return target == "Default.cfg" || target == "PathCache.dat" || target == "local.txt";
    });
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / name))) << name;
    for (const char* name : users) EXPECT_EQ(platform::ReadFileBytes(dir_ / name).value_or("-"), "the user's") << name;
    EXPECT_TRUE(fs::is_symlink(dir_ / "Default.cfg.zu-save-LiNk00"));
    EXPECT_EQ(platform::ReadFileBytes(victim).value_or("<none>"), "precious");
    EXPECT_EQ(platform::ReadFileBytes(dir_ / "Default.cfg.zu-save-F0lder" / "inside").value_or("-"), "kept");
    EXPECT_TRUE(fs::exists(dir_ / "Default.cfg.zu-save-runnin"));
    if (as_root) {
        EXPECT_TRUE(fs::exists(dir_ / "local.txt.zu-save-other1"));
    }
    // A folder that cannot be read, or is not there, is left alone.
    platform::RemoveSaveLeftovers(dir_ / "missing", [](std::string_view) { return true; });
}

// A settings file kept in a dotfiles folder and linked into the program's
// folder (by a relative or an absolute link, or a chain of them) is written
// through: the file the links end at gets the new contents, atomically in
// its own folder, and every link stays as it was.
TEST_F(TextFileTest, SymlinkedSettingsFileIsWrittenThroughAndStaysALink) {
    const fs::path dotfiles = dir_ / "dotfiles";
    const fs::path config = dir_ / "config";
    fs::create_directories(dotfiles);
    fs::create_directories(config);
    ASSERT_TRUE(platform::WriteFileBytesAtomic(dotfiles / "zu.cfg", "old"));
    fs::permissions(dotfiles / "zu.cfg", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("../dotfiles/zu.cfg", config / "Default.cfg");
    fs::create_symlink(config / "Default.cfg", config / "Chained.cfg");

    struct Case {
        const char* link;
        const char* text;
    } cases[] = {{"Default.cfg", "[lat]37.5"}, {"Chained.cfg", "고령"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteTextFile(config / c.link, c.text, platform::AtLink::WriteThrough)) << c.link;
        EXPECT_TRUE(fs::is_symlink(config / "Default.cfg"));
        EXPECT_EQ(fs::read_symlink(config / "Default.cfg"), fs::path("../dotfiles/zu.cfg"));
        EXPECT_TRUE(fs::is_symlink(config / "Chained.cfg"));
        EXPECT_EQ(platform::ReadTextFile(dotfiles / "zu.cfg").value_or("<none>"), c.text) << c.link;
        EXPECT_EQ(std::distance(fs::directory_iterator(dotfiles), fs::directory_iterator()), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(config), fs::directory_iterator()), 2);
    }
    EXPECT_EQ(fs::status(dotfiles / "zu.cfg").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A file that is no link is written as ever; a loop of links is a failure.
    ASSERT_TRUE(platform::WriteFileBytesAtomic(config / "plain.cfg", "plain", platform::AtLink::WriteThrough));
    EXPECT_FALSE(fs::is_symlink(config / "plain.cfg"));
    fs::create_symlink(config / "loop2.cfg", config / "loop1.cfg");
    fs::create_symlink(config / "loop1.cfg", config / "loop2.cfg");
    EXPECT_FALSE(platform::WriteFileBytesAtomic(config / "loop1.cfg", "x", platform::AtLink::WriteThrough));
    EXPECT_TRUE(fs::is_symlink(config / "loop1.cfg"));
}

// A save killed between writing its temporary file and the rename leaves
// the old file whole and a temporary file behind; the next program that
// saves the file removes it.
TEST_F(TextFileTest, SaveKilledBeforeTheRenameLeavesNothingAfterTheNextSave) {
    const fs::path file = dir_ / "Default.cfg";
    ASSERT_TRUE(platform::WriteFileBytesAtomic(file, "old"));
    const auto in_child = [](const std::function<bool()>& body) {
        const pid_t child = ::fork();
        if (child == 0) std::_Exit(body() ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    };
    const int killed = in_child([&] {
        platform::SetBeforeRenameHookForTest([] { ::raise(SIGKILL); });
        return platform::WriteFileBytesAtomic(file, "new contents");
    });
    ASSERT_TRUE(WIFSIGNALED(killed));
    EXPECT_EQ(platform::ReadFileBytes(file).value_or("<none>"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);

    const int saved = in_child([&] { return platform::WriteFileBytesAtomic(file, "next"); });
    ASSERT_TRUE(WIFEXITED(saved) && WEXITSTATUS(saved) == 0);
    EXPECT_EQ(platform::ReadFileBytes(file).value_or("<none>"), "next");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(TextFileTest, SaveKeepsThePermissionsOfTheFileItReplaces) {
    const fs::path file = dir_ / "shared.SKY";
    ASSERT_TRUE(platform::WriteFileBytesAtomic(file, "one"));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(platform::WriteFileBytesAtomic(file, "two"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A save never replaces what is not an ordinary file: a folder, a named
// pipe or a device at the name, or where a chain of links from it ends,
// refuses every save (each writer, either way of treating a link), says so
// and leaves the name, the links and what they point at as they were. A link
// to an ordinary file is still written through. The device is a stand-in
// made in the test's folder (as the superuser, with the numbers of
// /dev/null); no save is ever tried against a real device.
TEST_F(TextFileTest, ASaveRefusesWhatIsNotAnOrdinaryFileAndSaysSo) {
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path folder = dir_ / "folder";
    fs::create_directories(folder / "inside");
    const fs::path device = dir_ / "device";
    const bool device_made = ::mknod(device.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
    fs::create_symlink(pipe, dir_ / "to-pipe");
    fs::create_symlink("folder", dir_ / "to-folder");
    fs::create_symlink(device, dir_ / "to-device");
    fs::create_symlink("to-pipe", dir_ / "to-link-to-pipe");

    struct Case {
        const char* name;
        const char* kind;  // what the sentence calls it
        bool needs_device;
    } cases[] = {
        {"pipe", "파이프", false},        {"folder", "폴더여서", false},
        {"to-pipe", "파이프", false},     {"to-folder", "폴더여서", false},
        {"to-device", "장치여서", true},  {"to-link-to-pipe", "파이프", false},
    };
    const auto snapshot = [&] { return platform::test::FolderSnapshot(dir_); };
    const std::vector<std::string> before = snapshot();
    for (const Case& c : cases) {
        if (c.needs_device && !device_made) continue;
        const fs::path name = dir_ / c.name;
        const std::string why = platform::NotOrdinaryFileSentence(name, platform::FileUse::Save);
        EXPECT_NE(why.find("보통 파일이 아니라"), std::string::npos) << c.name << ": " << why;
        EXPECT_NE(why.find(c.kind), std::string::npos) << c.name << ": " << why;
        EXPECT_NE(why.find("저장할 수 없습니다"), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(platform::SaveFailureMessage("저장하지 못했습니다.", name), "저장하지 못했습니다.\r\n" + why);
        for (const platform::AtLink at_link : {platform::AtLink::Replace, platform::AtLink::WriteThrough}) {
            EXPECT_FALSE(platform::WriteFileBytesAtomic(name, "new", at_link)) << c.name;
            EXPECT_FALSE(platform::WriteTextFile(name, "고령", at_link)) << c.name;
        }
        platform::PendingFile file(name);
        EXPECT_FALSE(file.IsOpen()) << c.name;
        EXPECT_FALSE(file.Commit()) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
    }
    if (device_made) {
        struct stat st;
        ASSERT_EQ(::lstat(device.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
        EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
    } else {
        std::printf("(no device stand-in: mknod needs the superuser; the device case was left out)\n");
    }

    // A pipe or a folder that takes the name while the file is written: the
    // rename does not replace it.
    for (const bool make_folder : {false, true}) {
        const fs::path late = dir_ / (make_folder ? "late-folder" : "late-pipe");
        platform::PendingFile file(late);
        ASSERT_TRUE(file.IsOpen());
        ASSERT_TRUE(file.Write("new"));
        if (make_folder) {
            fs::create_directories(late);
        } else {
            ASSERT_EQ(::mkfifo(late.c_str(), 0600), 0);
        }
        EXPECT_FALSE(file.Commit()) << late;
        EXPECT_EQ(platform::KindOfFile(late), make_folder ? platform::FileKind::Folder : platform::FileKind::Pipe);
    }

    // A link to an ordinary file is written through and stays a link; a
    // dangling one gets its file made where it points.
    ASSERT_TRUE(platform::WriteFileBytesAtomic(dir_ / "kept.cfg", "old"));
    fs::create_symlink("kept.cfg", dir_ / "to-file.cfg");
    fs::create_symlink("made.cfg", dir_ / "to-nothing.cfg");
    EXPECT_TRUE(platform::NotOrdinaryFileSentence(dir_ / "to-file.cfg", platform::FileUse::Save).empty());
    EXPECT_TRUE(platform::NotOrdinaryFileSentence(dir_ / "to-nothing.cfg", platform::FileUse::Save).empty());
    EXPECT_EQ(platform::SaveFailureMessage("저장하지 못했습니다.", dir_ / "to-file.cfg"), "저장하지 못했습니다.");
    ASSERT_TRUE(platform::WriteFileBytesAtomic(dir_ / "to-file.cfg", "new", platform::AtLink::WriteThrough));
    ASSERT_TRUE(platform::WriteFileBytesAtomic(dir_ / "to-nothing.cfg", "made", platform::AtLink::WriteThrough));
    for (const char* link : {"to-file.cfg", "to-nothing.cfg"}) EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;
    EXPECT_EQ(platform::ReadFileBytes(dir_ / "kept.cfg").value_or("<none>"), "new");
    EXPECT_EQ(platform::ReadFileBytes(dir_ / "made.cfg").value_or("<none>"), "made");
}

// What stands at a name is told by looking, never by opening it: a pipe
// with no writer, a folder and a link to a device read as nothing at once
// (a pipe opened to be read would wait for a writer), and the sentence says
// what each is, through a link naming where it ends.
TEST_F(TextFileTest, ReadingWhatIsNotAnOrdinaryFileNeitherWaitsNorOpensIt) {
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(dir_ / "folder");
    fs::create_symlink("/dev/null", dir_ / "to-null");
    fs::create_symlink("folder", dir_ / "to-folder");
    fs::create_symlink("loop", dir_ / "loop");
    struct Case {
        const char* name;
        platform::FileKind kind;
        const char* said;
    } cases[] = {
        {"pipe", platform::FileKind::Pipe, "은(는) 보통 파일이 아니라 이름 있는 파이프(FIFO)여서 읽을 수 없습니다."},
        {"folder", platform::FileKind::Folder, "은(는) 보통 파일이 아니라 폴더여서 읽을 수 없습니다."},
        {"to-null", platform::FileKind::Device, "이(가) 가리키는 /dev/null은(는) 보통 파일이 아니라 장치여서 읽을 수 없습니다."},
        {"to-folder", platform::FileKind::Folder, "/folder은(는) 보통 파일이 아니라 폴더여서 읽을 수 없습니다."},
        {"loop", platform::FileKind::None, ""},
        {"missing", platform::FileKind::None, ""},
    };
    for (const Case& c : cases) {
        const fs::path name = dir_ / c.name;
        EXPECT_EQ(platform::KindOfFile(name), c.kind) << c.name;
        EXPECT_FALSE(platform::ReadFileBytes(name)) << c.name;
        EXPECT_FALSE(platform::ReadTextFile(name)) << c.name;
        const std::string said = platform::NotOrdinaryFileSentence(name, platform::FileUse::Read);
        if (*c.said == 0) {
            EXPECT_EQ(said, "") << c.name;
        } else {
            EXPECT_EQ(said.rfind(platform::FullName(name), 0), 0u) << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
    }
    EXPECT_EQ(platform::KindOfFile(pipe), platform::FileKind::Pipe);
}

// A link that leads nowhere a file can be (a loop, into a folder that does
// not exist) is said so, by its full name and where it leads; a save through
// it fails and says why, while a save that replaces the link itself is
// made. A link to a file yet to be made in a folder that is there, and every
// name that is no link, are said nothing of.
TEST_F(TextFileTest, LinksThatLeadNowhereAreSaidAndSavesThroughThemSayWhy) {
    fs::create_symlink("self", dir_ / "self");
    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    fs::create_symlink(dir_ / "missing" / "Default.cfg", dir_ / "into-missing");
    fs::create_symlink("into-missing", dir_ / "to-into-missing");
    fs::create_symlink("later.cfg", dir_ / "to-later");
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* said;  // after the full name; nullptr: nothing said
        const char* leads_to;  // the end named in the sentence, if any
    } cases[] = {
        {"self", "은(는) 링크가 고리를 이루어 가리키는 곳이 없어", nullptr},
        {"loop-a", "은(는) 링크가 고리를 이루어 가리키는 곳이 없어", nullptr},
        {"into-missing", "이(가) 가리키는 ", "missing/Default.cfg의 폴더가 없어"},
        {"to-into-missing", "이(가) 가리키는 ", "missing/Default.cfg의 폴더가 없어"},
        {"to-later", nullptr, nullptr},
        {"pipe", nullptr, nullptr},
        {"absent", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path name = dir_ / c.name;
        const std::string read = platform::UnreachableLinkSentence(name, platform::FileUse::Read);
        const std::string save = platform::UnreachableLinkSentence(name, platform::FileUse::Save);
        const std::string through =
            platform::SaveFailureMessage("저장하지 못했습니다.", name, platform::AtLink::WriteThrough, "확인해 주세요.");
        const std::string replaced = platform::LinkToNoFileSentence(name);
        if (!c.said) {
            EXPECT_EQ(read, "");
            EXPECT_EQ(save, "");
            // Said before a save replaces it: the file it points at is not there.
            EXPECT_EQ(replaced, std::string(c.name) == "to-later"
                                    ? platform::FullName(name) + "이(가) 가리키는 " + (dir_ / "later.cfg").string() +
                                          "은(는) 없습니다."
                                    : "");
            continue;
        }
        // The same reason, said of what stands there.
        const std::string cannot = "어 읽을 수 없습니다.";
        EXPECT_EQ(replaced, read.substr(0, read.size() - cannot.size()) + "습니다.");
        EXPECT_EQ(read.rfind(platform::FullName(name) + c.said, 0), 0u) << read;
        if (c.leads_to) {
            EXPECT_NE(read.find(c.leads_to), std::string::npos) << read;
        }
        EXPECT_EQ(read.substr(read.size() - std::string(" 읽을 수 없습니다.").size()), " 읽을 수 없습니다.");
        EXPECT_EQ(save.substr(save.size() - std::string(" 저장할 수 없습니다.").size()), " 저장할 수 없습니다.");
        EXPECT_EQ(through, "저장하지 못했습니다.\r\n" + save) << "the reason, not the advice";
        EXPECT_EQ(platform::SaveFailureMessage("저장하지 못했습니다.", name, platform::AtLink::Replace, "확인해 주세요."),
                  "저장하지 못했습니다. 확인해 주세요.");
        EXPECT_FALSE(platform::WriteFileBytesAtomic(name, "new", platform::AtLink::WriteThrough));
        EXPECT_TRUE(fs::is_symlink(name));
    }
    // A save that replaces the link itself is made; the loop's other link
    // stays as it was.
    ASSERT_TRUE(platform::WriteFileBytesAtomic(dir_ / "loop-a", "new"));
    EXPECT_EQ(platform::ReadFileBytes(dir_ / "loop-a").value_or("<none>"), "new");
    EXPECT_TRUE(fs::is_symlink(dir_ / "loop-b"));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    // What is no ordinary file is said as such, before any advice.
    EXPECT_EQ(platform::SaveFailureMessage("저장하지 못했습니다.", dir_ / "pipe", platform::AtLink::Replace, "확인해 주세요."),
              "저장하지 못했습니다.\r\n" + platform::NotOrdinaryFileSentence(dir_ / "pipe", platform::FileUse::Save));
}

TEST_F(TextFileTest, UnwritableFolderIsReportedAsFailure) {
    EXPECT_FALSE(platform::WriteTextFile(dir_ / "no" / "such" / "folder.cfg", "x"));
}

// A pending file is written through its own name (as the printer's PDF engine
// writes) and appears at the target's name only when committed: dropped or
// failing to commit it leaves the folder as it was; killed while written it
// leaves nothing (an unnamed file) or a stand-in the next save removes. Every
// case runs with unnamed files and with the random-name stand-in.
class PendingFileTest : public TextFileTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        TextFileTest::SetUp();
        platform::SetUnnamedFilesForTest(GetParam());
    }
    void TearDown() override {
        platform::SetUnnamedFilesForTest(true);
        TextFileTest::TearDown();
    }
    static bool WriteThroughName(const platform::PendingFile& file, const std::string& bytes) {
        std::FILE* out = std::fopen(file.WriteName().c_str(), "wb");
        if (!out) return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        return std::fclose(out) == 0 && written;
    }
    long Entries() const { return std::distance(fs::directory_iterator(dir_), fs::directory_iterator()); }
};

INSTANTIATE_TEST_SUITE_P(UnnamedAndStandIn, PendingFileTest, ::testing::Bool());

TEST_P(PendingFileTest, AppearsOnlyWhenCommitted) {
    const fs::path pdf = dir_ / "report.pdf";
    ASSERT_TRUE(platform::WriteFileBytesAtomic(pdf, "older"));
    {
        platform::PendingFile dropped(pdf);
        ASSERT_TRUE(dropped.IsOpen());
        ASSERT_TRUE(WriteThroughName(dropped, "dropped"));
        EXPECT_EQ(dropped.Size(), 7);
        EXPECT_EQ(Entries(), GetParam() ? 1 : 2);
    }
    EXPECT_EQ(platform::ReadFileBytes(pdf).value_or("<none>"), "older");
    EXPECT_EQ(Entries(), 1);

    platform::PendingFile file(pdf);
    ASSERT_TRUE(WriteThroughName(file, "%PDF new"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(platform::ReadFileBytes(pdf).value_or("<none>"), "%PDF new");
    EXPECT_EQ(Entries(), 1);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Commit());

    EXPECT_FALSE(platform::PendingFile(dir_ / "no such folder" / "x.pdf").IsOpen());
}

// Links planted at the name a print used to write through, or at the target
// itself, are never followed.
TEST_P(PendingFileTest, PlantedLinksAreNeverFollowed) {
    const fs::path victim = dir_ / "victim.txt";
    ASSERT_TRUE(platform::WriteFileBytesAtomic(victim, "precious"));
    const fs::path pdf = dir_ / "report.pdf";
    fs::create_symlink(victim, dir_ / "report.pdf.part");
    fs::create_symlink(victim, pdf);
    platform::PendingFile file(pdf);
    ASSERT_TRUE(WriteThroughName(file, "%PDF"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(platform::ReadFileBytes(victim).value_or("<none>"), "precious");
    EXPECT_TRUE(fs::is_symlink(dir_ / "report.pdf.part"));
    EXPECT_FALSE(fs::is_symlink(pdf));
    EXPECT_EQ(platform::ReadFileBytes(pdf).value_or("<none>"), "%PDF");
}

TEST_P(PendingFileTest, FailedCommitOrKillLeavesOnlyTheUsersFiles) {
    // A folder made where the file should go while it is written: the
    // rename does not take its place.
    const fs::path taken = dir_ / "taken.pdf";
    {
        platform::PendingFile file(taken);
        ASSERT_TRUE(WriteThroughName(file, "%PDF"));
        fs::create_directories(taken / "inside");
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_TRUE(fs::is_directory(taken / "inside"));
    EXPECT_EQ(Entries(), 1);

    const fs::path pdf = dir_ / "report.pdf";
    ASSERT_TRUE(platform::WriteFileBytesAtomic(pdf, "older"));
    const auto in_child = [](const std::function<void()>& body) {
        const pid_t child = ::fork();
        if (child == 0) {
            body();
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    };
    const int killed = in_child([&] {
        platform::PendingFile file(pdf);
        WriteThroughName(file, "half a document");
        ::raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(killed));
    EXPECT_EQ(platform::ReadFileBytes(pdf).value_or("<none>"), "older");
    EXPECT_EQ(Entries(), GetParam() ? 2 : 3);
    // The next program that prints to that name clears the stand-in away.
    in_child([&] { platform::PendingFile next(pdf); });
    EXPECT_EQ(Entries(), 2);
}

// A save held between its write and its rename (a copy of the program
// closing slowly) while a second copy starts and sweeps the folder: its file
// stays, however old it looks, and the save completes, for a file written
// directly and for one written by name (whose writer's own closing of the
// file must not let it go). Once its writer is gone (killed there) the next
// start's sweep takes what it left.
fs::path g_swept_folder;
long g_stand_ins_after_sweep = -1;

long StandIns(const fs::path& folder) {
    long count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".zu-save-") != std::string::npos) ++count;
    return count;
}

// A start of another copy: a process of its own that sweeps the folder.
void SweepAsAStart() {
    const pid_t child = ::fork();
    if (child == 0) {
        platform::RemoveSaveLeftovers(g_swept_folder, [](std::string_view) { return true; });
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

// Before the rename: the pending file made to look as old as a leftover of
// a killed save (written before the sweeping copy started), then a sweep.
void SweepBeforeTheRename() {
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const fs::directory_entry& entry : fs::directory_iterator(g_swept_folder))
        if (entry.path().filename().string().find(".zu-save-") != std::string::npos) fs::last_write_time(entry, old);
    SweepAsAStart();
    g_stand_ins_after_sweep = StandIns(g_swept_folder);
}

TEST_P(PendingFileTest, AStartSweepLeavesASaveInProgressAndTakesWhatAKilledOneLeft) {
    const fs::path settings = dir_ / "Default.cfg";
    struct Kind {
        const char* what;
        std::function<bool()> save;
    } kinds[] = {
        {"written directly", [&] { return platform::WriteFileBytesAtomic(settings, "new settings"); }},
        {"written by name",
         [&] {
             platform::PendingFile file(settings);
             return WriteThroughName(file, "new settings") && file.Commit();
         }},
    };
    g_swept_folder = dir_;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        ASSERT_TRUE(platform::WriteFileBytesAtomic(settings, "old settings"));
        g_stand_ins_after_sweep = -1;
        platform::SetBeforeRenameHookForTest(SweepBeforeTheRename);
        const bool saved = kind.save();
        platform::SetBeforeRenameHookForTest(nullptr);
        EXPECT_EQ(g_stand_ins_after_sweep, 1) << "the sweep took the file being saved";
        EXPECT_TRUE(saved);
        EXPECT_EQ(platform::ReadFileBytes(settings).value_or("-"), "new settings");
        EXPECT_EQ(StandIns(dir_), 0);

        const pid_t writer = ::fork();
        if (writer == 0) {
            platform::SetBeforeRenameHookForTest([] { ::raise(SIGKILL); });
            std::_Exit(kind.save() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(StandIns(dir_), 1);
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
            fs::last_write_time(entry, fs::file_time_type::clock::now() - std::chrono::hours(1));
        SweepAsAStart();
        EXPECT_EQ(StandIns(dir_), 0) << "what the killed save left stayed";
        EXPECT_EQ(platform::ReadFileBytes(settings).value_or("-"), "new settings");
    }
}

// A save in progress, asked about through a descriptor open for reading
// only, for writing only and for both: a network file system grants a lock
// through the first only when shared, through the second only when
// exclusive, and either must see the save's lock. What a killed save left is
// free through each, and the asker then holds it, so that no save takes it
// before the asker has done with it; through a descriptor that reads it
// holds it shared, as a network file system lets it, so another asker
// reading too is not refused.
TEST_F(TextFileTest, ASavesLockIsSeenThroughAReadOnlyAndAWritableDescriptor) {
    platform::SetUnnamedFilesForTest(false);
    const fs::path settings = dir_ / "Default.cfg";
    const auto stand_in = [&] {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().find(".zu-save-") != std::string::npos) return entry.path();
        return fs::path();
    };
    const struct {
        const char* what;
        int access;
        bool shared;
    } descriptors[] = {
        {"read only", O_RDONLY, true}, {"write only", O_WRONLY, false}, {"read and write", O_RDWR, true}};

    {
        platform::PendingFile saving(settings);
        ASSERT_TRUE(saving.IsOpen());
        const fs::path pending = stand_in();
        ASSERT_FALSE(pending.empty());
        for (const auto& d : descriptors) {
            const int fd = ::open(pending.c_str(), d.access | O_CLOEXEC);
            ASSERT_GE(fd, 0) << d.what;
            EXPECT_EQ(platform::SaveHoldOf(fd), platform::SaveHold::Held) << d.what;
            ::close(fd);
        }
    }

    const pid_t killed = ::fork();
    if (killed == 0) {
        platform::PendingFile saving(settings);
        std::_Exit(saving.IsOpen() ? 0 : 1);  // gone without dropping its file
    }
    int status = 0;
    ::waitpid(killed, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const fs::path left = stand_in();
    ASSERT_FALSE(left.empty());
    for (const auto& d : descriptors) {
        const int fd = ::open(left.c_str(), d.access | O_CLOEXEC);
        ASSERT_GE(fd, 0) << d.what;
        EXPECT_EQ(platform::SaveHoldOf(fd), platform::SaveHold::Free) << d.what;
        const int saver = ::open(left.c_str(), O_RDWR | O_CLOEXEC);
        EXPECT_NE(::flock(saver, LOCK_EX | LOCK_NB), 0) << d.what << ": a save could take the file being asked about";
        ::close(saver);
        const int reader = ::open(left.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(::flock(reader, LOCK_SH | LOCK_NB) == 0, d.shared)
            << d.what << (d.shared ? ": held exclusively, which a network file system refuses through it" : "");
        ::close(reader);
        ::close(fd);
    }
}

// Where no lock answers (a network home whose lock service is away, as the
// hook makes every file system), a leftover stays while it is young enough
// to be a save of another copy still finishing, and goes once it is older;
// where the lock answers, it alone decides for whatever was written before
// the start. Ages are counted back from a start the sweep is given.
TEST_F(TextFileTest, WhereNoLockAnswersTheSweepKeepsAYoungLeftoverAndTakesAnOldOne) {
    using namespace std::chrono_literals;
    const fs::file_time_type start = fs::file_time_type::clock::now();
    const fs::file_time_type::duration kept = platform::kUnansweredLeftoverKept;
    const struct {
        const char* what;
        bool locks;
        fs::file_time_type written;
        bool stays;
    } cases[] = {
        {"no lock, written since the start", false, start + 1s, true},
        {"no lock, written a moment before the start", false, start - 1s, true},
        {"no lock, written just within the kept time", false, start - kept + 1s, true},
        {"no lock, written just before the kept time", false, start - kept - 1s, false},
        {"no lock, written an hour before the start", false, start - 1h, false},
        {"lock free, written since the start", true, start + 1s, true},
        {"lock free, written a moment before the start", true, start - 1s, false},
    };
    const fs::path stand_in = dir_ / "Default.cfg.zu-save-a1B2c3";
    platform::SetSweepStartForTest(start);
    for (const auto& c : cases) {
        platform::SetFileLocksForTest(c.locks);
        std::ofstream(stand_in) << "half a save";
        fs::last_write_time(stand_in, c.written);
        platform::RemoveSaveLeftovers(dir_, [](std::string_view target) { return target == "Default.cfg"; });
        EXPECT_EQ(fs::exists(stand_in), c.stays) << c.what;
        fs::remove(stand_in);
    }
}

// A save killed from outside half way through its write, for each kind of
// save: the settings file written directly and the PDF written by name.
// While it is stopped there and after the kill the folder holds the user's
// files only (an unnamed file), or those and one stand-in of the program's
// own pattern that the next save removes; the target keeps its old contents.
int g_report_fd = -1;
constexpr long long kBigFile = 8 << 20;

// In the child: tells the parent the save is half way, then waits for the kill.
void StopHalfWay(long long written) {
    if (written < kBigFile / 2) return;
    const char half = 'h';
    if (::write(g_report_fd, &half, 1) != 1) std::_Exit(2);
    for (;;) ::pause();
}

TEST_P(PendingFileTest, AKillHalfWayLeavesTheOldFileAndNothingBesideIt) {
    const fs::path settings = dir_ / "Default.cfg";
    const fs::path pdf = dir_ / "report.pdf";
    struct Kind {
        const char* what;
        fs::path target;
        std::function<void()> save;
    } kinds[] = {
        {"settings", settings,
         [&] {
             platform::SetWriteProgressHookForTest(StopHalfWay);
             platform::WriteFileBytesAtomic(settings, std::string(kBigFile, 'n'), platform::AtLink::WriteThrough);
         }},
        {"PDF", pdf,
         [&] {
             platform::PendingFile file(pdf);
             std::FILE* out = std::fopen(file.WriteName().c_str(), "wb");
             const std::string piece(1 << 20, 'p');
             for (long long written = 0; out && written < kBigFile;) {
                 written += static_cast<long long>(std::fwrite(piece.data(), 1, piece.size(), out));
                 std::fflush(out);
                 StopHalfWay(written);
             }
         }},
    };
    // The users' files, and the stand-in the killed save left where the
    // folder takes no unnamed files.
    const auto expect_folder = [&](const Kind& kind, const char* when) {
        long stand_ins = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (entry.path() == settings || entry.path() == pdf) continue;
            EXPECT_EQ(name.rfind(kind.target.filename().string() + ".zu-save-", 0), 0u) << kind.what << when << name;
            ++stand_ins;
        }
        EXPECT_EQ(stand_ins, GetParam() ? 0 : 1) << kind.what << when;
    };
    for (const Kind& kind : kinds) {
        ASSERT_TRUE(platform::WriteFileBytesAtomic(settings, "old settings"));
        ASSERT_TRUE(platform::WriteFileBytesAtomic(pdf, "old PDF"));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(report[0]);
            g_report_fd = report[1];
            kind.save();
            std::_Exit(3);
        }
        ::close(report[1]);
        char half = 0;
        const bool stopped = ::read(report[0], &half, 1) == 1;
        ::close(report[0]);
        if (stopped) expect_folder(kind, " half way: ");
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(stopped) << kind.what;
        ASSERT_TRUE(WIFSIGNALED(status)) << kind.what;
        expect_folder(kind, " killed: ");
        EXPECT_EQ(platform::ReadFileBytes(settings).value_or("<none>"), "old settings");
        EXPECT_EQ(platform::ReadFileBytes(pdf).value_or("<none>"), "old PDF");

        const pid_t next = ::fork();
        if (next == 0) std::_Exit(platform::WriteFileBytesAtomic(kind.target, "new") ? 0 : 1);
        ::waitpid(next, &status, 0);
        EXPECT_EQ(platform::ReadFileBytes(kind.target).value_or("<none>"), "new") << kind.what;
        EXPECT_EQ(Entries(), 2) << kind.what << ": the next save removed the stand-in";
    }
}

}  // namespace
