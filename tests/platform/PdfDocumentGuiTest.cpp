// The PDF layer read back with poppler-utils: page sizes in points against the context's pixels,
// named pictures stored once, the context's own document, a file that cannot be written, and the
// Song face name reaching a CJK font, and a font folder added after text was drawn.
#include <string>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "platform/PdfDocument.h"
#include "support/PdfProbe.h"
#include "support/TestSupport.h"

namespace pdf_document_test
{
using zeq::test::PdfImageObject;
using zeq::test::PdfImageRows;
using zeq::test::RunPoppler;
using zeq::test::TempFolder;

// Replaces every occurrence of from (as bytes and as UTF-16BE, the way a font's name table holds
// it) with to, of the same length.
void ReplaceName(std::string& bytes, const std::string& from, const std::string& to)
{
    auto wide = [](const std::string& text) {
        std::string out;
        for (char c : text)
            out += std::string(1, '\0') + c;
        return out;
    };
    for (const auto& [a, b] : {std::pair {from, to}, std::pair {wide(from), wide(to)}})
        for (size_t at = bytes.find(a); at != std::string::npos; at = bytes.find(a, at + b.size()))
            bytes.replace(at, a.size(), b);
}

// Draws "Front" in the face into a new PDF and answers the fonts pdffonts lists for it.
std::string FontsDrawnWith(const TempFolder& folder, const wxString& name, const wxString& face)
{
    const wxString path = folder.File(name);
    PdfDocument document(path);
    if (!document.StartPage(300, 100))
        return std::string();
    document.GetDC()->SetFont(
        wxFont(20, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, face));
    document.GetDC()->DrawText("Front", 10, 10);
    if (!document.Close())
        return std::string();
    return RunPoppler("pdffonts", "", path);
}

wxImage Picture(unsigned char red)
{
    wxImage image(40, 20);
    image.SetRGB(wxRect(0, 0, 40, 20), red, 90, 30);
    return image;
}

TEST(PdfDocument, PagesAreSizedInPointsAndDrawnInToolkitPixels)
{
    TempFolder folder;
    const wxString path = folder.File("pages.pdf");
    PdfDocument document(path);
    ASSERT_TRUE(document.IsOk());
    EXPECT_EQ(document.GetDC(), nullptr);
    ASSERT_TRUE(document.StartPage(792, 612));
    wxDC* dc = document.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetSize(), wxSize(1056, 816));
    dc->SetFont(wxFont(wxFontInfo(20).Family(wxFONTFAMILY_SWISS)));
    dc->DrawText("Marker", 96, 96);
    ASSERT_TRUE(document.StartPage(612, 792));
    EXPECT_EQ(document.GetDC()->GetSize(), wxSize(816, 1056));
    EXPECT_FALSE(document.StartPage(0, 792));
    EXPECT_TRUE(document.Close());
    EXPECT_EQ(document.GetPageCount(), 2);

    const std::string info = RunPoppler("pdfinfo", "-f 1 -l 2", path);
    EXPECT_NE(info.find("Page    1 size:  792 x 612 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  612 x 792 pts"), std::string::npos) << info;
    // One inch from the corner in pixels is one inch in points.
    const std::string box = RunPoppler("pdftotext", "-bbox -f 1 -l 1", path, "-");
    const size_t word = box.find(">Marker<");
    ASSERT_NE(word, std::string::npos) << box;
    const size_t xMin = box.rfind("xMin=\"", word);
    ASSERT_NE(xMin, std::string::npos);
    EXPECT_NEAR(std::atof(box.c_str() + xMin + 6), 72.0, 2.0);
}

TEST(PdfDocument, APictureIsStoredOnceUnderItsNameHoweverOftenItIsDrawn)
{
    TempFolder folder;
    const wxString path = folder.File("pictures.pdf");
    PdfDocument document(path);
    ASSERT_TRUE(document.StartPage(200, 200));
    document.DrawImage("Logo", Picture(200), 10, 10);
    document.DrawImage("Logo", Picture(10), 60, 10, 80, 40);
    document.DrawImage("Seal", Picture(100), 10, 100);
    ASSERT_TRUE(document.StartPage(200, 200));
    document.DrawImage("Logo", Picture(200), 10, 10);
    ASSERT_TRUE(document.Close());
    EXPECT_EQ(document.GetImageCount(), 2u);

    const std::vector<std::string> rows = PdfImageRows(path);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(PdfImageObject(rows[0]), PdfImageObject(rows[1]));
    EXPECT_NE(PdfImageObject(rows[0]), PdfImageObject(rows[2]));
    EXPECT_EQ(PdfImageObject(rows[0]), PdfImageObject(rows[3]));
}

TEST(PdfDocument, OnlyAnOpenPageSContextBelongsToADocument)
{
    TempFolder folder;
    PdfDocument document(folder.File("own.pdf"));
    wxBitmap bitmap(10, 10);
    wxMemoryDC memory(bitmap);
    EXPECT_EQ(PdfDocument::FromDC(memory), nullptr);
    ASSERT_TRUE(document.StartPage(100, 100));
    EXPECT_EQ(PdfDocument::FromDC(*document.GetDC()), &document);
    EXPECT_TRUE(PdfDocument::IsPdfDC(*document.GetDC()));
    document.EndPage();
    EXPECT_EQ(document.GetDC(), nullptr);
    // Drawing between pages does nothing.
    document.DrawImage("Logo", Picture(1), 0, 0);
    EXPECT_EQ(document.GetImageCount(), 0u);
}

TEST(PdfDocument, AFileThatCannotBeCreatedFailsWithAMessage)
{
    TempFolder folder;
    zeq::test::LogCapture log;
    PdfDocument document(folder.File("missing/folder/x.pdf"));
    EXPECT_FALSE(document.IsOk());
    EXPECT_FALSE(document.StartPage(100, 100));
    EXPECT_EQ(document.GetDC(), nullptr);
    EXPECT_FALSE(document.Close());
    EXPECT_FALSE(wxFileExists(folder.File("missing/folder/x.pdf")));
    EXPECT_TRUE(log.Contains("PdfDocument::PdfDocument cannot create")) << log.Text();
}

TEST(PdfDocument, TheSongFaceNameDrawsWithASongFace)
{
    TempFolder folder;
    const wxString path = folder.File("song.pdf");
    PdfDocument document(path);
    ASSERT_TRUE(document.StartPage(300, 100));
    document.GetDC()->SetFont(wxFont(20, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                                     PdfDocument::kSongFaceName));
    // Latin text only: CJK characters would reach a CJK face through fallback alone.
    document.GetDC()->DrawText("Front", 10, 10);
    ASSERT_TRUE(document.Close());
    const std::string fonts = RunPoppler("pdffonts", "", path);
    EXPECT_NE(fonts.find("UMing"), std::string::npos) << fonts;
}

// A font folder added once text has been drawn (the font map has listed the fonts by then) is used
// by the next text drawn.
TEST(PdfDocument, AFontFolderAddedAfterTextWasDrawnIsUsed)
{
    const std::string original = zeq::test::ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (original.empty())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    // The same face under a family name no installed font has.
    std::string renamed = original;
    ReplaceName(renamed, "DejaVu Sans", "DejaVu Zans");
    ReplaceName(renamed, "DejaVuSans", "DejaVuZans");
    TempFolder folder;
    zeq::test::WriteFileBytes(folder.File("fonts/renamed.ttf"), renamed);

    const std::string before = FontsDrawnWith(folder, "before.pdf", "DejaVu Zans");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.find("DejaVuZans"), std::string::npos) << before;
    ASSERT_TRUE(PdfDocument::AddFontFolder(folder.File("fonts")));
    const std::string after = FontsDrawnWith(folder, "after.pdf", "DejaVu Zans");
    EXPECT_NE(after.find("DejaVuZans"), std::string::npos) << after;
}
} // namespace pdf_document_test
