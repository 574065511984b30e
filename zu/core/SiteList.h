#pragma once
// "local.txt", the list of named observer sites of the site window: read
// and written here, without Qt, so the window and the reader's fuzz target
// share one parser.
//
// "local.txt" (code page 949, CR LF): one site a line, the fields separated
// by ";": name; longitude; latitude; zone; pressure; temperature; and two
// numbers only carried. A line of 4 fields takes 1013 hPa, 15 degrees, 0 and
// 6; lines of 1 to 3 or 5 to 7 fields, and damaged site lines (a longitude
// or latitude of 360 degrees or more, which the window's degree fields
// cannot show, a zone, pressure, temperature or carried number beyond
// single precision, or a name of more characters than the window's name
// field takes, skydata::kLongestFieldText_chars), are kept as they stand and
// not listed.
#include <string>
#include <vector>

#include "platform/Services.h"
#include "skydata/LoadLog.h"

namespace zu {

// Its name in the user folder.
inline constexpr const char* kSiteListFileName = "local.txt";

struct ObsSite {
    std::string Name;
    double Longitude = 0;  // degrees, East positive
    double Latitude = 0;   // degrees, North positive
    float TimeZone = 0;    // hours, with the sign the file gives
    float Pressure = 1013;
    float Temperature = 15;
    float Extra1 = 0;
    float Extra2 = 6;
};

// One line of "local.txt": a site, or a line kept verbatim.
struct SiteLine {
    bool IsSite = false;
    ObsSite Site;
    // A line that is no site: its bytes as the file holds them.
    std::string Verbatim;
    // A site read from the file: its name's bytes as the file holds them.
    // While Site.Name still reads as these bytes the name is written back
    // as they stand, so a name code page 949 cannot hold (stray bytes, a name
    // saved in another encoding) is never turned into '?'.
    std::string NameBytes;
    bool Removed = false;  // removed in the window: left out when written
};

// The lines of the bytes of "local.txt" (empty lines dropped), and the bytes
// written back: a site's fields are decoded from code page 949 and encoded
// again only where they changed; a verbatim line is written as it was read.
// Each line kept verbatim, and each line unreadable as text
// (platform::IsUnreadableLine: a name with a stray byte is listed with
// U+FFFD for it), is noted in `skipped`, when given, under `file_name` and
// its line number.
std::vector<SiteLine> ParseSiteLines(const std::string& cp949, skydata::LoadLog* skipped = nullptr,
                                     const std::string& file_name = kSiteListFileName);
std::string FormatSiteLines(const std::vector<SiteLine>& lines);

// "local.txt" as the site window reads it: its lines (ParseSiteLines, the
// lines not listed noted in `skipped`); or none, `refused`, when most of
// its lines are unreadable as text (platform::UnreadableLines::Mostly: a
// picture, a program, text in UTF-16, random bytes), each of them noted.
// With `progress`, the bytes read so far are told there, and the reading
// stops, `cancelled` and with no lines, once the user stops it.
struct SiteListRead {
    std::vector<SiteLine> lines;
    bool refused = false;
    bool cancelled = false;
};
SiteListRead ReadSiteList(const std::string& cp949, skydata::LoadLog& skipped,
                          platform::WorkProgress* progress = nullptr,
                          const std::string& file_name = kSiteListFileName);

}  // namespace zu
