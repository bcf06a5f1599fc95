// Reading PDF files in tests through poppler-utils: the text, the pictures and the fonts a file
// holds, and the size of its pages.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/string.h>

namespace zeq::test
{
// The standard output of a poppler tool run on the file ("pdftotext", "-", for example).
inline std::string RunPoppler(const std::string& tool, const std::string& options, const wxString& pdf,
                              const std::string& after = std::string())
{
    const std::string command =
        tool + " " + options + " '" + std::string(pdf.utf8_str()) + "' " + after + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

inline std::string PdfText(const wxString& pdf)
{
    return RunPoppler("pdftotext", "-layout", pdf, "-");
}

// The page (from 1) of the file drawn by poppler at 96 pixels per inch, one pixel per toolkit pixel
// of a page drawn through PdfDocument; an image that is not Ok when it cannot be drawn. The picture
// is left beside the file.
inline wxImage PdfPageImage(const wxString& pdf, int page)
{
    const std::string number = std::to_string(page);
    const std::string picture = std::string(pdf.utf8_str()) + "-page-" + number;
    RunPoppler("pdftoppm", "-r 96 -png -singlefile -f " + number + " -l " + number, pdf, "'" + picture + "'");
    wxImage image;
    image.LoadFile(wxString::FromUTF8(picture + ".png"), wxBITMAP_TYPE_PNG);
    return image;
}

// A word's box on its page, in points from the page's top-left corner.
struct PdfWord
{
    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;
};

// The box of the first word in "pdftotext -bbox" output that is exactly the text; false when no word is.
inline bool FindPdfWord(const std::string& boxes, const std::string& text, PdfWord& word)
{
    const size_t at = boxes.find(">" + text + "</word>");
    if (at == std::string::npos)
        return false;
    const size_t open = boxes.rfind("<word", at);
    const auto value = [&](const char* name)
    {
        double v = 0.0;
        std::istringstream(boxes.substr(boxes.find(std::string(name) + "=\"", open) + std::string(name).size() + 2)) >> v;
        return v;
    };
    word = {value("xMin"), value("yMin"), value("xMax"), value("yMax")};
    return true;
}

// The lines of "pdfimages -list" after its two header lines: one per picture drawn on a page.
inline std::vector<std::string> PdfImageRows(const wxString& pdf)
{
    std::istringstream in(RunPoppler("pdfimages", "-list", pdf));
    std::vector<std::string> rows;
    std::string line;
    for (int i = 0; std::getline(in, line); ++i)
        if (i >= 2 && !line.empty())
            rows.push_back(line);
    return rows;
}

// The object id of a "pdfimages -list" row (its 11th column).
inline int PdfImageObject(const std::string& row)
{
    std::istringstream in(row);
    std::string column;
    for (int i = 0; i < 11 && in >> column; ++i)
    {
    }
    return std::atoi(column.c_str());
}
} // namespace zeq::test
