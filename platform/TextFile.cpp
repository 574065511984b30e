#include "platform/TextFile.h"

#include "platform/Memory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::pair<std::size_t, char32_t> Utf8CharacterAt(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {1, lead};
    // The range of the first continuation byte rules out overlong forms,
    // surrogates and code points beyond U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {0, 0};
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high) return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return {0, 0};
        c = c << 6 | (byte(k) & 0x3F);
    }
    return {length, c};
}

namespace {

long long g_fail_after_bytes = -1;
void (*g_before_rename)() = nullptr;
void (*g_write_progress)(long long) = nullptr;
bool g_unnamed_files = true;
bool g_file_locks = true;
std::optional<std::filesystem::file_time_type> g_sweep_start;

// The named stand-ins of pending files are "<target>" kTemporaryMarker and
// six random characters; no other name is ever removed as a leftover.
constexpr std::string_view kTemporaryMarker = ".zu-save-";
constexpr int kRandomLetters = 6;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Direct writes go in pieces of this size; between two of them a test may
// stop a save half way.
constexpr std::size_t kWritePiece = 1 << 20;
// Stand-ins made at most for one pending file, each taken by a sweep before
// it was locked.
constexpr int kMaxStandInAttempts = 100;
// Links followed at most from the target of a write-through save, as the
// system follows them when opening a file.
constexpr int kMaxLinkHops = 40;

// When this process started, near enough: a temporary file last written
// before then belongs to a save that never finished. Taken when the program
// loads, and again in a child after fork, which is a process of its own.
std::filesystem::file_time_type ProcessStart() {
    static pid_t pid = 0;
    static std::filesystem::file_time_type start;
    if (pid != ::getpid()) {
        pid = ::getpid();
        start = std::filesystem::file_time_type::clock::now();
    }
    return start;
}
const bool g_start_taken = (ProcessStart(), true);

// The name of the file a stand-in named `name` was made for: "<target>"
// kTemporaryMarker and six of kLetters (what mkstemp puts in); nullopt for
// any other name.
std::optional<std::string_view> StandInTarget(std::string_view name) {
    constexpr std::size_t kTail = kTemporaryMarker.size() + kRandomLetters;
    if (name.size() <= kTail) return std::nullopt;
    const std::string_view target = name.substr(0, name.size() - kTail);
    const std::string_view rest = name.substr(target.size());
    if (rest.substr(0, kTemporaryMarker.size()) != kTemporaryMarker) return std::nullopt;
    const std::string_view letters(kLetters, sizeof kLetters - 1);
    if (!std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(kTemporaryMarker.size()), rest.end(),
                     [&](char c) { return letters.find(c) != std::string_view::npos; }))
        return std::nullopt;
    return target;
}

std::string RandomLetters() {
    std::random_device random;
    std::string letters;
    for (int i = 0; i < kRandomLetters; ++i) letters += kLetters[random() % (sizeof kLetters - 1)];
    return letters;
}

// The file a chain of links at `path` ends at (`path` itself when it is no
// link); nullopt when the chain cannot be read or loops.
std::optional<std::filesystem::path> LinkedFile(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::symlink_status(current, ec);
        if (status.type() != std::filesystem::file_type::symlink) return current;
        const std::filesystem::path next = std::filesystem::read_symlink(current, ec);
        if (ec) return std::nullopt;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return std::nullopt;
}

// A file being written is locked (flock) by its writer from its making until
// it is renamed over its target, so a sweep of leftovers in another running
// copy of the program (or in another thread) never takes a save in progress,
// however long its writing, syncing or rename takes. The kernel lets go of
// the lock when the writer's process ends, however it ends: what a killed
// save left is free. The lock belongs to the open file, not to the process,
// so another name opened by a writer (the printer's PDF engine) and closed
// again does not end it.

// Takes the lock for the writer, waiting while a sweep looks at the file.
// Unknown where the file system keeps no locks. The writer's descriptor is
// open for writing, which a network file system asks of an exclusive lock.
SaveHold LockForWriting(int fd) {
    if (!g_file_locks) return SaveHold::Unknown;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) return SaveHold::Unknown;
    }
    return SaveHold::Held;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True when the open file `fd` is still the one at `name` (a sweep may have
// removed it between its making and its lock).
bool StillNamed(int fd, const std::string& name) {
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 && ::lstat(name.c_str(), &named) == 0 &&
           SameFile(opened, named);
}

// The moments a sweep judges a file's age by: the start of the process
// (files written since belong to a running save) and the present.
struct SweepTimes {
    std::filesystem::file_time_type started;
    std::filesystem::file_time_type now;
};

SweepTimes TimesOfSweep() {
    if (g_sweep_start) return {*g_sweep_start, *g_sweep_start};
    return {ProcessStart(), std::filesystem::file_time_type::clock::now()};
}

// Removes `path` when it is what a killed save left: a regular file of this
// user (never a link, a folder or another user's file) that no running
// program holds as being written, last written before this process started.
// Where no lock answers (a network home whose lock service is away, a file
// without the right to open it) a file written in the last few minutes
// stays, for a save of another copy, perhaps on another computer, may still
// be finishing it; a later start sweeps it.
void RemoveIfLeftover(const std::filesystem::path& path, const SweepTimes& times) {
    struct stat named;
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) return;
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(path, ec);
    if (ec || written >= times.started) return;
    int fd = -1;
    for (const int access : {O_RDONLY, O_WRONLY}) {
        fd = ::open(path.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) break;
    }
    struct stat opened;
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !SameFile(opened, named))) {
        ::close(fd);
        return;  // replaced since it was looked at
    }
    const SaveHold hold = fd >= 0 ? SaveHoldOf(fd) : SaveHold::Unknown;
    // Removed while the lock is kept: a writer that made the file and waits
    // for its lock finds it gone and makes another.
    if (hold == SaveHold::Free || (hold == SaveHold::Unknown && written < times.now - kUnansweredLeftoverKept))
        ::unlink(path.c_str());
    if (fd >= 0) ::close(fd);
}

// Removes what crashed or killed saves of this file left behind.
void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string name = target.filename().string();
    if (name.empty()) return;
    RemoveSaveLeftovers(target.has_parent_path() ? target.parent_path() : ".",
                        [&](std::string_view of) { return of == name; });
}

// The permission bits the new file gets: those of the file it replaces, or
// for a new file what the process's file mode creation mask leaves of 0666.
mode_t ModeForTarget(const std::filesystem::path& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    mode_t mask = 022;
    if (std::ifstream status("/proc/self/status"); status) {
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("Umask:", 0) == 0) {
                mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
                break;
            }
        }
    }
    return 0666 & ~mask;
}

// True when a save may put its file at `target`: nothing, or an ordinary
// file, is where its links end (a link itself is replaced, or written
// through when `target` is already the chain's end).
bool MayTakeName(const std::filesystem::path& target) {
    const FileKind kind = KindOfFile(target);
    return kind == FileKind::None || kind == FileKind::Ordinary;
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The shape of a code page 949 pair, in unsigned comparisons and bitwise
// operators that compile without branches.
bool IsCp949Pair(unsigned char lead, unsigned char trail) {
    const bool trail_ok = (static_cast<unsigned>(trail - 0x41) <= 0x5A - 0x41) |
                          (static_cast<unsigned>(trail - 0x61) <= 0x7A - 0x61) |
                          (static_cast<unsigned>(trail - 0x81) <= 0xFE - 0x81);
    return (static_cast<unsigned>(lead - 0x81) <= 0xFE - 0x81) & trail_ok;
}


// Writes the character as UTF-8 at `at`; returns the end.
char* PutUtf8(char* at, char32_t c) {
    if (c < 0x80) {
        *at++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *at++ = static_cast<char>(0xC0 | c >> 6);
        *at++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *at++ = static_cast<char>(0xE0 | c >> 12);
        *at++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *at++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *at++ = static_cast<char>(0xF0 | c >> 18);
        *at++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
        *at++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *at++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return at;
}

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// What code page 949 makes of every pair of bytes that starts with a byte
// above ASCII, and the bytes it writes each character of the Basic
// Multilingual Plane as, learnt once from iconv's own converter (a probe of
// the 32,768 pairs and 63,488 characters takes some milliseconds), so that
// deciding, decoding and encoding a text is one pass over it whatever it
// holds: iconv stops at every byte it cannot convert, and a damaged file of
// many megabytes is millions of stops.
class Cp949Pairs {
public:
    Cp949Pairs() {
        iconv_t decode = iconv_open("UTF-32LE", "CP949");
        iconv_t encode = iconv_open("CP949", "UTF-32LE");
        available_ = decode != kNoConverter && encode != kNoConverter;
        for (unsigned lead = kFirstLead; available_ && lead <= 0xFF; ++lead)
            for (unsigned trail = 0; trail <= 0xFF; ++trail) Probe(decode, encode, lead, trail);
        for (char32_t c = 0x80; available_ && c < kCharacters; ++c)
            if (c < 0xD800 || c > 0xDFFF) ProbeEncoding(encode, c);
        if (decode != kNoConverter) iconv_close(decode);
        if (encode != kNoConverter) iconv_close(encode);
        for (unsigned lead = kFirstLead; lead <= 0xFF; ++lead)
            for (unsigned trail = 0; trail <= 0xFF; ++trail) {
                const auto l = static_cast<unsigned char>(lead), t = static_cast<unsigned char>(trail);
                const char32_t c = Character(l, t);
                if (c != 0 && (c >= kCharacters || !IsCp949Pair(l, t))) plain_ = false;
                char bytes[4] = {};
                const char* end = c != 0 && c < kCharacters
                                      ? PutUtf8(bytes, c)
                                      : std::copy(kReplacementCharacter.begin(), kReplacementCharacter.end(), bytes);
                std::uint32_t entry = static_cast<std::uint32_t>(end - bytes) << 24;
                for (int k = 0; k < 3; ++k) entry |= std::uint32_t{static_cast<unsigned char>(bytes[k])} << (8 * k);
                utf8_[Index(l, t)] = entry;
            }
        for (char32_t c = 0x80; c < kCharacters; ++c) {
            const std::uint16_t code = encoded_[c];
            const auto lead = static_cast<unsigned char>(code >> 8), trail = static_cast<unsigned char>(code & 0xFF);
            pair_comes_back_[c] = lead >= kFirstLead && Character(lead, trail) == c;
        }
    }
    // False when the system has no code page 949 converter.
    bool Available() const { return available_; }
    // The character of the pair; 0 when it is none (no pair stands for NUL).
    char32_t Character(unsigned char lead, unsigned char trail) const { return character_[Index(lead, trail)]; }
    // True when the pair is a character that code page 949 writes as this
    // very pair, so that decoding and encoding again gives the bytes back.
    bool RoundTrips(unsigned char lead, unsigned char trail) const { return round_trips_[Index(lead, trail)]; }
    // The bytes code page 949 writes a character above ASCII as: a pair
    // (lead << 8 | trail), one byte, or 0 when it has none (nor for any
    // character beyond the Basic Multilingual Plane).
    std::uint16_t Encoded(char32_t c) const { return c < kCharacters ? encoded_[c] : 0; }
    // True when code page 949 writes the character above ASCII as a pair
    // that decodes to it again.
    bool PairComesBack(char32_t c) const { return c < kCharacters && pair_comes_back_[c]; }
    // True when every character is a pair of the code page's shape
    // (IsCp949Pair) and within the Basic Multilingual Plane, as in every
    // code page 949 converter: then Utf8 serves for every pair.
    bool Plain() const { return plain_; }
    // The UTF-8 bytes of the pair's character, or of U+FFFD when it is none:
    // the first in the lowest byte, their number in the highest.
    std::uint32_t Utf8(unsigned char lead, unsigned char trail) const { return utf8_[Index(lead, trail)]; }

private:
    static constexpr unsigned kFirstLead = 0x80;
    static constexpr std::size_t kPairs = (0x100 - kFirstLead) * 0x100;
    static constexpr char32_t kCharacters = 0x10000;
    inline static const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

    static std::size_t Index(unsigned char lead, unsigned char trail) { return (lead - kFirstLead) << 8 | trail; }

    // One pair alone: a character when iconv takes both bytes and gives one
    // character for them, as it does within a text.
    void Probe(iconv_t decode, iconv_t encode, unsigned lead, unsigned trail) {
        char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        unsigned char out[8];
        char* src = pair;
        std::size_t src_left = sizeof pair;
        char* dst = reinterpret_cast<char*>(out);
        std::size_t dst_left = sizeof out;
        const std::size_t rc = iconv(decode, &src, &src_left, &dst, &dst_left);
        iconv(decode, nullptr, nullptr, nullptr, nullptr);
        if (rc == static_cast<std::size_t>(-1) || src_left != 0 || sizeof out - dst_left != 4) return;
        const char32_t c = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<unsigned>(out[3]) << 24);
        if (c == 0) return;
        const std::size_t at = Index(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
        character_[at] = c;
        char back[8];
        src = reinterpret_cast<char*>(out);
        src_left = 4;
        dst = back;
        dst_left = sizeof back;
        const std::size_t back_rc = iconv(encode, &src, &src_left, &dst, &dst_left);
        iconv(encode, nullptr, nullptr, nullptr, nullptr);
        round_trips_[at] = back_rc != static_cast<std::size_t>(-1) && sizeof back - dst_left == 2 &&
                           back[0] == pair[0] && back[1] == pair[1];
    }

    void ProbeEncoding(iconv_t encode, char32_t c) {
        const unsigned char in[4] = {static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>(c >> 8 & 0xFF),
                                     static_cast<unsigned char>(c >> 16 & 0xFF), 0};
        unsigned char out[8];
        char* src = const_cast<char*>(reinterpret_cast<const char*>(in));
        std::size_t src_left = sizeof in;
        char* dst = reinterpret_cast<char*>(out);
        std::size_t dst_left = sizeof out;
        const std::size_t rc = iconv(encode, &src, &src_left, &dst, &dst_left);
        iconv(encode, nullptr, nullptr, nullptr, nullptr);
        if (rc == static_cast<std::size_t>(-1) || src_left != 0) return;
        const std::size_t written = sizeof out - dst_left;
        if (written == 1) encoded_[c] = out[0];
        if (written == 2) encoded_[c] = static_cast<std::uint16_t>(out[0] << 8 | out[1]);
    }

    bool available_ = false;
    std::array<char32_t, kPairs> character_{};
    std::array<std::uint16_t, kCharacters> encoded_{};
    bool plain_ = true;
    std::array<std::uint32_t, kPairs> utf8_{};
    std::bitset<kPairs> round_trips_;
    std::bitset<kCharacters> pair_comes_back_;
};

const Cp949Pairs& Pairs() {
    static const Cp949Pairs pairs;
    return pairs;
}

// Bytes are decoded a piece of this many at a time.
constexpr std::size_t kDecodePiece = 4096;

// Appends the code page 949 bytes decoded. A byte that starts no character
// becomes U+FFFD; so does a pair of the code page's shape that stands for
// none, as one lost character, while a stray lead byte keeps the blank or
// line end after it.
void AppendCp949(std::string& out, std::string_view in) {
    const Cp949Pairs& pairs = Pairs();
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
    // Decoded a piece at a time into a buffer that holds the most a piece
    // can give: three bytes for each byte, a pair that ends past it included.
    char decoded[3 * kDecodePiece + 8];
    for (std::size_t i = 0; i < in.size();) {
        char* at = decoded;
        const std::size_t stop = std::min(in.size(), i + kDecodePiece);
        if (pairs.Plain()) {
            // Without a branch on the bytes, which a damaged file makes
            // unforeseeable: how far a step goes depends on the two bytes'
            // shape alone, and a step writes three bytes, of which the
            // character's own are kept.
            for (; i < stop && i + 1 < in.size();) {
                // Eight ASCII bytes at once: the tags and numbers of a
                // settings file, the fields of a list.
                if (i + sizeof(std::uint64_t) <= stop) {
                    std::uint64_t eight;
                    std::memcpy(&eight, in.data() + i, sizeof eight);
                    if ((eight & 0x8080808080808080ULL) == 0) {
                        std::memcpy(at, &eight, sizeof eight);
                        at += sizeof eight;
                        i += sizeof eight;
                        continue;
                    }
                }
                const unsigned char lead = byte(i), trail = byte(i + 1);
                const std::uint32_t pair = pairs.Utf8(static_cast<unsigned char>(lead | 0x80), trail);
                const std::uint32_t entry = lead < 0x80 ? (lead | 1u << 24) : pair;
                at[0] = static_cast<char>(entry & 0xFF);
                at[1] = static_cast<char>(entry >> 8 & 0xFF);
                at[2] = static_cast<char>(entry >> 16 & 0xFF);
                at += entry >> 24;
                i += 1 + static_cast<std::size_t>(IsCp949Pair(lead, trail));
            }
        }
        for (; i < stop;) {
            const unsigned char lead = byte(i);
            if (lead < 0x80) {
                *at++ = static_cast<char>(lead);
                ++i;
                continue;
            }
            const bool pair = i + 1 < in.size();
            const char32_t c = pair ? pairs.Character(lead, byte(i + 1)) : 0;
            if (c != 0) {
                at = PutUtf8(at, c);
                i += 2;
                continue;
            }
            at = std::copy(kReplacementCharacter.begin(), kReplacementCharacter.end(), at);
            i += pair && IsCp949Pair(lead, byte(i + 1)) ? 2 : 1;
        }
        const std::size_t length = static_cast<std::size_t>(at - decoded);
        // Bytes of neither kind take three each: a damaged file outgrows
        // the room a text takes.
        if (out.size() + length > out.capacity()) ReserveLarge(out, std::max(2 * out.capacity(), out.size() + length));
        out.append(decoded, length);
    }
}

// A copy of the bytes, in room of their own size.
std::string CopyOf(std::string_view bytes) {
    std::string copy;
    ReserveLarge(copy, bytes.size());
    copy.assign(bytes);
    return copy;
}

// Bytes of a file larger than this are decoded into room for the most they
// can make; smaller ones into room for text, grown when they are not.
constexpr std::size_t kLargeDecode_bytes = 1 << 20;

// The room to decode `bytes` bytes into; `text` when they are known to be
// code page 949 text (IsCp949Text): two bytes make at most three of UTF-8;
// otherwise a byte may make three (U+FFFD). A large room is taken only as
// far as it is written. Bytes of one piece take none: their text is
// appended once, in room of its own size (a name of a list is not given
// room it leaves unused, nor moved when it outgrows it).
std::size_t DecodeRoom(std::size_t bytes, bool text) {
    if (bytes <= kDecodePiece) return 0;
    return (text || bytes < kLargeDecode_bytes ? bytes * 3 / 2 : bytes * 3) + 16;
}

std::string DecodeCp949(std::string_view in, bool text = false) {
    // Without the converter the bytes stay as they are, as they always did.
    if (IsAscii(in) || !Pairs().Available()) return CopyOf(in);
    std::string out;
    ReserveLarge(out, DecodeRoom(in.size(), text));
    AppendCp949(out, in);
    return out;
}

bool IsCp949Text(std::string_view bytes) {
    const Cp949Pairs& pairs = Pairs();
    if (!pairs.Available()) return true;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = 0; i < bytes.size();) {
        if (byte(i) < 0x80) {
            ++i;
        } else if (i + 1 < bytes.size() && pairs.RoundTrips(byte(i), byte(i + 1))) {
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

constexpr char32_t kTagCharacters = 0xE0000;

// UTF-8 to code page 949 in one pass, with '?' for each character it has no
// bytes for and for each piece of input that is no character (a lead byte
// with the continuation bytes actually present after it), as iconv's own
// converter writes them. (Only what the programs write goes this way.)
std::string EncodeCp949(const std::string& in) {
    // ASCII is written alike in both encodings (the catalogues, the element
    // lists, most settings).
    if (IsAscii(in)) return in;
    const Cp949Pairs& pairs = Pairs();
    if (!pairs.Available()) return in;
    const std::string_view text = in;
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t ascii = i;
        while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
        out.append(text, i, ascii - i);
        i = ascii;
        if (i == text.size()) break;
        const auto [length, c] = Utf8CharacterAt(text.substr(i));
        // iconv drops the Unicode tag characters (U+E0000 to U+E007F).
        if (c >> 7 == kTagCharacters >> 7) {
            i += length;
            continue;
        }
        const std::uint16_t code = length > 0 ? pairs.Encoded(c) : 0;
        if (code > 0xFF) out += static_cast<char>(code >> 8);
        out += code != 0 ? static_cast<char>(code & 0xFF) : '?';
        if (length > 0) {
            i += length;
            continue;
        }
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t most = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::size_t skip = 1;
        while (skip < most && i + skip < text.size() && (static_cast<unsigned char>(text[i + skip]) & 0xC0) == 0x80)
            ++skip;
        i += skip;
    }
    return out;
}

}  // namespace

std::string SettingsBackupName(std::string_view file, int n) {
    std::string name(file);
    name += ".bak";
    if (n > 1) name += std::to_string(n);
    return name;
}

bool IsSettingsBackupName(std::string_view name, std::string_view file) {
    constexpr std::string_view kBak = ".bak";
    if (name.size() < file.size() + kBak.size() || name.substr(0, file.size()) != file ||
        name.substr(file.size(), kBak.size()) != kBak)
        return false;
    const std::string_view number = name.substr(file.size() + kBak.size());
    if (number.empty()) return true;
    // ".bak1" is never written: the first backup is ".bak".
    if (number.size() > 3 || number[0] == '0' || number == "1") return false;
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void RemoveSaveLeftovers(const std::filesystem::path& folder,
                         const std::function<bool(std::string_view target)>& written_there) {
    const SweepTimes times = TimesOfSweep();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const std::optional<std::string_view> target = StandInTarget(entry);
        if (target && written_there(*target)) RemoveIfLeftover(it->path(), times);
    }
}

PendingFile::PendingFile(const std::filesystem::path& target) : target_(target) {
    if (!MayTakeName(target_)) return;
    RemoveLeftoverTemporaries(target_);
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    if (g_unnamed_files) fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
        write_name_ = "/proc/self/fd/" + std::to_string(fd_);
        // Without /proc the unnamed file cannot be reached by name.
        if (::access(write_name_.c_str(), W_OK) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    // Locked before it has a name: the name Commit links it under is held
    // from its first moment.
    if (fd_ >= 0) (void)LockForWriting(fd_);
    for (int attempt = 0; fd_ < 0 && attempt < kMaxStandInAttempts; ++attempt) {
        std::string temp = target_.string() + std::string(kTemporaryMarker) + "XXXXXX";
        fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd_ < 0) return;
        // A sweep may take the new file before it is locked; another is made.
        if (LockForWriting(fd_) == SaveHold::Held && !StillNamed(fd_, temp)) {
            ::close(fd_);
            fd_ = -1;
            continue;
        }
        write_name_ = temp;
        named_ = true;
    }
    if (fd_ < 0) return;
    if (::fchmod(fd_, ModeForTarget(target_)) != 0) Drop();
}

PendingFile::~PendingFile() { Drop(); }

void PendingFile::Drop() {
    if (fd_ < 0) return;
    if (named_) ::unlink(write_name_.c_str());
    ::close(fd_);
    fd_ = -1;
}

bool PendingFile::Write(const std::string& bytes) {
    if (fd_ < 0) return false;
    std::size_t limit = bytes.size();
    const bool fail = g_fail_after_bytes >= 0 && static_cast<std::size_t>(g_fail_after_bytes) < limit;
    if (fail) limit = static_cast<std::size_t>(g_fail_after_bytes);
    std::size_t written = 0;
    while (written < limit) {
        const ssize_t n = ::write(fd_, bytes.data() + written, std::min(kWritePiece, limit - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Drop();
            return false;
        }
        written += static_cast<std::size_t>(n);
        if (g_write_progress) g_write_progress(static_cast<long long>(written));
    }
    if (fail) Drop();
    return !fail;
}

long long PendingFile::Size() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return static_cast<long long>(st.st_size);
}

bool PendingFile::Commit() {
    if (fd_ < 0) return false;
    if (::fsync(fd_) != 0) {
        Drop();
        return false;
    }
    std::string temp = write_name_.string();
    if (!named_) {
        // An unnamed file gets a name only now, a fresh one that no link can
        // stand at (linking never replaces anything), for the atomic rename.
        bool linked = false;
        for (int attempt = 0; attempt < 100 && !linked; ++attempt) {
            temp = target_.string() + std::string(kTemporaryMarker) + RandomLetters();
            linked = ::linkat(AT_FDCWD, write_name_.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
            if (!linked && errno != EEXIST) break;
        }
        if (!linked) {
            Drop();
            return false;
        }
    }
    if (g_before_rename) g_before_rename();
    const bool renamed = MayTakeName(target_) && std::rename(temp.c_str(), target_.c_str()) == 0;
    if (!renamed) ::unlink(temp.c_str());
    ::close(fd_);
    fd_ = -1;
    if (!renamed) return false;
    SyncFolder(target_);
    return true;
}

SaveHold SaveHoldOf(int fd) {
    if (!g_file_locks) return SaveHold::Unknown;
    // Shared where the descriptor reads, exclusive where it only writes: a
    // network file system turns flock into a lock of the file's bytes, whose
    // shared kind needs a descriptor open for reading and exclusive kind one
    // open for writing (EBADF otherwise). Either conflicts with the writer's
    // exclusive lock.
    const int flags = ::fcntl(fd, F_GETFL);
    const int kind = flags >= 0 && (flags & O_ACCMODE) == O_WRONLY ? LOCK_EX : LOCK_SH;
    if (::flock(fd, kind | LOCK_NB) == 0) return SaveHold::Free;
    return errno == EWOULDBLOCK ? SaveHold::Held : SaveHold::Unknown;
}

std::string Utf8ToCp949(const std::string& utf8) { return EncodeCp949(utf8); }

namespace {

// How far from its start the text is ASCII and characters code page 949
// writes as a pair that decodes to them again: what comes back as it was
// whatever stands around it. Their bytes are appended to `cp949` when given.
std::size_t PairsThatComeBack(std::string_view text, std::string* cp949) {
    const Cp949Pairs& pairs = Pairs();
    if (!pairs.Available()) return 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            if (cp949) *cp949 += text[i];
            ++i;
            continue;
        }
        const auto [length, c] = Utf8CharacterAt(text.substr(i));
        if (length == 0 || !pairs.PairComesBack(c)) break;
        if (cp949) {
            const std::uint16_t code = pairs.Encoded(c);
            *cp949 += static_cast<char>(code >> 8);
            *cp949 += static_cast<char>(code & 0xFF);
        }
        i += length;
    }
    return i;
}

// The text in code page 949 when it is ASCII and pairs that come back alone
// (FitsCp949), found and written in one walk; nullopt otherwise.
std::optional<std::string> Cp949OfPairs(std::string_view text) {
    std::string cp949;
    ReserveLarge(cp949, text.size());
    if (PairsThatComeBack(text, &cp949) != text.size()) return std::nullopt;
    return cp949;
}

}  // namespace

std::optional<std::string> Cp949IfHeld(std::string_view utf8) {
    // Anything past the pairs that come back (a character written as '?' or
    // one byte, or dropped, a byte that starts no character) is checked by
    // decoding what the whole text is written as.
    if (std::optional<std::string> cp949 = Cp949OfPairs(utf8)) return cp949;
    const std::string whole(utf8);
    std::string cp949 = Utf8ToCp949(whole);
    if (Cp949ToUtf8(cp949) != whole) return std::nullopt;
    return cp949;
}

bool FitsCp949(const std::string& utf8) {
    // In one pass that writes nothing: every character above ASCII is a
    // pair that decodes to it again. Without the converter the bytes stay as
    // they are both ways.
    return !Pairs().Available() || PairsThatComeBack(utf8, nullptr) == utf8.size();
}

std::string Cp949ToUtf8(const std::string& cp949) { return DecodeCp949(cp949); }

bool IsCp949(const std::string& bytes) { return IsCp949Text(bytes); }

bool CutToCharacters(std::string& text, std::size_t n) {
    if (text.size() <= n) return false;  // n characters take at least n bytes
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == n) {
            text.resize(i);
            return true;
        }
        ++characters;
    }
    return false;
}

bool LongerThanCharacters(std::string_view text, std::size_t n) {
    if (text.size() <= n) return false;  // n characters take at least n bytes
    std::size_t characters = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
        if (++characters > n) return true;
    }
    return false;
}

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8CharacterAt(bytes.substr(i)).first;
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string DecodeCp949OrUtf8(const std::string& bytes, TextEncodingFound* found) {
    TextEncodingFound seen;
    const std::string_view all = bytes;
    // A byte-order mark says UTF-8: code page 949 could read those three
    // bytes and what follows as characters of its own.
    const bool marked = all.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    const std::string_view body = marked ? all.substr(kByteOrderMark.size()) : all;
    std::string text;
    if (marked && IsUtf8(body)) {
        text = CopyOf(body);
        seen.marked = true;
        seen.utf8 = found && !IsAscii(body);
    } else if (IsCp949Text(all)) {
        text = DecodeCp949(all, true);
        seen.cp949 = found && !IsAscii(all);
    } else if (IsUtf8(all)) {
        text = CopyOf(all);
        seen.utf8 = found && !IsAscii(all);
    } else {
        // Neither byte of a code page 949 pair nor any byte of a UTF-8
        // sequence is a line feed, so the lines split the same in either
        // encoding.
        ReserveLarge(text, DecodeRoom(bytes.size(), false));
        seen.marked = marked;
        for (std::size_t begin = 0; begin < body.size();) {
            const std::size_t feed = body.find('\n', begin);
            const std::size_t end = feed == std::string_view::npos ? body.size() : feed + 1;
            const std::string_view line = body.substr(begin, end - begin);
            const bool cp949 = IsCp949Text(line);
            if (!cp949 && IsUtf8(line)) {
                text += line;
                seen.utf8 = true;
            } else {
                if (cp949)
                    seen.cp949 = seen.cp949 || (found && !IsAscii(line));
                else
                    seen.unknown = true;
                if (Pairs().Available())
                    AppendCp949(text, line);
                else
                    text += line;
            }
            begin = end;
        }
    }
    if (found) *found = seen;
    return text;
}

bool HoldsControlCharacter(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t' && byte != '\r') || byte == 0x7F;
    });
}

namespace {

// True when the bytes are neither code page 949 nor UTF-8.
bool OfNeitherEncoding(std::string_view bytes) { return !IsAscii(bytes) && !IsCp949Text(bytes) && !IsUtf8(bytes); }

}  // namespace

bool IsUnreadableLine(std::string_view line) { return HoldsControlCharacter(line) || OfNeitherEncoding(line); }

UnreadableLines FindUnreadableLines(std::string_view bytes) {
    UnreadableLines found;
    std::size_t number = 0;
    for (std::size_t begin = 0; begin < bytes.size();) {
        const std::size_t feed = bytes.find('\n', begin);
        const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed;
        const std::string_view line = bytes.substr(begin, end - begin);
        ++number;
        begin = end + 1;
        if (IsBlankText(line)) continue;
        ++found.text_lines;
        const bool control = HoldsControlCharacter(line);
        found.control_lines += control;
        if (control || OfNeitherEncoding(line)) found.numbers.push_back(number);
    }
    return found;
}

namespace {

// True when a text's code page 949 bytes begin as a byte-order mark (癤 and
// a character whose first byte is 0xBF). Only the first two characters make
// the first three bytes.
bool Cp949BeginsWithMark(std::string_view utf8) {
    std::size_t prefix = 0;
    for (int character = 0; character < 2 && prefix < utf8.size(); ++character)
        prefix += std::max<std::size_t>(Utf8CharacterAt(utf8.substr(prefix)).first, 1);
    const std::optional<std::string> cp949 =
        Pairs().Available() ? Cp949OfPairs(utf8.substr(0, prefix)) : std::string(utf8.substr(0, prefix));
    return cp949 && std::string_view(*cp949).substr(0, kByteOrderMark.size()) == kByteOrderMark;
}

// True when code page 949 bytes would be read back as UTF-8 after a mark
// (DecodeCp949OrUtf8), their first two characters lost.
bool ReadsAsMarked(std::string_view cp949) {
    return cp949.substr(0, kByteOrderMark.size()) == kByteOrderMark && IsUtf8(cp949.substr(kByteOrderMark.size()));
}

}  // namespace

TextEncoding EncodingToWrite(const std::string& utf8) {
    if (!FitsCp949(utf8)) return TextEncoding::Utf8;
    // Rarely, the bytes decide: the whole text is written to see.
    if (!Cp949BeginsWithMark(utf8)) return TextEncoding::Cp949;
    TextEncoding written = TextEncoding::Utf8;
    (void)EncodeTextFile(utf8, &written);
    return written;
}

std::string EncodeTextFile(const std::string& utf8, TextEncoding* written) {
    // Without the converter the bytes stay as they are both ways (FitsCp949).
    std::optional<std::string> cp949 = Pairs().Available() ? Cp949OfPairs(utf8) : utf8;
    if (cp949 && ReadsAsMarked(*cp949)) cp949.reset();
    if (written) *written = cp949 ? TextEncoding::Cp949 : TextEncoding::Utf8;
    if (cp949) return *std::move(cp949);
    return std::string(kByteOrderMark) + utf8;
}

std::string FullName(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return (ec ? path : full).string();
}

FileKind KindOfFile(const std::filesystem::path& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return FileKind::None;
    if (S_ISREG(st.st_mode)) return FileKind::Ordinary;
    if (S_ISDIR(st.st_mode)) return FileKind::Folder;
    if (S_ISFIFO(st.st_mode)) return FileKind::Pipe;
    if (S_ISSOCK(st.st_mode)) return FileKind::Socket;
    return FileKind::Device;
}

std::string NotOrdinaryFileSentence(const std::filesystem::path& path, FileUse use) {
    const char* kind = nullptr;
    switch (KindOfFile(path)) {
        case FileKind::None:
        case FileKind::Ordinary:
            return {};
        case FileKind::Folder: kind = "폴더여서"; break;
        case FileKind::Pipe: kind = "이름 있는 파이프(FIFO)여서"; break;
        case FileKind::Device: kind = "장치여서"; break;
        case FileKind::Socket: kind = "소켓이어서"; break;
    }
    std::string text = FullName(path);
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        const std::optional<std::filesystem::path> end = LinkedFile(path);
        if (end) text += "이(가) 가리키는 " + FullName(end->lexically_normal());
    }
    return text + "은(는) 보통 파일이 아니라 " + kind + (use == FileUse::Read ? " 읽을" : " 저장할") + " 수 없습니다.";
}

namespace {

// Why no file is at the end of the link at `path`, as a clause its sentence
// ends: a loop of links ("<name>은(는) 링크가 고리를 이루어 가리키는 곳이
// 없"), a chain ending in a folder that does not exist ("<name>이(가)
// 가리키는 <end>의 폴더가 없") and, with `missing_file`, a file not there in
// a folder that is ("<name>이(가) 가리키는 <end>은(는) 없"). Empty for a
// name that is no link and for a link with something at its end.
std::string NoFileAtLinkClause(const std::filesystem::path& path, bool missing_file) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return {};
    const std::optional<std::filesystem::path> end = LinkedFile(path);
    if (!end) return FullName(path) + "은(는) 링크가 고리를 이루어 가리키는 곳이 없";
    if (std::filesystem::exists(std::filesystem::symlink_status(*end, ec))) return {};
    const std::string pointed = FullName(path) + "이(가) 가리키는 " + FullName(end->lexically_normal());
    const std::filesystem::path folder = end->has_parent_path() ? end->parent_path() : ".";
    if (!std::filesystem::is_directory(folder, ec)) return pointed + "의 폴더가 없";
    return missing_file ? pointed + "은(는) 없" : std::string();
}

}  // namespace

std::string UnreachableLinkSentence(const std::filesystem::path& path, FileUse use) {
    const std::string clause = NoFileAtLinkClause(path, false);
    if (clause.empty()) return clause;
    return clause + (use == FileUse::Read ? "어 읽을 수 없습니다." : "어 저장할 수 없습니다.");
}

std::string LinkToNoFileSentence(const std::filesystem::path& path) {
    const std::string clause = NoFileAtLinkClause(path, true);
    return clause.empty() ? clause : clause + "습니다.";
}

std::string UnreadableNameSentence(const std::filesystem::path& path) {
    std::string why = NotOrdinaryFileSentence(path, FileUse::Read);
    return why.empty() ? UnreachableLinkSentence(path, FileUse::Read) : why;
}

std::string SaveFailureMessage(const std::string& failure, const std::filesystem::path& path, AtLink at_link,
                               std::string_view advice) {
    std::string why = NotOrdinaryFileSentence(path, FileUse::Save);
    // A link itself is replaced wherever it leads; only a save through it
    // needs the place it leads to.
    if (why.empty() && at_link == AtLink::WriteThrough) why = UnreachableLinkSentence(path, FileUse::Save);
    if (!why.empty()) return failure + "\r\n" + why;
    return advice.empty() ? failure : failure + " " + std::string(advice);
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    // Looked at before it is opened: opening a device may act on it, and a
    // pipe waits for a writer.
    if (KindOfFile(path) != FileKind::Ordinary) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st;
    std::optional<std::string> bytes;
    // Another thing may have taken the name meanwhile.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.emplace();
        // Read in one piece into room of the file's size; a file that grows
        // meanwhile, or one whose size the system does not know (0), is read
        // to its end all the same.
        ReserveLarge(*bytes, static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1);
        for (;;) {
            if (bytes->size() == bytes->capacity()) ReserveLarge(*bytes, 2 * bytes->capacity());
            const std::size_t had = bytes->size();
            bytes->resize(bytes->capacity());
            const ssize_t n = ::read(fd, bytes->data() + had, bytes->size() - had);
            if (n < 0 && errno == EINTR) {
                bytes->resize(had);
                continue;
            }
            if (n < 0) {
                bytes.reset();
                break;
            }
            bytes->resize(had + static_cast<std::size_t>(n));
            if (n == 0) break;
        }
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, TextEncodingFound* found) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return DecodeCp949OrUtf8(*bytes, found);
}

bool WriteFileBytesAtomic(const std::filesystem::path& path, const std::string& bytes, AtLink at_link) {
    std::optional<std::filesystem::path> target = path;
    if (at_link == AtLink::WriteThrough) target = LinkedFile(path);
    if (!target) return false;
    PendingFile file(*target);
    return file.Write(bytes) && file.Commit();
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& utf8, AtLink at_link) {
    return WriteFileBytesAtomic(path, EncodeTextFile(utf8), at_link);
}

void SetWriteFailureAfterBytesForTest(long long bytes) { g_fail_after_bytes = bytes; }

void SetBeforeRenameHookForTest(void (*hook)()) { g_before_rename = hook; }

void SetUnnamedFilesForTest(bool available) { g_unnamed_files = available; }

void SetWriteProgressHookForTest(void (*hook)(long long written)) { g_write_progress = hook; }

void SetFileLocksForTest(bool available) { g_file_locks = available; }

void SetSweepStartForTest(std::optional<std::filesystem::file_time_type> start) { g_sweep_start = start; }

}  // namespace platform
