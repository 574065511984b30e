/*
 * Formats positions in traditional units: north polar distance in degrees or 365.25-part units,
 * the place after the nearest preceding mansion star, and the twelve-branch palace of an ecliptic
 * longitude. Both palace functions share PalaceIndex and OffsetInPalace. The text functions return
 * an empty string when the longitude or offset is not finite.
 */
#include "skydata/TraditionalText.h"

#include <cmath>
#include <string_view>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/TextFormat.h"
#include "skydata/Constellations.h"

namespace skydata {

namespace {

constexpr double kPartsPerCircleOfMansions = 365.0;
// Mansion names start at this index of SkyDistricts, so mansion i is SkyDistricts[3 + i].
constexpr int kFirstMansionDistrict = 3;

// Branch index 0..11 of the palace holding an ecliptic longitude.
int PalaceIndex(double lon_deg) {
    // Shifting by 30 and counting down from 11 maps 0..30 to index 10 and 330..360 to index 11.
    // For example, lon 15 gives Norm360(45)/30, which is slot 1 and index 10, and lon 345 gives
    // slot 0 and index 11. The clamp keeps the index within the twelve names.
    const int slot = static_cast<int>(std::floor(astro::Norm360(lon_deg + 30.0) / 30.0));
    return 11 - (slot < 0 ? 0 : (slot > 11 ? 11 : slot));
}

// Works on the raw longitude, so negative values and values over 360 still land in 0..30: -10
// gives 20, and 375 gives 15.
double OffsetInPalace(double lon_deg) { return lon_deg - std::floor(lon_deg / 30.0) * 30.0; }

}  // namespace

double NorthPolarDistance(double dec_deg, bool inDegrees) {
    // A dec of 30 gives 60 degrees, or 60 × 365.25 / 360 = 60.875 parts.
    return (90.0 - dec_deg) * (inDegrees ? 1.0 : kTraditionalCircleParts / astro::kDegreesPerTurn);
}

std::string MansionPositionText(double ra_deg, bool inDegrees,
                                const std::array<double, kMansionCount>& mansionStarRA_deg) {
    // Uses a 365-part circle, unlike NorthPolarDistance's 365.25, so a 36-degree offset becomes
    // 36.5 parts.
    const double f = inDegrees ? 1.0 : kPartsPerCircleOfMansions / astro::kDegreesPerTurn;
    int best = 0;
    double bestOffset = astro::Norm360(ra_deg - mansionStarRA_deg[0]);
    for (int i = 1; i < kMansionCount; ++i) {
        const double d = astro::Norm360(ra_deg - mansionStarRA_deg[i]);
        // Norm360 makes each offset the eastward distance from the star, and the strict comparison
        // keeps the earlier mansion on a tie.
        if (d < bestOffset) {
            bestOffset = d;
            best = i;
        }
    }
    // A non-finite offset yields empty text instead of a formatted number.
    if (!std::isfinite(bestOffset)) return std::string();
    return std::string(SkyDistricts[kFirstMansionDistrict + best]) + " " +
           astro::TrimBlanks(astro::FormatDmsKorean(bestOffset * f, 0));
}

std::string BranchPalaceText(double lon_deg) {
    if (!std::isfinite(lon_deg)) return std::string();
    const int i = PalaceIndex(lon_deg);
    return std::string(BranchNames[i]) + "(" + std::string(BranchHanja[i]) + ")궁" +
           astro::FormatDmsKorean(OffsetInPalace(lon_deg), 0);
}

std::string BranchPalaceLabel(double lon_deg) {
    if (!std::isfinite(lon_deg)) return std::string();
    const int i = PalaceIndex(lon_deg);
    const double offset = OffsetInPalace(lon_deg);
    std::string label(BranchNames[i]);
    // An offset of exactly zero, as for lon 90, drops both the blank and the offset.
    if (offset != 0.0) {
        label += ' ';
        label += astro::FormatDmsSymbol(offset);
    }
    return label;
}

}  // namespace skydata
