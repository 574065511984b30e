#pragma once
// The encoding of a template document, which its result keeps: what the
// user wrote comes back in the bytes it was written in, and the values put
// in are written the same way. Qt-free.
#include <optional>
#include <string>
#include <vector>

namespace vu {

enum class TempletEncoding {
    Cp949,
    Utf8,
    Utf8WithMark,  // UTF-8 beginning with a byte-order mark
};

struct DecodedTemplet {
    std::string text;  // UTF-8
    TempletEncoding encoding = TempletEncoding::Cp949;
};

// A template's bytes read as the settings files are (code page 949, or
// UTF-8 where they are not code page 949) and the encoding its result is
// written in: that of its bytes. A template of ASCII alone is code page 949
// unless it declares UTF-8 (charset="utf-8" in HTML, encoding="UTF-8" in
// XML); one mixing lines of both is code page 949.
DecodedTemplet DecodeTemplet(const std::string& bytes);

struct EncodedTemplet {
    std::string bytes;
    // Characters code page 949 cannot hold in a result that is no HTML or
    // XML, each once in the order met; bytes is then empty.
    std::vector<std::string> unwritable;
};

// The result (UTF-8) in the template's encoding. A character code page 949
// cannot hold is written, in an HTML or XML result (markup), as a numeric
// character reference, which shows it as it is; in any other result it is
// listed in unwritable and nothing is written: never a silent "?".
EncodedTemplet EncodeTempletResult(const std::string& utf8, TempletEncoding encoding, bool markup);

}  // namespace vu
