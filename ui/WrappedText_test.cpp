// Text that wraps anywhere: lines within the width for names with and
// without blanks, tips cut to a box, and the label's sizes.
#include "ui/WrappedText.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "platform/QtTestApp.h"

namespace ui {
namespace {

// n Hangul syllables without a blank, as a special-day name may be.
QString Syllables(int n) {
    // Each code point lies in the Unicode Hangul syllable block that starts at U+AC00 and holds
    // 11172 syllables, so the modulo keeps every character a syllable while the stride of 37 makes
    // neighbouring ones differ.
    QString name;
    for (int i = 0; i < n; ++i) name += QChar(0xAC00 + (i * 37) % 11172);
    return name;
}

// Blanks at a break are dropped from the lines, so the joined lines can only be compared with the
// text once all blanks are gone.
QString WithoutBlanks(QString text) { return text.remove(QLatin1Char(' ')); }

TEST(WrapAnywhere, LinesFitTheWidthAndKeepTheText) {
    platform::EnsureQtApp();
    const QFont font;
    const QFontMetrics metrics(font);
    struct Case {
        const char* name;
        QString text;
        int width;
        int least_lines;
    } cases[] = {
        {"one long word", Syllables(100), 300, 3},
        {"the longest name a file holds", Syllables(32767), 800, 100},
        {"a long word between short ones", "설날 " + Syllables(60) + " 추석", 200, 3},
        {"short", QString::fromUtf8("신정"), 300, 1},
        {"narrower than a letter", Syllables(5), 1, 5},
    };
    // Each case checks that there are at least `least_lines` lines, that every line fits the
    // width, and that the text is kept.
    for (const Case& c : cases) {
        const QStringList lines = WrapAnywhere(c.text, font, c.width);
        EXPECT_GE(lines.size(), c.least_lines) << c.name;
        for (const QString& line : lines) {
            // A single character cannot be broken further, so a line of one character may be wider
            // than the width, as in the case one pixel wide.
            if (line.size() > 1) {
                EXPECT_LE(metrics.horizontalAdvance(line), c.width) << c.name;
            }
        }
        EXPECT_EQ(WithoutBlanks(lines.join(QString())), WithoutBlanks(c.text)) << c.name;
    }
}

TEST(WrapAnywhere, BreaksAtBlanksWhereTheyAreAndAtLineBreaks) {
    platform::EnsureQtApp();
    const QFont font;
    const QFontMetrics metrics(font);
    const QString words = QString::fromUtf8("설날 추석 한글날");
    // Room for the first two words only.
    const int width = metrics.horizontalAdvance(QString::fromUtf8("설날 추석")) + 1;
    // The width is one pixel more than the first two words, so the break falls at the second blank
    // and the third word starts a line.
    EXPECT_EQ(WrapAnywhere(words, font, width), QStringList({QString::fromUtf8("설날 추석"), QString::fromUtf8("한글날")}));
    // Each CRLF counts as one line break, so two of them in a row leave one empty line between the
    // words.
    EXPECT_EQ(WrapAnywhere(QString::fromUtf8("설날\r\n\r\n추석"), font, 500),
              QStringList({QString::fromUtf8("설날"), QString(), QString::fromUtf8("추석")}));
}

TEST(TipWithin, CutToTheBoxWithAMark) {
    platform::EnsureQtApp();
    const QFont font;
    const QFontMetrics metrics(font);
    // The three extra pixels hold less than an eleventh line, so exactly ten lines fit the box.
    const QSize box(400, 10 * metrics.lineSpacing() + 3);
    const QString name = Syllables(32767);
    const QStringList lines = TipWithin(name, font, box).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 10);
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), box.width());
    EXPECT_TRUE(lines.back().endsWith(QString::fromUtf8("…")));
    QString shown = lines.join(QString());
    // The ellipsis is one character, so dropping it leaves only text taken from the name's
    // beginning.
    shown.chop(1);
    EXPECT_TRUE(name.startsWith(shown));
    // Only the beginning the tip shows counts: a text far longer gives the
    // same tip.
    EXPECT_EQ(TipWithin(name + name, font, box), TipWithin(name, font, box));
    // Twenty thousand short words already fill the ten lines, so the long name after them never
    // shows.
    QString words;
    for (int i = 0; i < 20000; ++i) words += QString::fromUtf8("설날 ");
    EXPECT_EQ(TipWithin(words + name, font, box), TipWithin(words, font, box));
    // What fits stays as it is.
    EXPECT_EQ(TipWithin(QString::fromUtf8("3월 1일/삼일절/음력: 1. 21/甲子"), font, box),
              QString::fromUtf8("3월 1일/삼일절/음력: 1. 21/甲子"));
}

TEST(WrappedLabel, NarrowWhateverTheTextAndAsTallAsItsLines) {
    platform::EnsureQtApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new WrappedLabel(Syllables(32767), &window);
    layout->addWidget(label);
    const QFontMetrics metrics(label->font());
    // The 32767 syllables form one word, yet the label's least width stays at a few characters
    // because the word wraps anywhere.
    EXPECT_LT(label->minimumSizeHint().width(), 10 * metrics.height());
    EXPECT_LE(label->sizeHint().width(), 31 * metrics.height());
    // The layout asks the label for its height at a width, so the window's least width must also
    // stay narrow rather than grow to the word's length.
    EXPECT_LT(window.minimumSizeHint().width(), 12 * metrics.height());
    const int lines = static_cast<int>(WrapAnywhere(label->text(), label->font(), 300).size());
    // The height for a width is the number of wrapped lines times the line spacing, with no extra
    // room added for this label.
    EXPECT_EQ(label->heightForWidth(300), lines * metrics.lineSpacing());
    label->setText(QString::fromUtf8("신정"));
    EXPECT_EQ(label->heightForWidth(300), metrics.lineSpacing());
    EXPECT_EQ(label->sizeHint().width(), metrics.horizontalAdvance(QString::fromUtf8("신정")));
}

// A window holding a scroller of five lines around a label of one name.
struct ScrollerWindow {
    ScrollerWindow() {
        platform::EnsureQtApp();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // The label is made without a parent and handed to the scroller.
        label = new WrappedLabel(QString::fromUtf8("신정"), nullptr);
        scroller = new WrappedLabelScroller(label, 5, window.get());
        layout->addWidget(scroller);
    }
    std::unique_ptr<QWidget> window;
    WrappedLabel* label = nullptr;
    WrappedLabelScroller* scroller = nullptr;
};

TEST(WrappedLabelScroller, ScrollsBeyondItsLines) {
    ScrollerWindow w;
    QWidget& window = *w.window;
    WrappedLabel* label = w.label;
    WrappedLabelScroller* scroller = w.scroller;
    const int step = label->fontMetrics().lineSpacing();
    // With one short name, the scroller is exactly one line tall.
    EXPECT_EQ(scroller->sizeHint().height(), step);
    label->setText(Syllables(32767));
    // The scroller's size hint depends on the label's text, so the layout must be told after the
    // text changes.
    scroller->updateGeometry();
    // The text runs past a hundred lines, but the hint stops at the scroller's five lines.
    EXPECT_EQ(scroller->sizeHint().height(), 5 * step);
    window.resize(400, window.sizeHint().height());
    window.show();
    platform::RunEventsFor(50);
    // The label is never wider than the viewport, which is why no sideways scrolling appears.
    EXPECT_LE(label->width(), scroller->viewport()->width());
    EXPECT_GT(label->height(), 100 * step);
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
    const QFontMetrics metrics(label->font());
    for (const QString& line : label->Lines()) EXPECT_LE(metrics.horizontalAdvance(line), label->width());
}

// The names are read, not worked: Tab passes them by while they all show,
// and stops there while some are out of sight, for the keys to scroll.
TEST(WrappedLabelScroller, TakesTheFocusOnlyWhileTextIsOutOfSight) {
    ScrollerWindow w;
    QWidget& window = *w.window;
    WrappedLabel* label = w.label;
    WrappedLabelScroller* scroller = w.scroller;
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(scroller->focusPolicy(), Qt::NoFocus);
    // Long text comes first and short text second, so the focus policy is checked turning both on
    // and off.
    for (const bool long_text : {true, false}) {
        label->setText(long_text ? Syllables(32767) : QString::fromUtf8("신정"));
        scroller->updateGeometry();
        // Events are processed so that the scroll range follows the new text before it is read.
        QApplication::processEvents();
        EXPECT_EQ(scroller->verticalScrollBar()->maximum() > 0, long_text);
        EXPECT_EQ(scroller->focusPolicy(), long_text ? Qt::StrongFocus : Qt::NoFocus);
    }
}

}  // namespace
}  // namespace ui
