/*
 * Draws one complete chart into a surface and leaves the shared Chart() state that later picks and
 * ScreenToSky read. It first checks the sources and the surface size, then resets the object list
 * and builds the projection, frame matrices, sky colour, border points and grid step. Next it runs
 * every entry of the layer table with that entry's fill and font, sharing a DrawContext that
 * points into the same state. DrawingScope restores the caller's scale mode and the object list's
 * resting form on return or on a throw. The limiting magnitude is computed once per drawing and
 * ends as the text of status panel 4.
 */
#include "chart/screen/DrawMap.h"

#include <cmath>
#include <cstdio>

#include "chart/screen/LayerTable.h"
#include "chart/RenderUtils.h"
#include "chart/ViewSetup.h"

namespace chart {

namespace {

// Ceiling applied after MagControl is added: vmlimit 10.5 plus 1 gives 11.5, which is drawn as 11.
constexpr double kFaintestLimit = 11;
// Floor of the automatic limit while liveskycolor is off: an automatic limit of 2 is raised to
// 3.5.
constexpr float kDarkSkyLowestLimit = 3.5f;
constexpr int kLimitStatusPanel = 4;

// Text of a number with one decimal, halves away from zero.
std::string OneDecimal(double v) {
    // std::round halves away from zero, so 0.25 becomes 2.5 and then 3, giving "0.3"; -0.04
    // becomes -0.4, rounds to -0.0 and stays -0.0 after the division.
    double r = std::round(v * 10) / 10;
    // -0.0 compares equal to 0, so this stores +0 and -0.04 prints as "0.0".
    if (r == 0) r = 0;  // no "-0.0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", r);
    return buffer;
}

// Whatever happens inside a drawing, the surface gets its scale mode back and
// the object list its observable form.
class DrawingScope {
public:
    // scale_ is read here, and DrawMap builds the scope only after it has put back the caller's
    // mode, so that caller's mode is the one the destructor restores.
    DrawingScope(platform::Surface& surface, ChartState& state) : surface_(surface), state_(state),
        scale_(surface.ScaleMode()) {}
    // Runs on a normal return and during a throw. An empty list is refilled with
    // kScreenObjectInitialEntries blank entries; a non-empty list keeps exactly the drawn entries,
    // with spare capacity released.
    ~DrawingScope() {
        if (state_.ScreenObjects.empty()) {
            state_.ScreenObjects.assign(kScreenObjectInitialEntries, ScreenObject{});
        } else {
            state_.ScreenObjects.shrink_to_fit();
        }
        surface_.SetScaleMode(scale_);
    }
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;

private:
    platform::Surface& surface_;
    ChartState& state_;
    platform::Scale scale_;
};

void ApplyFill(platform::Surface& surface, FillChange change, platform::Colour sky) {
    switch (change) {
        case FillChange::None: break;
        case FillChange::Solid: surface.SetFillStyle(platform::Fill::Solid); break;
        case FillChange::Transparent: surface.SetFillStyle(platform::Fill::Transparent); break;
        // The fill colour is set to the sky background read back in DrawMap, not the colour passed
        // to SetBackColor.
        case FillChange::SkyTransparent:
            surface.SetFillColor(sky);
            surface.SetFillStyle(platform::Fill::Transparent);
            break;
    }
}

// Only LayerStyle and GridFont pick a style; any other value leaves the surface's current font.
// index must lie inside the chosen table.
void ApplyFont(platform::Surface& surface, const skydata::StyleTables& styles, LayerFont font, int index) {
    const skydata::FontStyle* style = nullptr;
    if (font == LayerFont::LayerStyle) style = &styles.LayerStyle[index];
    if (font == LayerFont::GridFont) style = &styles.GridFontTable[index];
    if (style) SetMapFont(surface, style->FontSize_pt, style->FontName, style->Bold, style->Italic);
}

}  // namespace

double EffectiveLimitMag(const skydata::SettingsSnapshot& settings, float autoLimit) {
    double L;
    // Example: dark sky, automatic 2, vmlimit 6.5 gives 3.5; the same with vmlimit 3.0 gives 3.0,
    // because the user's limit caps the automatic one.
    if (settings.StarAutoMag) {
        float a = autoLimit;
        if (!settings.liveskycolor && a < kDarkSkyLowestLimit) a = kDarkSkyLowestLimit;
        L = a;
        // The user's limit is an upper bound.
        if (a > static_cast<float>(settings.vmlimit)) L = settings.vmlimit;
    } else {
        L = settings.vmlimit;
    }
    // The offset has no lower bound: vmlimit 1 with MagControl -3 gives -2.
    L += settings.MagControl;
    if (L > kFaintestLimit) L = kFaintestLimit;
    return L;
}

std::string LimitStatusText(double limitMag, float magControl) {
    return OneDecimal(limitMag) + "등급(" + OneDecimal(magControl) + ")";
}

void DrawMap(platform::Surface& surface, const ChartView& viewIn, const ChartSources& sources) {
    // Returns before any surface call or any change to Chart(), so the previous drawing's
    // projection, field and status all stay.
    if (!sources.settings || !sources.styles) return;
    const skydata::SettingsSnapshot& set = *sources.settings;
    const skydata::StyleTables& styles = *sources.styles;

    // A local copy, so clamping never alters the caller's view; the tests show 0.2 drawn as 1, 500
    // as 190 and NaN as 60.
    ChartView view = viewIn;
    view.fov_deg = ClampFov(view.fov_deg);

    const platform::Scale oldScale = surface.ScaleMode();
    surface.SetScaleMode(platform::Scale::Pixels);
    // The size is taken in pixels and rounded to the nearest integer, because the surface's own
    // mode may use other units.
    const auto width = static_cast<std::int32_t>(std::nearbyint(surface.ScaleWidth()));
    const auto height = static_cast<std::int32_t>(std::nearbyint(surface.ScaleHeight()));
    // Checked before the object list is cleared, so a minimised window keeps the last drawing's
    // objects for picking.
    if (width < 1 || height < 1) {
        // A minimised window: nothing to draw, the last drawing stays.
        surface.SetScaleMode(oldScale);
        return;
    }
    surface.SetScaleMode(oldScale);

    ChartState& state = Chart();
    // The list is emptied before the scope exists; if nothing is added, the scope's destructor
    // refills it with blank entries.
    state.ScreenObjects.clear();
    state.ScreenObjects.reserve(kScreenObjectInitialEntries);
    DrawingScope scope(surface, state);
    surface.SetScaleMode(platform::Scale::Pixels);

    const bool horizontal = IsHorizontalView(view.coord_sys);
    const bool equatorial = IsEquatorialView(view.coord_sys);

    state.Projection = MakeProjector(width, height, ProjectionViewOf(view, set));
    state.LastDrawFOV = view.fov_deg;

    FrameMatrices& frames = state.Frames;
    frames = FrameMatricesOf(view, set);
    // Extinction applies only to non-equatorial views, and only within this drawing; the setting
    // itself is not written.
    const bool airEx = set.AirEx && !equatorial;
    // Objects below the horizon are drawn in every non-horizontal view, and in a horizontal view
    // only when underhorizon is 1.
    const bool below = !horizontal || set.underhorizon == 1;

    surface.Cls();
    surface.SetDrawWidth(1);
    surface.SetFillColor(kBlack);
    surface.SetFillStyle(platform::Fill::Solid);
    surface.SetForeColor(kWhite);

    const ViewSky viewSky = SkyOfView(view, set, sources.calc_planets, view.fov_deg);
    const double limitMag = EffectiveLimitMag(set, viewSky.auto_limit);
    state.ChartLimitMag = limitMag;

    // Without liveskycolor the sky is black, whatever the Sun's and Moon's altitudes.
    const platform::Colour sky =
        set.liveskycolor ? SkyColour(viewSky.sun_alt_deg, viewSky.moon_alt_deg, set.inmoonlight, viewSky.moon_mag,
                                     styles.TwilightColors)
                         : kBlack;
    surface.SetBackColor(sky);
    // Read back from the surface rather than taken from sky; this is the value SkyTransparent
    // fills use.
    state.SkyBackColor = surface.BackColor();

    const Projector& proj = state.Projection;
    const double cx = proj.PixCenterX, cy = proj.PixCenterY;
    // The four corners and four edge midpoints, excluding the centre, with 2 * cx as the right
    // edge: on a surface 301 pixels wide, cx is 150, so the right edge is 300. Index 1 is the top
    // midpoint.
    const double borderPixels[8][2] = {{0, 0},      {cx, 0},      {2 * cx, 0},      {0, cy},
                                       {2 * cx, cy}, {0, 2 * cy}, {cx, 2 * cy}, {2 * cx, 2 * cy}};
    for (int i = 0; i < 8; ++i) {
        proj.ScreenToSky(borderPixels[i][0], borderPixels[i][1], view.center_lon_deg, view.center_lat_deg,
                         state.BorderPoints[i].lon_deg, state.BorderPoints[i].lat_deg, false);
    }
    state.GridSpacing = GridStep(view.fov_deg);

    DrawContext context{sources, set, styles, view, state, proj, frames};
    context.below = below;
    context.limit_mag = limitMag;
    context.air_ex = airEx;
    context.width = width;
    context.height = height;

    for (const LayerEntry& layer : ChartLayers()) {
        // The fill change is applied before the gate test, so a skipped layer's fill still carries
        // over to the layers after it.
        ApplyFill(surface, layer.fill_before, state.SkyBackColor);
        if (!layer.draw || !layer.gate(context)) continue;
        ApplyFont(surface, styles, layer.font, layer.font_index);
        // The slot is set only for the layer being drawn and reset to 0 afterwards, so layers
        // without a slot never see another layer's value.
        context.user_cat_slot = layer.user_cat_slot;
        layer.draw(surface, context);
        context.user_cat_slot = 0;
    }

    // Reached only when no layer threw; after a failure the status panel keeps its old text.
    state.LimitStatusText = LimitStatusText(limitMag, set.MagControl);
    if (sources.set_status_panel) sources.set_status_panel(kLimitStatusPanel, state.LimitStatusText);
}

}  // namespace chart
