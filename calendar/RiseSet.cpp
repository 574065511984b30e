/*
 * Finds a civil day's rise and set of the Sun or the Moon. ApparentDayPositions computes three
 * apparent places. RiseSetScan turns them into altitude and azimuth samples over the day and keeps
 * the last upward and the last downward threshold crossing. RiseSetOfDay lowers the threshold by
 * any horizon dip and joins the two steps, and RiseSetDay and RiseSetTwilight format the result as
 * text. The first and last samples use the midnight places and sidereal angles exactly, so
 * neighbouring days share their boundary sample.
 */
#include "calendar/RiseSet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/DeltaT.h"
#include "astro/JulianDay.h"
#include "astro/RiseSet.h"
#include "calendar/Nutation.h"
#include "calendar/SunMoonPosition.h"

namespace calendar {

namespace {

// A sample each minute of the day, both midnights included.
constexpr int kMaxSamples = static_cast<int>(astro::kMinutesPerDay) + 1;

// Any kind other than the Sun's or the Moon's gives a threshold of 0 degrees.
double ThresholdOfKind(std::uint8_t kind) {
    if (kind == kRiseSetKindSun) return astro::kSunRiseAltitude_deg;
    if (kind == kRiseSetKindMoon) return astro::kMoonRiseAltitude_deg;
    return 0;
}

// Appends the azimuth to one decimal, so 118.94 degrees turns "07:42" into "07:42(118.9도)".
std::string TimeWithAzimuth(double jd, double azimuth, bool with_azimuth) {
    std::string text = TimeText(jd);
    if (with_azimuth) {
        char angle[32];
        std::snprintf(angle, sizeof angle, "(%.1f도)", azimuth);
        text += angle;
    }
    return text;
}

}  // namespace

double HorizonDip(double height_m, double /*latitude_deg*/) {
    // Written as !(h > 0) so that a zero, negative or NaN height gives no dip; 100 m gives 2.12 ×
    // 10 / 60 = 0.3533 degrees.
    if (!(height_m > 0)) return 0;
    return 2.12 * std::sqrt(height_m) / 60.0;
}

DayPositions ApparentDayPositions(std::uint8_t body, double jd, double zone_h, const DeltaTRule& rule) {
    const double midnight = astro::RoundToHalf(jd);
    // Only the Sun is shifted by kSunAberrationDeg; the Moon gets no aberration term here.
    const double aberration = body == kRiseSetMoon ? 0.0 : kSunAberrationDeg;
    DayPositions positions;
    for (int i = 0; i < 3; ++i) {
        // Each place from its own moment alone (the midnight's value taken as
        // UT for the nutation and obliquity): the next midnight's place is the
        // next day's first to the bit.
        const double t = midnight + 0.5 * i;
        const double jde = CalcJDE(t, rule);
        const double eps0 = astro::MeanObliquity(jde);
        double ra = 0, dec = 0;
        float fraction = 0;
        SunMoonRaDec(body, t, zone_h, ra, dec, fraction, rule);
        double lon = 0, lat = 0;
        // The geometric place goes to ecliptic coordinates with the mean obliquity and gains the
        // nutation in longitude (arcseconds to degrees) less the aberration. It then returns to
        // the equator with the true obliquity eps0 + deps.
        astro::EquatorialToEcliptic(ra, dec, eps0, lon, lat);
        double dpsi = 0, deps = 0;
        Nutation(jde, dpsi, deps);
        lon += dpsi / astro::kArcsecPerDegree - aberration;
        astro::EclipticToEquatorial(lon, lat, eps0 + deps / astro::kArcsecPerDegree, positions.ra[i], positions.dec[i]);
    }
    return positions;
}

namespace {

// The local sidereal angle (degrees) at a local civil midnight.
double MidnightSiderealDeg(double midnight, double longitude, double zone_h) {
    const double ut = astro::UtFromLocal(midnight, zone_h);
    const double ut0 = astro::RoundToHalf(ut);
    // The Greenwich sidereal angle at the rounded UT midnight is advanced at the calendar's
    // sidereal rate over the fraction of a day from there to the moment asked for, then shifted by
    // the east longitude.
    return astro::Norm360(astro::GMST0(ut0) + longitude + (ut - ut0) * astro::kCalendarSiderealRateDegPerDay);
}

}  // namespace

void RiseSetScan(RiseSetQuery& query, const DayPositions& positions, int step) {
    // A step below one minute would need more samples than the day has minutes.
    step = std::max(step, 1);
    const double midnight = astro::RoundToHalf(query.JD);
    const double next_midnight = midnight + 1.0;
    const double theta = MidnightSiderealDeg(midnight, query.Longitude, query.Zone);

    // There are n intervals of dt days each; step 4 gives n = 360 and dt = 1/360 day. When
    // 1440/step is not whole, as with step 7 (n ≈ 205.7), the loop ends at e = 205 and no sample
    // lands on the next midnight.
    const double n = astro::kMinutesPerDay / step;
    const double half = n / 2.0;
    const double dt = 1.0 / n;
    std::array<double, kMaxSamples> time{}, altitude{}, azimuth{};
    int samples = 0;
    // The e < kMaxSamples bound keeps step 1 (n = 1440, 1441 samples) inside the arrays.
    for (int e = 0; e <= n && e < kMaxSamples; ++e) {
        // A sample at the next midnight is that day's first to the bit: its
        // time, place and sidereal angle are what the next day's scan starts
        // from. A crossing at a midnight is so found on one day only.
        const bool next_day_start = e == n;
        time[e] = next_day_start ? next_midnight : midnight + e * dt;
        // p runs from -1 at midnight through 0 at noon to +1 at the next midnight, the argument of
        // the three-point interpolation.
        const double p = (e - half) / half;
        double ra = 0, dec = 0;
        if (e == 0 || next_day_start) {
            ra = positions.ra[e == 0 ? 0 : 2];
            dec = positions.dec[e == 0 ? 0 : 2];
        } else {
            astro::InterpolateSpherical3(positions.ra[0], positions.dec[0], positions.ra[1], positions.dec[1],
                                         positions.ra[2], positions.dec[2], p, ra, dec);
        }
        // Between the midnights the sidereal angle grows linearly from theta. The next midnight's
        // angle is computed afresh, so it matches what that day's scan starts from.
        const double sidereal_deg = next_day_start ? MidnightSiderealDeg(next_midnight, query.Longitude, query.Zone)
                                                   : e * dt * astro::kCalendarSiderealRateDegPerDay + theta;
        // The sidereal angle is passed in hours, degrees divided by 15.
        astro::EquatorialToHorizontal(ra, dec, sidereal_deg / astro::kDegreesPerHour, query.Latitude, azimuth[e],
                                      altitude[e]);
        samples = e + 1;
    }

    // Results are reset first, so a day without a crossing reports false and 0.
    query.RiseFound = query.SetFound = false;
    query.RiseJD = query.SetJD = query.RiseAzimuth = query.SetAzimuth = 0;
    const double h0 = query.H0;
    // Later crossings overwrite earlier ones, so the last rise and the last set of the day remain.
    // A single sample, from a step over 1440, forms no pair and finds nothing.
    for (int e = 0; e + 1 < samples; ++e) {
        const double a1 = altitude[e], a2 = altitude[e + 1];
        // A crossing at the next midnight itself is the next day's, at its
        // first instant.
        const auto crossing = [&](double y1, double y2) { return LinearInterp(a1, a2, y1, y2, h0); };
        // Both comparisons are inclusive, so a sample exactly at h0 can close one pair and open
        // the next. The midnight test drops a crossing interpolated at or after the next midnight.
        if (a1 <= h0 && a2 >= h0 && crossing(time[e], time[e + 1]) < next_midnight) {
            query.RiseFound = true;
            query.RiseJD = crossing(time[e], time[e + 1]);
            query.RiseAzimuth = crossing(azimuth[e], azimuth[e + 1]);
        }
        if (a1 >= h0 && a2 <= h0 && crossing(time[e], time[e + 1]) < next_midnight) {
            query.SetFound = true;
            query.SetJD = crossing(time[e], time[e + 1]);
            query.SetAzimuth = crossing(azimuth[e], azimuth[e + 1]);
        }
    }
}

RiseSetQuery RiseSetOfDay(double longitude, double latitude, double jd, double zone_h, double h0,
                          std::uint8_t body, int step, bool apply_dip, double obs_height_m,
                          const DeltaTRule& rule) {
    RiseSetQuery query;
    query.JD = jd;
    // The dip lowers the threshold; at 100 m, -0.8333 becomes -1.1866 degrees.
    query.H0 = apply_dip ? h0 - HorizonDip(obs_height_m) : h0;
    query.Longitude = longitude;
    query.Latitude = latitude;
    query.Zone = zone_h;
    RiseSetScan(query, ApparentDayPositions(body, jd, zone_h, rule), step);
    return query;
}

std::string RiseSetDay(double longitude, double latitude, double jd, double zone_h, std::uint8_t kind,
                       std::uint8_t body, int step, bool apply_dip, double obs_height_m, const DeltaTRule& rule) {
    const RiseSetQuery query = RiseSetOfDay(longitude, latitude, jd, zone_h, ThresholdOfKind(kind), body, step,
                                            apply_dip, obs_height_m, rule);
    std::string text = query.RiseFound ? TimeText(query.RiseJD) : "--:--";
    text += "/";
    text += query.SetFound ? TimeText(query.SetJD) : "--:--";
    if (body == kRiseSetMoon) {
        double ra = 0, dec = 0;
        float fraction = 0;
        // The illuminated fraction is taken at 0 h UT of the date, expressed in local time for
        // SunMoonRaDec.
        SunMoonRaDec(kRiseSetMoon, astro::LocalFromUt(astro::RoundToHalf(jd), zone_h), zone_h, ra, dec, fraction, rule);
        char percent[32];
        // Rounded to the nearest whole percent, so 0.784 shows as "(78%)".
        std::snprintf(percent, sizeof percent, "(%ld%%)", static_cast<long>(std::nearbyint(100.0 * fraction)));
        text += percent;
    }
    return text;
}

std::string RiseSetTwilight(double longitude, double latitude, double jd, double zone_h, double h0,
                            std::uint8_t body, int step, bool twilight, bool apply_dip, bool with_azimuth,
                            double obs_height_m, const DeltaTRule& rule) {
    const RiseSetQuery query =
        RiseSetOfDay(longitude, latitude, jd, zone_h, h0, body, step, apply_dip, obs_height_m, rule);
    // The twilight labels replace the rise and set labels and keep the same width.
    const char* first = twilight ? "시작: " : "  뜸: ";
    const char* second = twilight ? "종료: " : "  짐: ";
    std::string text = first;
    text += query.RiseFound ? TimeWithAzimuth(query.RiseJD, query.RiseAzimuth, with_azimuth) : "--:--";
    text += "   ";
    text += second;
    text += query.SetFound ? TimeWithAzimuth(query.SetJD, query.SetAzimuth, with_azimuth) : "--:--";
    return text;
}

}  // namespace calendar
