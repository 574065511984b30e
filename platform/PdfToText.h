#pragma once
// For tests: the text of a PDF as a reader takes it out (pdftotext of
// poppler-utils); empty where the tool is missing or refuses the file.
#include <cstdio>
#include <filesystem>
#include <string>

namespace platform::test {

inline std::string PdfText(const std::filesystem::path& pdf) {
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext -q '" + pdf.string() + "' -").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
        ::pclose(pipe);
    }
    return text;
}

}  // namespace platform::test
