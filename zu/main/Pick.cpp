/*
 * Picks the drawn objects near a pixel and builds the texts of the object pop-up. PickCandidates
 * keeps each keyed screen object inside the square reach, records its squared distance, orders the
 * list nearest first and returns only the keys. The rise, transit and set items pass each time
 * through IsEventHour, which decides both an item's state and whether its caption gets a clock
 * time or "--".
 */
#include "zu/main/Pick.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "astro/AstroConstants.h"
#include "astro/TextFormat.h"

namespace zu {

std::vector<std::string> PickCandidates(const std::vector<chart::ScreenObject>& objects, std::int32_t x_px,
                                        std::int32_t y_px) {
    struct Candidate {
        std::string key;
        float distance2;
    };
    std::vector<Candidate> found;
    for (const chart::ScreenObject& object : objects) {
        if (object.Key.IsEmpty()) continue;
        // Widening to 64 bits before subtracting keeps the difference of two extreme 32-bit
        // coordinates from overflowing.
        const std::int64_t dx = static_cast<std::int64_t>(object.X) - x_px;
        const std::int64_t dy = static_cast<std::int64_t>(object.Y) - y_px;
        if (std::llabs(dx) > kPickReach_px || std::llabs(dy) > kPickReach_px) continue;
        // Within reach the largest value is 6² + 6² = 72, so the float holds it exactly.
        found.push_back({object.KeyText(), static_cast<float>(dx * dx + dy * dy)});
    }
    // Exchange sort: each position takes the nearest of those after it.
    for (std::size_t j = 0; j < found.size(); ++j) {
        for (std::size_t k = j + 1; k < found.size(); ++k) {
            if (found[j].distance2 > found[k].distance2) std::swap(found[j], found[k]);
        }
    }
    std::vector<std::string> keys;
    keys.reserve(found.size());
    for (Candidate& candidate : found) keys.push_back(std::move(candidate.key));
    return keys;
}

std::string StarItemCaption(const std::string& name, double magnitude, bool bright_catalogue) {
    char number[32];
    std::snprintf(number, sizeof number, bright_catalogue ? "%.2f" : "%.1f", magnitude);
    return name + " [" + number + "등급]";
}

// Exactly 24 falls on the next day and is excluded; NaN fails both comparisons and counts as no
// event.
bool IsEventHour(double hours) { return hours >= 0 && hours < astro::kHoursPerDay; }

RiseTransitSetItems MakeRiseTransitSetItems(const astro::RiseTransitSetHours& events) {
    RiseTransitSetItems items;
    items.rise_visible = IsEventHour(events.rise_h);
    items.transit_enabled = IsEventHour(events.transit_h);
    items.set_visible = IsEventHour(events.set_h);
    const auto clock = [](bool event, double hours) {
        // The clock formatter is handed an angle, so hours are scaled by kDegreesPerHour first.
        return event ? astro::FormatClockKorean(hours * astro::kDegreesPerHour, 0) : std::string("--");
    };
    items.rise_caption = "뜨는 시각:" + clock(items.rise_visible, events.rise_h);
    items.transit_caption = "남중 시각:" + clock(items.transit_enabled, events.transit_h);
    items.set_caption = "지는 시각:" + clock(items.set_visible, events.set_h);
    return items;
}

}  // namespace zu
