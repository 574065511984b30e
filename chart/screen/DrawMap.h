#pragma once
// The screen chart: one complete drawing of the sky into the picture surface,
// layer by layer in the fixed order of the layer table, leaving behind the
// projection and the list of drawn objects for the pick and ScreenToSky.
#include <string>

#include "chart/DrawContext.h"
#include "platform/Surface.h"
#include "skydata/Settings.h"

namespace chart {

// Draws the chart of `view` with the tables and switches of `sources`, and
// reads no module's state in their place. The surface is drawn in pixels and
// left in the scale mode it had, also when a layer throws (the error goes on
// to the caller). Without the settings and the style tables in `sources`, or
// on a surface under 1 x 1 pixel, nothing is drawn and the state of the last
// drawing stays. No setting is changed: the drawing-time limiting magnitude
// and extinction switch live in the drawing's context and in
// Chart().ChartLimitMag.
void DrawMap(platform::Surface& surface, const ChartView& view, const ChartSources& sources);

// Effective limiting magnitude of a drawing: with `StarAutoMag` the automatic
// limit (at least 3.5 while `liveskycolor` is off, at most `vmlimit`), else
// `vmlimit`; then plus `MagControl`, at most 11.
double EffectiveLimitMag(const skydata::SettingsSnapshot& settings, float autoLimit);

// Status panel 4 text: "6.5등급(0.0)".
std::string LimitStatusText(double limitMag, float magControl);

}  // namespace chart
