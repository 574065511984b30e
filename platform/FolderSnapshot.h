#pragma once
// For tests: what stands in a folder, to show that a refused operation left
// the names, the links and what they point at as they were.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platform::test {

// Every entry under `folder`, at any depth, one line each, sorted: its path,
// its kind (the number of its std::filesystem::file_type) and, for a link,
// what it points at. Links are read, never followed.
inline std::vector<std::string> FolderSnapshot(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::file_status status = fs::symlink_status(entry.path());
        std::string line = entry.path().string() + " " + std::to_string(static_cast<int>(status.type()));
        if (status.type() == fs::file_type::symlink) line += " -> " + fs::read_symlink(entry.path()).string();
        entries.push_back(std::move(line));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace platform::test
