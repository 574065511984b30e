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
// own_names, when given, makes the text a line of names (special days and
// events joined by ", ", as a special-day line is): set on two lines, it is
// broken between two names or events where that fits, so each stands whole
// on its line; and only the user's own names, where the spans say, may be
// cut. When the whole text does not fit, the names keep as many characters
// as the longest can keep while the rest fits whole (the shorter ones, the
// public holidays among them, stay whole; a name cut ends in kEllipsis, a
// name left out leaves one); where not every name can keep a character,
// the earlier keep what there is room for and the others are left out;
// where the rest does not fit even without them, the names are left out
// and as many of the other units (the holidays, the solar terms, each event
// with its hour) as fit whole are shown in their order, kEllipsis after
// them. Such a unit is never cut inside. Only a box that does not hold even
// the ellipsis cuts the text as any other.
FittedText FitText(platform::Surface& surface, const FitRule& rule, double w, double h, const std::string& text,
                   const calendar::NameSpans* own_names = nullptr);

// Prints the text centred in the box x, y, w x h (surface units) in the
// surface's font and colour: with auto_size fitted by FitText (own_names as
// there), else as it is on one line at the font's size. One line is
// centred on the box's middle, two stand above and below it, each starting
// where the wider starts. What FitText gave (the measures of the text as it
// is without auto_size).
FittedText FitAndPrint(platform::Surface& surface, const FitRule& rule, bool auto_size, double x, double y, double w,
                       double h, const std::string& text, const calendar::NameSpans* own_names = nullptr);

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
// empty. between_names: a line of names broken only at the blanks of the
// ", " between its names and events.
std::pair<std::string, std::string> SplitInTwoLines(const std::string& text, const LineWidthFn& width = {},
                                                    bool between_names = false);

// The text as wide as it can be within width in the surface's font: whole,
// or its longest beginning (whole characters) followed by kEllipsis.
std::string ElideText(const platform::Surface& surface, const std::string& text, double width);

}  // namespace vu
