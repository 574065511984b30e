#pragma once
// What both programs do with a settings file that loaded with faults (values
// that could not be used, and so took their defaults): the message that
// names them, and the numbered backup that keeps the file as it was before
// the first write over it; and what they say of one that could not be used
// at all. "Default.cfg" of the sky chart and "CalConfig.cfg"
// and .cal files of the calendar share them.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TextFile.h"

namespace skydata {

// The longest text a field of the programs' windows takes (a line edit's own
// limit), in characters. A text value of a settings or list file is bounded
// by it where it is read: a longer one was never typed there, and handed
// whole to a window it would stall the program or break its link to the
// window system.
inline constexpr std::size_t kLongestFieldText_chars = 32767;

// The first sentence of a message about values replaced by their defaults.
inline constexpr const char* kDefaultedValuesSentence =
    "설정 파일에서 읽을 수 없거나 범위를 벗어난 값을 기본값으로 바꾸었습니다.";

// How a settings file's text was read, and the encoding its next save
// writes what was read in (platform::EncodingToWrite of the text the save
// would write).
struct SettingsEncoding {
    platform::TextEncodingFound found;
    platform::TextEncoding written = platform::TextEncoding::Cp949;
    // The save writes the file in other bytes than it holds: the user is
    // told, and the file is kept as its backup before the first write.
    bool Changes() const { return found.ChangesWhenWrittenIn(written); }
};

// The sentences that tell how a file whose save changes its encoding was
// read and in what its save writes it; "" for a file that keeps its
// encoding (SettingsEncoding::Changes).
std::string EncodingSentences(const SettingsEncoding& encoding);
// The sentence that tells of bytes of neither encoding, shown as U+FFFD; ""
// when the file held none. (For a file the program only reads.)
std::string UnknownCharactersSentence(const platform::TextEncodingFound& found);

// What a program says at start when its own settings file is there but
// cannot be used (a folder in its place, unreadable, damaged): it starts
// with the defaults and leaves the file as it is at the end. What stands
// there when it is no ordinary file is said (platform::NotOrdinaryFileSentence).
std::string UnusableAtStartMessage(const std::filesystem::path& file);
// What a program says at start when the name of its settings file is a link
// that leads nowhere (platform::UnreachableLinkSentence: a loop of links, or
// into a folder that does not exist): it starts with the defaults, and its
// save at the end, tried all the same (the folder may be made meanwhile),
// says why when it fails. "" for every other name.
std::string UnreachableAtStartMessage(const std::filesystem::path& file);

// The names of the fields of a message, each once, joined by ", ": at most
// `shown` of them, then "외 n개" for the rest.
std::string FieldNameList(const std::vector<std::string>& names, std::size_t shown = 8);

// The notice of a file read with faults or in an encoding its save
// changes: the `sentences` that tell them (joined by blanks), the file's
// full name, the names of the fields they concern (FieldNameList; none when
// empty) and what becomes of the file: for one the program writes over
// (`written_over`), the backup it is kept as before the first write (as
// BackupSentence says), else that it is left as it is. "" without sentences.
std::string FileNotice(const std::vector<std::string>& sentences, const std::filesystem::path& file,
                       const std::vector<std::string>& field_names, bool written_over);

// The backup a write over the file keeps it as: "<name>.bak", or when that
// holds something else "<name>.bak2", "<name>.bak3" and so on, the first that
// is free or already holds the file's bytes. A backup is never replaced.
// Empty when every number up to .bak999 is taken.
std::filesystem::path SettingsBackupFile(const std::filesystem::path& file);

// The sentence that tells where the file is kept before the first write
// over it ("" when no backup name is free).
std::string BackupSentence(const std::filesystem::path& file);

// Keeps the file's bytes as its backup (SettingsBackupFile) unless that
// backup already holds them. True when the file is kept or is not there;
// false when it cannot be kept (then nothing may be written over it).
bool KeepSettingsBackup(const std::filesystem::path& file);

}  // namespace skydata
