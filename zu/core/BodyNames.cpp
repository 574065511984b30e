#include "zu/core/BodyNames.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <queue>

#include "astro/OrbitElements.h"
#include "platform/TextFile.h"

namespace zu {
namespace {

// The most a name's width can exceed the sum of its characters' own
// advances: shaping and ligatures take room away, only a rare positive
// kerning pair or the rounding of the total adds any.
constexpr double kShapedWidthSlackRatio = 0.02;
constexpr double kShapedWidthSlack_px = 2;
// The names measured whole at most: a list of hundreds of thousands of
// names of nearly equal advances takes the bound of the rest beyond them.
constexpr std::size_t kMostNamesMeasured = 2000;

}  // namespace

CharacterAdvances::CharacterAdvances(const QFont& font) : metrics_(font) {
    // The ASCII characters, of which the long lists' names are made, are
    // measured at once, so a name's bytes are summed without a test each.
    for (char32_t c = 0; c < ascii_.size(); ++c) ascii_[c] = metrics_.horizontalAdvance(QString::fromUcs4(&c, 1));
}

double CharacterAdvances::Of(std::string_view text) {
    double sum_px = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < ascii_.size()) {
            sum_px += ascii_[byte];
            ++at;
            continue;
        }
        const auto [length, c] = platform::Utf8CharacterAt({at, static_cast<std::size_t>(end - at)});
        sum_px += Of(length > 0 ? c : char32_t{0xFFFD});
        at += std::max<std::size_t>(length, 1);
    }
    return sum_px;
}

double CharacterAdvances::Of(char32_t c) {
    const auto [known, added] = others_.try_emplace(c, 0);
    if (added) known->second = metrics_.horizontalAdvance(QString::fromUcs4(&c, 1));
    return known->second;
}

// Each text's width is bounded from its characters' advances in one pass,
// which keeps the widest bounds only, and only the texts whose bound reaches
// the widest measured are measured whole, widest bound first: two million
// names are measured in a fraction of a second without a second copy of
// them, and the result is the widest text's own width.
int WidestTextWidth(const QFont& font, std::size_t count, const std::function<double(std::size_t)>& advances_of,
                    const std::function<std::string(std::size_t)>& text_of) {
    struct Bounded {
        double bound_px;
        std::size_t text;
        bool operator>(const Bounded& other) const { return bound_px > other.bound_px; }
    };
    // The widest bounds, the least on top: those measured at most and the
    // one whose bound is taken beyond them.
    std::priority_queue<Bounded, std::vector<Bounded>, std::greater<>> widest_bounds;
    for (std::size_t i = 0; i < count; ++i) {
        const double advances_px = advances_of(i);
        if (advances_px < 0) continue;
        const Bounded bounded{advances_px * (1 + kShapedWidthSlackRatio) + kShapedWidthSlack_px, i};
        if (widest_bounds.size() <= kMostNamesMeasured) {
            widest_bounds.push(bounded);
        } else if (bounded > widest_bounds.top()) {
            widest_bounds.pop();
            widest_bounds.push(bounded);
        }
    }
    std::vector<Bounded> by_bound;
    by_bound.reserve(widest_bounds.size());
    for (; !widest_bounds.empty(); widest_bounds.pop()) by_bound.push_back(widest_bounds.top());
    std::reverse(by_bound.begin(), by_bound.end());
    if (by_bound.empty()) return 0;
    const QFontMetrics metrics(font);
    const auto width = [&](std::size_t i) {
        const std::string text = text_of(i);
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    int widest = width(by_bound[0].text);
    for (std::size_t k = 1; k < by_bound.size(); ++k) {
        const double bound = by_bound[k].bound_px;
        if (bound <= widest) break;
        if (k >= kMostNamesMeasured) return std::max(widest, static_cast<int>(std::ceil(bound)));
        widest = std::max(widest, width(by_bound[k].text));
    }
    return widest;
}

int WidestTextWidth(const QFont& font, const std::vector<std::string_view>& names) {
    CharacterAdvances advances(font);
    return WidestTextWidth(
        font, names.size(), [&](std::size_t i) { return advances.Of(names[i]); },
        [&](std::size_t i) { return std::string(names[i]); });
}

QModelIndex LongListRows::index(int row, int column, const QModelIndex& parent) const {
    const bool in = row >= 0 && column == 0 && !parent.isValid() && row < rowCount(parent);
    return in ? createIndex(row, column) : QModelIndex();
}

std::string SmallBodyName(bool comet, std::size_t body) {
    const astro::SmallBodyState& bodies = astro::SmallBodies();
    const auto name = [body](const auto& elements) {
        return body < elements.size() ? elements[body].Name : std::string();
    };
    return comet ? name(bodies.CometElementList) : name(bodies.AsteroidElementList);
}

void BodyNames::RefillUsableBodies(bool comets) {
    RefillBodies([comets](std::size_t body) { return SmallBodyName(comets, body); },
                 [comets](const auto& add) {
                     const astro::SmallBodyState& bodies = astro::SmallBodies();
                     const std::vector<astro::BodyPosition>& positions =
                         comets ? bodies.CometPositions : bodies.AsteroidPositions;
                     for (std::size_t i = 0; i < positions.size(); ++i)
                         if (positions[i].Valid) add(i);
                 });
}

void BodyNames::Empty() {
    bodies_.clear();
    name_ends_.clear();
    names_.clear();
    name_of_ = nullptr;
}

std::string BodyNames::Name(int row) const {
    const auto r = static_cast<std::size_t>(row);
    if (name_of_) return name_of_(bodies_[r]);
    const std::size_t begin = r == 0 ? 0 : name_ends_[r - 1];
    return names_.substr(begin, name_ends_[r] - begin);
}

int BodyNames::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(bodies_.size());
}

QVariant BodyNames::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount({})) return {};
    const std::string name = Name(index.row());
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QSize WidestRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QSize own = QStyledItemDelegate::sizeHint(option, index);
    // The row's room beside its text (margins, focus frame) is kept.
    const int beside = own.width() - option.fontMetrics.horizontalAdvance(index.data().toString());
    return {std::max(own.width(), widest_px_ + beside), own.height()};
}

}  // namespace zu
