/*
 * Builds the Korean text of an object information window from an object key. BuildObjectInfo
 * parses the key and hands it to the builder for its kind: planet, comet or asteroid, deep-sky
 * object, bright or extra star, or user-catalogue entry. Each builder returns a label, a body text
 * and a place of date, and the apparent-place block for that place is appended unless the entry
 * has none. Catalogue places go through StarPositionText, which precesses a J2000 place to the
 * chosen epoch and lists it in modern and traditional terms with its horizontal place and events;
 * planets and small bodies share BodyPositionLines instead. Every line ends in CR LF, so blocks
 * are joined by plain concatenation.
 */
#include "zu/search/ObjectInfoText.h"

#include <algorithm>
#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Atmosphere.h"
#include "astro/BodyEvents.h"
#include "astro/Coordinates.h"
#include "astro/DateText.h"
#include "astro/DeltaT.h"
#include "astro/JulianDay.h"
#include "astro/RiseSet.h"
#include "astro/SiteContext.h"
#include "astro/TextFormat.h"
#include "chart/ObjectKey.h"
#include "platform/TextFile.h"
#include "skydata/Catalogs.h"
#include "skydata/ConfigStore.h"
#include "skydata/Constellations.h"
#include "skydata/ProperMotion.h"
#include "skydata/Settings.h"
#include "skydata/TraditionalText.h"
#include "skydata/UserCatalogs.h"
#include "zu/core/MainState.h"

namespace zu {
namespace {

// Upper bound for the refracted altitude in ApparentPositionText. Refraction added to a place at
// or near the zenith could otherwise print an altitude above 90 degrees.
constexpr double kMaxAltitude_deg = 90;
// User-catalogue text labels of up to this many characters are kept whole; longer ones are cut to
// kCutLabelCharacters. The test keeps ten Hangul characters and cuts eleven to nine.
constexpr int kMaxLabelCharacters = 10;
constexpr int kCutLabelCharacters = 9;

// Every block is built from these terminated lines, so each block ends with CR LF and Line("") is
// an empty line.
std::string Line(std::string_view text) { return std::string(text) + std::string(kCrLf); }

// Joins lines with CR LF between them, none after the last.
std::string JoinLines(std::initializer_list<std::string> lines) {
    std::string out;
    // An empty list gives an empty string, and a single line gets no CR LF. FullUCInfo therefore
    // adds its own separators after joined parts.
    bool first = true;
    for (const std::string& line : lines) {
        if (!first) out += kCrLf;
        out += line;
        first = false;
    }
    return out;
}

// The first `count` characters of UTF-8 text.
std::string Utf8Prefix(std::string_view text, std::size_t count) {
    // The cut counts characters rather than bytes, so a prefix of Hangul text stays whole
    // characters.
    std::string prefix(text);
    platform::CutToCharacters(prefix, count);
    return prefix;
}

// A negative time means no transit. With fold, the hours are turned to degrees, reduced by Norm360
// and turned back, so 25.5 h becomes 382.5 deg, then 22.5 deg, then 1.5 h, printed as "1시 30분 0초".
// Without fold, 24 h or more prints "--" through EventTimeText.
std::string TransitText(double hours, bool fold) {
    if (hours < 0) return "--";
    return EventTimeText(fold ? astro::Norm360(hours * astro::kDegreesPerHour) / astro::kDegreesPerHour : hours);
}

// Rise and set always print through EventTimeText; only the transit may be folded.
// BodyPositionLines passes true, and StarPositionText passes false.
std::string EventLines(const astro::RiseTransitSetHours& events, bool fold_transit) {
    return Line("뜸: " + EventTimeText(events.rise_h)) + Line("남중: " + TransitText(events.transit_h, fold_transit)) +
           Line("짐: " + EventTimeText(events.set_h));
}

// The traditional lines shared by the body and the star blocks: branch
// palace, polar distance of the new method, mansion degree, traditional
// polar distance; the star block names its J2000 frame.
std::string TraditionalLines(const InfoContext& ctx, double ra_deg, double dec_deg, bool j2000) {
    // juchon selects the traditional 365.25-part units, so degrees is its inverse. It is passed to
    // both the mansion helper and the polar-distance helper.
    const bool degrees = !ctx.juchon;
    const std::string frame = j2000 ? "(2000.0)" : "";
    const std::string new_method = j2000 ? "(신법, 2000.0)" : "(신법)";
    // The new-method polar distance is always 90 - dec in degrees, while the last line goes
    // through NorthPolarDistance with the unit switch. For dec 38.78369 with juchon off, both
    // print 51도 12분 58초.
    return Line("적경" + frame + ": " + skydata::BranchPalaceText(ra_deg)) +
           Line("거극도" + new_method + ": " + astro::FormatDmsKorean(90 - dec_deg, 0)) +
           Line("입수도" + frame + ": " + skydata::MansionPositionText(ra_deg, degrees, ctx.mansion_ra_deg)) +
           Line("거극도" + frame + ": " + astro::FormatDmsKorean(skydata::NorthPolarDistance(dec_deg, degrees), 0));
}

// The body position lines of planets, comets and asteroids (ecliptic lines
// when ecliptic is given).
struct Ecliptic {
    double lon_deg;
    double lat_deg;
};
std::string BodyPositionLines(const InfoContext& ctx, double ra_deg, double dec_deg, const Ecliptic* ecliptic,
                              const astro::RiseTransitSetHours& events) {
    double az = 0, alt = 0;
    // The horizontal place is taken from the given topocentric place at the context's sidereal
    // time and latitude, without nutation, aberration or refraction.
    astro::EquatorialToHorizontal(ra_deg, dec_deg, ctx.lst_h, ctx.site.lat_deg, az, alt);
    // Layout: RA and Dec to two decimals of a second, blank, the four traditional lines, blank,
    // azimuth and altitude, blank, then the optional ecliptic pair with its blank, then the three
    // event lines with the transit folded.
    std::string out = Line("적경: " + astro::FormatHmsKorean(ra_deg, 2)) +
                      Line("적위: " + astro::FormatDmsKorean(dec_deg, 2)) + Line("") +
                      TraditionalLines(ctx, ra_deg, dec_deg, false) + Line("") +
                      Line("방위각: " + astro::FormatDmsKorean(az, 0)) +
                      Line("고도: " + astro::FormatDmsKorean(alt, 0)) + Line("");
    // Comets and asteroids pass null, which drops both ecliptic lines and their blank line; the
    // asteroid test finds no 황경 line.
    if (ecliptic) {
        out += Line("황경: " + astro::FormatDmsKorean(ecliptic->lon_deg, 2)) +
               Line("황위: " + astro::FormatDmsKorean(ecliptic->lat_deg, 2)) + Line("");
    }
    return out + EventLines(events, true);
}

// What each kind's builder returns to BuildObjectInfo. A default MainText has empty text, which
// BuildObjectInfo treats as "nothing loaded".
struct MainText {
    std::string label;
    std::string text;
    bool has_place = false;     // ra/dec below hold the place for the apparent block
    double ra_deg = 0;
    double dec_deg = 0;
    // Handed to ApparentPositionText. Only PlanetText clears it, and only for the Moon.
    bool aberrate = true;
    // Set only for user entries without an equatorial place. It suppresses the apparent block even
    // when has_place is true.
    bool no_apparent_block = false;
};

MainText PlanetText(const InfoContext& ctx, const astro::PlanetTableT& planets, int n) {
    MainText out;
    // An index outside the planet table returns an empty MainText, so a key such as "P10" yields
    // an empty window.
    if (n < 0 || n >= astro::kPlanetCount) return out;
    // The Moon is the only row whose apparent place skips annual aberration; the Moon test
    // compares its block with ApparentPositionText(..., false).
    out.aberrate = n != astro::kPlanetMoon;
    // Events are computed from the planet number and the chart's local JD, not read from the table
    // row.
    const astro::RiseTransitSetHours events = astro::PlanetRiseSet(ctx.jd_local, ctx.site, n);
    const astro::PlanetRecord& row = planets[static_cast<std::size_t>(n)];
    out.label = row.Name;
    out.ra_deg = row.TopoRA;
    out.dec_deg = row.TopoDec;
    out.has_place = true;
    const Ecliptic ecliptic{row.EclLon, row.EclLat};
    // Delta and R are multiplied by kAuKm, so the table is taken to hold AU. The Sun's R of 0
    // prints "0.00 km", and Phase is a fraction shown as a percent.
    out.text = Line("종류: 행성/위성") + Line("") + Line("밝기: " + astro::FormatDigitPattern(row.Mag, "0.00") + " 등급") +
               Line("크기: " + astro::FormatDigitPattern(row.Diameter, "#0.00") + " 초") +
               Line("위상: " + astro::FormatDigitPattern(row.Phase * 100, "##0.00") + " %") +
               Line("이각: " + astro::FormatDigitPattern(row.Elongation, "#0.00") + " 도") +
               Line("거리(지구-행성): " + astro::FormatDigitPattern(row.Delta * astro::kAuKm, "#0.00") + " km") +
               Line("거리(태양-행성): " + astro::FormatDigitPattern(row.R * astro::kAuKm, "#0.00") + " km") + Line("") +
               BodyPositionLines(ctx, out.ra_deg, out.dec_deg, &ecliptic, events);
    return out;
}

MainText SmallBodyText(const InfoContext& ctx, astro::MovingBodyKind kind, int index) {
    MainText out;
    if (index < 0) return out;
    const auto body = static_cast<std::size_t>(index);
    // A null position, for an index beyond the loaded bodies, returns empty text before anything
    // is printed.
    const auto position = astro::SmallBodyPositionAt(kind, body, ctx.jd_local, ctx.site);
    if (!position) return out;
    // When no events can be computed, a default-constructed RiseTransitSetHours is printed
    // instead.
    const astro::RiseTransitSetHours events =
        astro::BodyRiseTransitSet(kind, body, ctx.jd_local, ctx.site).value_or(astro::RiseTransitSetHours{});
    const bool comet = kind == astro::MovingBodyKind::Comet;
    const std::string& name = position->Name;
    out.label = name;
    out.ra_deg = position->TopoRA;
    out.dec_deg = position->TopoDec;
    out.has_place = true;
    // Unlike planets, the distances stay in AU, with five decimals.
    out.text = Line(comet ? "종류: 혜성" : "종류: 소행성") + Line("이름: " + name) + Line("") +
               Line("밝기: " + astro::FormatDigitPattern(position->Mag, "0.00") + " 등급") +
               Line("이각: " + astro::FormatDigitPattern(position->Elongation, "#0.00") + " 도") +
               Line("거리(지구-행성): " + astro::FormatDigitPattern(position->Delta, "#0.00000") + " AU(천문단위)") +
               Line("거리(태양-행성): " + astro::FormatDigitPattern(position->R, "#0.00000") + " AU(천문단위)") + Line("") +
               BodyPositionLines(ctx, out.ra_deg, out.dec_deg, nullptr, events);
    return out;
}

// With precession on, catalogue places are carried to the chart's JD. With it off they stay at
// J2000, and the "of date" lines repeat the J2000 place.
double PositionEpoch(const InfoContext& ctx) { return ctx.calcprecession ? ctx.jd_local : astro::kJ2000; }

// The apparent block starts from the precessed place that StarPositionText returns, not from the
// J2000 catalogue place.
void TakePlace(MainText& out, const PositionBlock& block) {
    out.has_place = true;
    out.ra_deg = block.ra_date_deg;
    out.dec_deg = block.dec_date_deg;
}

MainText DeepSkyText(const InfoContext& ctx, const InfoTables& tables, int index) {
    MainText out;
    const auto& list = tables.catalogs.DeepSkyObject;
    // A negative index or one past the list returns an empty MainText, so key "M1" on a one-entry
    // table yields nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return out;
    const skydata::DeepSkyObjectRecord& dso = list[static_cast<std::size_t>(index)];
    out.label = dso.ID1;
    // Deep-sky objects are precessed with zero proper motion.
    const PositionBlock block = StarPositionText(ctx, PositionEpoch(ctx), dso.RA_deg, dso.Dec_deg, 0, 0);
    TakePlace(out, block);
    // The constellation is looked up at the J2000 catalogue place. With empty constellation tables
    // the line reads "별자리: ", as in the small-table test.
    const std::string constellation = skydata::FindConstellationAt(
        tables.constellations.PosTable, tables.constellations.W.Data, dso.RA_deg, dso.Dec_deg, astro::kJ2000);
    // Fourteen lines come before the position block: kind, blank, two IDs, two names,
    // constellation, blank, magnitude, size, position angle, two descriptions and a blank. A
    // magnitude of 100 prints as "자료 없음".
    out.text = Line("종류: " + NSObjType(dso.Type)) + Line("") + Line("ID1: " + dso.ID1) + Line("ID2: " + dso.ID2) +
               Line("이름 1: " + dso.Name1) + Line("이름 2: " + dso.Name2) + Line("별자리: " + constellation) +
               Line("") + Line("밝기: " + FormatMagnitude(dso.Mag)) +
               Line("지름: " + astro::FormatDigitPattern(dso.Size1_arcmin, "0.0") + "x" + astro::FormatDigitPattern(dso.Size2_arcmin, "0.0") +
                    "(분)") +
               Line("위치각: " + astro::FormatDigitPattern(dso.PA_deg, "0") + "도") + Line("설명 1(NGC 묘사법): " + dso.Desc1) +
               Line("설명 2(SAC 설명): " + dso.Desc2) + Line("") + block.text;
    return out;
}

// A catalogue star's text (a bright star's or an extra one's): its label,
// its place, and the lines every star has, kind to western constellation,
// before the catalogue's own lines (`own_lines`) and the place block.
template <typename Record>
MainText StarText(const InfoContext& ctx, const InfoTables& tables, const Record& star, std::string label,
                  const std::string& own_lines) {
    MainText out;
    out.label = std::move(label);
    // ProperMotionInForce decides from calcpropermotion which rates are applied; the catalogue's
    // double rates are narrowed to float first.
    const skydata::ProperMotionRates pm =
        skydata::ProperMotionInForce(static_cast<float>(star.PmRA_arcsecPerYear),
                                     static_cast<float>(star.PmDec_arcsecPerYear), ctx.calcpropermotion);
    const PositionBlock block =
        StarPositionText(ctx, PositionEpoch(ctx), star.RA_deg, star.Dec_deg, pm.ra_arcsec_yr, pm.dec_arcsec_yr);
    TakePlace(out, block);
    const auto& c = tables.constellations;
    // Line order: kind, blank, magnitude, spectral type, western constellation, then own_lines, a
    // blank and the 17-line position block.
    out.text = Line("종류: 별") + Line("") + Line("밝기: " + astro::FormatDigitPattern(star.Mag, "0.00") + " 등급") +
               Line("분광형: " + star.SpType) +
               Line("별자리(서양): " +
                    skydata::FindConstellationAt(c.PosTable, c.W.Data, star.RA_deg, star.Dec_deg, astro::kJ2000)) +
               own_lines + Line("") + block.text;
    return out;
}

MainText BrightStarText(const InfoContext& ctx, const InfoTables& tables, int zone, int index) {
    // The zone is checked before the index; either out of range returns an empty MainText, so keys
    // "E29:0" and "E2:1" give nothing.
    if (zone < 0 || zone >= skydata::kStarZoneCount) return {};
    const auto& list = tables.catalogs.BscStar[static_cast<std::size_t>(zone)];
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
    const skydata::BscStarRecord& star = list[static_cast<std::size_t>(index)];
    const auto& c = tables.constellations;
    return StarText(ctx, tables, star, "HR " + std::to_string(star.HR),
                    Line("별자리(한국): " + skydata::GetConstName(c.E.Data, star.KorConst, 0, false)) +
                        Line("별 번호(星鏡 기준): " + star.KorNumber) + Line("베이어 기호: " + star.Bayer) +
                        Line("플램스티드 번호: " + star.Flamsteed) + Line("") +
                        Line("별 이름: " + astro::FormatStarNames(tables.catalogs.EastStarNames,
                                                                 tables.catalogs.WestStarNames, star.HR)));
}

MainText ExtraStarText(const InfoContext& ctx, const InfoTables& tables, int zone, int index) {
    if (zone < 0 || zone >= skydata::kStarZoneCount) return {};
    const auto& list = tables.catalogs.S2kStar[static_cast<std::size_t>(zone)];
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
    const skydata::S2kStarRecord& star = list[static_cast<std::size_t>(index)];
    // The label and the first own line both come from the Sky2000 Id, for example "Sky2000
    // H91262".
    return StarText(ctx, tables, star, "Sky2000 " + star.Id,
                    Line("Sky2000 목록 번호: " + star.Id) + Line("HD 번호: " + star.HD) + Line("SAO 번호: " + star.SAO));
}

}  // namespace

// Reads the program's shared state at call time. sun_lon_deg comes from whatever the planet table
// holds, and lst_h from the main state, so the tests run CalcLST and CalcPlanets before calling
// it.
InfoContext CurrentInfoContext() {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    InfoContext ctx;
    ctx.jd_local = s.CurrentJD;
    ctx.lst_h = AppState().LocalSiderealTime;
    ctx.site = astro::SiteOf(s);
    ctx.calcprecession = s.calcprecession;
    ctx.calcpropermotion = s.calcpropermotion;
    ctx.juchon = s.juchon;
    // The settings' pressure and temperature are narrowed to float for RefractionTrue.
    ctx.pressure_hpa = static_cast<float>(s.Pressure);
    ctx.temperature_c = static_cast<float>(s.Temperature);
    ctx.sun_lon_deg = astro::Planets().PlanetTable[astro::kPlanetSun].EclLon;
    ctx.mansion_ra_deg = skydata::StartupTables().MansionStarRA;
    return ctx;
}

std::string NSObjType(std::string_view code) {
    // Blanks are trimmed but case is kept, so " GC " matches and "gc" does not. The digits 1 to 5
    // map to the same names as the letter codes; CN, DK, CG and AS have no digit.
    const std::string c = astro::TrimBlanks(code);
    if (c == "GC" || c == "2") return "구상성단";
    if (c == "OC" || c == "3") return "산개성단";
    if (c == "DN" || c == "1") return "성운";
    if (c == "GX" || c == "4") return "은하";
    if (c == "PN" || c == "5") return "행성상성운";
    if (c == "CN") return "성단+성운";
    if (c == "DK") return "암흑 성운";
    if (c == "CG") return "은하단";
    if (c == "AS") return "특이한 별 집단";
    return "알 수 없음";
}

std::string FormatMagnitude(float mag) {
    // Catalogues use 100 or more for a missing magnitude.
    if (mag >= 100) return "자료 없음";
    return astro::FormatDigitPattern(mag, "0.00") + " 등급";
}

std::string EventTimeText(double hours) {
    // Only the half-open range 0 to 24 hours prints a time. For example, 24 h, 25 h (never rises)
    // and -1 all print "--".
    if (hours < 0 || hours >= astro::kHoursPerDay) return "--";
    // 6.5 hours reads as 6 h 30 min 0 s and prints "6시 30분 0초".
    const astro::ClockReading clock = astro::ReadClock(hours);
    return astro::PlainNumberText(clock.hours) + "시 " + astro::PlainNumberText(clock.minutes) + "분 " +
           astro::PlainNumberText(clock.seconds) + "초";
}

PositionBlock StarPositionText(const InfoContext& ctx, double epoch_jd, double ra2000_deg, double dec2000_deg,
                               float pm_ra_arcsec_yr, float pm_dec_arcsec_yr) {
    PositionBlock out;
    // The "of date" label is the whole year of epoch_jd, floored, so J2000 prints "(2000.0)".
    const std::string year = std::to_string(static_cast<long long>(std::floor(astro::JDToYear(epoch_jd))));
    double ra = 0, dec = 0;
    // Precesses from J2000 to epoch_jd, applying the proper motions. With epoch J2000 and zero
    // rates the place comes back unchanged, which the no-precession test checks.
    astro::PrecessFromJ2000(epoch_jd, ra2000_deg, dec2000_deg, pm_ra_arcsec_yr, pm_dec_arcsec_yr, ra, dec);
    double az = 0, alt = 0;
    astro::EquatorialToHorizontal(ra, dec, ctx.lst_h, ctx.site.lat_deg, az, alt);
    // Events are computed for the precessed place as a fixed point at the chart's local JD.
    const astro::RiseTransitSetHours events = astro::FixedRiseSet(ctx.jd_local, ctx.site, ra, dec);
    const std::string of_date = "(" + year + ".0): ";
    // 17 lines: J2000 pair, blank, four traditional lines from the J2000 place, blank, of-date
    // pair, blank, azimuth and altitude, blank, three events. Only the printed RA of date is
    // normalised; ra_date_deg keeps the raw value.
    out.text = Line("적경(2000.0): " + astro::FormatHmsKorean(ra2000_deg, 0)) +
               Line("적위(2000.0): " + astro::FormatDmsKorean(dec2000_deg, 0)) + Line("") +
               TraditionalLines(ctx, ra2000_deg, dec2000_deg, true) + Line("") +
               Line("적경" + of_date + astro::FormatHmsKorean(astro::Norm360(ra), 0)) +
               Line("적위" + of_date + astro::FormatDmsKorean(dec, 0)) + Line("") +
               Line("방위각: " + astro::FormatDmsKorean(az, 0)) + Line("고도: " + astro::FormatDmsKorean(alt, 0)) +
               Line("") + EventLines(events, false);
    out.ra_date_deg = ra;
    out.dec_date_deg = dec;
    return out;
}

EquatorialDeg ApparentPlaceOfDate(double ra_deg, double dec_deg, double jde, double sun_lon_deg, bool aberrate) {
    // Nutation comes back in arcseconds and is converted to degrees before being added to the
    // longitude and to the mean obliquity.
    const double eps0 = astro::MeanObliquity(jde);
    double dpsi = 0, deps = 0;
    astro::CalcNutation(jde, dpsi, deps);
    double lon = 0, lat = 0;
    astro::EquatorialToEcliptic(ra_deg, dec_deg, eps0, lon, lat);
    EquatorialDeg out;
    astro::EclipticToEquatorial(lon + dpsi / astro::kArcsecPerDegree, lat, eps0 + deps / astro::kArcsecPerDegree,
                                out.ra_deg, out.dec_deg);
    if (aberrate) {
        // AnnualAberration writes into out while reading its inputs, so the nutated place is
        // copied first.
        const EquatorialDeg nutated = out;
        astro::AnnualAberration(nutated.ra_deg, nutated.dec_deg, jde, sun_lon_deg, out.ra_deg, out.dec_deg);
    }
    return out;
}

std::string ApparentPositionText(const InfoContext& ctx, double ra_deg, double dec_deg, bool aberrate) {
    // The chart JD is local civil time: it is shifted by the site's zone to UT, then JDToJDE turns
    // it into ephemeris time for nutation and obliquity.
    const double jde = astro::JDToJDE(astro::UtFromLocal(ctx.jd_local, ctx.site.zone_h));
    const EquatorialDeg place = ApparentPlaceOfDate(ra_deg, dec_deg, jde, ctx.sun_lon_deg, aberrate);
    double az = 0, alt = 0;
    astro::EquatorialToHorizontal(place.ra_deg, place.dec_deg, ctx.lst_h, ctx.site.lat_deg, az, alt);
    // Refraction raises the true altitude, and the sum is capped at 90. The equatorial place is
    // then recomputed from the refracted altitude, so the printed RA and Dec include refraction.
    alt = std::min(kMaxAltitude_deg, alt + astro::RefractionTrue(alt, ctx.pressure_hpa, ctx.temperature_c));
    double ra = 0, dec = 0;
    astro::HorizontalToEquatorial(az, alt, ctx.lst_h, ctx.site.lat_deg, ra, dec);
    // Five lines: RA, Dec, blank, azimuth, altitude, each ending in CR LF.
    return Line("적경: " + astro::FormatHmsKorean(ra, 2)) + Line("적위: " + astro::FormatDmsKorean(dec, 2)) +
           Line("") + Line("방위각: " + astro::FormatDmsKorean(az, 0)) +
           Line("고도: " + astro::FormatDmsKorean(alt, 0));
}

UserCatInfo FullUCInfo(const InfoContext& ctx, std::string_view key,
                       const std::array<skydata::CustomCatalog, 2>& catalogs) {
    UserCatInfo out;
    // Both the catalogue lookup and the key parse must succeed; either failing returns empty text
    // and label.
    const auto entry = skydata::LookupUserCatObject(key, catalogs);
    const auto parsed = chart::ParseObjectKey(key);
    if (!entry || !parsed) return out;
    // Slot is one-based, so slot 1 reads catalogs[0].
    const skydata::CustomCatalog& catalog = catalogs[static_cast<std::size_t>(entry->Slot - 1)];
    const std::size_t index = static_cast<std::size_t>(entry->Index);
    // A catalogue Coordinate of "a" marks horizontal coordinates. In that case the first and
    // second values print as azimuth and altitude in degrees.
    const bool horizontal_catalog = catalog.Coordinate == "a";
    std::string frame = horizontal_catalog ? "지평좌표계" : "적도 좌표계";
    const std::string first_label = horizontal_catalog ? "방위각: " : "적경: ";
    const std::string second_label = horizontal_catalog ? "고도: " : "적위: ";
    // An azimuth is an angle of the horizon, printed in degrees; a right
    // ascension in hours.
    const auto first_coordinate = [&](double value) {
        return first_label + (horizontal_catalog ? astro::FormatDmsKorean(value, 0) : astro::FormatHmsKorean(value, 0));
    };
    const auto second_coordinate = [&](double value) { return second_label + astro::FormatDmsKorean(value, 0); };

    std::string kind_text;
    skydata::ProperMotionRates pm;
    switch (parsed->kind) {
        case chart::ObjectKind::UserShape: {
            // The shape number in the key is one-based: "S1" selects Shapes[0].
            const skydata::CustomCatShape& shape = catalog.Shapes[static_cast<std::size_t>(parsed->shape - 1)][index];
            out.label = shape.Name;
            kind_text = JoinLines({"이름: " + shape.Name, first_coordinate(shape.RA), second_coordinate(shape.Dec),
                                   "지름: " + astro::FormatDigitPattern(shape.Size, "0.0#분"), "", "설명: ", shape.Comment});
            break;
        }
        case chart::ObjectKind::UserStar: {
            const skydata::CustomCatStar& star = catalog.Stars[index];
            out.label = star.Name;
            // Stars and nebulae always name the equatorial frame, even in a horizontal catalogue.
            // This spelling has no space, unlike the "적도 좌표계" kept for shapes and texts of
            // equatorial catalogues.
            frame = "적도좌표계";
            kind_text = JoinLines({"이름: " + star.Name, "적경: " + astro::FormatHmsKorean(star.RA, 0),
                                   "적위: " + astro::FormatDmsKorean(star.Dec, 0),
                                   "밝기: " + astro::FormatDigitPattern(star.Mag, "0.0#등급"), "", "분광형: " + star.SpType,
                                   "고유운동(적경 방향, 초/년): " + astro::FormatDigitPattern(star.PmRA, "0.0#"),
                                   "고유운동(적위 방향, 초/년): " + astro::FormatDigitPattern(star.PmDec, "0.0#"), "",
                                   "설명: ", star.Comment});
            // Only user stars set proper motion; every other kind keeps default rates for the
            // J2000 conversion below.
            pm = skydata::ProperMotionInForce(star.PmRA, star.PmDec, ctx.calcpropermotion);
            break;
        }
        case chart::ObjectKind::UserNebula: {
            const skydata::CustomCatNst& nst = catalog.Nonstellar[index];
            out.label = nst.Name;
            frame = "적도좌표계";
            kind_text = JoinLines({"이름: " + nst.Name, "적경: " + astro::FormatHmsKorean(nst.RA, 0),
                                   "적위: " + astro::FormatDmsKorean(nst.Dec, 0),
                                   "밝기: " + astro::FormatDigitPattern(nst.Mag, "0.0#등급"), "",
                                   "종류: " + NSObjType(std::to_string(nst.Type)),
                                   "지름: " + astro::FormatDigitPattern(nst.Size * 2, "0.0#분"), "", "설명: ", nst.Comment});
            break;
        }
        case chart::ObjectKind::UserText: {
            const skydata::CustomCatText& text = catalog.Texts[index];
            // A text label is kept whole up to ten characters; longer texts become their first
            // nine characters.
            out.label = !platform::LongerThanCharacters(text.Text, kMaxLabelCharacters) ? text.Text
                                                                      : Utf8Prefix(text.Text, kCutLabelCharacters);
            kind_text =
                JoinLines({first_coordinate(text.RA), second_coordinate(text.Dec), "내용: ", text.Text});
            break;
        }
        // Kinds that are not user entries return an empty UserCatInfo.
        default: return UserCatInfo{};
    }

    std::string position;
    // The entry's own coordinate kind decides, not the catalogue's. A star of a horizontal
    // catalogue still gets events and a place of date in the tests.
    if (entry->CoordKind == "a") {
        position = JoinLines({"이 천체는 지평좌표를 기준으로 하고 있으므로 뜨고 지는 시각을 계산할 수 없습니다.",
                              "이 천체는 지평좌표를 기준으로 하고 있으므로 시간에 따른 좌표의 변화가 없습니다."});
        // Such an entry has no place of date, so BuildObjectInfo adds no apparent block.
        out.no_apparent_block = true;
    } else {
        const double epoch = catalog.Epoch;
        // Back to J2000 by the proper motion StarPositionText brings forward again.
        const skydata::CatStarPlace at_j2000 = skydata::MovedByProperMotion(entry->RA, entry->Dec, pm.ra_arcsec_yr,
                                                                            pm.dec_arcsec_yr, epoch, astro::kJ2000);
        double ra2000 = 0, dec2000 = 0;
        // The catalogue place is precessed from its own epoch to J2000 by matrix. StarPositionText
        // then precesses again to the chart epoch, so the J2000 lines show the converted place,
        // not the listed one.
        astro::PrecessByMatrix(epoch, astro::kJ2000, at_j2000.RA, at_j2000.Dec, ra2000, dec2000);
        const PositionBlock block =
            StarPositionText(ctx, PositionEpoch(ctx), ra2000, dec2000, pm.ra_arcsec_yr, pm.dec_arcsec_yr);
        position = block.text;
        out.ra_date_deg = block.ra_date_deg;
        out.dec_date_deg = block.dec_date_deg;
    }
    // Three header lines: slot and catalogue name, frame, and the catalogue epoch as a plain
    // number.
    const std::string header =
        JoinLines({"목록 번호 및 이름: 사용자 목록" + std::to_string(entry->Slot) + "- " + catalog.Name,
                   "기준 좌표계: " + frame, "좌표 기준일(JD): " + astro::PlainNumberText(catalog.Epoch)});
    // JoinLines leaves its last line open, so this pair closes it and adds an empty line. The
    // position block already ends in CR LF, so after it the separator yields two empty lines
    // before the footnote.
    const std::string blank_line = std::string(kCrLf) + std::string(kCrLf);
    out.text = header + blank_line + kind_text + blank_line + position + blank_line +
               Line("*표시된 좌표는 목록의 분점을 기준으로 한 것입니다.");
    return out;
}

ObjectInfo BuildObjectInfo(std::string_view key, const InfoContext& ctx, const InfoTables& tables) {
    // An unparseable key gives an empty ObjectInfo.
    const auto parsed = chart::ParseObjectKey(key);
    if (!parsed) return {};
    MainText main;
    switch (parsed->kind) {
        case chart::ObjectKind::Planet: main = PlanetText(ctx, tables.planets, parsed->index); break;
        case chart::ObjectKind::BrightStar: main = BrightStarText(ctx, tables, parsed->group, parsed->index); break;
        case chart::ObjectKind::ExtraStar: main = ExtraStarText(ctx, tables, parsed->group, parsed->index); break;
        case chart::ObjectKind::Comet: main = SmallBodyText(ctx, astro::MovingBodyKind::Comet, parsed->index); break;
        case chart::ObjectKind::Asteroid: main = SmallBodyText(ctx, astro::MovingBodyKind::Asteroid, parsed->index); break;
        case chart::ObjectKind::DeepSky: main = DeepSkyText(ctx, tables, parsed->index); break;
        case chart::ObjectKind::UserShape:
        case chart::ObjectKind::UserStar:
        case chart::ObjectKind::UserNebula:
        case chart::ObjectKind::UserText: {
            const UserCatInfo info = FullUCInfo(ctx, key, tables.user_catalogs);
            main.label = info.label;
            main.text = info.text;
            main.no_apparent_block = info.no_apparent_block;
            // A place exists only when the entry was found and is not horizontal; the date place
            // comes from FullUCInfo's StarPositionText block.
            main.has_place = !info.text.empty() && !info.no_apparent_block;
            main.ra_deg = info.ra_date_deg;
            main.dec_deg = info.dec_date_deg;
            break;
        }
        default: break;
    }
    // Empty text means the key named nothing loaded; the label is dropped too, so the window shows
    // nothing.
    if (main.text.empty()) return {};
    ObjectInfo out;
    out.label = main.label;
    // The extra CR LF adds an empty line before the apparent-place header.
    out.text = main.text + std::string(kCrLf);
    if (!main.no_apparent_block && main.has_place) {
        out.text += Line("<천체의 겉보기 위치>") + ApparentPositionText(ctx, main.ra_deg, main.dec_deg, main.aberrate);
    }
    return out;
}

}  // namespace zu
