/*
 * Tests turning mapped glyph text into the characters a page shows, mending ToUnicode CMaps,
 * mending whole PDF files and mending a file on disk. Helpers wrap mapping blocks in a fixed CMap
 * frame and lay out small PDFs with a classic xref table. The tests then read those files back by
 * their offsets, so every moved object must still start where the table says. Each group checks
 * both the mended output and the inputs that must come back as no result. A repeated repair must
 * find nothing more to do, and damaged or cut files must never throw.
 */
#include "platform/PdfTextMap.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/TextFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The ToUnicode map Qt 6.4 writes for "2026년 12월 己酉 일 월 화" set in
// NanumGothic: the blank reads as U+0001, 己 and 酉 as the Kangxi radicals.
constexpr std::string_view kQtCMap =
    "/CIDInit /ProcSet findresource begin\n"
    "12 dict begin\n"
    "begincmap\n"
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
    "/CMapName /Adobe-Identity-UCS def\n"
    "/CMapType 2 def\n"
    "1 begincodespacerange\n"
    "<0000> <FFFF>\n"
    "endcodespacerange\n"
    "2 beginbfrange\n"
    "<0000> <0000> <0000>\n"
    "<0001> <000B> [<0032> <0030> <0036> <B144> <0001> <0031> <C6D4> <2F30> <2FA3> <C77C> <D654> ]\n"
    "endbfrange\n"
    "endcmap\n"
    "CMapName currentdict /CMap defineresource pop\n"
    "end\n"
    "end\n";

// Byte for byte the opening of kQtCMap up to endcodespacerange, so the Qt map and the maps built
// by CMap() share one frame that the repair must keep.
constexpr std::string_view kCMapHead =
    "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
    "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
    "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
// Starts with the line end that closes the last block, so the blocks given to CMap() carry no
// final newline.
constexpr std::string_view kCMapTail = "\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

std::string CMap(std::string_view blocks) { return std::string(kCMapHead) + std::string(blocks) + std::string(kCMapTail); }

// The code -> text pairs of a map's bfchar entries, as "0005:0020".
std::vector<std::string> CharEntries(const std::string& cmap) {
    std::vector<std::string> entries;
    // Upper-case hex only, and one pair per line, which is how the mended blocks are written;
    // lower-case input comes back upper-cased (see the one-byte case below).
    static const std::regex entry("<([0-9A-F]+)> <([0-9A-F]+)>\n");
    // Starting at the first beginbfchar skips the codespacerange line "<0000> <FFFF>", which the
    // pattern would otherwise count as an entry.
    const std::size_t from = cmap.find("beginbfchar");
    for (std::sregex_iterator it(cmap.begin() + static_cast<std::ptrdiff_t>(from), cmap.end(), entry), end; it != end;
         ++it)
        entries.push_back((*it)[1].str() + ":" + (*it)[2].str());
    return entries;
}

// Controls up to U+001F read as a space while U+0000 and DEL stay as they are. Kangxi and
// supplement radicals and CJK strokes read as their unified ideographs, and code points without
// one stay unchanged.
TEST(PdfTextMap, GlyphTextOfControlsRadicalsAndOthers) {
    struct Case {
        const char* what;
        char32_t mapped, text;
    };
    // Radicals and their ideographs from the Unicode code charts (Kangxi
    // Radicals, CJK Radicals Supplement, CJK Strokes).
    const Case cases[] = {
        {"U+0001, the first code of Nanum's blank", 0x0001, 0x0020},
        {"tab, DejaVu Sans' blank", 0x0009, 0x0020},
        {"last control", 0x001F, 0x0020},
        {"no text stays none", 0x0000, 0x0000},
        {"space", 0x0020, 0x0020},
        {"DEL is no blank", 0x007F, 0x007F},
        {"KANGXI RADICAL ONE", 0x2F00, 0x4E00},
        {"KANGXI RADICAL SELF (己)", 0x2F30, 0x5DF1},
        {"KANGXI RADICAL WINE (酉)", 0x2FA3, 0x9149},
        {"KANGXI RADICAL FLUTE, the last", 0x2FD5, 0x9FA0},
        {"after the Kangxi radicals", 0x2FD6, 0x2FD6},
        {"CJK RADICAL SMALL TWO, in a range", 0x2E8D, 0x5C0F},
        {"CJK RADICAL TABLE, beyond the BMP", 0x2E87, 0x20628},
        {"CJK RADICAL REPEAT has no ideograph", 0x2E80, 0x2E80},
        {"CJK STROKE T has no ideograph", 0x31C0, 0x31C0},
        {"CJK STROKE H", 0x31D0, 0x4E00},
        {"an ideograph", 0x4E00, 0x4E00},
        {"a Hangul syllable", 0xAC00, 0xAC00},
        {"a compatibility ideograph", 0xF967, 0xF967},
    };
    // Each case is checked on its own; `what` names the failing one.
    for (const Case& c : cases) EXPECT_EQ(GlyphText(c.mapped), c.text) << c.what;
}

TEST(PdfTextMap, QtsMapReadsAsThePage) {
    // The bfrange array maps codes 0001..000B in order. For example, code 0005 takes the fifth
    // element <0001>, a control, and becomes 0020; 0008 takes <2F30> and becomes 5DF1; 0009 takes
    // <2FA3> and becomes 9149.
    const std::optional<std::string> mended = RepairToUnicodeCMap(kQtCMap);
    ASSERT_TRUE(mended);
    // The frame around the mappings stays as written.
    EXPECT_EQ(mended->substr(0, kCMapHead.size()), kCMapHead);
    EXPECT_EQ(mended->substr(mended->size() - kCMapTail.size()), kCMapTail);
    // The one-entry range <0000> <0000> <0000> adds 0000:0000, so twelve codes in all come out as
    // single bfchar entries.
    EXPECT_EQ(CharEntries(*mended),
              (std::vector<std::string>{"0000:0000", "0001:0032", "0002:0030", "0003:0036", "0004:B144", "0005:0020",
                                        "0006:0031", "0007:C6D4", "0008:5DF1", "0009:9149", "000A:C77C",
                                        "000B:D654"}));
    // All twelve go into a single block, its count written in front.
    EXPECT_NE(mended->find("12 beginbfchar\n"), std::string::npos);
    // Mended once, nothing is left to mend.
    EXPECT_FALSE(RepairToUnicodeCMap(*mended));
}

TEST(PdfTextMap, RangesCharsAndBlocks) {
    struct Case {
        const char* what;
        std::string blocks;
        std::vector<std::string> entries;
    };
    // Worked values: a destination <2F00> over 0010..0012 counts the radical up (2F00, 2F01, 2F02)
    // before each is mapped, giving 4E00, 4E28, 4E36. U+2E87 maps to U+20628, outside the BMP,
    // written as the UTF-16 pair D841 DE28. A two-unit text such as 0066 0069 is kept whole, and
    // one-byte codes keep their two digits.
    const Case cases[] = {
        {"a run of radicals counts up",
         "1 beginbfrange\n<0010> <0012> <2F00>\nendbfrange", {"0010:4E00", "0011:4E28", "0012:4E36"}},
        {"bfchar entries and a following range block",
         "2 beginbfchar\n<0001> <0041>\n<0002> <0003>\nendbfchar\n1 beginbfrange\n<0003> <0003> <2E87>\nendbfrange",
         {"0001:0041", "0002:0020", "0003:D841DE28"}},
        {"multi-unit texts stay as written",
         "1 beginbfchar\n<0001> <00660069>\nendbfchar\n1 beginbfchar\n<0002> <001F>\nendbfchar",
         {"0001:00660069", "0002:0020"}},
        {"one-byte codes and lower-case hex",
         "1 beginbfrange\n<1e> <1f> [<2f00> <0041>]\nendbfrange", {"1E:4E00", "1F:0041"}},
    };
    for (const Case& c : cases) {
        // Every case needs mending, so each must give a result.
        const std::optional<std::string> mended = RepairToUnicodeCMap(CMap(c.blocks));
        ASSERT_TRUE(mended) << c.what;
        EXPECT_EQ(CharEntries(*mended), c.entries) << c.what;
    }

    // More than a block may hold: blocks of 100.
    std::string many = "1 beginbfrange\n<0100> <01FF> [";
    // 256 codes 0100..01FF; only the eighth (k == 7, code 0107) is a control, so at least one
    // entry needs mending.
    for (int k = 0; k < 256; ++k) many += k == 7 ? "<0001> " : "<AC00> ";
    many += "]\nendbfrange";
    const std::optional<std::string> split = RepairToUnicodeCMap(CMap(many));
    ASSERT_TRUE(split);
    // A range of any length comes out as one bfchar entry per code.
    EXPECT_EQ(CharEntries(*split).size(), 256u);
    ASSERT_GT(CharEntries(*split).size(), 7u);
    EXPECT_EQ(CharEntries(*split)[7], "0107:0020");
    // Captures the count in front of each bfchar block.
    const std::regex counts("(\\d+) beginbfchar");
    std::vector<std::string> sizes;
    for (std::sregex_iterator it(split->begin(), split->end(), counts), end; it != end; ++it)
        sizes.push_back((*it)[1].str());
    // 256 entries in blocks of at most 100: 100 + 100 + 56.
    EXPECT_EQ(sizes, (std::vector<std::string>{"100", "100", "56"}));
}

TEST(PdfTextMap, MapsLeftAsWritten) {
    struct Case {
        const char* what;
        std::string cmap;
    };
    // Each map below is either already right or malformed somewhere (hex, block frame, range
    // bounds, array length, a name for text, stray tokens, an open string); all of them give no
    // result, never a partial repair.
    const Case cases[] = {
        {"nothing to mend", CMap("1 beginbfrange\n<0001> <0002> [<0041> <4E00>]\nendbfrange")},
        {"no mappings", CMap("")},
        {"a hex string not closed", CMap("1 beginbfchar\n<0001> <0001\nendbfchar")},
        {"a stray character in hex", CMap("1 beginbfchar\n<0001> <00x1>\nendbfchar")},
        {"no end of the block", CMap("1 beginbfchar\n<0001> <0001>\n")},
        {"an array shorter than its range", CMap("1 beginbfrange\n<0001> <0003> [<0001> <0002>]\nendbfrange")},
        {"an array longer than its range", CMap("1 beginbfrange\n<0001> <0001> [<0001> <0002>]\nendbfrange")},
        {"a range over more than its last byte", CMap("1 beginbfrange\n<00FF> <0101> <0001>\nendbfrange")},
        {"a range running backwards", CMap("1 beginbfrange\n<0005> <0001> <0001>\nendbfrange")},
        {"a text counting past its last byte", CMap("1 beginbfrange\n<0001> <0003> <00FF>\nendbfrange")},
        {"a name as text", CMap("1 beginbfchar\n<0001> /space\nendbfchar")},
        {"no count before a block", CMap("beginbfchar\n<0001> <0001>\nendbfchar")},
        {"other text between blocks",
         CMap("1 beginbfchar\n<0001> <0001>\nendbfchar\nfoo\n1 beginbfchar\n<0002> <0002>\nendbfchar")},
        {"an unclosed string", "(Adobe 1 beginbfchar\n<0001> <0001>\nendbfchar"},
        {"empty", ""},
    };
    // No result means the caller keeps the map as written.
    for (const Case& c : cases) EXPECT_FALSE(RepairToUnicodeCMap(c.cmap)) << c.what;
}

// ---- Whole files ---------------------------------------------------------------

// A PDF laid out as Qt writes it: objects 1..n in order, a classic xref
// table, the trailer. `objects` are the bodies between "n 0 obj\n" and
// "endobj\n".
std::string Pdf(const std::vector<std::string>& objects, const std::string& trailer_extra = "",
                const std::string& line_end = " \n") {
    // Header line and a comment line of high bytes; the mended file must keep these first 15
    // bytes.
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        // Recorded before the "n 0 obj" line, so each xref entry points at its object's header.
        offsets.push_back(pdf.size());
        pdf += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "endobj\n";
    }
    const std::size_t xref = pdf.size();
    // One subsection from object 0, counting the free head entry. With line_end " \n" or "\r\n"
    // every entry is exactly 20 bytes, which OffsetField relies on.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f" + line_end;
    for (const std::size_t offset : offsets) {
        char field[11];
        // Ten zero-padded digits; the buffer of 11 leaves room for the terminator.
        std::snprintf(field, sizeof field, "%010zu", offset);
        pdf += std::string(field) + " 00000 n" + line_end;
    }
    // trailer_extra goes just before ">>", and startxref gives the offset of the "xref" line.
    pdf += "trailer\n<<\n/Size " + std::to_string(objects.size() + 1) + "\n/Root 1 0 R\n" + trailer_extra +
           ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string Stream(std::string_view data) {
    // /Length counts the data only; the line end before endstream is outside it.
    return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + std::string(data) + "\nendstream\n";
}

// Reads the file the way a viewer does: each xref offset starts its object,
// startxref finds the table; returns the objects' bodies, or a reason.
std::vector<std::string> Objects(const std::string& pdf, std::string& fault) {
    std::smatch m;
    // The file must end exactly in startxref, its number and %%EOF with a final line end.
    if (!std::regex_search(pdf, m, std::regex("startxref\n(\\d+)\n%%EOF\n$"))) {
        fault = "no startxref";
        return {};
    }
    const std::size_t xref = std::stoul(m[1]);
    // The offset must land on the "xref" line itself, not merely inside the table.
    if (pdf.compare(xref, 5, "xref\n") != 0) {
        fault = "startxref misses the table";
        return {};
    }
    std::vector<std::string> bodies;
    // Only in-use entries match; the free entry (65535 f) is skipped.
    static const std::regex entry("(\\d{10}) 00000 n");
    const std::string table = pdf.substr(xref, pdf.find("trailer", xref) - xref);
    for (std::sregex_iterator it(table.begin(), table.end(), entry), end; it != end; ++it) {
        const std::size_t at = std::stoul((*it)[1].str());
        // Objects are expected numbered 1..n in table order, so an entry that points at another
        // object's header fails.
        const std::string head = std::to_string(bodies.size() + 1) + " 0 obj\n";
        if (pdf.compare(at, head.size(), head) != 0) {
            fault = "offset of object " + std::to_string(bodies.size() + 1) + " misses it";
            return {};
        }
        const std::size_t end_at = pdf.find("endobj", at);
        // The body runs from after the header up to "endobj", the form Pdf() wrote.
        bodies.push_back(pdf.substr(at + head.size(), end_at - at - head.size()));
    }
    return bodies;
}

// A stream's data by its /Length.
std::string StreamData(const std::string& body) {
    std::smatch m;
    // Takes the first /Length number as a byte count; returns empty when there is none.
    if (!std::regex_search(body, m, std::regex("/Length (\\d+)"))) return "";
    // The data starts after the 7 bytes of "stream\n".
    const std::size_t start = body.find("stream\n") + 7;
    return body.substr(start, std::stoul(m[1]));
}

TEST(PdfTextMap, FilesMovesEveryOffsetAndKeepsTheRest) {
    // Two fonts name maps 3 and 5. Object 6 holds 21, the length of object 7's compressed data,
    // and that data contains "/ToUnicode 3 0 R" as raw bytes.
    const std::string font_a = "<< /Type /Font\n/Subtype /Type0\n/ToUnicode 3 0 R>>\n";
    const std::string font_b = "<< /Type /Font\n/Subtype /Type0\n/ToUnicode 5 0 R>>\n";
    const std::string plain_map = CMap("1 beginbfchar\n<0001> <0041>\nendbfchar");
    const std::string binary = std::string("<<\n/Length 6 0 R\n/Filter /FlateDecode\n>>\nstream\n") +
                               std::string("x\x9c\0\xff/ToUnicode 3 0 R", 21) + "\nendstream\n";
    // Only object 3, the Qt map, needs mending. Object 5 is already right, and object 8 would need
    // mending but no font names it.
    const std::vector<std::string> objects = {
        "<<\n/Type /Catalog\n>>\n", font_a, Stream(kQtCMap), font_b, Stream(plain_map), "21\n", binary,
        Stream(CMap("1 beginbfrange\n<0001> <0002> <2F00>\nendbfrange")),  // named by no font
    };
    const std::string pdf = Pdf(objects, "/ID [ <00> <00> ]\n");
    std::string fault;
    ASSERT_EQ(Objects(pdf, fault).size(), objects.size()) << fault;

    const std::optional<std::string> mended = RepairPdfTextMaps(pdf);
    ASSERT_TRUE(mended);
    const std::vector<std::string> bodies = Objects(*mended, fault);
    ASSERT_EQ(bodies.size(), objects.size()) << fault;
    // Every object except the mended map keeps its body byte for byte, including the text inside
    // the compressed stream and the unnamed map.
    for (const std::size_t k : {0u, 1u, 3u, 4u, 5u, 6u, 7u}) EXPECT_EQ(bodies[k], objects[k]) << "object " << k + 1;
    // The mended stream holds exactly RepairToUnicodeCMap's output, and its /Length matches (next
    // line).
    EXPECT_EQ(StreamData(bodies[2]), *RepairToUnicodeCMap(kQtCMap));
    EXPECT_EQ(bodies[2], Stream(*RepairToUnicodeCMap(kQtCMap)));
    EXPECT_EQ(mended->substr(0, 15), pdf.substr(0, 15));
    // Trailer entries beyond /Size and /Root stay in place.
    EXPECT_NE(mended->find("/ID [ <00> <00> ]\n>>\nstartxref\n"), std::string::npos);
    // A mended file needs no second pass.
    EXPECT_FALSE(RepairPdfTextMaps(*mended));

    // An indirect length, line ends of CR LF in the stream and the table.
    std::string data(kQtCMap);
    // Object 2's length lives in object 3; the stream keyword and xref entries end in CR LF.
    const std::vector<std::string> indirect = {
        "<< /Type /Font /ToUnicode 2 0 R >>\n",
        "<<\n/Length 3 0 R\n>>\r\nstream\r\n" + data + "\r\nendstream\n", std::to_string(data.size()) + "\n"};
    const std::optional<std::string> mended2 = RepairPdfTextMaps(Pdf(indirect, "", "\r\n"));
    ASSERT_TRUE(mended2);
    const std::vector<std::string> bodies2 = Objects(*mended2, fault);
    ASSERT_EQ(bodies2.size(), 3u) << fault;
    EXPECT_EQ(StreamData(bodies2[1]), *RepairToUnicodeCMap(kQtCMap));
}

TEST(PdfTextMap, FilesLeftAsWritten) {
    const std::string font = "<< /Type /Font /ToUnicode 2 0 R >>\n";
    const std::string good = Pdf({font, Stream(kQtCMap)});
    // The base file does get mended, so each case below fails only through its single defect.
    ASSERT_TRUE(RepairPdfTextMaps(good));
    struct Case {
        const char* what;
        std::string pdf;
    };
    // Drops the final "%%EOF\n" (6 bytes).
    std::string no_eof = good.substr(0, good.size() - 6);
    std::string bad_startxref = good;
    // Overwrites the first digit of the startxref offset with 9.
    bad_startxref.replace(bad_startxref.rfind("startxref\n") + 10, 1, "9");
    std::string moved_object = good;
    // Renames the map's header to "7 0 obj", so entry 2 points at a header of another number.
    moved_object.replace(moved_object.find("2 0 obj"), 1, "7");
    const Case cases[] = {
        {"nothing to mend", Pdf({font, Stream(CMap("1 beginbfchar\n<0001> <0041>\nendbfchar"))})},
        {"a filtered map",
         Pdf({font, "<< /Length " + std::to_string(kQtCMap.size()) + " /Filter /FlateDecode >>\nstream\n" +
                        std::string(kQtCMap) + "\nendstream\n"})},
        {"a length past the object", Pdf({font, "<< /Length 99999 >>\nstream\n" + std::string(kQtCMap) +
                                                    "\nendstream\n"})},
        {"a length short of the data", Pdf({font, "<< /Length 20 >>\nstream\n" + std::string(kQtCMap) +
                                                     "\nendstream\n"})},
        {"a length naming no object", Pdf({font, "<< /Length 9 0 R >>\nstream\n" + std::string(kQtCMap) +
                                                    "\nendstream\n"})},
        {"a map naming no object", Pdf({"<< /ToUnicode 7 0 R >>\n", Stream(kQtCMap)})},
        {"an incremental update", Pdf({font, Stream(kQtCMap)}, "/Prev 9\n")},
        {"no %%EOF", no_eof},
        {"startxref off the table", bad_startxref},
        {"an offset off its object", moved_object},
        {"cut in the table", good.substr(0, good.find("xref\n") + 30)},
        {"cut in the map", good.substr(0, good.find("beginbfrange"))},
        {"not a PDF", "hello"},
        {"empty", ""},
    };
    for (const Case& c : cases) EXPECT_FALSE(RepairPdfTextMaps(c.pdf)) << c.what;
}

// The offset field of entry `k` (1 for the first object) of a Pdf() file.
std::size_t OffsetField(const std::string& pdf, std::size_t k) {
    // Skips the "xref" line and the subsection line to reach entry 0; with 20-byte entries, entry
    // k starts 20 * k further on.
    const std::size_t table = pdf.find("\n", pdf.rfind("\nxref\n") + 6) + 1;
    return table + 20 * k;
}

std::string WithOffset(std::string pdf, std::size_t k, std::size_t offset) {
    char field[11];
    std::snprintf(field, sizeof field, "%010zu", offset);
    // Overwrites exactly the 10 offset digits, so no other byte moves.
    pdf.replace(OffsetField(pdf, k), 10, field, 10);
    return pdf;
}

std::string Replaced(std::string pdf, std::string_view what, std::string_view with, std::size_t from = 0) {
    const std::size_t at = pdf.find(what, from);
    // Only the first match at or after `from` changes; without a match the file comes back
    // unchanged.
    return at == std::string::npos ? pdf : pdf.replace(at, what.size(), with);
}

// A damaged file is read within its bytes, whatever its offsets and lengths
// claim, and left as written: it never throws.
TEST(PdfTextMap, DamagedFilesAreLeftAsWritten) {
    const std::string font = "<< /Type /Font /ToUnicode 2 0 R >>\n";
    // The third object, 21, gives an indirect length something to name that differs from the map's
    // size.
    const std::string good = Pdf({font, Stream(kQtCMap), "21\n"});
    ASSERT_TRUE(RepairPdfTextMaps(good));
    // The map's own offset, read back from xref entry 2.
    const std::size_t map_at = std::stoul(good.substr(OffsetField(good, 2), 10));
    // Start of the "xref" line; the preceding "\n" is skipped.
    const std::size_t table_at = good.rfind("\nxref\n") + 1;
    const std::string length = "/Length " + std::to_string(kQtCMap.size());
    struct Case {
        const char* what;
        std::string pdf;
    };
    // Each case keeps the file's shape but breaks one offset, length, count or keyword, so reads
    // must stay within the bytes and check what they find at each place.
    const Case cases[] = {
        {"the next object's offset inside the map's header", WithOffset(good, 3, map_at + 2)},
        {"the next object's offset just after the map's header", WithOffset(good, 3, map_at + 8)},
        {"the map's offset inside the font's header", WithOffset(good, 2, std::stoul(good.substr(OffsetField(good, 1), 10)) + 3)},
        {"the map's offset on the table", WithOffset(good, 2, table_at - 1)},
        {"the map's offset past the file", WithOffset(good, 2, good.size() + 50)},
        {"the map's offset at the start", WithOffset(good, 2, 0)},
        {"two entries at one offset", WithOffset(good, 3, map_at)},
        {"a length past the file", Replaced(good, length, "/Length 99999999")},
        {"a length beyond any number", Replaced(good, length, "/Length 99999999999999999999999")},
        {"a negative length", Replaced(good, length, "/Length -5")},
        {"a length of no number", Replaced(good, length, "/Length x")},
        {"an indirect length of another size", Replaced(good, length, "/Length 3 0 R")},
        {"startxref past the file", Replaced(good, "startxref\n" + std::to_string(table_at), "startxref\n99999999")},
        {"startxref on the startxref", Replaced(good, "startxref\n" + std::to_string(table_at),
                                                "startxref\n" + std::to_string(good.rfind("startxref")))},
        {"a count running into the trailer", Replaced(good, "xref\n0 4", "xref\n0 9", table_at)},
        {"a huge count", Replaced(good, "xref\n0 4", "xref\n0 99999999999", table_at)},
        {"no trailer", Replaced(good, "trailer", "xxxxxxx", table_at)},
        {"the table overwritten", Replaced(good, " 00000 n", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", table_at)},
        {"the map's header overwritten", Replaced(good, "2 0 obj", "2 0 \xFF\xFFj", map_at)},
        {"the stream keyword overwritten", Replaced(good, ">>\nstream", ">>\nstrXam", map_at)},
        {"the endstream overwritten", Replaced(good, "endstream", "endstreax", map_at)},
        {"a map of no map", Replaced(good, "beginbfrange", "begin(frange", map_at)},
    };
    for (const Case& c : cases) EXPECT_FALSE(RepairPdfTextMaps(c.pdf)) << c.what;
    // Cut anywhere before its last line end: no %%EOF, nothing read.
    for (std::size_t size = 0; size + 1 < good.size(); ++size)
        EXPECT_FALSE(RepairPdfTextMaps(std::string_view(good).substr(0, size))) << "cut at " << size;
    // A byte overwritten anywhere, with each kind of byte the reader tells
    // apart: mended or left, never a fault.
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Each byte position gets each of these bytes in turn; the result is not checked, only
        // that the repair returns without throwing.
        for (const char c : {'\0', '\n', '9', '<', 'R', '\xFF'}) {
            std::string damaged = good;
            damaged[at] = c;
            (void)RepairPdfTextMaps(damaged);
        }
    }
}

TEST(PdfTextMap, FileRepairedInPlace) {
    // A folder named by process id, so parallel runs do not share files.
    const fs::path folder = fs::temp_directory_path() / ("zu_pdf_text_map_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string pdf = Pdf({"<< /Type /Font /ToUnicode 2 0 R >>\n", Stream(kQtCMap)});
    ASSERT_TRUE(WriteFileBytesAtomic(folder / "a.pdf", pdf));
    EXPECT_TRUE(RepairPdfTextMapsInFile(folder / "a.pdf"));
    // Mending on disk must leave exactly the bytes that the in-memory repair gives.
    EXPECT_EQ(ReadFileBytes(folder / "a.pdf"), RepairPdfTextMaps(pdf));
    // Nothing to mend, or nothing there: the file as it was, no new file.
    const std::string clean = ReadFileBytes(folder / "a.pdf").value_or("<none>");
    // With nothing to mend, the call still reports success and leaves the file untouched.
    EXPECT_TRUE(RepairPdfTextMapsInFile(folder / "a.pdf"));
    EXPECT_EQ(ReadFileBytes(folder / "a.pdf"), clean);
    // A missing file counts as success and no file gets created.
    EXPECT_TRUE(RepairPdfTextMapsInFile(folder / "missing.pdf"));
    EXPECT_FALSE(fs::exists(folder / "missing.pdf"));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
