/*
 * Turns a name chosen in the save dialog into a file path and format, then writes the chart
 * picture into it. ResolvePictureName matches the name's extension against kFilterOrder, or
 * appends the extension of the chosen filter. SavePicture writes through a platform::PendingFile.
 * Write sends BMP to Qt and the other formats to FreeImage, which is bound at run time through
 * dlopen. The image is copied into a bottom-up 24-bit bitmap, which is quantised to a palette for
 * GIF. Any failure ends in a thrown RunTimeError.
 */
#include "zu/main/PictureExport.h"

#include <FreeImage.h>
#include <dlfcn.h>

#include <QString>

#include <array>
#include <memory>

#include "astro/TextFormat.h"
#include "platform/RunTimeError.h"
#include "platform/TextFile.h"

namespace zu {
namespace {

// A name must be longer than this for its last four characters to count as an extension, so a bare
// ".PNG" gets an extension added.
constexpr int kDotExtensionLength = 4;  // ".PNG"
constexpr int kTrueColourBits = 24;

struct FormatRow {
    PictureFormat format;
    const char* extension;
};
// The rows follow the dialog's filter pairs, so filter index n reads row n − 1.
constexpr std::array<FormatRow, 4> kFilterOrder = {{
    {PictureFormat::Bmp, "BMP"},
    {PictureFormat::Jpeg, "JPG"},
    {PictureFormat::Gif, "GIF"},
    {PictureFormat::Png, "PNG"},
}};

// FreeImage is opened on the first save of a JPEG, PNG or GIF picture and
// stays open: linked, it and the many image libraries it pulls in would be
// loaded and initialised at every start of the program.
struct FreeImageCalls {
    // Each pointer has the exact type of the header's declaration, so calls through it keep
    // FreeImage's signatures.
    decltype(&FreeImage_Allocate) Allocate = nullptr;
    decltype(&FreeImage_GetScanLine) GetScanLine = nullptr;
    decltype(&FreeImage_Save) Save = nullptr;
    decltype(&FreeImage_ColorQuantize) ColorQuantize = nullptr;
    decltype(&FreeImage_Unload) Unload = nullptr;
};

template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The bound calls, or nullptr when the library or an entry point is missing.
const FreeImageCalls* FreeImage() {
    // The static is initialised once; a failed load is remembered as nullptr, so later saves do
    // not retry it, and the library handle is never closed.
    static const FreeImageCalls* const calls = []() -> const FreeImageCalls* {
        void* library = dlopen("libfreeimage.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        // Static, so the returned pointer outlives the lambda.
        static FreeImageCalls bound;
        const bool complete = Bind(library, "FreeImage_Allocate", bound.Allocate) &&
                              Bind(library, "FreeImage_GetScanLine", bound.GetScanLine) &&
                              Bind(library, "FreeImage_Save", bound.Save) &&
                              Bind(library, "FreeImage_ColorQuantize", bound.ColorQuantize) &&
                              Bind(library, "FreeImage_Unload", bound.Unload);
        // A partly bound library is treated as missing.
        return complete ? &bound : nullptr;
    }();
    return calls;
}

struct DibDeleter {
    // Only bitmaps made through bound calls reach here, so FreeImage() is non-null whenever dib
    // is.
    void operator()(FIBITMAP* dib) const {
        if (dib) FreeImage()->Unload(dib);
    }
};
using Dib = std::unique_ptr<FIBITMAP, DibDeleter>;

// A 24-bit FreeImage bitmap of the picture's pixels (FreeImage keeps its rows
// bottom-up).
Dib TrueColourDib(const FreeImageCalls& fi, const QImage& picture) {
    // After RGB32 conversion every scan line can be read as an array of QRgb.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    Dib dib(fi.Allocate(image.width(), image.height(), kTrueColourBits, 0, 0, 0));
    if (!dib) return dib;
    for (int y = 0; y < image.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Row y of the picture goes to row height − 1 − y: for a picture 100 rows tall, its top
        // row 0 is written to FreeImage row 99.
        BYTE* row = fi.GetScanLine(dib.get(), image.height() - 1 - y);
        for (int x = 0; x < image.width(); ++x) {
            // Three bytes per pixel at 24 bits. The FI_RGBA_* indices put each channel where
            // FreeImage's byte order expects it.
            BYTE* pixel = row + 3 * x;
            pixel[FI_RGBA_RED] = static_cast<BYTE>(qRed(source[x]));
            pixel[FI_RGBA_GREEN] = static_cast<BYTE>(qGreen(source[x]));
            pixel[FI_RGBA_BLUE] = static_cast<BYTE>(qBlue(source[x]));
        }
    }
    return dib;
}

bool WriteWithFreeImage(const QImage& image, PictureFormat format, const std::filesystem::path& path) {
    const FreeImageCalls* fi = FreeImage();
    if (!fi) return false;
    Dib dib = TrueColourDib(*fi, image);
    if (!dib) return false;
    const std::string name = path.string();
    switch (format) {
        case PictureFormat::Jpeg: return fi->Save(FIF_JPEG, dib.get(), name.c_str(), JPEG_QUALITYSUPERB) != 0;
        case PictureFormat::Png: return fi->Save(FIF_PNG, dib.get(), name.c_str(), PNG_DEFAULT) != 0;
        case PictureFormat::Gif: {
            // GIF takes an 8-bit palette image. The Wu quantiser returns a new bitmap, and its own
            // Dib unloads it alongside the 24-bit one.
            Dib palette(fi->ColorQuantize(dib.get(), FIQ_WUQUANT));
            return palette && fi->Save(FIF_GIF, palette.get(), name.c_str(), GIF_DEFAULT) != 0;
        }
        // BMP never arrives here, because Write saves it through Qt.
        case PictureFormat::Bmp: break;
    }
    return false;
}

bool Write(const QImage& image, PictureFormat format, const std::filesystem::path& path) {
    // BMP goes through Qt alone, so it still saves when FreeImage is absent.
    if (format == PictureFormat::Bmp) return image.save(QString::fromStdString(path.string()), "BMP");
    return WriteWithFreeImage(image, format, path);
}

}  // namespace

PictureTarget ResolvePictureName(const std::filesystem::path& chosen, int filter_index) {
    const std::string name = chosen.filename().string();
    if (name.size() > kDotExtensionLength) {
        // Upper-casing makes the match case-blind: "sky.png" keeps its name as PNG.
        const std::string tail = astro::UpperAscii(name.substr(name.size() - kDotExtensionLength));
        for (const FormatRow& row : kFilterOrder) {
            if (tail == std::string(".") + row.extension) return {chosen, row.format};
        }
    }
    // An index outside 1..4 falls back to the first row, BMP.
    const bool known_index = filter_index >= 1 && filter_index <= static_cast<int>(kFilterOrder.size());
    const FormatRow& row = kFilterOrder[static_cast<std::size_t>(known_index ? filter_index - 1 : 0)];
    std::filesystem::path with_extension = chosen;
    // Appends to the file name: "sky.jpeg" with filter 2 has the tail "JPEG", which matches no
    // row, so it becomes "sky.jpeg.JPG" as JPEG.
    with_extension += std::string(".") + row.extension;
    return {with_extension, row.format};
}

void SavePicture(const QImage& image, const PictureTarget& target) {
    // The codecs open the file by name: they write the pending file, which
    // takes the target's name only when the picture is whole.
    platform::PendingFile file(target.path);
    // Short-circuit order: Write runs only on an open file, and Commit only after a write that
    // reports success and left a non-empty file.
    const bool written =
        file.IsOpen() && Write(image, target.format, file.WriteName()) && file.Size() > 0 && file.Commit();
    // The message names the target path, not the pending file's name.
    if (!written)
        throw platform::RunTimeError(
            platform::SaveFailureMessage("그림 파일을 저장할 수 없습니다: " + target.path.string(), target.path));
}

}  // namespace zu
