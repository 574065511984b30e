// The layer order of the screen chart, written once.
#include "chart/screen/LayerTable.h"

#include <array>

#include "chart/screen/Layers.h"
#include "chart/screen/LineAndObjectLayers.h"
#include "chart/StyleIndices.h"

namespace chart {

namespace {

using S = const DrawContext&;

// Rows run in array order and each later row paints over the earlier ones; for example, "stars"
// comes after "deep sky", so star glyphs sit on top of nebula symbols. Each gate is a captureless
// lambda, which converts to the plain function pointer `LayerEntry::gate` and so keeps the table
// constexpr. The two user catalogue rows share `LayerUserCatalogue` and differ only in slot 1 or 2
// and in their gates. Each of those gates needs both the draw flag and its file flag. Rows with
// `LayerFont::None` carry font index 0. The legend and centre-mark gates return true, so those two
// rows draw last on every chart.
constexpr LayerEntry kLayers[] = {
    {"ground", FillChange::None, [](S c) { return c.settings.showground; }, LayerFont::None, 0, 0, LayerGround},
    {"alt-az grid", FillChange::None, [](S c) { return c.settings.viewalt; }, LayerFont::GridFont, kAltAzGridFont, 0,
     LayerAltAzGrid},
    {"horizon", FillChange::None, [](S c) { return c.settings.drawhorizon; }, LayerFont::GridFont, kCompassFont, 0,
     LayerHorizon},
    {"equatorial grid", FillChange::None, [](S c) { return c.settings.viewequ; }, LayerFont::GridFont,
     kEquatorialGridFont, 0, LayerEquatorialGrid},
    {"ecliptic", FillChange::None, [](S c) { return c.settings.viewecl; }, LayerFont::None, 0, 0, LayerEcliptic},
    {"galactic equator", FillChange::None, [](S c) { return c.settings.viewgalequ; }, LayerFont::None, 0, 0, LayerGalacticEquator},
    {"milky way", FillChange::None, [](S c) { return c.settings.milkyway; }, LayerFont::None, 0, 0, LayerMilkyWay},
    {"boundaries", FillChange::None, [](S c) { return c.settings.viewcboundary; }, LayerFont::None, 0, 0, LayerBoundaries},
    {"user catalogue 1", FillChange::None, [](S c) { return c.settings.drawcuscat0 && c.settings.usercatfile0is; },
     LayerFont::None, 0, 1, LayerUserCatalogue},
    {"user catalogue 2", FillChange::None, [](S c) { return c.settings.drawcuscat1 && c.settings.usercatfile1is; },
     LayerFont::None, 0, 2, LayerUserCatalogue},
    {"western lines", FillChange::Solid, [](S c) { return c.settings.viewconstline; }, LayerFont::None, 0, 0, LayerWesternLines},
    {"korean lines", FillChange::None, [](S c) { return c.settings.viewconstlinee; }, LayerFont::None, 0, 0, LayerKoreanLines},
    {"old-map lines", FillChange::None, [](S c) { return c.settings.viewoldmap; }, LayerFont::None, 0, 0, LayerOldMapLines},
    {"old-map names", FillChange::None, [](S c) { return c.settings.viewoldmapname; }, LayerFont::LayerStyle,
     kOldMapNameStyle, 0, LayerOldMapNames},
    {"cpolar", FillChange::None, [](S c) { return c.settings.cpolar; }, LayerFont::None, 0, 0, LayerCPolar},
    {"mansion meridians", FillChange::None, [](S c) { return c.settings.ipsoodo; }, LayerFont::None, 0, 0,
     LayerMansionMeridians},
    {"earth shadow", FillChange::None, [](S c) { return c.settings.viewshadow; }, LayerFont::None, 0, 0, LayerEarthShadow},
    {"deep sky", FillChange::SkyTransparent, [](S c) { return c.settings.drawnonstellar; }, LayerFont::LayerStyle,
     kDeepSkyStyle, 0, LayerDeepSky},
    {"stars", FillChange::Solid, [](S c) { return c.settings.viewstar; }, LayerFont::LayerStyle, kStarStyle, 0,
     LayerStars},
    {"western names", FillChange::None, [](S c) { return c.settings.viewconstname; }, LayerFont::LayerStyle,
     kWesternNameStyle, 0, LayerWesternNames},
    {"korean names", FillChange::None, [](S c) { return c.settings.viewconstnamee; }, LayerFont::LayerStyle,
     kKoreanNameStyle, 0, LayerKoreanNames},
    {"comets", FillChange::Transparent, [](S c) { return c.settings.drawcomet; }, LayerFont::None, 0, 0, LayerComets},
    {"asteroids", FillChange::None, [](S c) { return c.settings.drawasteroid; }, LayerFont::None, 0, 0, LayerAsteroids},
    {"eastern star names", FillChange::Solid, [](S c) { return c.settings.viewstarname1; }, LayerFont::LayerStyle,
     kEasternStarNameStyle, 0, LayerEastStarNames},
    {"western star names", FillChange::None, [](S c) { return c.settings.viewstarname2; }, LayerFont::LayerStyle,
     kWesternStarNameStyle, 0, LayerWestStarNames},
    {"tracks", FillChange::None, [](S c) { return c.settings.ViewPath; }, LayerFont::None, 0, 0, LayerTracks},
    {"planets", FillChange::None, [](S c) { return c.settings.viewplanet; }, LayerFont::None, 0, 0, LayerPlanets},
    {"map points", FillChange::None, [](S c) { return c.sources.map_points_shown; }, LayerFont::None, 0, 0, LayerMapPoints},
    {"user lines", FillChange::None, [](S c) { return c.sources.drawn_lines_shown; }, LayerFont::None, 0, 0,
     LayerUserLines},
    {"legend", FillChange::None, [](S) { return true; }, LayerFont::None, 0, 0, LayerLegend},
    {"centre marks", FillChange::None, [](S) { return true; }, LayerFont::None, 0, 0, LayerCentreMarks},
};

}  // namespace

// Returns a span over the static table, so it never dangles and always covers all 31 rows in paint
// order. Callers index or iterate it directly. Inserting a row here changes the paint order for
// every chart.
std::span<const LayerEntry> ChartLayers() { return kLayers; }

}  // namespace chart
