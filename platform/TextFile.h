#pragma once
// Whole-file text I/O. Korean text files are code page 949 or UTF-8 on disk
// (read by one decision, written in one encoding) and UTF-8 in memory.
// Writes are atomic: the bytes go to a new file of the target's folder
// (PendingFile), are flushed to disk and the file then renamed over the
// target, so a crash, a kill or a full disk leaves either the old file or
// the new one, never half of one, and nothing beside it.
// Qt-free, so the computing libraries and both programs can use it.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Converts between UTF-8 and code page 949. Characters code page 949 cannot
// hold become '?'; invalid input bytes become U+FFFD (or '?' on the way out).
std::string Utf8ToCp949(const std::string& utf8);
std::string Cp949ToUtf8(const std::string& cp949);
// True when code page 949 holds every character of the UTF-8 text.
bool FitsCp949(const std::string& utf8);
// The UTF-8 text in code page 949 when code page 949 holds every character
// of it; nullopt otherwise.
std::optional<std::string> Cp949IfHeld(std::string_view utf8);
// True when the bytes are code page 949 text that decodes without loss.
bool IsCp949(const std::string& bytes);
// True when the bytes are well-formed UTF-8 (shortest forms, no surrogates,
// nothing beyond U+10FFFF).
bool IsUtf8(std::string_view bytes);
// True when every byte is ASCII (written alike in both encodings).
bool IsAscii(std::string_view text);
// The length of the well-formed UTF-8 character at the start of `bytes`
// (shortest form, no surrogate, nothing beyond U+10FFFF) and the character;
// length 0 when none starts there.
std::pair<std::size_t, char32_t> Utf8CharacterAt(std::string_view bytes);
// Cuts a UTF-8 text to at most n characters (never inside a character);
// true when it was longer.
bool CutToCharacters(std::string& text, std::size_t n);
// True when a UTF-8 text holds more than n characters.
bool LongerThanCharacters(std::string_view text, std::size_t n);
// The number of characters of a UTF-8 text (each counted once, whatever its
// bytes).
std::size_t CharacterCount(std::string_view text);
// The blanks a field of a data file, a typed sign or date, or a piece of a
// file filter loses at its ends: spaces, tabs and the NUL padding of
// fixed-length records. (Texts the programs write and show are trimmed of
// spaces alone: astro::TrimBlanks.)
inline constexpr std::string_view kFieldBlanks{" \t\0", 3};
// The text without field blanks at either end; a view of the argument.
inline std::string_view TrimFieldBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kFieldBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kFieldBlanks) - first + 1);
}
// The blanks that leave a whole file, or the stretch of it between two
// entries, as empty as none: spaces, tabs and line ends.
inline constexpr std::string_view kTextBlanks{" \t\r\n"};
// True when the text holds text blanks alone, or nothing.
inline bool IsBlankText(std::string_view text) {
    return text.find_first_not_of(kTextBlanks) == std::string_view::npos;
}
// The two encodings text files are written in (EncodeTextFile).
enum class TextEncoding { Cp949, Utf8 };

// The UTF-8 byte-order mark: a file's first bytes saying it is UTF-8.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What reading a text file's bytes found (DecodeCp949OrUtf8). A file of
// ASCII alone found none of them.
struct TextEncodingFound {
    bool cp949 = false;    // text above ASCII read as code page 949
    bool utf8 = false;     // text above ASCII read as UTF-8
    bool unknown = false;  // bytes of neither encoding, read as U+FFFD
    bool marked = false;   // a byte-order mark began the bytes, left out of the text
    // True when the file's text written in `written` is other bytes than
    // the file held: text of the other encoding, of both, or bytes of
    // neither (which are written as U+FFFD). The file is then kept as it
    // was before the first write over it.
    bool ChangesWhenWrittenIn(TextEncoding written) const {
        if (unknown || (cp949 && utf8)) return true;
        return written == TextEncoding::Utf8 ? cp949 : utf8;
    }
};

// The text of a file meant to be code page 949 that may have been saved as
// UTF-8 by another editor. Bytes that begin with a UTF-8 byte-order mark and
// are UTF-8 after it are UTF-8 (the mark dropped); otherwise bytes that are
// code page 949 are decoded from it; otherwise bytes that are UTF-8 are taken
// as they are; otherwise each line is decoded by itself the same way (a
// leading byte-order mark dropped), so a code page 949 file with a few UTF-8
// lines reads right, and a line that is neither is decoded from code page
// 949 with U+FFFD for what it cannot read. `found`, when given, tells what
// was read. The one decision of every text file the programs read.
std::string DecodeCp949OrUtf8(const std::string& bytes, TextEncodingFound* found = nullptr);

// The encoding a text is written in: code page 949 when it holds every
// character of the text, else UTF-8, which holds any.
TextEncoding EncodingToWrite(const std::string& utf8);
// The bytes of a text file: the text in EncodingToWrite's encoding, UTF-8
// after a byte-order mark, so that DecodeCp949OrUtf8 reads it as UTF-8
// whatever else its bytes could be. Never a '?' for a character. One pass
// over the text both chooses the encoding and writes it; `written`, when
// given, receives the encoding chosen (EncodingToWrite's).
std::string EncodeTextFile(const std::string& utf8, TextEncoding* written = nullptr);

// True when a line of a text file (its bytes, the line feed left off) holds
// a control character other than TAB and CR: no text holds one.
bool HoldsControlCharacter(std::string_view line);
// True when a line of a text file holds what no text reads as written:
// bytes that are neither code page 949 nor UTF-8, or a control character.
bool IsUnreadableLine(std::string_view line);

// The lines of a text file's bytes (split at LF) that are unreadable
// (IsUnreadableLine), by their numbers from 1, in order; how many of its
// lines hold more than blanks (kTextBlanks), and how many of those hold a
// control character.
struct UnreadableLines {
    std::vector<std::size_t> numbers;
    std::size_t text_lines = 0;
    std::size_t control_lines = 0;
    // More of its lines hold control characters than not: a file of another
    // kind (a picture, a program, text in UTF-16, random bytes) or one
    // damaged beyond use, which a reader refuses whole rather than take
    // anything from it. (A stray byte in a line of text is read as U+FFFD.)
    bool Mostly() const { return 2 * control_lines > text_lines; }
};
UnreadableLines FindUnreadableLines(std::string_view bytes);

// What a save does when the target's name is a symbolic link.
enum class AtLink {
    // The link itself is replaced by the new file; what it points at stays
    // as it was. Documents saved under a name the user chose: a link planted
    // there is never followed.
    Replace,
    // The file the link (or a chain of links) ends at is replaced, atomically
    // in that file's folder, and the link stays: a settings file the user
    // keeps in a dotfiles folder and links into the program's folder.
    WriteThrough,
};

// What stands at a name, a chain of links followed to its end: nothing (a
// dangling link, a loop of links, a folder on the way that cannot be
// searched), an ordinary file, or something no reader reads and no save
// replaces.
enum class FileKind { None, Ordinary, Folder, Pipe, Device, Socket };
FileKind KindOfFile(const std::filesystem::path& path);

// What a file was wanted for, in the sentence that says it cannot be.
enum class FileUse { Read, Save };
// The one sentence both programs say about a name where something other
// than an ordinary file stands (a folder, a named pipe, a device, a socket,
// or a link that ends at one): "<full name>은(는) 보통 파일이 아니라 폴더여서
// 읽을 수 없습니다.", through a link "<name>이(가) 가리키는 <end>은(는) …".
// Empty when nothing or an ordinary file is there.
std::string NotOrdinaryFileSentence(const std::filesystem::path& path, FileUse use);
// The sentence about a name that is a link leading nowhere a file can be:
// a loop of links ("<full name>은(는) 링크가 고리를 이루어 가리키는 곳이 없어
// 읽을 수 없습니다."), or a chain ending in a folder that does not exist
// ("<name>이(가) 가리키는 <end>의 폴더가 없어 …"). Empty for every other name,
// a link to a file yet to be made in a folder that is there too (a save
// makes it).
std::string UnreachableLinkSentence(const std::filesystem::path& path, FileUse use);
// The sentence about a name that is a link with no file at its end, ending
// in "없습니다.": a loop or a missing folder as UnreachableLinkSentence says
// them, and a file not there in a folder that is ("<name>이(가) 가리키는
// <end>은(는) 없습니다."). Empty for every other name. What a save that
// replaces the link says of it before it asks.
std::string LinkToNoFileSentence(const std::filesystem::path& path);
// Why `path` cannot be read for what stands at it: NotOrdinaryFileSentence,
// else UnreachableLinkSentence; empty for nothing there or an ordinary file.
std::string UnreadableNameSentence(const std::filesystem::path& path);

// The message of a save to `path` that failed: `failure`, and on the next
// line why, when the save was refused for what stands at the name
// (NotOrdinaryFileSentence), or, for a save written through a link, for
// where the link leads (UnreachableLinkSentence). Where nothing more is
// known, `advice` (a sentence of what to check) follows `failure` after a
// blank, when given.
std::string SaveFailureMessage(const std::string& failure, const std::filesystem::path& path,
                               AtLink at_link = AtLink::Replace, std::string_view advice = {});

// The whole file as raw bytes; nullopt when it does not exist, cannot be
// read, or is no ordinary file (KindOfFile): a folder, a pipe or a device is
// never opened, so no read waits on a pipe or runs on without end.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
// The whole file decoded by DecodeCp949OrUtf8; nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, TextEncodingFound* found = nullptr);

// The path made absolute, as messages name a file (the path as given when
// it cannot be).
std::string FullName(const std::filesystem::path& path);

// Atomic whole-file writes, through a PendingFile. Return false (and leave
// any old file untouched) when the file cannot be written; never report a
// failed write as done. Like every save they put an ordinary file only where
// nothing or an ordinary file is (PendingFile); SaveFailureMessage says why
// when they refused.
bool WriteFileBytesAtomic(const std::filesystem::path& path, const std::string& bytes,
                          AtLink at_link = AtLink::Replace);
// The text in the bytes of EncodeTextFile.
bool WriteTextFile(const std::filesystem::path& path, const std::string& utf8, AtLink at_link = AtLink::Replace);

// A new file made in the folder of `target` and put at the target's name
// only by Commit: the one way both programs write a file. Until then it has
// no name (an unnamed file of the folder), so a crash or a kill while it is
// written leaves nothing behind; on a file system without unnamed files it
// has a fresh name "<target>.zu-save-XXXXXX" beside the target, created
// exclusively and removed when the file is dropped (after a crash, by the
// next save of the target or, in a program's user folder, by its next start:
// RemoveSaveLeftovers, which removes only names of that pattern). Either
// way no link or file planted beside the target is ever opened, and the file
// is locked (flock) from its making until Commit has renamed it, so that no
// sweep of another running copy of the program takes it meanwhile. It is
// written either directly (Write) or by a writer that opens files by name
// itself (the printer's PDF engine, the picture codecs) through WriteName.
// A save never replaces what is not an ordinary file: where the target, its
// chain of links followed, ends at a folder, a pipe, a device or a socket
// (KindOfFile) the file is not made, and Commit checks again before the
// rename; the target stays as it was.
class PendingFile {
public:
    explicit PendingFile(const std::filesystem::path& target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // False when the file could not be made (no such folder, no right to write).
    bool IsOpen() const { return fd_ >= 0; }
    // The name to open the file by for writing; it reaches this file only.
    const std::filesystem::path& WriteName() const { return write_name_; }
    // Appends the bytes; false (and the file dropped) when they cannot all
    // be written.
    bool Write(const std::string& bytes);
    // Bytes written so far; 0 when the file is not open.
    long long Size() const;
    // Flushes the file to disk and renames it over the target atomically (a
    // link at the target's name is replaced, never followed). False when it
    // cannot: the target is then as it was and the file is gone.
    bool Commit();

private:
    void Drop();

    std::filesystem::path target_;
    std::filesystem::path write_name_;
    bool named_ = false;  // the stand-in with a name, not an unnamed file
    int fd_ = -1;
};

// The backups a write keeps of a settings file before it first writes over
// it are named "<file>.bak", "<file>.bak2" … "<file>.bak999": the n-th of
// them (1 ≤ n ≤ kLastSettingsBackup), and the test for such a name.
inline constexpr int kLastSettingsBackup = 999;
std::string SettingsBackupName(std::string_view file, int n);
bool IsSettingsBackupName(std::string_view name, std::string_view file);

// Removes from `folder` what killed saves left there of the files named
// `written_there` accepts: names "<target>.zu-save-XXXXXX" (six of the
// letters and digits mkstemp puts in) of regular files of this user, last
// written before this process started, that no running program holds as
// being written (a pending file's lock, SaveHoldOf). Where no lock answers
// (a network home whose lock service is away) a file last written less than
// kUnansweredLeftoverKept ago stays too, for a later start to sweep. A save in
// progress, a link, a folder, another user's file and every other name,
// however alike, stay. A save sweeps its own target's leftovers so; a
// program sweeps its user folder at start.
void RemoveSaveLeftovers(const std::filesystem::path& folder,
                         const std::function<bool(std::string_view target)>& written_there);

// A save in progress writes, syncs and renames its file well within this,
// even on a slow network home.
inline constexpr std::chrono::minutes kUnansweredLeftoverKept{5};

// Whether a save in progress holds the open file `fd` as being written (the
// lock a pending file keeps from its making to its rename), in this or any
// other running program, on a network home on any computer that shares it.
// Free: none does, and the asker now holds the file itself until it closes
// fd, so that no save takes it meanwhile. Unknown: the file system cannot
// tell (it keeps no locks, or its lock service is away). Asked with the lock
// the descriptor's access allows, so it answers on a descriptor open for
// reading only as on one open for writing, on a network file system too.
enum class SaveHold { Held, Free, Unknown };
SaveHold SaveHoldOf(int fd);

// Test hook: when set, an atomic write fails after writing this many bytes of
// the temporary file, as a full disk or a crash would. -1 disables it.
void SetWriteFailureAfterBytesForTest(long long bytes);
// Test hook: false makes pending files take the stand-in with a name, as on a
// file system without unnamed files; true restores the normal choice.
void SetUnnamedFilesForTest(bool available);
// Test hook: when set, called in an atomic write once the temporary file is
// written and synced, just before it is renamed over the target (a test
// kills the process there). nullptr disables it.
void SetBeforeRenameHookForTest(void (*hook)());
// Test hook: when set, called by PendingFile::Write after each piece it
// wrote, with the bytes written so far (a test stops or kills the process
// half way). nullptr disables it.
void SetWriteProgressHookForTest(void (*hook)(long long written));
// Test hook: false makes every lock of a pending file answer Unknown, as on
// a network home whose lock service is away: a save takes none, and the
// sweep of leftovers cannot ask whether a save holds a file; true restores
// them.
void SetFileLocksForTest(bool available);
// Test hook: when set, the sweep of leftovers runs as at the start of a
// program that started at `start` (a file written since belongs to a running
// save; one no lock answers for stays when written less than
// kUnansweredLeftoverKept before it); nullopt restores this process's start
// and the clock.
void SetSweepStartForTest(std::optional<std::filesystem::file_time_type> start);

}  // namespace platform
