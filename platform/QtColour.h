#pragma once
// A colour as the chart code stores it (platform/Colour.h) made into Qt's:
// the picture surfaces, the colour dialog and the windows that show a chosen
// colour all make it here.
#include <QColor>

#include "platform/Colour.h"

namespace platform {

inline QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace platform
