/*
 * Draws pages into a PDF file through Cairo, with one page open at a time. The constructor opens
 * the surface, StartPage lays a scaled Cairo context and a toolkit context over it, and EndPage
 * takes both down in reverse order and emits the page. StartPage and Close call EndPage
 * themselves, and the destructor calls Close, so a page left open is still ended. Cairo's failures
 * stay in the surface's status, which IsOk and Close read.
 */
#include "platform/PdfDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <wx/dcgraph.h>

#include "platform/Log.h"
#include "platform/TextLayoutCache.h"

namespace
{
// The page context's size and resolution are the page's, which a context made from a native
// Cairo context does not know.
class PdfPageDCImpl : public wxGCDCImpl
{
public:
    PdfPageDCImpl(wxDC* owner, wxGraphicsContext* context, wxSize size)
        : wxGCDCImpl(owner, context), pageSize(size)
    {
    }
    void DoGetSize(int* width, int* height) const override
    {
        if (width != nullptr)
            *width = pageSize.x;
        if (height != nullptr)
            *height = pageSize.y;
    }
    // Fractions of a millimetre are cut off: 793 pixels are 209.8 mm and give 209.
    void DoGetSizeMM(int* width, int* height) const override
    {
        if (width != nullptr)
            *width = static_cast<int>(pageSize.x * 25.4 / 96.0);
        if (height != nullptr)
            *height = static_cast<int>(pageSize.y * 25.4 / 96.0);
    }
    wxSize GetPPI() const override { return wxSize(96, 96); }

private:
    wxSize pageSize;
};

// Its own type is what lets FromDC tell a PDF page from other contexts. The document pointer is
// not owned; it stays valid because the document's destructor ends the open page, and this context
// with it.
class PdfPageDC : public wxDC
{
public:
    PdfPageDC(PdfDocument* owner, wxGraphicsContext* context, wxSize size)
        : wxDC(new PdfPageDCImpl(this, context, size)), document(owner)
    {
    }
    PdfDocument* document;
};

const char* StatusText(cairo_surface_t* surface)
{
    return cairo_status_to_string(cairo_surface_status(surface));
}
} // namespace

PdfDocument::PdfDocument(const wxString& filePath) : path(filePath)
{
    MapFontFaces();
    // The first page's size is set by StartPage.
    surface = cairo_pdf_surface_create(static_cast<const char*>(path.fn_str()), 1.0, 1.0);
    // Cairo hands back a surface object even when it fails, with the error in its status, so a
    // null test would miss the failure.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        ZLOG_ERROR("PdfDocument::PdfDocument", "PdfDocument::PdfDocument cannot create %s: %s", path,
                   StatusText(surface));
}

PdfDocument::~PdfDocument()
{
    Close();
    images.clear();
    cairo_surface_destroy(surface);
}

bool PdfDocument::IsOk() const
{
    return surface != nullptr && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && !closed;
}

bool PdfDocument::StartPage(double widthPoints, double heightPoints)
{
    EndPage();
    // Written as !(x > 0) so that NaN is refused too. The previous page has already ended here, so
    // GetDC is null after a refusal.
    if (!IsOk() || !(widthPoints > 0.0) || !(heightPoints > 0.0))
        return false;
    cairo_pdf_surface_set_size(surface, widthPoints, heightPoints);
    pageContext = cairo_create(surface);
    cairo_scale(pageContext, 1.0 / kPixelsPerPoint, 1.0 / kPixelsPerPoint);
    wxGraphicsContext* context = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(pageContext);
    if (context == nullptr)
    {
        ZLOG_ERROR("PdfDocument::StartPage", "PdfDocument::StartPage no drawing context for %s", path);
        cairo_destroy(pageContext);
        pageContext = nullptr;
        return false;
    }
    // Rounded to whole pixels: 595 x 842 points are 793.3 x 1122.7 pixels and give 793 x 1123.
    const wxSize size(static_cast<int>(widthPoints * kPixelsPerPoint + 0.5),
                      static_cast<int>(heightPoints * kPixelsPerPoint + 0.5));
    pageDC = std::make_unique<PdfPageDC>(this, context, size);
    ++pageCount;
    return true;
}

void PdfDocument::EndPage()
{
    if (pageContext == nullptr)
        return;
    // The toolkit context draws through pageContext, so it must be gone before the page is emitted
    // and pageContext released.
    pageDC.reset();
    cairo_show_page(pageContext);
    cairo_destroy(pageContext);
    pageContext = nullptr;
}

void PdfDocument::DrawImage(const wxString& name, const wxImage& image, double x, double y, double width,
                            double height)
{
    if (pageDC == nullptr)
        return;
    // The name alone decides: once it is stored, the image passed in is neither checked nor drawn,
    // even if it differs.
    auto it = images.find(name);
    if (it == images.end())
    {
        if (!image.IsOk())
        {
            ZLOG_ERROR("PdfDocument::DrawImage", "PdfDocument::DrawImage image %s is not valid", name);
            return;
        }
        const StoredImage stored{wxGraphicsRenderer::GetCairoRenderer()->CreateBitmapFromImage(image), image.GetSize()};
        it = images.emplace(name, stored).first;
    }
    // One missing measure replaces both, without keeping proportions: a 64 x 32 picture asked for
    // at 200 x 0 is drawn at 64 x 32.
    if (width <= 0.0 || height <= 0.0)
    {
        width = it->second.size.x;
        height = it->second.size.y;
    }
    if (wxGraphicsContext* context = pageDC->GetGraphicsContext())
        context->DrawBitmap(it->second.bitmap, x, y, width, height);
}

bool PdfDocument::Close()
{
    if (closed)
        return closeResult;
    EndPage();
    // From here IsOk is false, so StartPage refuses new pages; the open page had to end first,
    // while the surface still took drawing.
    closed = true;
    // A file that could not be created was reported then.
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return closeResult = false;
    cairo_surface_finish(surface);
    // Finishing writes out what is left, so an error such as a full disk may show only in the
    // status read after it.
    closeResult = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (!closeResult)
        ZLOG_ERROR("PdfDocument::Close", "PdfDocument::Close cannot write %s: %s", path, StatusText(surface));
    return closeResult;
}

PdfDocument* PdfDocument::FromDC(const wxDC& dc)
{
    const PdfPageDC* page = dynamic_cast<const PdfPageDC*>(&dc);
    return page != nullptr ? page->document : nullptr;
}

bool PdfDocument::AddFontFolder(const wxString& folder)
{
    MapFontFaces();
    const bool added = FcConfigAppFontAddDir(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(
                                                          static_cast<const char*>(folder.fn_str()))) == FcTrue;
    if (!added)
        ZLOG_WARNING("PdfDocument::AddFontFolder", "PdfDocument::AddFontFolder cannot add %s", folder);
    else
        TextLayoutCache::FontConfigurationChanged();
    return added;
}

void PdfDocument::MapFontFaces()
{
    static bool mapped = false;
    if (mapped)
        return;
    // Set before the rules are loaded, so refused rules are reported once and not tried again.
    mapped = true;
    // The Song faces of the Arphic package, in the order of their regions; a face that is not
    // installed is passed over, and without any the family falls back to the default face.
    static const char* const kRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>STSongStd-Light-Acro</family>
    <prefer>
      <family>AR PL UMing CN</family>
      <family>AR PL UMing TW</family>
      <family>AR PL UMing HK</family>
    </prefer>
  </alias>
</fontconfig>
)";
    if (FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kRules), FcTrue) != FcTrue)
        ZLOG_WARNING("PdfDocument::MapFontFaces", "PdfDocument::MapFontFaces the font rules were refused");
    else
        TextLayoutCache::FontConfigurationChanged();
}
