#include "zu/core/BodyNames.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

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

// The sum of the advances of a UTF-8 text's characters, each taken alone
// and kept for the next name (a byte that starts no character counts as
// the replacement character it is shown as).
class CharacterAdvances {
public:
    explicit CharacterAdvances(const QFont& font) : metrics_(font) { ascii_.fill(-1); }

    double Of(std::string_view name) {
        double sum_px = 0;
        std::string_view rest = name;
        while (!rest.empty()) {
            const auto byte = static_cast<unsigned char>(rest.front());
            if (byte < ascii_.size() && ascii_[byte] >= 0) {
                sum_px += ascii_[byte];
                rest.remove_prefix(1);
                continue;
            }
            const auto [length, c] = platform::Utf8CharacterAt(rest);
            sum_px += Of(length > 0 ? c : char32_t{0xFFFD});
            rest.remove_prefix(std::max<std::size_t>(length, 1));
        }
        return sum_px;
    }

private:
    double Of(char32_t c) {
        double* known = nullptr;
        if (c < ascii_.size()) {
            known = &ascii_[c];
        } else {
            const auto [at, added] = others_.try_emplace(c, -1);
            known = &at->second;
        }
        if (*known < 0) *known = metrics_.horizontalAdvance(QString::fromUcs4(&c, 1));
        return *known;
    }

    QFontMetricsF metrics_;
    std::array<double, 128> ascii_{};
    std::unordered_map<char32_t, double> others_;
};

}  // namespace

// Each text's width is bounded from its characters' advances in one pass,
// and only the texts whose bound reaches the widest measured are measured
// whole, widest bound first: a list of 700,000 comets is measured in a
// fraction of a second, and the result is the widest text's own width.
int WidestTextWidth(const QFont& font, const std::vector<std::string_view>& names) {
    if (names.empty()) return 0;
    CharacterAdvances advances(font);
    std::vector<double> bound_px(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        bound_px[i] = advances.Of(names[i]) * (1 + kShapedWidthSlackRatio) + kShapedWidthSlack_px;
    const QFontMetrics metrics(font);
    const auto width = [&](std::size_t i) { return metrics.horizontalAdvance(
        QString::fromUtf8(names[i].data(), static_cast<qsizetype>(names[i].size()))); };
    const std::size_t first = static_cast<std::size_t>(std::max_element(bound_px.begin(), bound_px.end()) -
                                                       bound_px.begin());
    int widest = width(first);
    std::vector<std::size_t> reaching;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (i != first && bound_px[i] > widest) reaching.push_back(i);
    std::sort(reaching.begin(), reaching.end(),
              [&](std::size_t a, std::size_t b) { return bound_px[a] > bound_px[b]; });
    for (std::size_t k = 0; k < reaching.size(); ++k) {
        const double bound = bound_px[reaching[k]];
        if (bound <= widest) break;
        if (k + 1 >= kMostNamesMeasured) return std::max(widest, static_cast<int>(std::ceil(bound)));
        widest = std::max(widest, width(reaching[k]));
    }
    return widest;
}

std::string BodyNames::Name(int row) const {
    const auto r = static_cast<std::size_t>(row);
    const std::size_t begin = r == 0 ? 0 : name_ends_[r - 1];
    return names_.substr(begin, name_ends_[r] - begin);
}

int BodyNames::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(bodies_.size());
}

QVariant BodyNames::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount({})) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const std::size_t begin = row == 0 ? 0 : name_ends_[row - 1];
    return QString::fromUtf8(names_.data() + begin, static_cast<qsizetype>(name_ends_[row] - begin));
}

QSize WidestRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QSize own = QStyledItemDelegate::sizeHint(option, index);
    // The row's room beside its text (margins, focus frame) is kept.
    const int beside = own.width() - option.fontMetrics.horizontalAdvance(index.data().toString());
    return {std::max(own.width(), widest_px_ + beside), own.height()};
}

}  // namespace zu
