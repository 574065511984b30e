/*
 * Loads the two user-catalogue slots from the paths in the settings and turns entry keys back into
 * catalogue entries. CheckUserCatalogs runs CheckSlot on slot 1 and then slot 2. It gathers line
 * problems in one LoadLog and whole-file refusals in a list, then joins them into a single notice.
 * The no-argument overloads work on the function-local UserCatalogState and the current settings.
 * ParseUserCatKey feeds LookupUserCatObject, whose result MovedEntryPlace can carry to another
 * date.
 */
#include "skydata/UserCatalogs.h"

#include "astro/TextFormat.h"
#include "platform/TextFile.h"
#include "skydata/ConfigStore.h"
#include "skydata/ProperMotion.h"
#include "skydata/Settings.h"

#include <algorithm>
#include <iterator>
#include <vector>
#include <system_error>

namespace skydata {
namespace {

// Loads one slot; a file refused as mostly unreadable adds its notice to
// `refused` and leaves nothing in `log`.
void CheckSlot(std::string& path, bool& assigned, CustomCatalog& catalog, LoadLog& log,
               std::vector<std::string>& refused) {
    // The trimmed path is used for checking and loading, but the stored path stays untrimmed when
    // the slot remains assigned.
    const std::string trimmed = astro::TrimBlanks(path);
    // The error_code overload keeps a failing check from throwing. Such a failure counts as not
    // existing unless the link test says otherwise.
    std::error_code ec;
    // A link that leads nowhere is the user's catalogue all the same (a
    // folder not mounted yet, a link being remade): said, and kept.
    const bool exists = !trimmed.empty() &&
                        (std::filesystem::exists(std::filesystem::path(trimmed), ec) ||
                         !platform::UnreachableLinkSentence(trimmed, platform::FileUse::Read).empty());
    // When the path is blank or the file is gone, the slot is unassigned, its path emptied and its
    // old objects dropped.
    if (!exists) {
        assigned = false;
        path.clear();
        catalog = CustomCatalog{};
        return;
    }
    // A catalogue that cannot be read must not leave the objects of the file
    // that was in this slot before.
    LoadLog lines;
    const CustomCatLoadStatus status = LoadCustomCatalog(trimmed, catalog, lines);
    // The load writes straight into the slot's catalogue, so any outcome other than Loaded resets
    // it rather than keep a partial or previous load.
    if (status != CustomCatLoadStatus::Loaded) catalog = CustomCatalog{};
    // Refused and unreadable files add only their file notice; their line problems are not merged
    // into the shared log.
    if (status == CustomCatLoadStatus::Refused) {
        refused.push_back(RefusedCatalogNotice(trimmed, lines));
        return;
    }
    if (status == CustomCatLoadStatus::Unreadable) {
        refused.push_back(UnreadableCatalogNotice(trimmed));
        return;
    }
    // Problems are moved, not copied, and appended after those of the earlier slot, so the notice
    // lists slot order and then file order.
    log.Problems.insert(log.Problems.end(), std::make_move_iterator(lines.Problems.begin()),
                        std::make_move_iterator(lines.Problems.end()));
}

}  // namespace

UserCatalogState& UserCatalogModule() {
    // Created on first use and shared by all the no-argument overloads.
    static UserCatalogState state;
    return state;
}

void ResetUserCatalogModule() { UserCatalogModule() = UserCatalogState{}; }

std::string CheckUserCatalogs(SettingsSnapshot& settings, std::array<CustomCatalog, 2>& catalogs) {
    LoadLog log;
    std::vector<std::string> refused;
    CheckSlot(settings.usercatfile0, settings.usercatfile0is, catalogs[0], log, refused);
    CheckSlot(settings.usercatfile1, settings.usercatfile1is, catalogs[1], log, refused);
    // File notices follow the line notice, each after a blank line. When there are no line
    // problems, the first file notice has no leading separator.
    std::string notice = RefusedLinesNotice(log);
    for (const std::string& file : refused) notice += (notice.empty() ? "" : "\r\n\r\n") + file;
    return notice;
}

std::string CheckUserCatalogs() { return CheckUserCatalogs(CurrentSettings(), UserCatalogModule().Catalogs); }

std::string RefusedLinesNotice(const LoadLog& log) { return ProblemsNotice(kRefusedLinesNotice, log.Problems); }

std::optional<UserCatKey> ParseUserCatKey(std::string_view key) {
    // Positions are fixed: in "(UC2_Ch:0003)" the slot is at 3, '_' at 4, the code at 5..6, ':' at
    // 7, and the digits run from 8 to just before the final ')'. Size 10 is the shortest form,
    // with one digit.
    if (key.size() < 10 || key.substr(0, 3) != "(UC" || key[4] != '_' || key[7] != ':' || key.back() != ')') {
        return std::nullopt;
    }
    if (key[3] != '1' && key[3] != '2') return std::nullopt;
    const std::string_view digits = key.substr(8, key.size() - 9);
    // At most nine digits keeps the index below 10^9, so neither this sum nor the later int cast
    // can overflow.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    std::size_t index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    // code is a view into key, so the caller's key text must outlive the result.
    return UserCatKey{key[3] - '0', key.substr(5, 2), index};
}

std::optional<UserCatObject> LookupUserCatObject(std::string_view key, const std::array<CustomCatalog, 2>& catalogs) {
    const std::optional<UserCatKey> parsed = ParseUserCatKey(key);
    if (!parsed) return std::nullopt;
    // After parsing, slot is 1 or 2, so this index is 0 or 1.
    const CustomCatalog& cat = catalogs[static_cast<std::size_t>(parsed->slot - 1)];
    UserCatObject out;
    out.Slot = parsed->slot;
    out.Index = static_cast<int>(parsed->index);
    // Entries take the catalogue's coordinate kind unless their own kind forces one.
    out.CoordKind = cat.Coordinate;
    const std::size_t i = parsed->index;
    const std::string_view code = parsed->code;
    // S1..S5 select Shapes[0]..Shapes[4]. Any other code, including one for a line, falls through
    // to nullopt.
    if (code.size() == 2 && code[0] == 'S' && code[1] >= '1' && code[1] <= '5') {
        const auto& shapes = cat.Shapes[static_cast<std::size_t>(code[1] - '1')];
        if (i >= shapes.size()) return std::nullopt;
        out.RA = shapes[i].RA;
        out.Dec = shapes[i].Dec;
        out.Name = shapes[i].Name;
    } else if (code == "St") {
        if (i >= cat.Stars.size()) return std::nullopt;
        out.RA = cat.Stars[i].RA;
        out.Dec = cat.Stars[i].Dec;
        out.PmRA = cat.Stars[i].PmRA;
        out.PmDec = cat.Stars[i].PmDec;
        out.Name = cat.Stars[i].Name;
        // Only stars carry proper motion. Stars and nonstellar objects are treated as equatorial
        // whatever the header's coordinate kind.
        out.HasProperMotion = true;
        out.CoordKind.assign(1, 'e');
    } else if (code == "Nb") {
        if (i >= cat.Nonstellar.size()) return std::nullopt;
        out.RA = cat.Nonstellar[i].RA;
        out.Dec = cat.Nonstellar[i].Dec;
        out.Name = cat.Nonstellar[i].Name;
        out.CoordKind.assign(1, 'e');
    } else if (code == "Ch") {
        if (i >= cat.Texts.size()) return std::nullopt;
        out.RA = cat.Texts[i].RA;
        out.Dec = cat.Texts[i].Dec;
        out.Name = cat.Texts[i].Text;
    } else {
        return std::nullopt;
    }
    return out;
}

std::optional<UserCatObject> LookupUserCatObject(std::string_view key) {
    return LookupUserCatObject(key, UserCatalogModule().Catalogs);
}

CatStarPlace MovedEntryPlace(const UserCatObject& entry, const CustomCatalog& catalog, bool proper_motion,
                             double to_jd) {
    // Entries without proper motion keep their listed place. Stars are moved from catalog.Epoch to
    // to_jd using the rates ProperMotionInForce returns for the proper_motion flag.
    if (!entry.HasProperMotion) return {entry.RA, entry.Dec};
    const ProperMotionRates pm = ProperMotionInForce(entry.PmRA, entry.PmDec, proper_motion);
    return MovedByProperMotion(entry.RA, entry.Dec, pm.ra_arcsec_yr, pm.dec_arcsec_yr, catalog.Epoch, to_jd);
}

}  // namespace skydata
