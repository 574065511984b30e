#pragma once
// What one printed page shows (the print view) and what every layer printer
// of the page receives (the print context): the tables and switches of the
// page's sources, the page state and the frame matrices of the view. The
// page's driver (PrintLayers.h) builds the context; the printers
// (PrintLayerPrinters.h) read it.
#include <string>

#include "chart/ChartState.h"
#include "chart/DrawContext.h"
#include "chart/paper/PrintPage.h"

namespace chart {

// What one printed page shows, as the print job passes it.
// The chart's fields (site latitude, sidereal time, centre, field, rotation,
// the frame ViewCoordSys of the print, the time) as the screen has them.
struct PrintView : ChartView {
    std::string title;               // PrintTitle
    int star_name_lang = 0;          // `starnamelang`
    // ViewFOV of the main window: thins the grid meridians and is the field
    // of the automatic limiting magnitude, on the all-sky page too.
    double screen_fov_deg = 60;
};

// What every layer printer receives.
struct PrintContext {
    const ChartSources& sources;
    const skydata::SettingsSnapshot& settings;
    const skydata::StyleTables& styles;
    const PrintView& view;
    PrintPageState& page;
    // HorizonToChart is PrintHorizonMatrix, EquatorToChart FrameOfDateMatrix,
    // CatalogToChart PrintFrameMatrix.
    FrameMatrices frames;
    bool below = false;  // DrawBelowHorizon
};

}  // namespace chart
