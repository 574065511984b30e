#pragma once
// The name a save ends at. A name typed without an extension gets the kind's
// (".cal", ".SKY", the chosen picture format's), so the open dialog's filter
// lists the file later; a name typed with one is kept. Before a file already
// there is replaced the user is asked, with "아니요" the default answer.
// Qt-free: every save of both programs goes through ChooseSaveFile, with the
// scripted doubles in tests.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Services.h"

namespace platform {

// `typed` with `extension` (".cal", with its dot) added when its file name
// has none; a name ending in dots ("chart.") loses them first. A name with
// an extension of any kind or letter case is kept as it is; the folders
// (".config") do not count. `extension` empty, or no file name: unchanged.
std::filesystem::path CompleteSaveName(const std::filesystem::path& typed, const std::string& extension);

// The extension a save of `request` adds when the filter pair `filter_index`
// (from 1; another number counts as the first) is in force:
// request.extension when set, else that pair's (its single pattern "*.EXT";
// "*.*" and lists of patterns have none). Empty when none is known.
std::string SaveExtension(const FileRequest& request, int filter_index);

// Why no save may be made at `path`: the sentence every save says when
// what stands there, at the end of its links, is no ordinary file
// (NotOrdinaryFileSentence: a folder, a pipe, a device, a link ending at
// one), and " 다른 이름을 골라 주세요.". Empty when nothing, an ordinary file
// or a link to either is there: a save replaces those (a link itself, for a
// document saved under a name the user chose). The one check every save
// dialog makes before it asks or writes, the print dialog's file too.
std::string SaveRefusal(const std::filesystem::path& path);

// The question before `path` is replaced; true when the user says "예" or
// nothing is there. Links count as files, a dangling one too: the question
// then says where it leads (LinkToNoFileSentence) and that the save puts the
// file in its place. Nothing is asked where the save will be refused
// (SaveRefusal): the save says why.
bool MayReplace(const std::filesystem::path& path, const std::string& title);

// The save dialog of `request` (its kind is taken as Save): the chosen name
// completed by CompleteSaveName with SaveExtension, and, when a file is
// already there, MayReplace; "아니요" shows the dialog again at that name.
// nullopt when the user cancelled.
std::optional<FileChoice> ChooseSaveFile(FileRequest request);

}  // namespace platform
