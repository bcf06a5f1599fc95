// A PDF file drawn through the toolkit's drawing context: each page is a wxGCDC over a Cairo PDF
// surface. The context works in the toolkit's pixels (96 per inch) and the surface in points (72
// per inch), so every page is scaled by 0.75 before drawing; text is measured by the same context,
// so a page needs no size or offset compensation. Pictures drawn under a name are stored once in
// the file however often they are drawn.
//
// Fonts come from fontconfig: AddFontFolder adds the program's own folder, and the print font face
// "STSongStd-Light-Acro" maps to a Song-style CJK face when one is installed (else the default).
#pragma once

#include <map>
#include <memory>

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/string.h>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

class PdfDocument
{
public:
    // Toolkit pixels per PDF point.
    static constexpr double kPixelsPerPoint = 96.0 / 72.0;
    // The face name the print fonts use for Chinese text.
    static constexpr const char* kSongFaceName = "STSongStd-Light-Acro";

    // Creates the file; IsOk is false, with a message, when it cannot be created.
    explicit PdfDocument(const wxString& path);
    // Finishes the file when Close was not called.
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    bool IsOk() const;
    const wxString& GetPath() const { return path; }

    // Ends the open page, if any, and starts one of that size in points; its drawing context is
    // (width, height) x kPixelsPerPoint toolkit pixels. False when the document failed or the size
    // is not positive.
    bool StartPage(double widthPoints, double heightPoints);
    // Ends the open page; nothing without one.
    void EndPage();
    // The open page's drawing context; null between pages.
    wxDC* GetDC() { return pageDC.get(); }
    int GetPageCount() const { return pageCount; }

    // Draws the picture with its top-left corner at (x, y) of the page's logical coordinates, at
    // size (width, height) (the picture's own size when either is 0 or less). The first picture
    // drawn under a name is stored once and reused whenever that name is drawn again.
    void DrawImage(const wxString& name, const wxImage& image, double x, double y, double width = 0.0,
                   double height = 0.0);
    // The number of named pictures stored so far.
    size_t GetImageCount() const { return images.size(); }

    // Ends the open page and writes the rest of the file; false, with a message, when the file
    // could not be written whole. Later calls answer the first result.
    bool Close();

    // The document whose open page dc is; null for any other drawing context.
    static PdfDocument* FromDC(const wxDC& dc);
    static bool IsPdfDC(const wxDC& dc) { return FromDC(dc) != nullptr; }

    // Adds the folder's fonts to fontconfig, for PDF pages and the screen alike; false when
    // fontconfig refuses the folder. Also maps the Song face name (MapFontFaces).
    static bool AddFontFolder(const wxString& folder);
    // Maps kSongFaceName to an installed Song-style CJK face; done once, before the first font of
    // that name is looked up.
    static void MapFontFaces();

private:
    wxString path;
    cairo_surface_t* surface = nullptr;
    cairo_t* pageContext = nullptr;
    std::unique_ptr<wxDC> pageDC;
    struct StoredImage
    {
        wxGraphicsBitmap bitmap;
        wxSize size;
    };
    std::map<wxString, StoredImage> images;
    int pageCount = 0;
    bool closed = false;
    bool closeResult = false;
};
