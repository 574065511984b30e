#pragma once
// Small parsing helpers shared by the data-file readers of this folder:
// whole-file reading with the missing-file error, line and field splitting,
// the lenient leading-number parse of the data formats, and little-endian
// fields of binary records.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/TextFormat.h"
#include "platform/TextFile.h"

namespace skydata::datatext {

// The file decoded from code page 949 or UTF-8 (platform::DecodeCp949OrUtf8)
// to UTF-8; throws the missing-data-file
// error naming displayName when it cannot be read or holds nothing but blanks
// and line ends.
std::string ReadDataText(const std::filesystem::path& path, const std::string& displayName);
// The raw bytes of a binary data file; throws as above when it cannot be read
// or is empty.
std::string ReadDataBytes(const std::filesystem::path& path, const std::string& displayName);
// The same into `bytes`, whose storage is reused: a loader reading many files
// in turn touches fresh memory only for the largest.
void ReadDataBytesInto(const std::filesystem::path& path, const std::string& displayName, std::string& bytes);

// A data file read a piece at a time, with the errors of ReadDataBytes: the
// constructor throws the missing-data-file error naming displayName when the
// file is no ordinary file, cannot be opened or is empty.
class DataFileStream {
public:
    DataFileStream(const std::filesystem::path& path, const std::string& displayName);
    // The size of the file when it was opened, in bytes.
    std::size_t Size() const { return size_; }
    // Reads up to `bytes` more bytes of the file into `into` and returns
    // how many: fewer only at the file's end. Throws as above when a read
    // fails.
    std::size_t Read(char* into, std::size_t bytes);

private:
    std::ifstream in_;
    std::string name_;
    std::size_t size_ = 0;
};

// Lines without their CR LF / LF ends; a final line end adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Every field between separators (an empty field counts); the separator is
// not empty.
std::vector<std::string_view> SplitFields(std::string_view line, std::string_view separator);
inline std::vector<std::string_view> SplitFields(std::string_view line, char separator) {
    return SplitFields(line, std::string_view(&separator, 1));
}
// The same into `fields` (cleared first), whose room is kept from line to line.
void SplitFieldsInto(std::string_view line, std::string_view separator, std::vector<std::string_view>& fields);
inline void SplitFieldsInto(std::string_view line, char separator, std::vector<std::string_view>& fields) {
    SplitFieldsInto(line, std::string_view(&separator, 1), fields);
}

// An ASCII digit.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading and trailing blanks (and tabs and NUL padding) removed.
inline std::string_view Trim(std::string_view s) { return platform::TrimFieldBlanks(s); }

// The number at the start of a field (astro's leading-number rule): nullopt
// when the field does not start with one; Val gives 0 then (the lenient
// parse of the data formats).
using astro::LeadingNumber;
inline double Val(std::string_view s) { return astro::ParseLeadingNumber(s); }

// Rounds to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double v);

// Little-endian fields of a binary record.
inline std::int16_t ReadInt16LE(const unsigned char* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}
inline std::uint32_t ReadUInt32LE(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline float ReadFloatLE(const unsigned char* p) {
    const std::uint32_t bits = ReadUInt32LE(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
inline double ReadDoubleLE(const unsigned char* p) {
    const std::uint64_t bits = static_cast<std::uint64_t>(ReadUInt32LE(p)) |
                               (static_cast<std::uint64_t>(ReadUInt32LE(p + 4)) << 32);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A fixed-length text field of a binary record, decoded from code page 949
// (ASCII fields, the usual case, are copied as they are).
std::string RecordText(const unsigned char* p, std::size_t length);
// The same with leading and trailing blanks (and NUL padding) removed.
std::string TrimmedRecordText(const unsigned char* p, std::size_t length);

}  // namespace skydata::datatext
