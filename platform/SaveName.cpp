/*
 * Turns what the user typed in a save dialog into the path a save will write, and asks before an
 * existing file is replaced. ChooseSaveFile loops. It shows the dialog through Env().files and
 * completes the name with the extension from SaveExtension. It then calls MayReplace, which asks
 * only when something replaceable is already there. A "No" reopens the dialog at the completed
 * name in the same folder. SaveRefusal wraps NotOrdinaryFileSentence, and MayReplace consults it
 * so that a name the save will refuse is never asked about.
 */
#include "platform/SaveName.h"

#include <system_error>
#include <vector>

#include "platform/TextFile.h"

namespace platform {
namespace {

// The extension of a filter pair whose one pattern is "*.EXT"; empty for
// "*.*", "*" and lists of patterns.
std::string PairExtension(const FilterPair& pair) {
    // For example, "*.cal" gives ".cal". "*.*" keeps ".*", which contains '*' and is rejected. "*"
    // fails the size check.
    if (pair.patterns.size() != 1) return {};
    const std::string& pattern = pair.patterns.front();
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) return {};
    const std::string extension = pattern.substr(1);
    if (extension.find_first_of("*?[") != std::string::npos) return {};
    return extension;
}

}  // namespace

std::filesystem::path CompleteSaveName(const std::filesystem::path& typed, const std::string& extension) {
    std::string name = typed.filename().string();
    // last is npos when the name is empty or all dots, as with "..", and the path then comes back
    // unchanged; for "mychart..." it points at 't', so the erase leaves "mychart".
    const std::string::size_type last = name.find_last_not_of('.');
    if (extension.empty() || last == std::string::npos) return typed;
    name.erase(last + 1);
    // path::extension of "a.b" is ".b", so that name is kept; a name that starts with a dot, such
    // as ".vu", has none and becomes ".vu.cal".
    if (std::filesystem::path(name).extension().empty()) name += extension;
    std::filesystem::path completed = typed;
    completed.replace_filename(name);
    return completed;
}

std::string SaveExtension(const FileRequest& request, int filter_index) {
    if (!request.extension.empty()) return request.extension;
    const std::vector<FilterPair> pairs = ParseFilter(request.filter);
    // Any index out of range, 0 included, falls back to the first pair.
    if (filter_index < 1 || filter_index > static_cast<int>(pairs.size())) filter_index = 1;
    return pairs.empty() ? std::string() : PairExtension(pairs[static_cast<std::size_t>(filter_index - 1)]);
}

std::string SaveRefusal(const std::filesystem::path& path) {
    const std::string why = NotOrdinaryFileSentence(path, FileUse::Save);
    return why.empty() ? why : why + " 다른 이름을 골라 주세요.";
}

bool MayReplace(const std::filesystem::path& path, const std::string& title) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link reads as a symlink and is asked
    // about; on error the type reads as none and is treated as nothing there.
    const std::filesystem::file_type type = std::filesystem::symlink_status(path, ec).type();
    // Answers true without asking when nothing is there or the save will be refused, so the
    // refusal can be shown by the save itself.
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none ||
        !SaveRefusal(path).empty())
        return true;
    // A link with no file at its end is said for what it is: no file is
    // there to be replaced.
    const std::string link = LinkToNoFileSentence(path);
    Message question;
    question.text = link.empty() ? FullName(path) + " 파일이 이미 있습니다. 바꾸시겠습니까?"
                                 : link + " 링크를 저장할 파일로 바꾸시겠습니까?";
    question.title = title;
    question.buttons = MsgButtons::YesNo;
    question.icon = MsgIcon::Exclamation;
    question.default_answer = MsgAnswer::No;
    return ShowMessage(question) == MsgAnswer::Yes;
}

std::optional<FileChoice> ChooseSaveFile(FileRequest request) {
    request.kind = FileDialogKind::Save;
    for (;;) {
        std::optional<FileChoice> choice = Env().files->Show(request);
        // Both a cancelled dialog and an empty path end the loop with nullopt.
        if (!choice || choice->path.empty()) return std::nullopt;
        choice->path = CompleteSaveName(choice->path, SaveExtension(request, choice->filter_index));
        // The completed path is what gets checked, so the question names the file that would
        // actually be overwritten.
        if (MayReplace(choice->path, request.title)) return choice;
        // Kept: the dialog again, where the user was.
        request.folder = choice->path.parent_path();
        request.name = choice->path.filename().string();
        request.filter_index = choice->filter_index;
    }
}

}  // namespace platform
