#include "vu/grid/FitText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "astro/TextFormat.h"
#include "platform/Surface.h"
#include "platform/TextFile.h"

namespace vu {
namespace {

// Blanks on either side of the estimated best break measured whole: the
// estimate from stretches measured apart may miss the best by one.
constexpr std::size_t kBlanksAroundCrossing = 2;
// A text taller than this many box heights is shrunk first.
constexpr double kTooTall = 1.2;
// Characters of the first beginning measured of a text that may be longer
// than its box can show; a text no longer is measured whole.
constexpr std::size_t kFirstBeginning = 64;
// A text wider than this many boxes at the smallest size fits neither on
// one line nor on two (each as wide as the box at most): it can only be
// cut, and what lies beyond that width is never shown.
constexpr double kBoxesBeyondTwoLines = 3;

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The byte offsets at which the characters of a UTF-8 text end.
std::vector<std::size_t> CharacterEnds(const std::string& text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || StartsCharacter(text[i])) ends.push_back(i);
    return ends;
}

// The byte length of the shortest beginning of text, in characters doubled
// from kFirstBeginning on, that is wider than width in the surface's font;
// text.size() when no shorter beginning is. What is measured adds up to
// at most twice that beginning: a text far longer than the box costs what
// the box shows, and any text at most twice its length.
std::size_t BeginningWiderThan(const platform::Surface& surface, const std::string& text, double width) {
    std::size_t end = 0, characters = 0;
    for (std::size_t wanted = kFirstBeginning;; wanted *= 2) {
        while (end < text.size() && characters < wanted) {
            ++end;
            while (end < text.size() && !StartsCharacter(text[end])) ++end;
            ++characters;
        }
        if (end >= text.size()) return text.size();
        if (surface.TextWidth(text.substr(0, end)) > width) return end;
    }
}

// The bytes of the longest beginning of text (whole characters) that, with
// suffix after it, is no wider than width; only a beginning wider than the
// box is searched.
std::size_t LongestBeginning(const platform::Surface& surface, const std::string& text, const std::string& suffix,
                             double width) {
    const std::vector<std::size_t> ends = CharacterEnds(text.substr(0, BeginningWiderThan(surface, text, width)));
    std::size_t low = 0, high = ends.size();  // beginnings of `low` characters fit
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (surface.TextWidth(text.substr(0, ends[mid - 1]) + suffix) <= width) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low == 0 ? 0 : ends[low - 1];
}

// The bytes of text that a box w wide can show at the smallest size: all of
// them, or, for a text that can only be cut there, a beginning wider than
// everything the box shows; only that beginning is measured. The font
// stays as it was.
std::size_t ShowableBeginning(platform::Surface& surface, double w, const std::string& text) {
    if (platform::CharacterCount(text) <= kFirstBeginning) return text.size();
    const double size_pt = surface.Font().size_pt;
    surface.SetFontSize(kSmallestFont);
    const std::size_t shown = BeginningWiderThan(surface, text, kBoxesBeyondTwoLines * w);
    surface.SetFontSize(size_pt);
    return shown;
}

// Whether the text has a blank between two of its words: only there may it
// be broken over two lines.
bool HasBlankBetweenWords(const std::string& text) {
    const std::size_t first_word = text.find_first_not_of(' ');
    if (first_word == std::string::npos) return false;
    const std::size_t blank = text.find(' ', first_word);
    return blank != std::string::npos && text.find_first_not_of(' ', blank) != std::string::npos;
}

// Where a first line of the text's first `fitting` bytes ends between
// words: at the last blank after the first word within them, or `fitting`
// itself when the rest starts with a blank (or there is no rest); 0 when
// the first word is longer than `fitting`, so no line can end between
// words.
std::size_t WordEnd(const std::string& text, std::size_t fitting) {
    if (fitting == 0 || fitting >= text.size() || text[fitting] == ' ') return fitting;
    const std::size_t first_word = text.find_first_not_of(' ');
    for (std::size_t i = fitting; i-- > first_word + 1;)
        if (text[i] == ' ' && text[i - 1] != ' ') return i;
    return 0;
}

// The lines a text is set in, and their measures.
struct Setting {
    std::string first, second;
    bool two = false;
    double th = 0, tw = 0;
};

class Fitter {
public:
    Fitter(platform::Surface& surface, const FitRule& rule, double w, double h)
        : s_(surface), rule_(rule), w_(w), h_(h) {}

    double Units(double v) const { return rule_.whole_units ? std::nearbyint(v) : v; }

    void Measure(Setting& set) const {
        // A line's height is the font's, whatever it holds.
        set.th = Units(s_.TextHeight(set.first.empty() ? " " : set.first));
        set.tw = Units(s_.TextWidth(set.first));
        if (set.two) set.tw = std::max(set.tw, Units(s_.TextWidth(set.second)));
    }

    Setting In(const std::string& text, bool two) const {
        Setting set;
        if (two) {
            std::tie(set.first, set.second) =
                SplitInTwoLines(text, [this](const std::string& line) { return s_.TextWidth(line); });
            set.two = true;
        } else {
            set.first = text;
        }
        Measure(set);
        return set;
    }

    bool Fits(const Setting& set) const { return set.tw <= w_ && (set.two ? 2 : 1) * set.th <= rule_.room * h_; }

    void Resize(double size_pt, Setting& set) const {
        s_.SetFontSize(std::max(kSmallestFont, size_pt));
        Measure(set);
    }

    // The text cut at the smallest size: two lines when the box holds them
    // and the first can end between words, the first as full as it can be
    // (up to its last blank, so no word, hour or time is cut in two) and the
    // second ending in the ellipsis; else one line ending in the ellipsis.
    Setting Cut(const std::string& text) const {
        s_.SetFontSize(kSmallestFont);
        Setting set = In(text, false);
        const std::size_t first = WordEnd(text, LongestBeginning(s_, text, "", w_));
        if (first > 0 && 2 * set.th <= rule_.room * h_) {
            set.first = astro::TrimBlanks(text.substr(0, first));
            set.second = ElideText(s_, astro::TrimBlanks(text.substr(first)), w_);
            set.two = !set.second.empty();
        }
        set.first = ElideText(s_, set.first, w_);
        Measure(set);
        return set;
    }

    // Shrinks the font until the lines fit the box or the smallest size is
    // reached.
    void Shrink(Setting& set) const {
        if (set.tw > w_) Resize(s_.Font().size_pt * w_ / set.tw, set);
        if (s_.Font().size_pt < kSmallestFont) Resize(kSmallestFont, set);
        while (s_.Font().size_pt > kSmallestFont && !Fits(set)) Resize(s_.Font().size_pt - 1, set);
    }

private:
    platform::Surface& s_;
    const FitRule& rule_;
    double w_, h_;
};

}  // namespace

std::pair<std::string, std::string> SplitInTwoLines(const std::string& text, const LineWidthFn& width) {
    // Korean is set word by word: the break goes at the blank between words
    // that leaves the wider line narrowest (the earlier of two alike), so no
    // word, number or time is cut. A text without such a blank stays whole.
    const auto measure = [&width](const std::string& line) {
        return width ? width(line) : static_cast<double>(platform::CharacterCount(line));
    };
    const std::size_t first_word = text.find_first_not_of(' '), last_word = text.find_last_not_of(' ');
    std::vector<std::size_t> blanks;
    if (first_word != std::string::npos)
        for (std::size_t i = first_word + 1; i < last_word; ++i)
            if (text[i] == ' ') blanks.push_back(i);
    if (blanks.empty()) return {astro::TrimBlanks(text), std::string()};
    // The lines at each blank are estimated from the stretches between the
    // blanks, each measured once: the line before grows and the line after
    // shrinks from blank to blank, so the wider of the two is narrowest
    // where they cross. Only the blanks around that crossing are measured
    // as whole lines, so the cost grows with the text's length, not with
    // its square.
    const double blank = measure(" ");
    std::vector<double> before(blanks.size());  // the stretches before each blank, with the blanks between them
    double line = 0;
    std::size_t from = first_word;
    for (std::size_t j = 0; j < blanks.size(); ++j) {
        line += (j > 0 ? blank : 0) + measure(text.substr(from, blanks[j] - from));
        before[j] = line;
        from = blanks[j] + 1;
    }
    const double all = line + blank + measure(text.substr(from, last_word + 1 - from));
    std::size_t crossing = 0;
    double narrowest = 0;
    for (std::size_t j = 0; j < blanks.size(); ++j) {
        const double wider = std::max(before[j], all - before[j] - blank);
        if (j == 0 || wider < narrowest) {
            crossing = j;
            narrowest = wider;
        }
    }
    const auto lines_at = [&text](std::size_t i) {
        return std::make_pair(astro::TrimBlanks(text.substr(0, i)), astro::TrimBlanks(text.substr(i + 1)));
    };
    std::pair<std::string, std::string> best;
    double best_width = 0;
    const std::size_t first = crossing > kBlanksAroundCrossing ? crossing - kBlanksAroundCrossing : 0;
    const std::size_t last = std::min(blanks.size() - 1, crossing + kBlanksAroundCrossing);
    for (std::size_t j = first; j <= last; ++j) {
        std::pair<std::string, std::string> lines = lines_at(blanks[j]);
        const double wider = std::max(measure(lines.first), measure(lines.second));
        if (j == first || wider < best_width) {
            best = std::move(lines);
            best_width = wider;
        }
    }
    return best;
}

std::string ElideText(const platform::Surface& surface, const std::string& text, double width) {
    if (BeginningWiderThan(surface, text, width) == text.size() && surface.TextWidth(text) <= width) return text;
    return text.substr(0, LongestBeginning(surface, text, kEllipsis, width)) + kEllipsis;
}

namespace {

// FitText in a box whose lines may be `w` wide (the margins taken off).
FittedText FitInRoom(platform::Surface& surface, const FitRule& rule, double w, double h, const std::string& text) {
    const Fitter fit(surface, rule, w, h);
    Setting set;
    bool cut = false;
    const std::size_t shown = ShowableBeginning(surface, w, text);
    if (shown < text.size()) {
        set = fit.Cut(text.substr(0, shown));
        cut = true;
    } else {
        set = fit.In(text, false);
        if (set.th > kTooTall * h) fit.Resize(surface.Font().size_pt * rule.shrink_to * h / set.th, set);
        const double start_pt = surface.Font().size_pt;
        const bool can_split = HasBlankBetweenWords(text);
        fit.Shrink(set);
        const double one_line_pt = surface.Font().size_pt;
        const bool one_line_fits = fit.Fits(set);
        // Two lines may hold a text larger than one line does (a text a
        // little too wide for one line in a box tall enough for two), or
        // only one of the two may fit: the text takes the larger size that
        // fits, one line at the same size.
        if (can_split && (!one_line_fits || one_line_pt < start_pt)) {
            surface.SetFontSize(start_pt);
            Setting two = fit.In(text, true);
            fit.Shrink(two);
            if (fit.Fits(two) && (!one_line_fits || surface.Font().size_pt > one_line_pt)) {
                set = two;
            } else {
                surface.SetFontSize(one_line_pt);
            }
        }
        if (!fit.Fits(set)) {
            set = fit.Cut(text);
            cut = true;
        }
    }
    FittedText r;
    if (cut) {
        r.cut = !text.empty();
        r.shown = set.th <= rule.room * h;
    }
    r.first = set.first;
    r.second = set.second;
    r.two_lines = set.two;
    r.line_height = set.th;
    r.width = set.tw;
    return r;
}

// The text with its spans given `budget` characters in all, the earlier
// first: the first span that does not get all of its characters is cut to
// those it gets (blanks at the cut dropped) followed by kEllipsis, and the
// spans after it are left out with the separator that joins them (the one
// after a span that starts the text). Without a budget every span is left
// out.
std::string WithSpansCut(const std::string& text, const calendar::NameSpans& spans, std::optional<std::size_t> budget) {
    constexpr std::string_view kSeparator = ", ";
    const std::string_view all(text);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    bool cut = !budget;
    for (const calendar::NameSpan& span : spans) {
        if (span.at < from || span.at + span.size > text.size()) continue;
        if (cut) {
            std::size_t start = span.at, end = span.at + span.size;
            if (start >= from + kSeparator.size() && all.substr(start - kSeparator.size(), kSeparator.size()) == kSeparator) {
                start -= kSeparator.size();
            } else if (all.substr(end, kSeparator.size()) == kSeparator) {
                end += kSeparator.size();
            }
            out.append(text, from, start - from);
            from = end;
            continue;
        }
        out.append(text, from, span.at - from);
        std::string name = text.substr(span.at, span.size);
        const std::size_t characters = platform::CharacterCount(name);
        if (characters > *budget) {
            platform::CutToCharacters(name, *budget);
            name = astro::TrimBlanks(name) + kEllipsis;
            cut = true;
        } else {
            *budget -= characters;
        }
        out += name;
        from = span.at + span.size;
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

double LineRoom(const FitRule& rule, double w) { return std::max(0.0, w - 2 * rule.margin); }

FittedText FitText(platform::Surface& surface, const FitRule& rule, double w, double h, const std::string& text,
                   const calendar::NameSpans& giving_way) {
    const double room = LineRoom(rule, w);
    const double start_pt = surface.Font().size_pt;
    FittedText whole = FitInRoom(surface, rule, room, h, text);
    if (!whole.cut || giving_way.empty()) return whole;
    // The user's own names give way: they keep as many of their characters,
    // the earlier first, as let the rest of the text fit whole. Beyond what
    // the box can show at the smallest size no more are tried, so the
    // search costs what the box shows, whatever the names' length.
    std::size_t characters = 0;
    for (const calendar::NameSpan& span : giving_way)
        if (span.at + span.size <= text.size())
            characters += platform::CharacterCount(std::string_view(text).substr(span.at, span.size));
    if (characters == 0) return whole;
    const std::size_t showable = platform::CharacterCount(std::string_view(text).substr(0, ShowableBeginning(surface, room, text)));
    const auto fits_with = [&](std::optional<std::size_t> keep) {
        surface.SetFontSize(start_pt);
        return !FitInRoom(surface, rule, room, h, WithSpansCut(text, giving_way, keep)).cut;
    };
    // Where not even the ellipsis of a name leaves the rest room, the names
    // are left out (the cell's tip keeps them): the holidays and events get
    // all the room there is.
    std::optional<std::size_t> keep;
    if (fits_with(0)) {
        std::size_t low = 0, high = std::min(characters - 1, showable);
        while (low < high) {
            const std::size_t mid = (low + high + 1) / 2;
            if (fits_with(mid)) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        keep = low;
    }
    surface.SetFontSize(start_pt);
    FittedText cut = FitInRoom(surface, rule, room, h, WithSpansCut(text, giving_way, keep));
    cut.cut = true;
    return cut;
}

double LeastFitHeight(platform::Surface& surface, const FitRule& rule, double box_w, const std::string& text) {
    if (text.empty()) return 0;
    const double w = LineRoom(rule, box_w);
    surface.SetFontSize(kSmallestFont);
    // Two lines for a text wider than the box: only as much of it is
    // measured as shows that.
    const std::string beginning = text.substr(0, BeginningWiderThan(surface, text, 2 * w + 1));
    const double th = rule.whole_units ? std::nearbyint(surface.TextHeight(beginning)) : surface.TextHeight(beginning);
    const double tw = rule.whole_units ? std::nearbyint(surface.TextWidth(beginning)) : surface.TextWidth(beginning);
    const int lines = tw <= w || !HasBlankBetweenWords(beginning) ? 1 : 2;
    return lines * th / rule.room;
}

}  // namespace vu
