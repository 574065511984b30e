// The encoding a template is read in and its result written in.
#include "vu/grid/TempletEncoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/TextFile.h"

namespace vu {
namespace {

// Each case gives the bytes read, the UTF-8 text expected back and the encoding the result keeps;
// an ASCII template counts as UTF-8 only when a charset or encoding declaration of "utf-8" or
// "utf8" stands in its head, so "euc-kr" stays code page 949.
TEST(VuTempletEncoding, ReadAsWrittenAndKeptForTheResult) {
    const std::string korean = "<p>내 달력 #B01D1#</p>\n";
    // The same text in code page 949, which must decode back to the UTF-8 original.
    const std::string cp949 = platform::Utf8ToCp949(korean);
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
        TempletEncoding encoding;
    } cases[] = {
        {"code page 949", cp949, korean, TempletEncoding::Cp949},
        {"UTF-8", korean, korean, TempletEncoding::Utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + korean, korean, TempletEncoding::Utf8WithMark},
        {"lines of both", cp949 + korean, korean + korean, TempletEncoding::Cp949},
        {"ASCII alone", "<p>#B01D1#</p>", "<p>#B01D1#</p>", TempletEncoding::Cp949},
        {"ASCII declaring UTF-8 in HTML", "<meta charset=\"UTF-8\">#B01D1#", "<meta charset=\"UTF-8\">#B01D1#",
         TempletEncoding::Utf8},
        {"ASCII declaring UTF-8 the older way",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", TempletEncoding::Utf8},
        {"ASCII declaring UTF-8 in XML", "<?xml version='1.0' encoding='utf8'?><d>#B01D1#</d>",
         "<?xml version='1.0' encoding='utf8'?><d>#B01D1#</d>", TempletEncoding::Utf8},
        {"ASCII declaring EUC-KR", "<meta charset=\"euc-kr\">", "<meta charset=\"euc-kr\">", TempletEncoding::Cp949},
    };
    // Every case is checked even after one fails; its name marks which one did.
    for (const auto& c : cases) {
        const DecodedTemplet d = DecodeTemplet(c.bytes);
        EXPECT_EQ(d.text, c.text) << c.what;
        EXPECT_EQ(d.encoding, c.encoding) << c.what;
    }
}

// What code page 949 cannot hold is never a silent "?": a character
// reference in HTML or XML, refused elsewhere; UTF-8 holds it as it is.
TEST(VuTempletEncoding, WrittenInTheTemplatesEncoding) {
    // Hangul and Hanja fit code page 949; the emoji (twice) and the supplementary ideograph do
    // not.
    const std::string text = "<p>달력 😀 甲子 😀 𠀀</p>";
    // UTF-8 results are the text unchanged whether or not they are markup.
    EXPECT_EQ(EncodeTempletResult(text, TempletEncoding::Utf8, true).bytes, text);
    EXPECT_EQ(EncodeTempletResult(text, TempletEncoding::Utf8, false).bytes, text);
    EXPECT_EQ(EncodeTempletResult(text, TempletEncoding::Utf8WithMark, false).bytes, "\xEF\xBB\xBF" + text);

    // In markup each unwritable character becomes a decimal numeric character reference, and
    // nothing is listed as unwritable.
    const EncodedTemplet html = EncodeTempletResult(text, TempletEncoding::Cp949, true);
    EXPECT_EQ(html.bytes, platform::Utf8ToCp949("<p>달력 &#128512; 甲子 &#128512; &#131072;</p>"));
    EXPECT_TRUE(html.unwritable.empty());
    // Outside markup nothing is written; each unwritable character is listed once, in the order
    // first met, so the repeated emoji appears only once.
    const EncodedTemplet plain = EncodeTempletResult(text, TempletEncoding::Cp949, false);
    EXPECT_EQ(plain.bytes, "");
    EXPECT_EQ(plain.unwritable, (std::vector<std::string>{"😀", "𠀀"}));

    // When every character fits, the plain conversion is used and "&" is not turned into an
    // entity.
    const EncodedTemplet fits = EncodeTempletResult("달력 甲子 &", TempletEncoding::Cp949, false);
    EXPECT_EQ(fits.bytes, platform::Utf8ToCp949("달력 甲子 &"));
    EXPECT_TRUE(fits.unwritable.empty());
}

}  // namespace
}  // namespace vu
