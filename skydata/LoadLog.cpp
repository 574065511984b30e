/*
 * Each LoadLog method appends one formatted message to Problems, built from a file name and a line
 * number, record number or byte count, so a reader can skip the damage and keep loading. The
 * caller reads the list afterwards, and ProblemsNotice turns it into one CRLF-separated notice
 * capped at kProblemsShown lines. ThrowMissingDataFile builds and throws the error that stops
 * loading when a data file cannot be read.
 */
#include "skydata/LoadLog.h"

#include "platform/RunTimeError.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace skydata {

void LoadLog::MalformedLine(const std::string& fileName, long lineNumber) {
    Problems.push_back(fileName + " " + std::to_string(lineNumber) + "행 형식 오류");
}

void LoadLog::OutOfRangeLine(const std::string& fileName, long lineNumber) {
    Problems.push_back(fileName + " " + std::to_string(lineNumber) + "행 범위를 벗어난 값");
}

void LoadLog::LongTextCut(const std::string& fileName, long lineNumber, std::size_t limit) {
    // The limit appears twice in the message, so its text is built once.
    const std::string chars = std::to_string(limit) + "자";
    Problems.push_back(fileName + " " + std::to_string(lineNumber) + "행 " + chars + "가 넘는 글을 " + chars + "로 줄임");
}

void LoadLog::MalformedRecord(const std::string& fileName, long recordNumber) {
    Problems.push_back(fileName + " " + std::to_string(recordNumber) + "번째 레코드 형식 오류");
}

void LoadLog::TrailingPartialRecord(const std::string& fileName, long bytes) {
    Problems.push_back(fileName + " 끝에 불완전한 레코드 (" + std::to_string(bytes) + "바이트)");
}

void LoadLog::UnreadableLine(const std::string& fileName, long lineNumber) {
    Problems.push_back(fileName + " " + std::to_string(lineNumber) + "행 읽을 수 없는 글자");
}

std::string ProblemsNotice(std::string_view heading, const std::vector<std::string>& problems,
                           std::optional<std::size_t> count) {
    // A count below the number of problems given is raised to it: with seven problems and count 3,
    // all is 7 and the notice ends "외 2건".
    const std::size_t all = std::max(count.value_or(problems.size()), problems.size());
    // An empty result lets the caller skip the notice entirely.
    if (all == 0) return {};
    std::string text(heading);
    const std::size_t shown = std::min(problems.size(), kProblemsShown);
    for (std::size_t i = 0; i < shown; ++i) text += "\r\n" + problems[i];
    // With five problems and count 200000, shown is 5 and the tail reads "외 199995건".
    if (all > shown) text += "\r\n외 " + std::to_string(all - shown) + "건";
    return text;
}

void ThrowMissingDataFile(const std::string& fileName, const std::filesystem::path& path) {
    // An empty path adds no second line, and neither does an empty sentence.
    const std::string why = path.empty() ? std::string() : platform::UnreadableNameSentence(path);
    throw platform::RunTimeError("데이터 파일을 읽을 수 없습니다: " + fileName + (why.empty() ? "" : "\r\n" + why));
}

}  // namespace skydata
