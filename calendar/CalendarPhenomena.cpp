/*
 * Fills the calendar's list of phenomena by handing the period, zone and Delta T rule to the
 * almanac scanner, along with the calendar's rules for duplicates and rounding. The short overload
 * takes all of these from the shared calendar state.
 */
#include "calendar/CalendarPhenomena.h"

#include "calendar/CalendarState.h"
#include "calendar/VuCalendarServices.h"

namespace calendar {

PhenomenaListStatus ListPlanetPhenomena(double from, double to, double zone_h, const DeltaTRule& rule,
                                        std::vector<double>& event_jd, std::vector<std::string>& event_name) {
    // Rows of one time are one event; Moon times round halves to even.
    return almanac::ScanPhenomena(from, to, zone_h, CalendarServicesOfVu(rule),
                                  {almanac::DuplicateRule::EqualTimes, almanac::HalfRounding::ToEven}, event_jd,
                                  event_name);
}

PhenomenaListStatus ListPlanetPhenomena(double from, double to) {
    CalendarState& state = Calendar();
    // The results go into the state's EventJD / EventName, which DayNamesText later hands to
    // AppendEventNames.
    return ListPlanetPhenomena(from, to, state.settings.TZ, DeltaTRuleOf(state.settings), state.EventJD,
                               state.EventName);
}

}  // namespace calendar
