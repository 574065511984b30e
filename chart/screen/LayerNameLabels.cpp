// Constellation and old-map name labels.
#include <cmath>

#include "chart/screen/LabelLayers.h"
#include "chart/screen/Layers.h"
#include "chart/StyleIndices.h"

namespace chart {

// Centres each visible label's text on its projected place: half its width to the left and half a
// text height up. Labels that Place rejects, or that fall off the screen, are skipped.
void DrawNameLabels(platform::Surface& surface, const DrawContext& context,
                    const std::vector<skydata::ConstLabelRecord>& labels, platform::Colour colour,
                    const astro::Matrix3& catalogToChart, bool drawBelowHorizon) {
    const Projector& proj = context.proj;
    surface.SetForeColor(colour);
    // Half the height of "0" is computed once for all labels; integer division drops any odd
    // pixel.
    const std::int32_t h = static_cast<std::int32_t>(std::nearbyint(surface.TextHeight("0"))) / 2;
    for (const skydata::ConstLabelRecord& label : labels) {
        if (label.Visible == 0) continue;
        Pixel p;
        if (!proj.Place(label.x, label.y, label.z, catalogToChart, drawBelowHorizon, p)) continue;
        if (!IsOnScreen(p.X, p.Y, context.width, context.height)) continue;
        const std::int32_t w = static_cast<std::int32_t>(std::nearbyint(surface.TextWidth(label.Text)));
        surface.SetCurrentX(p.X - w / 2);
        surface.SetCurrentY(p.Y - h);
        surface.Print(label.Text);
    }
}

}  // namespace chart

namespace chart {

namespace {

// The pointer to member picks the O, W or E system. The style index picks the label colour from
// LayerStyle.
void DrawSystemLabels(platform::Surface& surface, DrawContext& context,
                      const skydata::ConstellationSystem skydata::ConstellationState::*system, int style) {
    if (!context.sources.constellations) return;
    DrawNameLabels(surface, context, (context.sources.constellations->*system).Labels,
                   ColourOf(context.styles.LayerStyle[style].Color), context.frames.CatalogToChart, context.below);
}

}  // namespace

void LayerOldMapNames(platform::Surface& surface, DrawContext& context) {
    DrawSystemLabels(surface, context, &skydata::ConstellationState::O, kOldMapNameStyle);
}
void LayerWesternNames(platform::Surface& surface, DrawContext& context) {
    DrawSystemLabels(surface, context, &skydata::ConstellationState::W, kWesternNameStyle);
}
void LayerKoreanNames(platform::Surface& surface, DrawContext& context) {
    DrawSystemLabels(surface, context, &skydata::ConstellationState::E, kKoreanNameStyle);
}

}  // namespace chart
