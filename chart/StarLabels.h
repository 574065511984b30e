#pragma once
// The labels of stars that the screen's star layers and the printed page
// write alike.
#include <cstddef>
#include <string>

#include "skydata/Catalogs.h"

namespace chart {

// Label of an extended-catalogue star by `S2kName`: 0 the catalogue
// number, 1 "HD" and the HD number, 2 "SAO" and the SAO number, else none.
std::string ExtraStarLabel(const skydata::S2kZone& stars, std::size_t i, int style);

}  // namespace chart
