// libFuzzer target: vu's template filler. A template is the user's own
// document (~/.config/vu/Templet), of any size and content, read as the
// program reads it (code page 949) and filled for a displayed month whose
// special days hold markup, entities and tags of their own. The first byte
// of the input picks the month (March 2024, October 1582 with its ten
// missing days, March of 1 BC), whether the template is markup and whether
// its bytes go in undecoded (as no file reads them, so that text which is
// not UTF-8 is filled too); the second picks a limit on the result; the rest
// is the template. Whatever it holds, the filling ends without a crash or
// sanitizer report; it gives the whole result when the result fits the
// limit and nothing when it does not; a text without "#" comes back as it
// was; and in markup a special day's name is never written as markup.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tools/fuzz/FuzzSupport.h"
#include "calendar/CalendarState.h"
#include "calendar/SpecialDayTestSupport.h"
#include "calendar/SpecialDays.h"
#include "calendar/TimeBase.h"
#include "platform/TextFile.h"
#include "vu/grid/Templet.h"
#include "vu/grid/TempletEncoding.h"
#include "vu/grid/YearCycle.h"

namespace {

struct Month {
    int year;
    int month;
    int named_day;  // a day of the month that has the special days
};
constexpr std::array<Month, 3> kMonths = {{{2024, 3, 15}, {1582, 10, 4}, {0, 3, 1}}};
// What a special day's name may hold that markup must not take as its own.
constexpr std::string_view kMarkupName = "<b>A&B \"C\" 'D' #M15WK#</b>";

calendar::SDayRecord Named(const Month& m, const std::string& name, std::uint8_t kind) {
    return calendar::test::SolarSDay(m.year, m.month, m.named_day, name, kind);
}

// The calendar of each month, prepared once as the program prepares the
// displayed year, with the special days placed after the preparation.
calendar::CalendarState& Prepared(std::size_t which) {
    static std::array<calendar::CalendarState, kMonths.size()> states = [] {
        std::array<calendar::CalendarState, kMonths.size()> prepared;
        for (std::size_t i = 0; i < kMonths.size(); ++i) {
            calendar::CalendarState& state = prepared[i];
            const Month& m = kMonths[i];
            state.CalYear = static_cast<std::int16_t>(m.year);
            calendar::UpdateSummerDays(state);
            vu::PrepareDisplayedYear(state, m.month);
            state.SDays[0][0] = Named(m, std::string(kMarkupName), calendar::kSDayHoliday);
            state.SDays[0][1] = Named(m, "긴 기념일 이름이 태그보다 깁니다 #B01D1#", calendar::kSDayHighlight);
        }
        return prepared;
    }();
    return states[which];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t choice = data[0];
    const std::size_t which = (choice & 3) % kMonths.size();
    const bool markup = (choice & 4) != 0;
    const bool undecoded = (choice & 8) != 0;
    const std::size_t limit = std::size_t{data[1]} * 64;
    const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string templet = undecoded ? bytes : vu::DecodeTemplet(bytes).text;
    const Month& m = kMonths[which];
    calendar::CalendarState& state = Prepared(which);

    // Every tag gives a value of a few hundred bytes at most: the whole
    // result of any input libFuzzer makes is far below the largest allowed.
    const std::optional<std::string> whole = vu::ApplyTemplet(state, m.year, m.month, templet, markup);
    tools::fuzz::Check(whole.has_value());
    const std::optional<std::string> bounded = vu::ApplyTemplet(state, m.year, m.month, templet, markup, limit);
    tools::fuzz::Check(whole->size() <= limit ? bounded == whole : !bounded.has_value());
    if (templet.find('#') == std::string::npos && platform::IsUtf8(templet)) tools::fuzz::Check(*whole == templet);
    if (markup && templet.find("<b>") == std::string::npos)
        tools::fuzz::Check(whole->find("<b>") == std::string::npos);
    return 0;
}
