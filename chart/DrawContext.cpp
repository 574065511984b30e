/*
 * Fills in the view and the sources a drawing reads. SetChartView takes the site, rotation, view
 * system and chart time from a settings snapshot, and the sidereal time, centre and field from the
 * caller. ModuleSources hands out the addresses of the program's module tables, so a drawing sees
 * them as they stand when it reads them. SyncTracks runs the recomputation those sources carry.
 */
#include "chart/DrawContext.h"

#include "astro/Planets.h"
#include "skydata/UserCatalogs.h"

namespace chart {

void SetChartView(ChartView& view, const skydata::SettingsSnapshot& settings, double lst_h, double center_lon_deg,
                  double center_lat_deg, double fov_deg) {
    view.lat_deg = settings.lat;
    view.lon_deg = settings.lon;
    view.lst_h = lst_h;
    view.center_lon_deg = center_lon_deg;
    view.center_lat_deg = center_lat_deg;
    view.fov_deg = fov_deg;
    view.rotation_deg = settings.MapRotation;
    view.coord_sys = settings.ViewCoordSys;
    view.jd_local = settings.CurrentJD;
}

ChartSources ModuleSources() {
    ChartSources s;
    s.settings = &skydata::CurrentSettings();
    s.styles = &skydata::StartupTables().Styles;
    s.catalogs = &skydata::Catalogs();
    s.constellations = &skydata::Constellations();
    s.mansion_ra = &skydata::StartupTables().MansionStarRA;
    s.map_points = &skydata::MapPointModule().MapPoints;
    s.drawn_lines = &skydata::DrawnLineModule().DrawnLines;
    s.user_catalogs = &skydata::UserCatalogModule().Catalogs;
    s.path_settings = &skydata::PathModule().Settings;
    s.path_lists = &PathLists();
    // The two show switches are copied as they stand at this call, unlike the tables above, which
    // are pointed at.
    s.map_points_shown = skydata::MapPointModule().MapPointsShown;
    s.drawn_lines_shown = skydata::DrawnLineModule().DrawnLinesShown;
    s.calc_planets = [](double jd_local, const astro::SiteContext& site) { astro::CalcPlanets(jd_local, site); };
    // The hooks are looked up at each call, so hooks set after this returns are the ones run;
    // computation goes before projection, and a missing hook is skipped.
    s.recompute_tracks = [](const skydata::PathSettings& settings) {
        const skydata::PathHooks& hooks = skydata::PathModule().Hooks;
        if (hooks.ComputePaths) hooks.ComputePaths(settings);
        if (hooks.ProjectPaths) hooks.ProjectPaths(settings);
    };
    return s;
}

void SyncTracks(const ChartSources& sources, const skydata::PathSettings& settings) {
    if (settings.SyncWithChart && sources.recompute_tracks) sources.recompute_tracks(settings);
}

}  // namespace chart
