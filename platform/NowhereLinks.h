#pragma once
// For tests: links with no file at their end, where a save is tried, and the
// question every save asks before it puts its file in such a link's place.
#include <filesystem>
#include <string>
#include <vector>

namespace platform::test {

struct NowhereLink {
    const char* kind;
    std::filesystem::path target;  // what the link at the name points at
    std::string question;
};

// A link at `link` to itself, and one into `missing_folder` (a folder that is
// not there), to a file of the link's name.
inline std::vector<NowhereLink> NowhereLinks(const std::filesystem::path& link,
                                             const std::filesystem::path& missing_folder) {
    const std::filesystem::path into = missing_folder / link.filename();
    return {
        {"to itself", link,
         link.string() + "은(는) 링크가 고리를 이루어 가리키는 곳이 없습니다. 링크를 저장할 파일로 바꾸시겠습니까?"},
        {"into a missing folder", into,
         link.string() + "이(가) 가리키는 " + into.string() + "의 폴더가 없습니다. 링크를 저장할 파일로 바꾸시겠습니까?"},
    };
}

}  // namespace platform::test
