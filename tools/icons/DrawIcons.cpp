// Draws the desktop menu icons of both programs from their own pictures:
// zu's is the title "zu" of its start-up picture ("splash.dat") with the night
// sky and the Milky Way around it, vu's the calendar page of the
// date-conversion toolbar button, drawn at each icon size from the button's
// own drawing. Each stands in the middle of its square.
// Usage: draw_icons <splash.dat> <output folder>; writes
// <folder>/hicolor/<n>x<n>/apps/{zu,vu}.png.
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "zu/menus/Toolbars.h"

namespace tools {
namespace {

constexpr int kIconSizes_px[] = {48, 128};
// The colours of the title "zu" and of the subtitle "SKY CHART" below it in
// the start-up picture (tools/datagen/gen_splash.py); no other pixel has them.
constexpr QRgb kTitleColour = qRgb(255, 214, 110);
constexpr QRgb kSubtitleColour = qRgb(170, 190, 230);
// Sky left on each side of the title in zu's square: the title keeps most of
// the icon's width, so its strokes stay three pixels wide at 48 pixels.
constexpr int kTitleMargin_px = 9;
// vu's page is drawn this many times larger than the icon before it is moved
// to the middle, so that the move is a whole number of pixels.
constexpr int kFineScale = 8;

bool Save(const QImage& image, const QString& folder, int size, const char* program) {
    const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
    const QString file = QStringLiteral("%1/%2.png").arg(dir, QString::fromLatin1(program));
    if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

// The smallest rectangle holding every pixel for which `inside` holds; empty
// when none does.
template <class Test>
QRect Extent(const QImage& image, Test inside) {
    QRect extent;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inside(image.pixel(x, y))) extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

// The pixels of `image` for which `hole` holds filled from the outside in,
// each with the mean of its neighbours already known: thin strokes vanish
// into the sky around them.
template <class Hole>
void FillHoles(QImage& image, Hole hole) {
    std::vector<char> known(static_cast<std::size_t>(image.width() * image.height()));
    const auto at = [&image](int x, int y) { return static_cast<std::size_t>(y * image.width() + x); };
    bool left = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            known[at(x, y)] = !hole(image.pixel(x, y));
            left = left || !known[at(x, y)];
        }
    }
    while (left) {
        left = false;
        std::vector<std::pair<QPoint, QRgb>> filled;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (known[at(x, y)]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height() || !known[at(nx, ny)])
                            continue;
                        const QRgb c = image.pixel(nx, ny);
                        r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
                    }
                }
                if (n == 0) {
                    left = true;
                    continue;
                }
                filled.emplace_back(QPoint(x, y), qRgb(r / n, g / n, b / n));
            }
        }
        if (filled.empty()) return;
        for (const auto& [point, colour] : filled) {
            image.setPixel(point, colour);
            known[at(point.x(), point.y())] = 1;
        }
    }
}

// zu's square: the title in the middle with kTitleMargin_px of sky at its
// sides. The subtitle below would be unreadable at menu sizes; its letters are
// filled with the sky around them.
std::optional<QImage> TitleSquare(const QImage& splash) {
    const QRect title = Extent(splash, [](QRgb c) { return (c & RGB_MASK) == (kTitleColour & RGB_MASK); });
    if (title.isEmpty()) return std::nullopt;
    const int side = title.width() + 2 * kTitleMargin_px;
    const QRect square(title.left() - kTitleMargin_px, title.top() - (side - title.height()) / 2, side, side);
    if (!splash.rect().contains(square)) return std::nullopt;
    QImage icon = splash.copy(square);
    FillHoles(icon, [](QRgb c) { return (c & RGB_MASK) == (kSubtitleColour & RGB_MASK); });
    return icon;
}

// The toolbar picture `key` at `size` pixels, moved so that what it draws
// stands in the middle: the toolbar's calendar page sits half a grid unit left
// of its square's centre, which a menu icon would show.
QImage CentredToolPicture(const char* key, int size) {
    const QImage fine = zu::ToolPixmap(key, size * kFineScale).toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect drawn = Extent(fine, [](QRgb c) { return qAlpha(c) != 0; });
    QImage centred(fine.size(), QImage::Format_ARGB32);
    centred.fill(Qt::transparent);
    {
        QPainter painter(&centred);
        painter.drawImage((fine.width() - drawn.width()) / 2 - drawn.left(),
                          (fine.height() - drawn.height()) / 2 - drawn.top(), fine);
    }
    return centred.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int Draw(const QString& splash_file, const QString& folder) {
    QImage splash;
    if (!splash.load(splash_file, "BMP")) {
        std::fprintf(stderr, "cannot read %s as a BMP picture\n", qPrintable(splash_file));
        return 1;
    }
    const std::optional<QImage> title = TitleSquare(splash.convertToFormat(QImage::Format_RGB32));
    if (!title) {
        std::fprintf(stderr, "no title with room around it in %s\n", qPrintable(splash_file));
        return 1;
    }
    for (const int size : kIconSizes_px) {
        const QImage zu_icon = title->scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage vu_icon = CentredToolPicture("dcal", size);
        if (!Save(zu_icon, folder, size, "zu") || !Save(vu_icon, folder, size, "vu")) return 1;
    }
    return 0;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <splash.dat> <output folder>\n", argv[0]);
        return 2;
    }
    return tools::Draw(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
}
