#pragma once
// A program folder of long element lists for the benchmarks: every data file
// of the folder of the running benchmark (build/bin) linked, and "Asteroid.txt"
// and "Comet.txt" written by bench/make_long_lists.py, as a user who fetched
// the catalogue of minor planets has them. Removed with the object.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

class LongListFolder {
public:
    // 0 comets keeps the shipped "Comet.txt".
    LongListFolder(int asteroids, int comets)
        : folder_(std::filesystem::temp_directory_path() / ("zu_bench_long_lists_" + std::to_string(::getpid()))) {
        namespace fs = std::filesystem;
        const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
        std::error_code error;
        fs::remove_all(folder_, error);
        fs::create_directories(folder_, error);
        for (const fs::directory_entry& entry : fs::directory_iterator(bin, error)) {
            if (entry.is_symlink()) fs::create_symlink(fs::read_symlink(entry.path()), folder_ / entry.path().filename(), error);
        }
        const std::string command = "python3 '" ZU_SOURCE_DIR "/bench/make_long_lists.py' '" + folder_.string() +
                                    "' --asteroids " + std::to_string(asteroids) + " --comets " +
                                    std::to_string(comets) + " > /dev/null";
        made_ = !error && std::system(command.c_str()) == 0;
    }
    ~LongListFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    LongListFolder(const LongListFolder&) = delete;
    LongListFolder& operator=(const LongListFolder&) = delete;

    // False when the folder or its lists could not be written.
    bool Made() const { return made_; }
    const std::filesystem::path& Path() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool made_ = false;
};

}  // namespace bench
