/*
 * Turns the numbers of one solar-system body into the label texts of its information window, and
 * builds the observation summary of the planet table. PlanetBodyValues fills a BodyValues from a
 * planet-table row, and SmallBodyValues fills one from a comet or asteroid place. Both add azimuth
 * and altitude from the topocentric place. FormatBodyLabels then formats either kind.
 * ObservationSummary classifies each row after row 0 by how far east of the Sun it lies in
 * ecliptic longitude, through ObservationMessage.
 */
#include "zu/search/BodyInfoText.h"

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/TextFormat.h"
#include "skydata/ConfigStore.h"

namespace zu {
namespace {

// Colours pack red + 256 green + 65536 blue, as LaddinfoColor expects, so this one is green 128
// and the other is red 255.
constexpr std::int32_t kVisibleColor = 0 + 256 * 128;  // dark green
constexpr std::int32_t kHiddenColor = 255;             // red

std::string ClockText(double hours) {
    // Any negative hour means the event does not happen that day, and it shows as "--".
    if (hours < 0) return "--";
    // Hours become degrees and are folded into 0..360, so 24 h or more wraps around. For example,
    // 18.5 h becomes 277.5 degrees, which the test expects to read "18시 30분".
    return astro::FormatClockKorean(astro::Norm360(hours * astro::kDegreesPerHour), 0);
}

std::string DistanceText(double au) {
    // Kilometres come from AU through kAuKm, so 1 AU gives "149597870.7 km(1.00000 AU)".
    return astro::FormatDigitPattern(au * astro::kAuKm, "#0.0") + " km(" + astro::FormatDigitPattern(au, "#0.00000") + " AU)";
}

}  // namespace

BodyLabels FormatBodyLabels(const BodyValues& v) {
    BodyLabels l;
    l.LPName = v.Name;
    l.LMag = astro::FormatDigitPattern(v.Mag, "0.00") + " 등급";
    // Phase is a fraction from 0 to 1 and is scaled to percent here, so 1 gives "100.00 %".
    l.LPhas = astro::FormatDigitPattern(v.Phase * 100, "##0.00") + " %";
    l.Lelong = astro::FormatDigitPattern(v.Elongation, "#0.00") + " 도";
    l.LDia = astro::FormatDigitPattern(v.Diameter, "#0.00") + " 초";
    l.LDistEP = DistanceText(v.Delta);
    l.LDistSP = DistanceText(v.R);
    l.RAtopo = astro::FormatHmsKorean(v.TopoRA, 2);
    l.DEtopo = astro::FormatDmsKorean(v.TopoDec, 2);
    l.RAgeo = astro::FormatHmsKorean(v.RA, 2);
    l.DEgeo = astro::FormatDmsKorean(v.Dec, 2);
    l.Longeo = astro::FormatDmsKorean(v.EclLon, 2);
    l.latgeo = astro::FormatDmsKorean(v.EclLat, 2);
    // An empty optional, as for comets and asteroids, shows as "-" instead of an angle.
    l.lonhel = v.HelioLon ? astro::FormatDmsKorean(*v.HelioLon, 2) : "-";
    l.lathel = v.HelioLat ? astro::FormatDmsKorean(*v.HelioLat, 2) : "-";
    l.Laz = astro::FormatDmsKorean(v.Az, 2);
    l.Lalt = astro::FormatDmsKorean(v.Alt, 2);
    l.RSTime[0] = ClockText(v.Events.rise_h);
    l.RSTime[1] = ClockText(v.Events.transit_h);
    l.RSTime[2] = ClockText(v.Events.set_h);
    // Only a strictly positive altitude counts as risen, so an altitude of exactly 0 gets the red
    // "not yet risen" text.
    if (v.Alt > 0) {
        l.Laddinfo = "지금 관측할 수 있습니다.";
        l.LaddinfoColor = kVisibleColor;
    } else {
        l.Laddinfo = "아직 뜨지 않았습니다.";
        l.LaddinfoColor = kHiddenColor;
    }
    return l;
}

BodyValues PlanetBodyValues(const astro::PlanetRecord& row, const astro::RiseTransitSetHours& events, double lst_h,
                            double lat_deg) {
    BodyValues v;
    v.Name = row.Name;
    v.Mag = row.Mag;
    v.Phase = row.Phase;
    v.Elongation = row.Elongation;
    v.Diameter = row.Diameter;
    v.Delta = row.Delta;
    v.R = row.R;
    v.TopoRA = row.TopoRA;
    v.TopoDec = row.TopoDec;
    v.RA = row.RA;
    v.Dec = row.Dec;
    v.EclLon = row.EclLon;
    v.EclLat = row.EclLat;
    v.HelioLon = row.HelioLon;
    v.HelioLat = row.HelioLat;
    v.Events = events;
    // Azimuth and altitude come from the topocentric RA and Dec, not the geocentric ones.
    astro::EquatorialToHorizontal(v.TopoRA, v.TopoDec, lst_h, lat_deg, v.Az, v.Alt);
    return v;
}

BodyValues SmallBodyValues(const astro::BodyPosition& position, double obliquity_deg, double earth_sun_au,
                           const astro::RiseTransitSetHours& events, double lst_h, double lat_deg) {
    BodyValues v;
    v.Name = position.Name;
    v.Mag = position.Mag;
    v.Elongation = position.Elongation;
    v.Delta = position.Delta;
    v.R = position.R;
    v.TopoRA = position.TopoRA;
    v.TopoDec = position.TopoDec;
    v.RA = position.RA;
    v.Dec = position.Dec;
    // The ecliptic place is derived from the geocentric RA and Dec with the obliquity passed in.
    astro::EquatorialToEcliptic(v.RA, v.Dec, obliquity_deg, v.EclLon, v.EclLat);
    // The phase defaults to fully lit and stays so whenever r or delta is not positive, which
    // keeps the cosine rule below from dividing by zero.
    v.Phase = 1;
    const double r = position.R, delta = position.Delta, big_r = earth_sun_au;
    if (r > 0 && delta > 0) {
        // This is the law of cosines in the triangle Sun–Earth–body, giving the phase angle i at
        // the body. With r = delta = big_r = 1 the argument is 0.5, so i = 60 and c = 0.5.
        const double c = astro::CosD(astro::ArcCosD((r * r + delta * delta - big_r * big_r) / (2 * r * delta)));
        // The illuminated fraction is (1 + cos i) / 2, which gives 0.75 for the example. Diameter
        // and the heliocentric angles stay unset.
        v.Phase = (1 + c) / 2;
    }
    v.Events = events;
    astro::EquatorialToHorizontal(v.TopoRA, v.TopoDec, lst_h, lat_deg, v.Az, v.Alt);
    return v;
}

std::string ObservationMessage(double d) {
    // Folding first lets any angle be passed: 350 becomes -10 and -300 becomes 60.
    d = astro::Norm180(d);
    // Positive d means east of the Sun (evening) and negative means west (morning). Within 11
    // degrees either side the body cannot be seen. Beyond 145 degrees either way, the final "all
    // night" message applies.
    if (d >= -11 && d <= 11) return "은 관측할 수 없습니다.";
    if (d > 11 && d <= 70) return "은 저녁에 서쪽 하늘에서 관측할 수 있습니다.";
    if (d > 70 && d <= 145) return "은 밤 늦게까지 관측할 수 있습니다.";
    if (d >= -70 && d < -11) return "은 새벽에 동쪽 하늘에서 관측할 수 있습니다.";
    if (d >= -145 && d < -70) return "은 밤 늦게부터 관측할 수 있습니다.";
    return "은 밤새도록 관측할 수 있습니다.";
}

std::string ObservationSummary(const std::string& date_text, const astro::PlanetTableT& table) {
    std::string out = astro::TrimBlanks(date_text) + "\r\n\r\n\r\n";
    // Rows start at 1, so row 0, which the test shows is the Sun, gets no line. Each other row is
    // measured by its ecliptic longitude minus the Sun's.
    for (int n = 1; n < astro::kPlanetCount; ++n) {
        const auto& row = table[static_cast<std::size_t>(n)];
        out += row.Name + ObservationMessage(row.EclLon - table[astro::kPlanetSun].EclLon) + "\r\n\r\n";
    }
    return out;
}

}  // namespace zu
