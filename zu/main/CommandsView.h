#pragma once
// Helpers of the view commands that other parts of the main window share.

namespace zu {

// Altitude of the view centre, degrees, that puts the horizon just above the
// lower edge of a chart of field `fov_deg` (60 gives 27).
double HorizonAboveLowerEdge_deg(double fov_deg);

}  // namespace zu
