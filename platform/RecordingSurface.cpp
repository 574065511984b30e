/*
 * Records each drawing call as one line of text in calls_ and then passes the same call to the
 * Surface base, so drawing still happens and a test can compare what was drawn as plain strings.
 * Every recording method builds its text with the helpers in the unnamed namespace. Num writes
 * numbers, Pair writes points as "(x,y)", and RgbText writes colours. OptionalColour adds a colour
 * only when one is given. Each override pushes its text first and then forwards to the base.
 * LineWidth estimates text width from a fixed char_width_ rather than from a font.
 */
#include "platform/RecordingSurface.h"

#include <QImage>

#include <charconv>

#include "platform/TextFile.h"

namespace platform {
namespace {

// The shortest text that reads back as the same number.
std::string Num(double v) {
    // 32 bytes leave room for the longest shortest-form double, such as a negative value with a
    // three-digit exponent.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    // to_chars writes no terminating NUL, so the string is built from the range up to result.ptr;
    // for example, 0.1 gives "0.1" and 2.0 gives "2".
    return std::string(buffer, result.ptr);
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + string.
std::string Pair(double x, double y) {
    std::string text(1, '(');
    text.append(Num(x)).append(1, ',').append(Num(y)).append(1, ')');
    return text;
}

// Gives an empty string for nullopt, so the recorded call carries no colour argument; otherwise it
// gives ",RGB(r,g,b)".
std::string OptionalColour(const std::optional<Colour>& c) {
    std::string text;
    if (c) text.append(1, ',').append(RgbText(*c));
    return text;
}

// Joins name and arguments with no separator; each caller puts '=' at the end of name or passes
// arguments that start with '('.
std::string Call(const char* name, const std::string& arguments) { return std::string(name).append(arguments); }

}  // namespace

// For example, a colour with red 255, green 128 and blue 0 gives "RGB(255,128,0)", each part taken
// through RedOf, GreenOf and BlueOf.
std::string RgbText(Colour c) {
    std::string text("RGB(");
    text.append(std::to_string(RedOf(c))).append(1, ',').append(std::to_string(GreenOf(c)));
    text.append(1, ',').append(std::to_string(BlueOf(c))).append(1, ')');
    return text;
}

void RecordingSurface::SetScaleMode(Scale scale) {
    // Enum settings are recorded by their integer value, so the text changes if the enumerators
    // are renumbered.
    calls_.push_back(Call("ScaleMode=", std::to_string(static_cast<int>(scale))));
    Surface::SetScaleMode(scale);
}

void RecordingSurface::SetCurrentX(double x) {
    calls_.push_back(Call("CurrentX=", Num(x)));
    Surface::SetCurrentX(x);
}

void RecordingSurface::SetCurrentY(double y) {
    calls_.push_back(Call("CurrentY=", Num(y)));
    Surface::SetCurrentY(y);
}

void RecordingSurface::SetForeColor(Colour c) {
    calls_.push_back(Call("ForeColor=", RgbText(c)));
    Surface::SetForeColor(c);
}

void RecordingSurface::SetBackColor(Colour c) {
    calls_.push_back(Call("BackColor=", RgbText(c)));
    Surface::SetBackColor(c);
}

void RecordingSurface::SetFillColor(Colour c) {
    calls_.push_back(Call("FillColor=", RgbText(c)));
    Surface::SetFillColor(c);
}

void RecordingSurface::SetFillStyle(Fill style) {
    calls_.push_back(Call("FillStyle=", std::to_string(static_cast<int>(style))));
    Surface::SetFillStyle(style);
}

void RecordingSurface::SetDrawWidth(int width) {
    calls_.push_back(Call("DrawWidth=", std::to_string(width)));
    Surface::SetDrawWidth(width);
}

void RecordingSurface::SetDrawStyle(LineStyle style) {
    calls_.push_back(Call("DrawStyle=", std::to_string(static_cast<int>(style))));
    Surface::SetDrawStyle(style);
}

void RecordingSurface::SetDrawMode(PenMode mode) {
    calls_.push_back(Call("DrawMode=", std::to_string(static_cast<int>(mode))));
    Surface::SetDrawMode(mode);
}

void RecordingSurface::SetFont(const FontSpec& font) {
    // Records the name and the size, then only the flags that are set, always in the order bold,
    // italic, underline, strikethru; for example, "Font=Arial,12,bold,underline".
    std::string text = Call("Font=", font.name);
    text.append(1, ',').append(Num(font.size_pt));
    if (font.bold) text += ",bold";
    if (font.italic) text += ",italic";
    if (font.underline) text += ",underline";
    if (font.strikethru) text += ",strikethru";
    calls_.push_back(text);
    Surface::SetFont(font);
}

void RecordingSurface::Cls() {
    calls_.push_back("Cls");
    Surface::Cls();
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2, std::optional<Colour> c, Box box) {
    // For example, Line(0,0)-(10,5) with a colour and Box::BF records
    // "Line(0,0)-(10,5),RGB(...),BF"; any other Box value adds nothing.
    std::string text = Call("Line", Pair(x1, y1));
    text.append(1, '-').append(Pair(x2, y2)).append(OptionalColour(c));
    if (box == Box::B) text += ",B";
    if (box == Box::BF) text += ",BF";
    calls_.push_back(text);
    Surface::Line(x1, y1, x2, y2, c, box);
}

void RecordingSurface::Circle(double x, double y, double r, std::optional<Colour> c, double aspect) {
    std::string text = Call("Circle", Pair(x, y));
    text.append(1, ',').append(Num(r)).append(OptionalColour(c));
    // An aspect of exactly 1 is left out; any other value follows the optional colour, so a reader
    // cannot tell the aspect from the colour by position alone when the colour is absent.
    if (aspect != 1) text.append(1, ',').append(Num(aspect));
    calls_.push_back(text);
    Surface::Circle(x, y, r, c, aspect);
}

void RecordingSurface::PSet(double x, double y, std::optional<Colour> c) {
    calls_.push_back(Call("PSet", Pair(x, y)).append(OptionalColour(c)));
    Surface::PSet(x, y, c);
}

void RecordingSurface::Print(const std::string& text) {
    // The text is put between double quotes exactly as given.
    calls_.push_back(Call("Print \"", text).append(1, '"'));
    Surface::Print(text);
}

void RecordingSurface::Polygon(const std::vector<PointF>& points) {
    std::string text = "Polygon";
    // Points are appended back to back with no separator; an empty vector records just "Polygon".
    for (const PointF& p : points) text.append(Pair(p.x, p.y));
    calls_.push_back(text);
    Surface::Polygon(points);
}

void RecordingSurface::PaintPicture(const QImage& picture, double x, double y) {
    std::string text = Call("PaintPicture", Pair(x, y));
    // The picture is recorded only by its pixel size, as "WxH", so two different images of equal
    // size record the same text.
    text.append(1, ',').append(std::to_string(picture.width())).append(1, 'x').append(std::to_string(picture.height()));
    calls_.push_back(text);
    Surface::PaintPicture(picture, x, y);
}

double RecordingSurface::LineWidth(const std::string& line) const {
    // The width is CharacterCount times char_width_, so it depends on the number of characters,
    // not on the glyphs or the font.
    return char_width_ * static_cast<double>(CharacterCount(line));
}

}  // namespace platform
