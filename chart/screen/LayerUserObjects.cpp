// The user's own objects: map points and the two user catalogues (shapes,
// stars, nonstellar objects, lines, long lines and text labels).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Atmosphere.h"
#include "astro/NumberRange.h"
#include "chart/screen/LabelLayers.h"
#include "chart/LineAndObjectLayerHelpers.h"
#include "chart/screen/LineAndObjectLayers.h"
#include "chart/RenderUtils.h"
#include "chart/StyleIndices.h"
#include "chart/screen/UserLines.h"

namespace chart {

namespace {

// An extinction-dimmed star magnitude is capped at 11.
constexpr float kFaintestMag = 11;
// Arcminutes to radians (the size of a user nonstellar object is its radius).
constexpr double kNstSizeFactor = 0.000072722062;
// Smallest radius, in pixels, of a user nonstellar symbol.
constexpr std::int32_t kMinSymbol = 4;

// The radius beyond which a symbol centred on the surface covers the same
// pixels at any size.
double SymbolRadiusLimit(const DrawContext& c) { return static_cast<double>(c.width) + c.height; }

// The common projection of this layer: false when behind the horizon or,
// for `strict`, not strictly inside the surface. chartZ is the chart z after
// refraction.
bool Project(const DrawContext& c, double ra_deg, double dec_deg, const astro::Matrix3& frame, bool below,
             Pixel& p, double* chartZ = nullptr) {
    // Returns `Place`'s verdict and passes `chartZ` through for callers that need the altitude.
    double x, y, z;
    astro::SphericalToCartesian(ra_deg, dec_deg, x, y, z);
    return c.proj.Place(x, y, z, frame, below, p, chartZ);
}

// Only the first letter counts, so "K5III" takes colour 5. C and S share M's colour, and an empty
// or unlisted type is white.
platform::Colour SpectralColour(const DrawContext& c, std::string_view spType) {
    const auto& colours = c.styles.SpectralColors;  // O B A F G K M
    const char letter = spType.empty() ? ' ' : spType[0];
    switch (letter) {
        case 'O': return ColourOf(colours[0]);
        case 'B': return ColourOf(colours[1]);
        case 'A': return ColourOf(colours[2]);
        case 'F': return ColourOf(colours[3]);
        case 'G': return ColourOf(colours[4]);
        case 'K': return ColourOf(colours[5]);
        case 'M':
        case 'C':
        case 'S': return ColourOf(colours[6]);
        default: return kWhite;
    }
}

}  // namespace

// Shapes that are off the surface or culled by `Project` are skipped. Each kept shape gets its
// radius from its size and the map scale, capped, then its symbol in its own colour and its name 2
// pixels right of the symbol at the height the symbol drawer returns. When `withKeys` is set, the
// key is built from the catalogue slot, the shape kind and the index within this vector.
void DrawUserShapes(platform::Surface& surface, const DrawContext& context,
                    const std::vector<skydata::CustomCatShape>& shapes, const astro::Matrix3& frame,
                    bool drawBelowHorizon, bool withKeys, int keyShape) {
    surface.SetFillStyle(platform::Fill::Transparent);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const skydata::CustomCatShape& shape = shapes[i];
        Pixel p;
        if (!Project(context, shape.RA, shape.Dec, frame, drawBelowHorizon, p)) continue;
        if (!IsOnScreen(p.X, p.Y, context.width, context.height)) continue;
        const float r = static_cast<float>(
            CappedSymbolRadius(UserShapeRadius(shape.Size, context.proj.MapScale), SymbolRadiusLimit(context)));
        const platform::Colour colour = ColourOf(shape.Color);
        surface.SetForeColor(colour);
        const double X = p.X, Y = p.Y;
        const double textY = DrawUserShapeSymbol(surface, shape.Shape, X, Y, r, colour);
        detail::PrintAt(surface, X + r + 2, textY, shape.Name);
        if (withKeys) context.Add(p.X, p.Y, UserShapeKey(context.user_cat_slot, keyShape, static_cast<int>(i)));
    }
    surface.SetFillStyle(platform::Fill::Transparent);
}

void DrawUserPoints(platform::Surface& surface, const DrawContext& context,
                    const std::vector<skydata::MapPoint>& points, const astro::Matrix3& catalogToChart,
                    bool drawBelowHorizon) {
    // Map points are converted to shapes and drawn without keys, so they cannot be picked.
    DrawUserShapes(surface, context, VisibleMapPointShapes(points), catalogToChart, drawBelowHorizon, false);
}

// Stars fainter than the limit are skipped; `!(<=)` rejects a NaN magnitude too. Each star is
// moved to the view date, with proper motion if enabled, and projected. Its magnitude may be
// dimmed by extinction, and it is coloured by grey level or spectral letter. It is drawn as a
// glyph or as a circle. The circle's radius is floor((limit + 1 - mag) * sf), at least 1: limit 6,
// mag 2 and sf 1.5 give floor(7.5) = 7. Every drawn star adds a key.
void DrawUserStars(platform::Surface& surface, const DrawContext& context, double epoch_jd,
                   const std::vector<skydata::CustomCatStar>& stars, const astro::Matrix3& frame,
                   bool drawBelowHorizon) {
    const skydata::SettingsSnapshot& set = context.settings;
    const platform::Colour layerColour = ColourOf(context.styles.LayerStyle[kStarStyle].Color);
    surface.SetFillStyle(platform::Fill::Solid);
    surface.SetForeColor(layerColour);
    surface.SetDrawMode(set.spotstar ? platform::PenMode::Merge : platform::PenMode::Copy);
    // Half the text height, used so that a star's label is centred on it vertically.
    const double hh = detail::RoundEven(surface.TextHeight("0") * 0.5);
    const float limit = static_cast<float>(context.limit_mag);

    for (std::size_t i = 0; i < stars.size(); ++i) {
        const skydata::CustomCatStar& star = stars[i];
        if (!(star.Mag <= limit)) continue;
        const skydata::CatStarPlace place =
            skydata::StarPlaceAt(star, epoch_jd, set.calcpropermotion, context.view.jd_local);
        Pixel p;
        double chartZ = 0;
        if (!Project(context, place.RA, place.Dec, frame, drawBelowHorizon, p, &chartZ)) continue;
        if (!IsOnScreen(p.X, p.Y, context.width, context.height)) continue;
        float mag = star.Mag;
        // On the radius-1000 sphere, `chartZ`/1000 is the sine of the refracted altitude. Clamping
        // keeps rounding from sending `ArcSinD` outside [-1, 1].
        if (context.air_ex) {
            mag = std::min(mag + astro::ExtinctionAt(astro::ArcSinD(std::clamp(chartZ / 1000, -1.0, 1.0))),
                           kFaintestMag);
        }
        platform::Colour colour;
        if (!set.viewspt) {
            colour = StarGrey(mag);
        } else {
            colour = SpectralColour(context, star.SpType);
            if (set.spotstar) colour = MixStarColour(colour, mag, context.limit_mag);
        }
        double offset = 0;
        // A glyph leaves `offset` at 0, so its label starts 2 pixels right of the centre.
        if (set.spotstar) {
            DrawStarGlyph(surface, p.X, p.Y, colour, astro::ClampedInt(detail::RoundEven(mag), -99, 99, 0));
        } else {
            offset = std::max(1.0, CappedSymbolRadius(std::floor((context.limit_mag + 1 - mag) * set.sf),
                                                      SymbolRadiusLimit(context)));
            surface.SetFillColor(colour);
            surface.Circle(p.X, p.Y, offset, colour);
        }
        const std::string name = detail::TrimBlanks(star.Name);
        if (mag <= set.viewbayerlimit && !name.empty()) {
            detail::PrintAt(surface, p.X + offset + 2, p.Y - hh, std::string(name));
        }
        context.Add(p.X, p.Y, UserStarKey(context.user_cat_slot, static_cast<int>(i)));
    }
    surface.SetFillStyle(platform::Fill::Transparent);
}

// Each object's size in arcminutes becomes radians, and its pixel radius is 4000 · tan(size) /
// `MapScale`, capped and rounded. A 60' object at map scale 1 gives about 17 pixels. The surface
// test comes after the size is computed, and the label sits `l` + 1 pixels right of the centre and
// 3 pixels up.
void DrawUserNonstellar(platform::Surface& surface, const DrawContext& context,
                        const std::vector<skydata::CustomCatNst>& objects, const astro::Matrix3& frame,
                        bool drawBelowHorizon) {
    const skydata::SettingsSnapshot& set = context.settings;
    surface.SetDrawMode(platform::PenMode::Merge);
    surface.SetForeColor(ColourOf(context.styles.LayerStyle[kDeepSkyStyle].Color));
    const float limit = detail::DeepSkyLimitMag(set, context.limit_mag);

    for (std::size_t i = 0; i < objects.size(); ++i) {
        const skydata::CustomCatNst& o = objects[i];
        if (!(o.Mag <= limit)) continue;
        Pixel p;
        if (!Project(context, o.RA, o.Dec, frame, drawBelowHorizon, p)) continue;
        const double raw = detail::RoundEven(CappedSymbolRadius(
            4000 * std::tan(o.Size * kNstSizeFactor) / context.proj.MapScale, SymbolRadiusLimit(context)));
        // Any radius of 4 pixels or less is drawn at the minimum of 4.
        const std::int32_t l = raw > kMinSymbol ? RoundPixel(raw) : kMinSymbol;
        if (!context.proj.OnSurface(p)) continue;
        const std::int32_t X = p.X, Y = p.Y;
        detail::DrawUserNebulaSymbol(surface, X, Y, l, o.Type, {kCyan, true, 3});
        detail::PrintAt(surface, X + l + 1, Y - 3, o.Name);
        context.Add(X, Y, UserNebulaKey(context.user_cat_slot, static_cast<int>(i)));
    }
    surface.SetDrawMode(platform::PenMode::Copy);
}

// Records that `FoldedCatLine` rejects are skipped. The rest are drawn by `DrawLongLine` between
// their ends in their own colour, under a merge pen.
void DrawLongLnLines(platform::Surface& surface, const DrawContext& context,
                     const std::vector<skydata::CustomCatLine>& lines, const astro::Matrix3& frame,
                     bool drawBelowHorizon) {
    surface.SetDrawMode(platform::PenMode::Merge);
    for (const skydata::CustomCatLine& record : lines) {
        // Folded, the walk between the ends takes a few hundred steps at most.
        const std::optional<skydata::CustomCatLine> line = skydata::FoldedCatLine(record);
        if (!line) continue;
        DrawLongLine(surface, context.proj, line->RA1, line->Dec1, line->RA2, line->Dec2, ColourOf(line->Color),
                     frame, drawBelowHorizon, context.width, context.height);
    }
    surface.SetDrawMode(platform::PenMode::Copy);
}

// Each text is split at CR-LF, and line j is printed j line heights below the anchor; a line
// height is the text height plus 2, rounded. A key is added for every printed line, all at the
// anchor point.
void DrawUserChartText(platform::Surface& surface, const DrawContext& context,
                       const std::vector<skydata::CustomCatText>& texts, const astro::Matrix3& frame,
                       bool drawBelowHorizon) {
    surface.SetFillStyle(platform::Fill::Transparent);
    const double lineHeight = detail::RoundEven(surface.TextHeight("0") + 2);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const skydata::CustomCatText& text = texts[i];
        Pixel p;
        if (!Project(context, text.RA, text.Dec, frame, drawBelowHorizon, p)) continue;
        if (!IsOnScreen(p.X, p.Y, context.width, context.height)) continue;
        surface.SetForeColor(ColourOf(text.Color));
        const std::vector<std::string> lines = SplitCrLf(text.Text);
        for (std::size_t j = 0; j < lines.size(); ++j) {
            detail::PrintAt(surface, p.X, p.Y + static_cast<double>(j) * lineHeight, lines[j]);
            context.Add(p.X, p.Y, UserTextKey(context.user_cat_slot, static_cast<int>(i)));
        }
    }
}

// The precession matrix carries catalogue coordinates from their epoch to J2000, and it is chained
// with the catalogue-to-chart frame. A catalogue in coordinate "a" uses the horizon frame for
// shapes, lines and texts, while stars and nonstellar objects always use the equatorial frame.
// Parts draw in this order: shapes, stars, nonstellar objects, lines, long lines, text, so text
// paints over the rest.
void DrawUserCatalogue(platform::Surface& surface, const DrawContext& context,
                       const skydata::CustomCatalog& catalogue, const astro::Matrix3& horizonToChart,
                       const astro::Matrix3& catalogToChart, double /*fov_deg*/, bool drawBelowHorizon) {
    astro::Matrix3 precession, equatorial;
    astro::MakePrecessionMatrix(catalogue.Epoch, astro::kJ2000, precession);
    astro::MatMul3(catalogToChart, precession, equatorial);
    const astro::Matrix3& direct = catalogue.Coordinate == "a" ? horizonToChart : equatorial;
    surface.SetFont(platform::FontSpec{"굴림", 9, false, false, false, false});
    const auto& count = catalogue.Count;
    // The five shape kinds are drawn with key kinds 1 to 5.
    for (int k = 0; k < 5; ++k) {
        if (count[k] > 0) {
            DrawUserShapes(surface, context, catalogue.Shapes[k], direct, drawBelowHorizon, true, k + 1);
        }
    }
    if (count[skydata::kCatStar] > 0) {
        DrawUserStars(surface, context, catalogue.Epoch, catalogue.Stars, equatorial, drawBelowHorizon);
    }
    if (count[skydata::kCatNonstellar] > 0) {
        DrawUserNonstellar(surface, context, catalogue.Nonstellar, equatorial, drawBelowHorizon);
    }
    if (count[skydata::kCatLine] > 0) DrawLnLines(surface, context, catalogue.Lines[0], direct, drawBelowHorizon);
    if (count[skydata::kCatLongLine] > 0) {
        DrawLongLnLines(surface, context, catalogue.Lines[1], direct, drawBelowHorizon);
    }
    if (count[skydata::kCatText] > 0) DrawUserChartText(surface, context, catalogue.Texts, direct, drawBelowHorizon);
}

// The slot comes from the table row that runs this drawer. Slot 1 or 2 selects the first or second
// catalogue, and any other slot draws nothing.
void LayerUserCatalogue(platform::Surface& surface, DrawContext& context) {
    const int slot = context.user_cat_slot;
    if (!context.sources.user_catalogs || (slot != 1 && slot != 2)) return;
    DrawUserCatalogue(surface, context, (*context.sources.user_catalogs)[slot - 1], context.frames.HorizonToChart,
                      context.frames.CatalogToChart, context.view.fov_deg, context.below);
}

// Without a map-point list the layer draws nothing.
void LayerMapPoints(platform::Surface& surface, DrawContext& context) {
    if (!context.sources.map_points) return;
    DrawUserPoints(surface, context, *context.sources.map_points, context.frames.CatalogToChart, context.below);
}

}  // namespace chart
