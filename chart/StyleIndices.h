#pragma once
// Where each layer finds its font and colour in the chart's style tables
// (skydata::StyleTables): one set of indices for the screen chart and the
// printed one.
#include <cstdint>

namespace chart {

// The table a layer's font is set from just before it draws, at the index
// its row gives (the screen's layer table and the page's alike).
enum class LayerFont : std::uint8_t {
    None,
    LayerStyle,  // LayerStyle[font_index]
    GridFont,    // GridFontTable[font_index]
};

// LayerStyle: the font and colour of a layer's names and symbols.
inline constexpr int kWesternNameStyle = 0;      // Western constellation names
inline constexpr int kKoreanNameStyle = 1;       // traditional Korean constellation names
inline constexpr int kOldMapNameStyle = 2;       // names of the 천상열차분야지도 set
inline constexpr int kWesternStarNameStyle = 3;
inline constexpr int kEasternStarNameStyle = 4;
inline constexpr int kCometStyle = 5;
inline constexpr int kTailStyle = kCometStyle;   // a comet's tail on a track
inline constexpr int kAsteroidStyle = 6;
inline constexpr int kPlanetStyle = 7;           // planets, the Sun and the Moon
inline constexpr int kStarStyle = 8;             // star symbols and numbers, the user catalogues' stars too
inline constexpr int kDeepSkyStyle = 9;          // deep-sky objects, the user catalogues' nonstellar ones too
inline constexpr int kTrackStyle = 10;

// GridFontTable: the fonts of the grids' labels.
inline constexpr int kCompassFont = 0;
inline constexpr int kAltAzGridFont = 1;
inline constexpr int kEquatorialGridFont = 2;

// LineColorTable: the colours of the line layers.
inline constexpr int kHorizonColour = 0;
inline constexpr int kAltAzGridColour = 1;
inline constexpr int kEquatorialGridColour = 2;
inline constexpr int kEclipticColour = 3;
inline constexpr int kGalacticColour = 4;
inline constexpr int kWesternLineColour = 5;
inline constexpr int kKoreanLineColour = 6;
inline constexpr int kOldMapLineColour = 7;
inline constexpr int kMilkyWayColour = 8;
inline constexpr int kBoundaryColour = 9;
inline constexpr int kTraditionalCircleColour = 10;  // the circles of constant visibility and the mansion meridians

}  // namespace chart
