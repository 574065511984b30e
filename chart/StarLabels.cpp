/*
 * Builds one extended-catalogue star's label from its catalogue number, HD number or SAO number,
 * chosen by style.
 */
#include "chart/StarLabels.h"

namespace chart {

std::string ExtraStarLabel(const skydata::S2kZone& stars, std::size_t i, int style) {
    switch (style) {
        case 0: return std::string(stars.Id(i));
        case 1: return "HD" + std::string(stars.HD(i));
        case 2: return "SAO" + std::string(stars.SAO(i));
        default: return {};
    }
}

}  // namespace chart
