#include "skydata/DataText.h"

#include <cmath>
#include <fstream>

#include "platform/Memory.h"
#include "platform/TextFile.h"
#include "skydata/LoadLog.h"

namespace skydata::datatext {

std::string ReadDataText(const std::filesystem::path& path, const std::string& displayName) {
    const std::string bytes = ReadDataBytes(path, displayName);
    // Only blanks and line ends: as empty as a zero-byte file.
    if (platform::IsBlankText(bytes)) ThrowMissingDataFile(displayName);
    return platform::DecodeCp949OrUtf8(bytes);
}

std::string ReadDataBytes(const std::filesystem::path& path, const std::string& displayName) {
    std::string bytes;
    ReadDataBytesInto(path, displayName, bytes);
    return bytes;
}

void ReadDataBytesInto(const std::filesystem::path& path, const std::string& displayName, std::string& bytes) {
    // One sized read: the extended catalogue is some 17 MB.
    DataFileStream file(path, displayName);
    bytes.clear();
    platform::ReserveLarge(bytes, file.Size());
    bytes.resize(file.Size());
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) ThrowMissingDataFile(displayName);
}

DataFileStream::DataFileStream(const std::filesystem::path& path, const std::string& displayName)
    : name_(displayName) {
    // Looked at, never opened, when it is no ordinary file: a pipe would wait
    // for a writer.
    if (platform::KindOfFile(path) != platform::FileKind::Ordinary) ThrowMissingDataFile(displayName, path);
    in_.open(path, std::ios::binary | std::ios::ate);
    if (!in_) ThrowMissingDataFile(displayName);
    const std::streamoff size = in_.tellg();
    // An empty file (a copy that failed, a full disk) would load as a
    // catalogue without entries and draw a chart that looks right and is wrong.
    if (size <= 0) ThrowMissingDataFile(displayName);
    size_ = static_cast<std::size_t>(size);
    in_.seekg(0);
    if (!in_) ThrowMissingDataFile(displayName);
}

std::size_t DataFileStream::Read(char* into, std::size_t bytes) {
    in_.read(into, static_cast<std::streamsize>(bytes));
    const auto got = static_cast<std::size_t>(in_.gcount());
    // Short of `bytes` only at the end of the file; anything else is a
    // failed read.
    if (in_.bad() || (got < bytes && !in_.eof())) ThrowMissingDataFile(name_);
    return got;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = (end == std::string_view::npos) ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

void SplitFieldsInto(std::string_view line, std::string_view separator, std::vector<std::string_view>& fields) {
    fields.clear();
    for (std::size_t start = 0;;) {
        const std::size_t pos = line.find(separator, start);
        if (pos == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return;
        }
        fields.push_back(line.substr(start, pos - start));
        start = pos + separator.size();
    }
}

std::vector<std::string_view> SplitFields(std::string_view line, std::string_view separator) {
    std::vector<std::string_view> fields;
    SplitFieldsInto(line, separator, fields);
    return fields;
}

double RoundHalfEven(double v) { return std::nearbyint(v); }

std::string TrimmedRecordText(const unsigned char* p, std::size_t length) {
    const std::string_view text = Trim({reinterpret_cast<const char*>(p), length});
    return RecordText(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string RecordText(const unsigned char* p, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (p[i] >= 0x80) {
            return platform::Cp949ToUtf8(std::string(reinterpret_cast<const char*>(p), length));
        }
    }
    return std::string(reinterpret_cast<const char*>(p), length);
}

}  // namespace skydata::datatext
