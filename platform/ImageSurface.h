#pragma once
// The screen surface: a persistent RGB32 image painted without antialiasing.
// It keeps its pixels between drawings; the chart widget shows them and the
// clipboard and picture savers read them through Image().
//
// A surface may have more device pixels than surface pixels (a screen whose
// device pixel ratio is 2): its size, coordinates, text metrics and
// read-outs stay in surface pixels, and the image holds ratio x ratio device
// pixels for each of them, drawn at the device's resolution. A one-pixel pen
// is then a surface pixel wide but steps by device pixels, text is rendered
// at the device's size, and a picture is enlarged. The ratio is whole, so a
// surface pixel is a square of device pixels.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include "platform/Surface.h"

class QPainter;

namespace platform {

class ImageSurface final : public Surface {
public:
    // `pixel_ratio`: device pixels per surface pixel along each axis (a
    // value below 1 counts as 1).
    ImageSurface(int width, int height, int pixel_ratio = 1);
    ~ImageSurface() override;
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    // Changes the size (and the pixel ratio); what was drawn stays where it
    // was and new area takes the background colour.
    void Resize(int width, int height);
    void Resize(int width, int height, int pixel_ratio);
    // Size in surface pixels.
    int PixelWidth() const { return width_; }
    int PixelHeight() const { return height_; }
    int PixelRatio() const { return ratio_; }

    // The pixels drawn so far, in device pixels with the pixel ratio as the
    // image's device pixel ratio (so QPainter shows it at the surface's
    // size). Painting is finished first, so the image may be copied or
    // saved; drawing afterwards does not change a copy.
    const QImage& Image();
    // The colour of one surface pixel (the first device pixel of it);
    // nullopt outside the surface.
    std::optional<Colour> Point(int x, int y) const;

    // Circles of whole radius 1 to 16 are written straight into the image
    // from spans taken from the general path. Off, every circle takes the
    // general path (for comparing the two).
    void SetFastCircles(bool on) { fast_circles_ = on; }
    // Lines and polygons of a 1-pixel pen (polygons filled solid or
    // transparent) are written straight into the image, with the pixels of
    // the general path. Off, they take the general path.
    void SetFastLines(bool on) { fast_lines_ = on; }

protected:
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void PaintAll(Colour c) override;
    void DrawLine(double x1, double y1, double x2, double y2, Colour c) override;
    void DrawBox(double x1, double y1, double x2, double y2, Colour c, bool filled) override;
    void DrawEllipse(double x, double y, double rx, double ry, Colour c) override;
    void DrawPoint(double x, double y, Colour c) override;
    void DrawPolygon(const std::vector<PointF>& points) override;
    void DrawText(double x, double y, const std::string& line) override;
    void DrawPicture(const QImage& picture, double x, double y) override;
    double LineWidth(const std::string& line) const override;
    double LineHeight() const override;
    void FontChanged() override;

private:
    QPainter& Painter();
    void EndPainting();
    // Writes a pending fill of the whole image before the pixels are drawn
    // on or read.
    void Settle() {
        if (pending_fill_) FillNow();
    }
    void FillNow();
    // Pen, brush and raster mode for a shape outlined in `c`.
    void PrepareShape(QPainter& p, Colour c, bool with_brush);
    bool FastCircle(int x, int y, double r, Colour c);
    bool FastPen() const;
    // The fast paths serve the ratio.
    bool FastRatio() const;
    // Strokes `stroke(stepper, dx, dy)` of a one-pixel pen straight into the
    // image at the ratio; the stroke's device bounds tell whether one
    // pass with wide dots draws every copy (see PaintShape).
    template <typename Stroke>
    void FastStroke(Colour c, double left, double top, double right, double bottom, Stroke stroke);
    // How many copies of the device's one-pixel stroke make the current pen.
    int StrokeCopies() const { return DrawWidth() == 1 ? ratio_ : 1; }
    // A surface coordinate in device pixels.
    double Device(double v) const { return v * ratio_; }
    // The painter draws shapes in device pixels; text and pictures are
    // placed in surface pixels and scaled by the ratio.
    void UseSurfaceScale(QPainter& p, bool on);

    // The pen, brush and mode the painter holds for shapes.
    struct ShapeStyle {
        Colour pen;
        int width;
        LineStyle line;
        Colour fill;
        Fill fill_style;
        bool merge;
        bool operator==(const ShapeStyle&) const = default;
    };

    // A surface font with its Qt font, metrics and the widths of the lines
    // measured in it. Built on first use, so drawing shapes needs no font
    // database, and kept, so layers switching between a few fonts build
    // each once.
    struct FontEntry {
        FontSpec spec;
        QFont font;
        std::unique_ptr<QFontMetrics> metrics;
        std::unordered_map<std::string, double> widths;
    };
    static constexpr std::size_t kMaxKeptFonts = 16;
    static constexpr std::size_t kMaxKeptWidths = 4096;
    FontEntry& CurrentFont() const;

    int width_ = 1, height_ = 1;  // surface pixels
    int ratio_ = 1;
    QImage image_;
    // The image's pixels seen at a ratio of 1, which the painter draws on.
    QImage canvas_;
    bool surface_scale_ = false;  // the painter scales by the ratio
    // A fill of the whole image not written yet: a drawing fills the
    // surface with the old background colour, then sets the new one, and
    // only the last fill is written.
    bool pending_fill_ = false;
    Colour pending_colour_ = 0;
    std::unique_ptr<QPainter> painter_;
    ShapeStyle shape_style_{};
    bool shape_style_valid_ = false;
    // The painter holds the text pen and mode in text_colour_.
    bool text_style_valid_ = false;
    Colour text_colour_ = 0;
    bool fast_circles_ = true;
    bool fast_lines_ = true;
    mutable std::vector<std::unique_ptr<FontEntry>> fonts_;
    mutable FontEntry* font_ = nullptr;  // of Font(); null when it changed
    mutable const FontEntry* painter_font_ = nullptr;  // the font the painter holds
};

// Registers the substitutes for the font names the programs use ("굴림",
// "돋움", "Tahoma", ...) with installed families. Called by ImageSurface;
// idempotent. Each of kSubstitutedFontNames (platform/FontNames.h) has one.
void InstallFontSubstitutes();

// The names of the installed screen fonts: the families as the font dialog
// lists them ("Family [foundry]" for a family of several foundries, which
// comes with its bare name too), then every other name a family has in any
// language (FontconfigFamilyNames: "나눔고딕" beside "NanumGothic"). Call on
// the GUI thread.
std::vector<std::string> InstalledFontFamilies();

// The Qt font of a surface font: stored name (substituted when drawn), point
// size of at least 1, bold, italic, underline and strike-through. Installs the
// substitutes first.
QFont QFontOf(const FontSpec& f);

}  // namespace platform
