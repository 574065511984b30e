/*
 * Builds the Korean notices shown when a settings file loaded with faults, or cannot be used at
 * all, and chooses and writes the numbered backup kept before the first save over such a file.
 * FileNotice joins the caller's sentences, adds the file's full name, a short list of field names
 * from FieldNameList, and then either a line saying the file is left alone or the sentence from
 * BackupSentence. BackupSentence and KeepSettingsBackup both ask SettingsBackupFile for the backup
 * name, so the name announced at load is the one written at save, as long as the folder has not
 * changed in between. No state is shared between calls: each one looks at the disk afresh.
 */
#include "skydata/SettingsFaults.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/TextFile.h"
#include "platform/UserFiles.h"

namespace skydata {

std::string UnusableAtStartMessage(const std::filesystem::path& file) {
    // An empty kind means the name is an ordinary file that still could not be read. The file's
    // full name then takes the second line instead, so the message names the file either way.
    const std::string kind = platform::NotOrdinaryFileSentence(file, platform::FileUse::Read);
    return "설정 파일(" + file.filename().string() + ")을 읽을 수 없어 기본 설정으로 시작합니다.\r\n" +
           (kind.empty() ? platform::FullName(file) : kind) + "\r\n이 파일은 프로그램을 마칠 때 덮어쓰지 않습니다.";
}

std::string UnreachableAtStartMessage(const std::filesystem::path& file) {
    const std::string why = platform::UnreachableLinkSentence(file, platform::FileUse::Read);
    // An empty reason means the name is not a link that leads nowhere. The empty string is handed
    // back as the signal that there is nothing to say at start.
    if (why.empty()) return why;
    return "설정 파일(" + file.filename().string() + ")의 링크가 가리키는 곳이 없어 기본 설정으로 시작합니다.\r\n" + why;
}

std::string EncodingSentences(const SettingsEncoding& encoding) {
    // A file whose save keeps its bytes' encoding gets no sentences. FileNotice skips empty
    // sentences, so nothing about encoding is shown.
    if (!encoding.Changes()) return {};
    std::string text;
    if (encoding.found.utf8) text = "UTF-8로 쓰인 글을 UTF-8로 읽었습니다. ";
    // The trailing blank keeps the sentence about saving apart from this one. The UTF-8 sentence
    // above already ends with a blank of its own.
    if (const std::string unknown = UnknownCharactersSentence(encoding.found); !unknown.empty()) text += unknown + " ";
    return text + (encoding.written == platform::TextEncoding::Utf8
                       ? "코드 페이지 949(CP949)에 없는 글자가 있어 저장할 때에는 파일 전체를 UTF-8로 저장합니다."
                       : "저장할 때에는 파일 전체를 이 프로그램의 문자 코드(CP949)로 저장합니다.");
}

std::string UnknownCharactersSentence(const platform::TextEncodingFound& found) {
    return found.unknown ? "문자 코드를 알 수 없는 글자는 \xEF\xBF\xBD로 보입니다." : "";
}

std::string FieldNameList(const std::vector<std::string>& names, std::size_t shown) {
    // Duplicates are dropped in a linear scan that keeps the first occurrence. A key damaged twice
    // is therefore named once, in the order it first appeared.
    std::vector<std::string> unique;
    for (const std::string& name : names)
        if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(name);
    std::string text;
    for (std::size_t i = 0; i < unique.size() && i < shown; ++i) {
        if (i > 0) text += ", ";
        text += unique[i];
    }
    // Example: the names {"위도", "경도", "위도", "지면 색"} with shown = 2 give the unique list of 3 names
    // and the text "위도, 경도 외 1개".
    if (unique.size() > shown) text += " 외 " + std::to_string(unique.size() - shown) + "개";
    return text;
}

std::string FileNotice(const std::vector<std::string>& sentences, const std::filesystem::path& file,
                       const std::vector<std::string>& field_names, bool written_over) {
    std::string text;
    for (const std::string& sentence : sentences)
        if (!sentence.empty()) text += (text.empty() ? "" : " ") + sentence;
    // Without any non-empty sentence nothing else is added, so callers can test for "" to decide
    // whether there is a notice at all.
    if (text.empty()) return text;
    text += "\r\n" + platform::FullName(file);
    if (!field_names.empty()) text += "\r\n항목: " + FieldNameList(field_names);
    // A file the program never writes over needs no backup name, so the disk is not searched.
    if (!written_over) return text + "\r\n이 파일은 바꾸지 않습니다.";
    const std::string backup = BackupSentence(file);
    // When every backup name is taken, the backup sentence is left out and the notice ends with
    // the field list.
    return backup.empty() ? text : text + "\r\n" + backup;
}

std::filesystem::path SettingsBackupFile(const std::filesystem::path& file) {
    // The bytes are read once and compared against each candidate name. If the file cannot be
    // read, bytes is empty and only a free name can be chosen.
    const std::optional<std::string> bytes = platform::ReadFileBytes(file);
    for (int n = 1; n <= platform::kLastSettingsBackup; ++n) {
        const std::filesystem::path backup =
            file.parent_path() / platform::SettingsBackupName(file.filename().string(), n);
        std::error_code error;
        // symlink_status does not follow links, so a link standing at a backup name counts as
        // taken. The same holds for a folder, or for a name whose status cannot be read, since
        // neither test below matches.
        const std::filesystem::file_type type = std::filesystem::symlink_status(backup, error).type();
        if (type == std::filesystem::file_type::not_found) return backup;
        // A backup that already holds these exact bytes is reused, so saving the same file again
        // does not add a second backup. Example: if ".bak" holds other text and ".bak2" is free,
        // ".bak2" is returned.
        if (type == std::filesystem::file_type::regular && bytes && platform::ReadFileBytes(backup) == bytes)
            return backup;
    }
    return {};
}

std::string BackupSentence(const std::filesystem::path& file) {
    const std::filesystem::path backup = SettingsBackupFile(file);
    if (backup.empty()) return {};
    return "원래 파일은 이 파일에 저장하기 전에 " + backup.filename().string() + " 파일로 남겨 둡니다.";
}

bool KeepSettingsBackup(const std::filesystem::path& file) {
    std::error_code error;
    // status follows links, so a link to an ordinary file is kept by the bytes of the file it
    // points at.
    const std::filesystem::file_type type = std::filesystem::status(file, error).type();
    // With nothing there, there is nothing to lose, and the save may go ahead and create the file.
    if (type == std::filesystem::file_type::not_found) return true;
    // A folder, pipe, device or unreadable name gives false, so the caller writes nothing over it.
    if (type != std::filesystem::file_type::regular) return false;
    const std::optional<std::string> bytes = platform::ReadFileBytes(file);
    if (!bytes) return false;
    const std::filesystem::path backup = SettingsBackupFile(file);
    if (backup.empty()) return false;
    // SettingsBackupFile returns an existing name only when it already holds these bytes, so an
    // existing backup means the file is already kept. Otherwise the bytes are written atomically
    // to the free name, and the result of that write is returned.
    return std::filesystem::exists(backup, error) || platform::WriteFileBytesAtomic(backup, *bytes);
}

}  // namespace skydata
