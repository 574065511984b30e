#pragma once
// A text fitted into a box of the month grid or of the printed page with
// AutoSize: shrunk to the box on one line or split over two at a blank
// between words, whichever shows it larger, down to the smallest size; only
// what does not fit there is cut with an ellipsis. A text without a blank (a
// time line) is never split: it is set smaller on one line. Every text keeps
// a margin from either side of its box, so texts of neighbouring cells never
// run into each other or into the line between them. Measured on the
// surface that draws it, so the screen's pixels and the printer's metrics
// each get what they show. Qt-free.
#include <functional>
#include <string>
#include <utility>

#include "calendar/SpecialDays.h"

namespace platform {
class Surface;
}

namespace vu {

// The smallest size to which AutoSize shrinks a text, points.
inline constexpr double kSmallestFont = 6;
// What ends a text cut to fit its box.
inline constexpr const char* kEllipsis = "…";

// What differs between the screen's rule and the paper's.
struct FitRule {
    // A text taller than 1.2 box heights first shrinks to this many.
    double shrink_to;
    // The lines may take this many box heights.
    double room;
    // Measures in whole units (the screen's pixels).
    bool whole_units;
    // The room kept free between a line and either side of its box,
    // surface units.
    double margin;
};
// The screen's lines never reach into the bands above and below; the
// paper's may by a tenth of their box (nothing is filled there). A line
// keeps two pixels from the sides of its box on the screen (three from the
// grid's lines), half a millimetre on paper.
inline constexpr FitRule kScreenFit{1.1, 1.0, true, 2};
inline constexpr FitRule kPaperFit{1.2, 1.2, false, 0.5};

struct FittedText {
    std::string first, second;  // second empty for one line
    bool two_lines = false;
    double line_height = 0;  // of one line, surface units
    double width = 0;        // of the wider line
    // A line ends in kEllipsis, or the text is not shown at all.
    bool cut = false;
    // False when the box is lower than one line at the smallest size.
    bool shown = true;
};

// Fits text into a box w x h (surface units) in the surface's font, leaving
// the font at the fitted size: a text taller than 1.2 boxes shrinks by the
// rule first; then it is shrunk on one line and, when it has a blank between
// words, split by SplitInTwoLines on two (down to kSmallestFont), and takes
// the larger size that fits, one line at the same size; what fits neither
// way is cut, on two lines when the box holds two and the first can end at
// a blank. A text that fits at the surface's size stays at it. The lines
// are never wider than the box less the rule's margin on either side.
//
// giving_way: spans of the text (the user's own names in a special-day
// line) that give way when the whole text does not fit: they keep as many
// of their characters, the earlier first, as let the rest of the text fit
// whole (the day's holidays and events), the first one cut ending in
// kEllipsis and those after it left out; where the rest does not fit even
// so, every span is left out and what remains is fitted (and cut) as any
// text.
FittedText FitText(platform::Surface& surface, const FitRule& rule, double w, double h, const std::string& text,
                   const calendar::NameSpans& giving_way = {});

// The width a line may take in a box w wide by the rule: w less the margin
// on either side.
double LineRoom(const FitRule& rule, double w);

// The box height the text needs in the surface's font at kSmallestFont for a
// box w wide: one line, or two when one is too wide and the text has a blank
// between words (0 for an empty text).
// Leaves the font at kSmallestFont.
double LeastFitHeight(platform::Surface& surface, const FitRule& rule, double w, const std::string& text);

// The width of one line of text, in any unit.
using LineWidthFn = std::function<double(const std::string&)>;

// The two lines of a text too wide for one, each trimmed: the text broken
// at the blank between words that leaves the wider line narrowest by width
// (characters counted alike when width is empty), the earlier of two alike;
// a text without such a blank stays whole on the first line, the second
// empty.
std::pair<std::string, std::string> SplitInTwoLines(const std::string& text, const LineWidthFn& width = {});

// The text as wide as it can be within width in the surface's font: whole,
// or its longest beginning (whole characters) followed by kEllipsis.
std::string ElideText(const platform::Surface& surface, const std::string& text, double width);

}  // namespace vu
