#include "vu/grid/FitText.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

// Whether the blank at `at` is that of the ", " joining two names or events
// of a line of names.
bool IsBetweenNames(const std::string& text, std::size_t at) { return at > 0 && text[at - 1] == ','; }

// Whether a line of names can be broken between two of its names or events.
bool HasBlankBetweenNames(const std::string& text) {
    for (std::size_t at = text.find(", "); at != std::string::npos; at = text.find(", ", at + 1))
        if (at > 0 && text.find_first_not_of(' ', at + 2) != std::string::npos) return true;
    return false;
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

    Setting In(const std::string& text, bool two, bool between_names = false) const {
        Setting set;
        if (two) {
            std::tie(set.first, set.second) = SplitInTwoLines(
                text, [this](const std::string& line) { return s_.TextWidth(line); }, between_names);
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

std::pair<std::string, std::string> SplitInTwoLines(const std::string& text, const LineWidthFn& width,
                                                    bool between_names) {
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
            if (text[i] == ' ' && (!between_names || IsBetweenNames(text, i))) blanks.push_back(i);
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
// between_names: a line of names that has a blank between two names or
// events is broken over two lines there only. whether_only: a text that
// must be cut is only said to be (cut, nothing set), for a search that
// asks what fits whole.
FittedText FitInRoom(platform::Surface& surface, const FitRule& rule, double w, double h, const std::string& text,
                     bool between_names = false, bool whether_only = false) {
    const Fitter fit(surface, rule, w, h);
    Setting set;
    bool cut = false;
    FittedText must_cut;
    must_cut.cut = true;
    const std::size_t shown = ShowableBeginning(surface, w, text);
    if (shown < text.size()) {
        if (whether_only) return must_cut;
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
            Setting two = fit.In(text, true, between_names && HasBlankBetweenNames(text));
            fit.Shrink(two);
            if (fit.Fits(two) && (!one_line_fits || surface.Font().size_pt > one_line_pt)) {
                set = two;
            } else {
                surface.SetFontSize(one_line_pt);
            }
        }
        if (!fit.Fits(set)) {
            if (whether_only) return must_cut;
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

// The ", " that joins the names and events of a line of names.
constexpr std::string_view kNameSeparator = ", ";
// The most bytes a UTF-8 character takes.
constexpr std::size_t kMaxCharacterBytes = 4;

// One unit of a line of names: one of the user's own names, which may be
// cut, or any other name or event (with its hour), shown whole or not at
// all. Where it stands, bytes.
struct NameUnit {
    std::size_t at = 0, size = 0;
    bool own = false;
};

// The units of a line of names: the user's own names where the spans say
// (whatever they hold), every other stretch between the separators a unit
// of its own.
std::vector<NameUnit> NameUnits(const std::string& text, const calendar::NameSpans& own_names) {
    std::vector<NameUnit> units;
    const auto add_stretch = [&](std::size_t from, std::size_t to) {
        while (from < to) {
            const std::size_t end = std::min(text.find(kNameSeparator, from), to);
            if (end > from) units.push_back({from, end - from, false});
            from = end + kNameSeparator.size();
        }
    };
    std::size_t from = 0;
    for (const calendar::NameSpan& span : own_names) {
        if (span.at < from || span.at + span.size > text.size()) continue;
        add_stretch(from, span.at);
        units.push_back({span.at, span.size, true});
        from = span.at + span.size;
    }
    add_stretch(from, text.size());
    return units;
}

// The line with the own names cut: each keeps `cap` characters at most
// and all of them `budget` characters, the earlier first. A name cut ends
// in kEllipsis (blanks at the cut dropped); a name that keeps none is left
// out, kEllipsis standing in its place (one for names left out side by
// side). Every other unit stays as it is.
std::string OwnNamesCut(const std::string& text, const std::vector<NameUnit>& units, std::size_t cap,
                        std::size_t budget) {
    std::string out;
    bool ellipsis_last = false;
    for (const NameUnit& unit : units) {
        const std::string_view whole = std::string_view(text).substr(unit.at, unit.size);
        std::string piece;
        const std::size_t keep = std::min(cap, budget);
        if (unit.own && keep < whole.size()) {
            // Only the beginning that may be kept is copied: keep + 1
            // characters take at most four bytes each.
            piece = whole.substr(0, std::min(whole.size(), kMaxCharacterBytes * (keep + 1)));
            const bool cut = platform::CutToCharacters(piece, keep);
            budget -= std::min(budget, platform::CharacterCount(piece));
            if (cut) piece = astro::TrimBlanks(piece) + kEllipsis;
            if (piece == kEllipsis && ellipsis_last) continue;
        } else {
            piece = whole;
            if (unit.own) budget -= std::min(budget, platform::CharacterCount(piece));
        }
        if (!out.empty()) out += kNameSeparator;
        out += piece;
        ellipsis_last = piece == kEllipsis;
    }
    return out;
}

// The first `kept` units that are no own names, then kEllipsis for all the
// line holds beyond them (the own names among it).
std::string FirstUnits(const std::string& text, const std::vector<NameUnit>& units, std::size_t kept) {
    std::string out;
    std::size_t taken = 0;
    for (const NameUnit& unit : units) {
        if (unit.own) continue;
        if (taken++ == kept) break;
        if (!out.empty()) out += kNameSeparator;
        out.append(text, unit.at, unit.size);
    }
    if (!out.empty()) out += kNameSeparator;
    return out + kEllipsis;
}

}  // namespace

double LineRoom(const FitRule& rule, double w) { return std::max(0.0, w - 2 * rule.margin); }

FittedText FitText(platform::Surface& surface, const FitRule& rule, double w, double h, const std::string& text,
                   const calendar::NameSpans* own_names) {
    const double room = LineRoom(rule, w);
    const double start_pt = surface.Font().size_pt;
    if (!own_names) return FitInRoom(surface, rule, room, h, text);
    // A line of names: what shows more of it comes first, and, for as much
    // of it, a break between two names or events before a break inside one.
    const auto fitted = [&](const std::string& shown, bool between_names) {
        surface.SetFontSize(start_pt);
        return FitInRoom(surface, rule, room, h, shown, between_names);
    };
    // Beyond what the box can show at the smallest size no more characters
    // are tried, so the searches cost what the box shows, whatever the
    // names' length; a text longer than that is cut wherever it may break.
    const std::size_t showable_bytes = ShowableBeginning(surface, room, text);
    // A line of one name or event breaks alike either way, and so do the
    // lines made of it below.
    const bool several = HasBlankBetweenNames(text);
    for (const bool between_names : {true, false}) {
        const FittedText whole = fitted(text, between_names);
        if (!whole.cut) return whole;
        if (showable_bytes < text.size() || !several) break;
    }
    const std::vector<NameUnit> units = NameUnits(text, *own_names);
    std::size_t longest = 0, characters = 0, others = 0;
    for (const NameUnit& unit : units) {
        if (unit.own) {
            const std::size_t n = platform::CharacterCount(std::string_view(text).substr(unit.at, unit.size));
            longest = std::max(longest, n);
            characters += n;
        } else {
            ++others;
        }
    }
    const std::size_t showable = platform::CharacterCount(std::string_view(text).substr(0, showable_bytes));
    // The largest n from `least` up to `most` for which the text make(n)
    // fits whole, its break between names when between_names. A text fits
    // at some size when it fits at the smallest, so only that is tried.
    const auto largest = [&](std::size_t least, std::size_t most, bool between_names,
                             const auto& make) -> std::optional<std::string> {
        const auto fits = [&](std::size_t n) {
            surface.SetFontSize(kSmallestFont);
            return !FitInRoom(surface, rule, room, h, make(n), between_names, true).cut;
        };
        if (least > most || !fits(least)) return std::nullopt;
        std::size_t low = least, high = most;
        while (low < high) {
            const std::size_t mid = (low + high + 1) / 2;
            if (fits(mid)) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        return make(low);
    };
    constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
    std::optional<std::string> shown;
    bool shown_between_names = true;  // how the text shown was found to fit
    // The own names give way, the longest first: each keeps as many
    // characters as the longest can keep while the rest fits whole, so the
    // short ones (the public holidays) stay whole.
    for (const bool between_names : {true, false}) {
        if (shown || longest == 0 || (!between_names && !several)) break;
        shown_between_names = between_names;
        shown = largest(1, std::min(longest - 1, showable), between_names,
                        [&](std::size_t cap) { return OwnNamesCut(text, units, cap, kAll); });
    }
    // Too many names for a character each: the earlier keep what there is
    // room for, the others are left out.
    for (const bool between_names : {true, false}) {
        if (shown || longest == 0 || (!between_names && !several)) break;
        shown_between_names = between_names;
        shown = largest(0, std::min(characters - 1, showable), between_names,
                        [&](std::size_t budget) { return OwnNamesCut(text, units, kAll, budget); });
    }
    // Not even without the own names does the rest fit: as many of the
    // holidays and events as fit whole, in their order, and the ellipsis
    // for the rest; an event is never cut inside.
    for (const bool between_names : {true, false}) {
        if (shown) break;
        shown_between_names = between_names;
        shown = largest(0, others, between_names, [&](std::size_t kept) { return FirstUnits(text, units, kept); });
    }
    // A box that does not hold even the ellipsis: the text cut as any other.
    FittedText r = fitted(shown.value_or(text), shown_between_names);
    r.cut = true;
    return r;
}

FittedText FitAndPrint(platform::Surface& surface, const FitRule& rule, bool auto_size, double x, double y, double w,
                       double h, const std::string& text, const calendar::NameSpans* own_names) {
    FittedText fitted;
    if (auto_size) {
        fitted = FitText(surface, rule, w, h, text, own_names);
    } else {
        const Fitter unfitted(surface, rule, w, h);
        const Setting set = unfitted.In(text, false);
        fitted.first = set.first;
        fitted.line_height = set.th;
        fitted.width = set.tw;
    }
    if (!fitted.shown) return fitted;
    const double left = x + (w - fitted.width) / 2;
    surface.SetCurrentX(left);
    if (!fitted.two_lines) {
        surface.SetCurrentY(y + (h - fitted.line_height) / 2);
        surface.Print(fitted.first);
        return fitted;
    }
    // The middle in whole units, as the box's height is counted there.
    const double middle = y + static_cast<double>(static_cast<int>(std::nearbyint(h)) / 2);
    surface.SetCurrentY(middle - fitted.line_height);
    surface.Print(fitted.first);
    surface.SetCurrentX(left);
    surface.SetCurrentY(middle);
    surface.Print(fitted.second);
    return fitted;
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
