#pragma once
// "local.txt", the list of named observer sites of the site window: read
// and written here, without Qt, so the window and the reader's fuzz target
// share one parser.
//
// "local.txt" (code page 949 or UTF-8, CR LF): one site a line, the fields separated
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
#include "platform/TextFile.h"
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
    // A line that is no site: its text as the file holds it.
    std::string Verbatim;
    bool Removed = false;  // removed in the window: left out when written
};

// The lines of the text of "local.txt" (as platform::DecodeCp949OrUtf8
// reads it; empty lines dropped), and the text written back (the window
// writes it in one encoding, platform::WriteTextFile): a verbatim line as it
// was read. Each line kept verbatim, and each line unreadable as text
// (platform::IsUnreadableLine), is noted in `skipped`, when given, under
// `file_name` and its line number.
std::vector<SiteLine> ParseSiteLines(const std::string& text, skydata::LoadLog* skipped = nullptr,
                                     const std::string& file_name = kSiteListFileName);
std::string FormatSiteLines(const std::vector<SiteLine>& lines);

// The bytes of "local.txt" as the site window reads them: its lines
// (decoded as platform::DecodeCp949OrUtf8 says, found in `read_as`, and
// ParseSiteLines, the lines not listed and the lines of bytes of neither
// encoding noted in `skipped`); or none, `refused`, when most of its lines
// are unreadable as text (platform::UnreadableLines::Mostly: a
// picture, a program, text in UTF-16, random bytes), each of them noted.
// With `progress`, the bytes read so far are told there, and the reading
// stops, `cancelled` and with no lines, once the user stops it.
struct SiteListRead {
    std::vector<SiteLine> lines;
    bool refused = false;
    bool cancelled = false;
    platform::TextEncodingFound read_as;
};
SiteListRead ReadSiteList(const std::string& bytes, skydata::LoadLog& skipped,
                          platform::WorkProgress* progress = nullptr,
                          const std::string& file_name = kSiteListFileName);

}  // namespace zu
