#pragma once
// The loading part of the sky program's start-up: every table and catalogue
// of the program folder, the user's settings, the atmosphere tables and the
// chart time, before any window exists. Tests load the program through it.
#include <filesystem>
#include <string>
#include <vector>

namespace zu {

// The loading part of the start-up (everything before the windows), in its
// fixed order: tables, data files of the program folder, "Default.cfg" of the
// user folder, the atmosphere tables, the chart time, the step defaults.
// Throws platform::RunTimeError naming the first data file that is missing or
// damaged, but for the comet and asteroid files users edit: their empty
// files and damaged lines are skipped and told in a start-up notice. Nothing
// is written by a load that stops; one that succeeds may keep the points of
// the stored tracks for the next start (Tracks.h).
void LoadProgramState(const std::filesystem::path& program_folder);

// What the load running now is reading, for the splash to show: the file's
// name with how much of it is read ("Asteroid.txt 읽는 중... 45%") while a
// comet or asteroid file or the settings are read; empty at other times.
// May be asked from any thread.
std::string LoadStatusText();

// Notices the settings load and the element readers raised while nothing
// could be shown yet.
std::vector<std::string> TakeStartupNotices();

// True when the last load took no settings of the user's: no "Default.cfg"
// (a first start), or one that cannot be used (a folder, a pipe, a damaged
// file), from which the start takes a first start's defaults.
bool LoadedWithoutSettings();

}  // namespace zu
