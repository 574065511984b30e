// The printed chart page, its layer order written once, and the frame and
// legend drawn over it.
#include "chart/paper/PrintLayers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <vector>

#include "astro/AngleMath.h"
#include "astro/Coordinates.h"
#include "astro/DateText.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"
#include "astro/TextFormat.h"
#include "chart/paper/PrintLayerPrinters.h"
#include "chart/StyleIndices.h"
#include "chart/ViewSetup.h"

namespace chart {

namespace {

using C = const PrintContext&;
using platform::Surface;

// The automatic star limit is never taken brighter than magnitude 3; PrintLimitMagOf applies this
// floor before MagControl is added.
constexpr float kAutoLimitFloor = 3.0f;
// Cap on the printed limit after MagControl is added, whether the limit is automatic or manual.
constexpr float kFaintestPrintLimit = 11.0f;
constexpr int kBodyFont = 8;
constexpr int kTitleFont = 17;
constexpr int kLegendFont = 9;
constexpr int kLegendHeadFont = 11;
constexpr const char* kPrintFontName = "Tahoma";
// Returned by PrintChartPage, before anything is drawn, when the sources carry no settings or no
// style tables.
constexpr const char* kNoSettingsToPrint = "인쇄할 설정과 모양 표가 주어지지 않았습니다.";
// The field as the legend states it: across the 181 units of the width, and
// this many units down.
constexpr double kFieldLegendUnitsHigh = 247;

// The chart area and the legend band below it, in page units.
constexpr double kFrameLeft = 15, kFrameRight = 196, kFrameTop = 25, kChartBottom = 262, kFrameBottom = 282;
// Makes the white boxes of PrintFrameAndLegend start 100 units beyond the top and left edges, so
// they also cover anything drawn outside the paper.
constexpr double kMarginFar = 100;  // the white margins reach well beyond the paper

// The table's state changes hold line and fill styles as small integers; ApplyChange casts them
// back to the platform enums.
constexpr std::int8_t kDot = static_cast<std::int8_t>(platform::LineStyle::Dot);
constexpr std::int8_t kDashDotDot = static_cast<std::int8_t>(platform::LineStyle::DashDotDot);
constexpr std::int8_t kSolid = static_cast<std::int8_t>(platform::LineStyle::Solid);
constexpr std::int8_t kFillSolid = static_cast<std::int8_t>(platform::Fill::Solid);
constexpr std::int8_t kFillTransparent = static_cast<std::int8_t>(platform::Fill::Transparent);

// Colour of a layer's font style, used for the name layers.
platform::Colour StyleColour(C c, int style) { return ColourOf(c.styles.LayerStyle[style].Color); }
// Colour from the line colour table by index, used for figure lines, boundaries and the Milky Way.
platform::Colour LineColour(C c, int index) { return ColourOf(c.styles.LineColorTable[index]); }

// May be null; every figure layer tests it and prints nothing without it.
const skydata::ConstellationState* Figures(C c) { return c.sources.constellations; }

// ---- Layers --------------------------------------------------------------

void EquGridLayer(Surface& s, PrintContext& c) {
    // Each layer passes the frame matrix that matches its data: equatorial and traditional layers
    // EquatorToChart, the horizon layers HorizonToChart, catalogue data CatalogToChart.
    PrintEquGrid(s, c, c.page.PrintFOV, c.frames.EquatorToChart, c.below);
}
void HorGridLayer(Surface& s, PrintContext& c) {
    PrintHorGrid(s, c, c.page.PrintFOV, c.frames.HorizonToChart, c.below);
}
void CPolarLayer(Surface& s, PrintContext& c) {
    PrintCPolar(s, c, c.page.PrintLatitude, c.frames.EquatorToChart, c.below);
}
void MansionLayer(Surface& s, PrintContext& c) {
    PrintMansionMeridians(s, c, c.page.PrintLatitude, c.frames.EquatorToChart, c.below);
}
void WesternNamesLayer(Surface& s, PrintContext& c) {
    if (Figures(c))
        PrintNameLabels(s, c, Figures(c)->W.Labels, StyleColour(c, kWesternNameStyle), c.frames.CatalogToChart,
                        c.below);
}
void KoreanNamesLayer(Surface& s, PrintContext& c) {
    if (Figures(c))
        PrintNameLabels(s, c, Figures(c)->E.Labels, StyleColour(c, kKoreanNameStyle), c.frames.CatalogToChart,
                        c.below);
}
void OldMapNamesLayer(Surface& s, PrintContext& c) {
    if (Figures(c))
        PrintNameLabels(s, c, Figures(c)->O.Labels, StyleColour(c, kOldMapNameStyle), c.frames.CatalogToChart,
                        c.below);
}
void EclipticLayer(Surface& s, PrintContext& c) { PrintEcliptic(s, c, c.frames.CatalogToChart, c.below); }
void GalacticLayer(Surface& s, PrintContext& c) { PrintGalEquator(s, c, c.frames.CatalogToChart, c.below); }
// Two colours go to PrintPolyline: the Milky Way colour first, then the boundary colour.
void MilkyWayLayer(Surface& s, PrintContext& c) {
    if (!Figures(c)) return;
    // The order of these two colours is what PrintPolyline receives; swapping them changes which
    // colour it uses for which part.
    const std::vector<platform::Colour> colours = {LineColour(c, kMilkyWayColour), LineColour(c, kBoundaryColour)};
    PrintPolyline(s, c, Figures(c)->MilkyWayPoint, colours, c.frames.CatalogToChart, c.below);
}
void BoundaryLayer(Surface& s, PrintContext& c) {
    if (Figures(c))
        PrintBoundaries(s, c, Figures(c)->BoundaryPoint, LineColour(c, kBoundaryColour), c.frames.CatalogToChart,
                        c.below);
}
void WesternLinesLayer(Surface& s, PrintContext& c) {
    if (Figures(c))
        PrintConstLines(s, c, Figures(c)->W.Lines, LineColour(c, kWesternLineColour), c.frames.CatalogToChart, c.below,
                        c.settings.boldline);
}
void KoreanLinesLayer(Surface& s, PrintContext& c) {
    if (Figures(c))
        PrintConstLines(s, c, Figures(c)->E.Lines, LineColour(c, kKoreanLineColour), c.frames.CatalogToChart, c.below,
                        false);
}
void OldMapLinesLayer(Surface& s, PrintContext& c) {
    if (Figures(c))
        PrintConstLines(s, c, Figures(c)->O.Lines, LineColour(c, kOldMapLineColour), c.frames.CatalogToChart, c.below,
                        false);
}
void EastStarNamesLayer(Surface& s, PrintContext& c) {
    if (c.sources.catalogs)
        PrintStarNames(s, c, c.sources.catalogs->EastStarNames, StyleColour(c, kEasternStarNameStyle),
                       c.frames.CatalogToChart, c.below, c.view.star_name_lang);
}
void WestStarNamesLayer(Surface& s, PrintContext& c) {
    if (c.sources.catalogs)
        PrintStarNames(s, c, c.sources.catalogs->WestStarNames, StyleColour(c, kWesternStarNameStyle),
                       c.frames.CatalogToChart, c.below, c.view.star_name_lang);
}
// The extra stars are printed only when viewconstar is exactly 1, after the bright stars and with
// the same matrix.
void StarsLayer(Surface& s, PrintContext& c) {
    PrintBrightStars(s, c, c.frames.CatalogToChart, c.below);
    if (c.settings.viewconstar == 1) PrintExtraStars(s, c, c.frames.CatalogToChart, c.below);
}
// Takes no `below`: PrintCompass draws the true horizon with refraction turned off for that one
// polyline.
void CompassLayer(Surface& s, PrintContext& c) { PrintCompass(s, c, c.page.PrintFOV, c.frames.HorizonToChart); }
void DeepSkyLayer(Surface& s, PrintContext& c) {
    if (c.sources.catalogs)
        PrintDeepSky(s, c, c.sources.catalogs->DeepSkyObject, c.frames.CatalogToChart, c.below, c.page.PrintFOV);
}
// The bodies are of date: the screen's date-to-chart rotation.
void ShadowLayer(Surface& s, PrintContext& c) { PrintMoonShadow(s, c, c.frames.DateToChart, c.below); }
void PlanetsLayer(Surface& s, PrintContext& c) { PrintPlanets(s, c, c.frames.DateToChart, c.below); }
void CometsLayer(Surface& s, PrintContext& c) { PrintMinorBodies(s, c, true, c.frames.DateToChart, c.below); }
void AsteroidsLayer(Surface& s, PrintContext& c) { PrintMinorBodies(s, c, false, c.frames.DateToChart, c.below); }
// Slot 0 or 1 picks the user catalogue; both the horizon and catalogue matrices are passed, since
// PrintCustomCatalog takes both frames.
void UserCatalogueLayer(Surface& s, PrintContext& c, int slot) {
    if (c.sources.user_catalogs)
        PrintCustomCatalog(s, c, (*c.sources.user_catalogs)[static_cast<std::size_t>(slot)], c.frames.HorizonToChart,
                           c.frames.CatalogToChart, c.page.PrintFOV, c.below);
}
void UserCatalogue1Layer(Surface& s, PrintContext& c) { UserCatalogueLayer(s, c, 0); }
void UserCatalogue2Layer(Surface& s, PrintContext& c) { UserCatalogueLayer(s, c, 1); }
void UserLinesLayer(Surface& s, PrintContext& c) {
    if (c.sources.drawn_lines) PrintUserLines(s, c, *c.sources.drawn_lines, c.frames.CatalogToChart, c.below);
}
void TracksLayer(Surface& s, PrintContext& c) {
    if (c.sources.path_settings && c.sources.path_lists)
        PrintPaths(s, c, *c.sources.path_settings, *c.sources.path_lists, c.below);
}
void MarkersLayer(Surface& s, PrintContext& c) {
    if (c.sources.map_points) PrintMarkers(s, c, *c.sources.map_points, c.frames.CatalogToChart, c.below);
}

// The value-initialised change that every drawing entry uses as its `before`.
constexpr PrintStateChange kNone{};

// Order of print: each entry's `before` change is applied whether or not its gate is on, so the
// state set by a "-" row (no gate, no draw) carries over to every layer after it. For example, the
// dotted row sets style Dot and width 2 for the ecliptic; the dash-dot-dot row keeps width 2 for
// the galactic equator; the next row sets Solid and width 1. The fields are name, change, gate,
// font kind, font index and draw function.
constexpr PrintLayerEntry kPrintLayers[] = {
    {"equatorial grid", kNone, [](C c) { return c.settings.viewequ; }, LayerFont::GridFont, kEquatorialGridFont,
     EquGridLayer},
    {"alt-az grid", kNone, [](C c) { return c.settings.viewalt; }, LayerFont::GridFont, kAltAzGridFont, HorGridLayer},
    {"-", {kTraditionalCircleColour, kKeep, kKeep, kKeep, false, false}, nullptr, LayerFont::None, 0, nullptr},
    {"cpolar", kNone, [](C c) { return c.settings.cpolar; }, LayerFont::None, 0, CPolarLayer},
    {"mansion meridians", kNone, [](C c) { return c.settings.ipsoodo; }, LayerFont::None, 0, MansionLayer},
    {"-", {kForeBlack, kKeep, kKeep, kKeep, false, false}, nullptr, LayerFont::None, 0, nullptr},
    {"western names", kNone, [](C c) { return c.settings.viewconstname; }, LayerFont::LayerStyle, kWesternNameStyle,
     WesternNamesLayer},
    {"korean names", kNone, [](C c) { return c.settings.viewconstnamee; }, LayerFont::LayerStyle, kKoreanNameStyle,
     KoreanNamesLayer},
    {"old-map names", kNone, [](C c) { return c.settings.viewoldmapname; }, LayerFont::LayerStyle, kOldMapNameStyle,
     OldMapNamesLayer},
    {"-", {kKeep, kDot, 2, kKeep, false, false}, nullptr, LayerFont::None, 0, nullptr},
    {"ecliptic", kNone, [](C c) { return c.settings.viewecl; }, LayerFont::None, 0, EclipticLayer},
    {"-", {kKeep, kDashDotDot, kKeep, kKeep, false, false}, nullptr, LayerFont::None, 0, nullptr},
    {"galactic equator", kNone, [](C c) { return c.settings.viewgalequ; }, LayerFont::None, 0, GalacticLayer},
    {"-", {kKeep, kSolid, 1, kKeep, false, false}, nullptr, LayerFont::None, 0, nullptr},
    {"milky way", kNone, [](C c) { return c.settings.milkyway; }, LayerFont::None, 0, MilkyWayLayer},
    {"boundaries", kNone, [](C c) { return c.settings.viewcboundary; }, LayerFont::None, 0, BoundaryLayer},
    {"-", {kForeBlack, kKeep, kKeep, kKeep, true, true}, nullptr, LayerFont::None, 0, nullptr},
    {"western lines", kNone, [](C c) { return c.settings.viewconstline; }, LayerFont::None, 0, WesternLinesLayer},
    {"korean lines", kNone, [](C c) { return c.settings.viewconstlinee; }, LayerFont::None, 0, KoreanLinesLayer},
    {"old-map lines", kNone, [](C c) { return c.settings.viewoldmap; }, LayerFont::None, 0, OldMapLinesLayer},
    {"deep sky", kNone, [](C c) { return c.settings.drawnonstellar; }, LayerFont::LayerStyle, kDeepSkyStyle,
     DeepSkyLayer},
    {"eastern star names", kNone, [](C c) { return c.settings.viewstarname1; }, LayerFont::LayerStyle,
     kEasternStarNameStyle, EastStarNamesLayer},
    {"western star names", kNone, [](C c) { return c.settings.viewstarname2; }, LayerFont::LayerStyle,
     kWesternStarNameStyle, WestStarNamesLayer},
    {"earth shadow", kNone, [](C c) { return c.settings.viewshadow; }, LayerFont::None, 0, ShadowLayer},
    {"planets", kNone, [](C c) { return c.settings.viewplanet; }, LayerFont::None, 0, PlanetsLayer},
    {"-", {kKeep, kKeep, kKeep, kFillTransparent, false, false}, nullptr, LayerFont::None, 0, nullptr},
    {"comets", kNone, [](C c) { return c.settings.drawcomet; }, LayerFont::None, 0, CometsLayer},
    {"asteroids", kNone, [](C c) { return c.settings.drawasteroid; }, LayerFont::None, 0, AsteroidsLayer},
    {"-", {kForeBlack, kKeep, kKeep, kFillSolid, false, false}, nullptr, LayerFont::None, 0, nullptr},
    {"stars", kNone, [](C c) { return c.settings.viewstar; }, LayerFont::LayerStyle, kStarStyle, StarsLayer},
    {"user catalogue 1", kNone, [](C c) { return c.settings.drawcuscat0 && c.settings.usercatfile0is; },
     LayerFont::None, 0, UserCatalogue1Layer},
    {"user catalogue 2", kNone, [](C c) { return c.settings.drawcuscat1 && c.settings.usercatfile1is; },
     LayerFont::None, 0, UserCatalogue2Layer},
    {"-", {kForeBlack, kKeep, kKeep, kKeep, false, false}, nullptr, LayerFont::None, 0, nullptr},
    {"horizon", kNone, [](C c) { return c.settings.drawhorizon; }, LayerFont::GridFont, kCompassFont, CompassLayer},
    {"user lines", kNone, [](C c) { return c.sources.drawn_lines_shown; }, LayerFont::None, 0, UserLinesLayer},
    {"-", {kKeep, kKeep, kKeep, kKeep, true, true}, nullptr, LayerFont::None, 0, nullptr},
    {"tracks", kNone, [](C c) { return c.settings.ViewPath; }, LayerFont::None, 0, TracksLayer},
    {"markers", kNone, [](C c) { return c.sources.map_points_shown; }, LayerFont::None, 0, MarkersLayer},
};

// ---- Paper ink -----------------------------------------------------------

// The 256 values of an sRGB component made linear.
const std::array<double, 256>& LinearComponents() {
    // Built once, on the first call, and reused for every colour afterwards.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double v = static_cast<double>(i) / 255;
            // The inverse sRGB transfer curve: linear below 0.04045, a 2.4 power above it. i = 10
            // gives v ≈ 0.0392, then ≈ 0.00304; i = 255 gives 1.
            t[i] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

// The page's text and lines through PaperInk, the surface's own rule back
// when the page is done.
class PaperInkOnPage {
public:
    // Saves the surface's current rule and installs PaperInk; the destructor puts the saved rule
    // back when the page function returns.
    explicit PaperInkOnPage(Surface& s) : s_(s), before_(s.GetInkRule()) { s_.SetInkRule(PaperInk); }
    ~PaperInkOnPage() { s_.SetInkRule(before_); }
    PaperInkOnPage(const PaperInkOnPage&) = delete;
    PaperInkOnPage& operator=(const PaperInkOnPage&) = delete;

private:
    Surface& s_;
    platform::InkRule before_;
};

// ---- Printer state -----------------------------------------------------

void ApplyChange(Surface& s, C c, const PrintStateChange& change) {
    // kForeBlack sets plain black. A non-negative `fore` is an index into the line colour table.
    // kKeep leaves a field as it was.
    if (change.fore == kForeBlack) s.SetForeColor(kBlack);
    if (change.fore >= 0) s.SetForeColor(LineColour(c, change.fore));
    if (change.draw_style != kKeep) s.SetDrawStyle(static_cast<platform::LineStyle>(change.draw_style));
    if (change.draw_width != kKeep) s.SetDrawWidth(change.draw_width);
    if (change.fill_style != kKeep) s.SetFillStyle(static_cast<platform::Fill>(change.fill_style));
    // Resets bold, italic and size to the body font. The face is changed only by the separate
    // `tahoma` flag.
    if (change.plain_font) {
        s.SetFontBold(false);
        s.SetFontItalic(false);
        s.SetFontSize(kBodyFont);
    }
    if (change.tahoma) s.SetFontName(kPrintFontName);
}

// LayerFont::None leaves the current font untouched; the other kinds index the layer-style or
// grid-font table.
void ApplyFont(Surface& s, C c, LayerFont font, int index) {
    const skydata::FontStyle* style = nullptr;
    if (font == LayerFont::LayerStyle) style = &c.styles.LayerStyle[index];
    if (font == LayerFont::GridFont) style = &c.styles.GridFontTable[index];
    if (style) SetPrintFont(s, style->FontSize_pt, style->FontName, style->Bold, style->Italic);
}

// Runs one part of the page; a part that throws is left where it failed and
// its error kept for the job (the first one only).
template <typename Part>
void Guarded(std::optional<std::string>& error, Part part) {
    // Catches everything, so one failing part never stops the parts after it. Only the first
    // message is kept: later failures are dropped.
    try {
        part();
    } catch (const std::exception& e) {
        // The exception's own text becomes the job's error.
        if (!error) error = e.what();
    } catch (...) {
        // A throw of a non-standard type gets the fixed text instead.
        if (!error) error = "알 수 없는 오류";
    }
}

// Numbers of the legend go through astro::NumberText.
std::string Str(double v) { return astro::NumberText(v); }

// Moves the print position to (x, y), then prints there.
void Text(Surface& s, double x, double y, const std::string& text) {
    s.SetCurrentX(x);
    s.SetCurrentY(y);
    s.Print(text);
}

// Margins, frame, title, legend, line samples and magnitude scale.
void PrintFrameAndLegend(Surface& s, C c, const PrintView& view, double centreRa, double centreDec,
                         std::optional<std::string>& error) {
    // Runs after all layers. Each part is guarded separately, so a failing title or legend still
    // leaves the frame and scale printed.
    const platform::Colour white = platform::kWhite;
    Guarded(error, [&] {
        // Paint, not lines: filled boxes keep their white under the ink rule.
        s.SetFillStyle(platform::Fill::Solid);
        s.SetFillColor(white);
        // Four filled white boxes: left of x 15, right of x 196, above y 25 and below y 262. They
        // blank whatever the layers drew outside the chart area before the frame goes on.
        s.Line(-kMarginFar, -kMarginFar, kFrameLeft, 400, white, platform::Box::BF);
        s.Line(kFrameRight, -kMarginFar, 296, 400, white, platform::Box::BF);
        s.Line(-kMarginFar, -kMarginFar, 296, kFrameTop, white, platform::Box::BF);
        s.Line(-kMarginFar, kChartBottom, 296, 400, white, platform::Box::BF);
        s.SetDrawWidth(2);
        s.SetFillStyle(platform::Fill::Transparent);
        s.SetFillColor(kBlack);
        s.SetForeColor(kBlack);
        // Outer frame from the chart top down to 282, taking in the legend band; the line at 262
        // separates chart and legend.
        s.Line(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, std::nullopt, platform::Box::B);
        s.Line(kFrameLeft, kChartBottom, kFrameRight, kChartBottom);
        s.SetDrawWidth(1);
    });
    Guarded(error, [&] {
        // The title sits at (15, 15), in the top margin above the frame at 25.
        s.SetCurrentX(15);
        s.SetCurrentY(15);
        s.SetFontSize(kTitleFont);
        s.Print(view.title);
    });
    Guarded(error, [&] {
        // Date and time shown are those of jd_local, split into calendar fields.
        const astro::CalendarDate d = astro::JDToDate(view.jd_local);
        s.SetFontBold(true);
        s.SetFontSize(kLegendHeadFont);
        Text(s, 16, 263, "범례");
        s.SetFontBold(false);
        s.SetFontSize(kLegendFont);
        Text(s, 17, 268, "등급");
        Text(s, 66, 264, "관측지 위도: " + Str(view.lat_deg) + "도");
        Text(s, 122, 264, "경도: " + Str(view.lon_deg) + "도       " + c.settings.nobsname);
        Text(s, 66, 268,
             "관측 시각: " + Str(d.year) + "년 " + Str(d.month) + "월 " + Str(d.day) + "일  " + Str(d.hour) + "시 " +
                 Str(d.minute) + "분");
        // centreRa and centreDec come from PrintChartPage, already converted to RA/Dec when the
        // view is not equatorial.
        Text(s, 66, 272, "중심부 적경: " + astro::FormatHmsKorean(centreRa, 0));
        Text(s, 122, 272, "적위: " + astro::FormatDmsKorean(centreDec, 0));
        Text(s, 66, 276, "시야: ");
        Text(s, 77, 276, FieldText(view.fov_deg));
    });
    Guarded(error, [&] {
        // The solid black fill set here is what the magnitude circles of the next part are filled
        // with.
        s.SetFillStyle(platform::Fill::Solid);
        s.SetFillColor(kBlack);
        s.SetFontSize(kBodyFont);
        // Dot at width 2 for the ecliptic, then dash-dot-dot at the same width for the galactic
        // equator, matching the pens the layer table sets.
        s.SetDrawStyle(platform::LineStyle::Dot);
        s.SetDrawWidth(2);
        // Each sample as its line is printed: the pen of the driver's table
        // and the line's own colour.
        s.Line(25, 275, 41, 275, kPrintedEclipticColour);
        Text(s, 43, 273, "황도");
        s.SetDrawStyle(platform::LineStyle::DashDotDot);
        s.Line(25, 278, 41, 278, kPrintedGalacticColour);
        Text(s, 43, 277, "은하 적도");
        s.SetDrawStyle(platform::LineStyle::Solid);
        s.SetDrawWidth(1);
        // Width, style and legend font are put back after the samples.
        s.SetFontSize(kLegendFont);
    });
    Guarded(error, [&] {
        // Magnitude scale from 0 to the whole part of the limit, with radius (limit + 1 - i) / 5,
        // the same formula as the star dots. With limit 6.5: whole 6, n 7; circle 0 is at x ≈ 30.4
        // with radius 1.5, circle 6 at x 63 with radius 0.3.
        const float limit = c.page.PrintLimitMag;
        const double whole = std::floor(limit);
        // n is at least 3, so a scale with few circles does not spread across the whole 38-unit
        // span; with limit 1.2 the two circles sit at x ≈ 37.7 and 50.3. A limit below 0 prints no
        // circles.
        const double n = std::max(whole + 1, 3.0);
        for (int i = 0; i <= whole; ++i) {
            s.Circle(25 + 38 * (i + 1) / n, 267, (static_cast<double>(limit) + 1 - i) / 5);
            Text(s, 23 + 38 * (i + 1) / n, 268.8, Str(i));
        }
    });
}

}  // namespace

// Callers read the layer table through this span and do not get a copy.
std::span<const PrintLayerEntry> PrintLayers() { return kPrintLayers; }

// Automatic mode takes the smaller of the automatic limit and vmlimit, floored at 3; manual mode
// takes vmlimit. MagControl is added after that and the result is capped at 11. Example: automatic
// 7.2, vmlimit 6 and MagControl 1 give 7; automatic 2 is lifted to 3. A negative MagControl can
// still take the limit below 3.
float PrintLimitMagOf(const skydata::SettingsSnapshot& settings, float autoLimit) {
    float L;
    if (settings.StarAutoMag) {
        L = autoLimit;
        if (static_cast<float>(settings.vmlimit) < L) L = static_cast<float>(settings.vmlimit);
        if (L < kAutoLimitFloor) L = kAutoLimitFloor;
    } else {
        L = static_cast<float>(settings.vmlimit);
    }
    L += settings.MagControl;
    if (L > kFaintestPrintLimit) L = kFaintestPrintLimit;
    return L;
}

// Relative luminance of the sRGB colour, with the standard 0.2126, 0.7152 and 0.0722 weights on
// linearised components.
double RelativeLuminance(platform::Colour c) {
    const std::array<double, 256>& linear = LinearComponents();
    return 0.2126 * linear[static_cast<std::size_t>(platform::RedOf(c))] +
           0.7152 * linear[static_cast<std::size_t>(platform::GreenOf(c))] +
           0.0722 * linear[static_cast<std::size_t>(platform::BlueOf(c))];
}

// Contrast ratio of white against c, (1 + 0.05) / (L + 0.05): 1 for white, 21 for black.
double ContrastWithWhite(platform::Colour c) { return 1.05 / (RelativeLuminance(c) + 0.05); }

// The ink rule of the page. A colour that reaches kPaperContrast against white is kept as it is.
// Any other colour is darkened by scaling all three components by m / top, which keeps their
// proportions, to the largest m that still passes.
platform::Colour PaperInk(platform::Colour c) {
    if (ContrastWithWhite(c) >= kPaperContrast) return c;
    const int r = platform::RedOf(c), g = platform::GreenOf(c), b = platform::BlueOf(c);
    const int top = std::max({r, g, b});  // above 0: black passes
    // Components are rounded after scaling, so shade(top) gives back the colour itself and
    // shade(0) gives black.
    const auto shade = [&](int m) {
        const auto part = [&](int v) { return static_cast<int>(std::lround(static_cast<double>(v) * m / top)); };
        return platform::Rgb(part(r), part(g), part(b));
    };
    // The luminance grows with the brightest component m: black (m = 0)
    // passes, the colour itself (m = top) does not.
    int passes = 0, fails = top;
    // Binary search on m. Invariant: shade(passes) reaches the contrast and shade(fails) does not;
    // it ends when the two are adjacent, at most about 8 steps for 0..255.
    while (fails - passes > 1) {
        const int m = (passes + fails) / 2;
        if (ContrastWithWhite(shade(m)) >= kPaperContrast) {
            passes = m;
        } else {
            fails = m;
        }
    }
    return shade(passes);
}

// Width and height of the field in degrees, one decimal each. The height scales the width by 247 /
// kPrintFieldUnits; if that constant is 181, a 60° field reads "60.0도 x 81.9도".
std::string FieldText(double fov_deg) {
    return astro::FormatDigitPattern(fov_deg, "##0.0") + "도 x " +
           astro::FormatDigitPattern(fov_deg * kFieldLegendUnitsHigh / kPrintFieldUnits, "##0.0") + "도";
}

// The screen's centre and field through SetChartView. screen_fov_deg keeps the screen field, which
// the grid thinning and the automatic limit read.
PrintView ScreenPrintView(const skydata::SettingsSnapshot& settings, double lst_h, const std::string& title) {
    PrintView v;
    SetChartView(v, settings, lst_h, settings.ViewCenterX, settings.ViewCenterY, settings.ViewFOV);
    v.title = title;
    v.star_name_lang = settings.starnamelang;
    v.screen_fov_deg = settings.ViewFOV;
    return v;
}

// Starts from the screen view and keeps its screen_fov_deg, so the automatic limit follows the
// screen. It then puts the all-sky constants in place of the centre and field, and sets the
// coordinate system to "a".
PrintView AllSkyPrintView(const skydata::SettingsSnapshot& settings, double lst_h, const std::string& title) {
    PrintView v = ScreenPrintView(settings, lst_h, std::string("온하늘 zu-").append(title));
    v.center_lon_deg = kAllSkyCentreAz_deg;
    v.center_lat_deg = kAllSkyCentreAlt_deg;
    v.fov_deg = kAllSkyFov_deg;
    v.coord_sys.assign(1, 'a');
    return v;
}

// Returns std::nullopt when every part ran, otherwise the first error. `drawn`, when given, is
// cleared first and receives the page state at the end, even after an error.
std::optional<std::string> PrintChartPage(Surface& s, const PrintView& view, const ChartSources& sources,
                                          PrintPageState* drawn) {
    if (drawn) *drawn = PrintPageState{};
    if (!sources.settings || !sources.styles) return std::string(kNoSettingsToPrint);
    const skydata::SettingsSnapshot& set = *sources.settings;
    PrintPageState page;
    std::optional<std::string> error;

    // The ink rule stays installed for the layers and for the frame and legend, and is restored
    // when this function returns.
    const PaperInkOnPage ink(s);
    const bool horizontal = IsHorizontalView(view.coord_sys);
    const bool equatorial = IsEquatorialView(view.coord_sys);
    // `below` starts false; the setup part sets it.
    PrintContext c{sources, set, *sources.styles, view, page, FrameMatrices{}, false};
    // Stays the view centre for equatorial views; the other views convert it to RA/Dec below for
    // the legend.
    double centreRa = view.center_lon_deg, centreDec = view.center_lat_deg;

    Guarded(error, [&] {
        s.SetScaleMode(platform::Scale::Pixels);
        s.SetFontName(kPrintFontName);
        // Page width 210 units; the height stops at the chart's bottom edge, 262, above the legend
        // band.
        page.PrintPageWidth = 210;
        page.PrintPageHeight = static_cast<float>(kChartBottom);
        page.PrintSiderealDeg = view.lst_h * astro::kDegreesPerHour;
        page.PrintLatitude = view.lat_deg;
        SetPageProjection(page, view.center_lon_deg, view.center_lat_deg, view.fov_deg, horizontal,
                          view.rotation_deg);
        if (!equatorial) {
            astro::HorizontalToEquatorial(view.center_lon_deg, view.center_lat_deg, view.lst_h, view.lat_deg, centreRa,
                                          centreDec);
        }
        c.frames = MakeFrameMatrices(view.coord_sys, view.lat_deg, page.PrintSiderealDeg, view.jd_local,
                                     set.calcprecession);
        page.PrintFrameMatrix = c.frames.CatalogToChart;
        page.PrintHorizonMatrix = c.frames.HorizonToChart;
        // Only horizontal views refract the print.
        page.PrintRefractionOn = horizontal ? 1 : 0;
        // Non-horizontal views always draw below the horizon; horizontal views do so only when
        // underhorizon is 1.
        c.below = !horizontal || set.underhorizon == 1;
        // The four corners and the four edge midpoints of the printed area, turned into sky
        // positions for the grid range.
        static constexpr double kCorners[8][2] = {{0, 0},
                                                  {kPrintUnitsWide / 2, 0},
                                                  {kPrintUnitsWide, 0},
                                                  {0, kPrintUnitsHigh / 2},
                                                  {kPrintUnitsWide, kPrintUnitsHigh / 2},
                                                  {0, kPrintUnitsHigh},
                                                  {kPrintUnitsWide / 2, kPrintUnitsHigh},
                                                  {kPrintUnitsWide, kPrintUnitsHigh}};
        for (int i = 0; i < 8; ++i) {
            PagePointToSky(page, static_cast<float>(kCorners[i][0]), static_cast<float>(kCorners[i][1]),
                           view.center_lon_deg, view.center_lat_deg, page.PageCornerSky[i].lon_deg,
                           page.PageCornerSky[i].lat_deg);
        }
        page.PrintGridStep = GridStep(view.fov_deg);

        // The automatic limit takes the field the screen draws for the chart
        // printed, the same on the all-sky page.
        const ViewSky sky = SkyOfView(view, set, sources.calc_planets, ClampFov(view.screen_fov_deg));
        page.PrintLimitMag = PrintLimitMagOf(set, sky.auto_limit);

        // The baseline printer state the first layer starts from.
        s.SetFontSize(kBodyFont);
        s.SetFillColor(kBlack);
        s.SetForeColor(kBlack);
        s.SetDrawWidth(1);
        s.SetFillStyle(platform::Fill::Solid);
    });
    // Without a page state the layers have nothing to stand on; the frame
    // and legend are still printed.
    const bool setUp = !error;
    for (const PrintLayerEntry& layer : kPrintLayers) {
        if (!setUp) break;
        Guarded(error, [&] {
            // Applied before the gate is tested, so a layer that is switched off still passes its
            // state change on.
            ApplyChange(s, c, layer.before);
            // Separator rows have no gate and stop here, after their change is applied.
            if (!layer.gate || !layer.gate(c)) return;
            ApplyFont(s, c, layer.font, layer.font_index);
            if (layer.draw) layer.draw(s, c);
        });
    }
    // Drawn last, so its white margins cover layer output outside the chart area.
    PrintFrameAndLegend(s, c, view, centreRa, centreDec, error);
    if (drawn) *drawn = page;
    return error;
}

}  // namespace chart
