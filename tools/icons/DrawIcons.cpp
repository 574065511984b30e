// Draws the desktop menu icons of both programs from their own pictures:
// zu's is the title of its start-up picture ("splash.dat") with the night sky
// around it, vu's the calendar page of the date-conversion toolbar button,
// drawn at each icon size from the button's own drawing.
// Usage: draw_icons <splash.dat> <output folder>; writes
// <folder>/hicolor/<n>x<n>/apps/{zu,vu}.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>

#include "zu/menus/Toolbars.h"

namespace tools {
namespace {

constexpr int kIconSizes_px[] = {48, 128};
// The square of the start-up picture cut out for zu's icon: the title "zu"
// in the middle with the sky and the Milky Way around it.
constexpr int kTitleCropLeft_px = 139;
constexpr int kTitleCropTop_px = 30;
constexpr int kTitleCropSide_px = 180;

bool Save(const QImage& image, const QString& folder, int size, const char* program) {
    const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
    const QString file = QStringLiteral("%1/%2.png").arg(dir, QString::fromLatin1(program));
    if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

int Draw(const QString& splash_file, const QString& folder) {
    QImage splash;
    if (!splash.load(splash_file, "BMP")) {
        std::fprintf(stderr, "cannot read %s as a BMP picture\n", qPrintable(splash_file));
        return 1;
    }
    const QImage title = splash.convertToFormat(QImage::Format_RGB32)
                             .copy(kTitleCropLeft_px, kTitleCropTop_px, kTitleCropSide_px, kTitleCropSide_px);
    for (const int size : kIconSizes_px) {
        const QImage zu_icon = title.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage vu_icon = zu::ToolPixmap("dcal", size).toImage();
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
