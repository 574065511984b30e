#pragma once
// Readers of the orbital-element files "histComet.txt", "Comet.txt" and
// "Asteroid.txt" (code page 949 or UTF-8 text, one body per line, fields
// separated by "|"). Lines may end in LF, CR LF or CR; the files are only read, never
// rewritten. Blank lines are skipped silently; a damaged line (too few
// fields, a field without a number, an impossible date) is skipped and noted
// in the LoadLog with the file name and line number, and reading goes on.
// Users edit these files: an empty or blank one holds no bodies and is noted
// in the LoadLog by name; only a missing or unreadable file stops the load.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "astro/OrbitElements.h"
#include "skydata/LoadLog.h"

namespace skydata {

inline constexpr const char* kHistCometFileName = "histComet.txt";
inline constexpr const char* kCometFileName = "Comet.txt";
inline constexpr const char* kAsteroidFileName = "Asteroid.txt";

// What is told of a reading after each piece of the file: the file's name,
// the bytes read and the file's size.
using ElementReadProgress =
    std::function<void(const std::string& file_name, std::uint64_t bytes_read, std::uint64_t bytes_total)>;
// The bytes of an element file taken at a time: a user's catalogue of all
// the minor planets is some 200 MB, never held whole.
inline constexpr std::size_t kElementBlockBytes = std::size_t{16} << 20;
// How an element file is read: the bytes taken at a time (the lines of each
// piece are parsed side by side by as many threads as help; what is read
// does not depend on it) and what is told of the reading.
struct ElementReading {
    std::size_t block_bytes = kElementBlockBytes;
    ElementReadProgress progress;
};

// Reads one comet file. A missing or unreadable file throws
// platform::RunTimeError naming it; an empty one (nothing but blanks and line
// ends) gives no records and a note "<file>에 궤도 요소가 없습니다".
std::vector<astro::CometElements> ReadCometFile(const std::filesystem::path& path, LoadLog& log,
                                                const ElementReading& how = {});

// Reads an asteroid file the same way.
std::vector<astro::AsteroidElements> ReadAsteroidFile(const std::filesystem::path& path, LoadLog& log,
                                                      const ElementReading& how = {});

// Reads "histComet.txt" and then "Comet.txt" from the program folder into
// astro::SmallBodies(): historical comets first, then the others; their
// positions are left empty until computed. Both files are read before
// anything is stored, so a missing file (platform::RunTimeError) leaves the
// lists as they were.
void LoadComets(const std::filesystem::path& programDir, LoadLog& log, const ElementReading& how = {});

// Reads "Asteroid.txt" from the program folder into astro::SmallBodies(),
// its positions left empty until computed; a missing file throws and leaves
// the lists as they were.
void LoadAsteroids(const std::filesystem::path& programDir, LoadLog& log, const ElementReading& how = {});

}  // namespace skydata
