/*
 * Keeps text sizes and prepared bitmaps between draws, so that repeated drawing need not measure
 * or scale them again. One process-wide State holds both stores. Begin binds a device context and
 * picks the table of sizes that fits its font, scale and kind; MeasureText and DrawText use the
 * stores only while that binding matches, and End releases it without emptying the tables. The
 * bitmap functions work without Begin, since their keys name the bitmap data, the renderer and the
 * pixel size.
 */
#include "drill/PerformerPageCache.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include <wx/font.h>
#include <wx/image.h>

#include "platform/PdfDocument.h"
#include "platform/TextLayoutCache.h"

namespace performer_page_cache
{
// Bounds past which unused entries are dropped (pictures) or everything is measured afresh (texts).
constexpr size_t kMaxBitmaps = 4096;
// Tested only in Begin, so the number of texts can pass this bound until the next Begin.
constexpr size_t kMaxTexts = 65536;
// Rectangles larger than this many pixels a side are scaled by the context on every draw.
constexpr int kMaxScaledSide = 512;

struct StoredBitmap
{
    // While this reference is held, the address in the key cannot be reused for another picture,
    // which would otherwise be drawn as this one.
    wxBitmap source; // holds the shared data whose address is the key
    wxGraphicsBitmap drawn;
};

using BitmapKey = std::tuple<const void*, const void*, int, int>; // bitmap data, renderer, scaled size (0: none)
using TextSizes = std::unordered_map<wxString, PerformerPageCache::TextSize, wxStringHash, wxStringEqual>;

struct State
{
    std::map<BitmapKey, StoredBitmap> bitmaps;
    std::map<std::string, TextSizes> texts; // by the context's font, scale and kind
    size_t textCount = 0;
    // The context begun, and what it had at Begin.
    const wxDC* dc = nullptr;
    // Kept only to compare addresses; it holds no reference to the font.
    const wxObjectRefData* font = nullptr;
    double scaleX = 1.0;
    double scaleY = 1.0;
    // Points into texts and is null when no context is begun. Map entries do not move when others
    // are added, but clearing texts makes the pointer invalid.
    TextSizes* sizes = nullptr;
    bool layouts = false; // label layouts are kept for the context begun
};

// Never destroyed: the pictures would otherwise be freed after the toolkit at exit.
State& GetState()
{
    static State* state = new State;
    return *state;
}

PerformerPageCache::TextSize Measure(wxDC& dc, const wxString& text)
{
    PerformerPageCache::TextSize size;
    dc.GetTextExtent(text, &size.width, &size.height, &size.descent);
    return size;
}

// Everything a text's measured size depends on besides the text.
std::string ContextKey(wxDC& dc)
{
    double sx = 1.0;
    double sy = 1.0;
    dc.GetUserScale(&sx, &sy);
    double lx = 1.0;
    double ly = 1.0;
    dc.GetLogicalScale(&lx, &ly);
    const wxSize ppi = dc.GetPPI();
    const bool graphics = dc.GetGraphicsContext() != nullptr;
    const wxString description = dc.GetFont().IsOk() ? dc.GetFont().GetNativeFontInfoDesc() : wxString();
    // Seventeen significant digits tell any two different doubles apart, so scales that differ
    // only slightly get separate tables. A plain context at scale 1 and 96 pixels per inch ends
    // its key with "|1|1|1|1|96|96|0|0".
    return std::string(description.utf8_str()) + wxString::Format("|%.17g|%.17g|%.17g|%.17g|%d|%d|%d|%d", sx, sy, lx,
                                                                  ly, ppi.x, ppi.y, graphics ? 1 : 0,
                                                                  PdfDocument::IsPdfDC(dc) ? 1 : 0)
                                                     .ToStdString();
}

// Drops the pictures no performer holds any more.
void PruneBitmaps(State& state)
{
    for (auto it = state.bitmaps.begin(); it != state.bitmaps.end();)
    {
        const wxObjectRefData* data = it->second.source.GetRefData();
        // A count of 1 means that this entry's own source is the last holder of the picture.
        if (data == nullptr || data->GetRefCount() <= 1)
            it = state.bitmaps.erase(it);
        else
            ++it;
    }
    // When too many pictures are still held elsewhere, everything goes. This keeps the store
    // within its bound, at the price of making the pictures again when next drawn.
    if (state.bitmaps.size() >= kMaxBitmaps)
        state.bitmaps.clear();
}
} // namespace performer_page_cache

void PerformerPageCache::Begin(wxDC& dc)
{
    using namespace performer_page_cache;
    State& state = GetState();
    // The tables are emptied before one is chosen below; doing it afterwards would leave sizes
    // pointing at a destroyed table.
    if (state.textCount > kMaxTexts)
    {
        state.texts.clear();
        state.textCount = 0;
    }
    state.dc = &dc;
    state.font = dc.GetFont().GetRefData();
    dc.GetUserScale(&state.scaleX, &state.scaleY);
    state.sizes = &state.texts[ContextKey(dc)];
    wxGraphicsContext* context = dc.GetGraphicsContext();
    // The layout cache is begun last, and only for a graphics context that is not a PDF. The
    // result is remembered so that End closes it only if it was opened.
    state.layouts = context != nullptr && !PdfDocument::IsPdfDC(dc) && TextLayoutCache::Begin(*context);
}

void PerformerPageCache::End()
{
    performer_page_cache::State& state = performer_page_cache::GetState();
    state.dc = nullptr;
    state.font = nullptr;
    state.sizes = nullptr;
    if (state.layouts)
        TextLayoutCache::End();
    state.layouts = false;
}

PerformerPageCache::TextSize PerformerPageCache::MeasureText(wxDC& dc, const wxString& text)
{
    using namespace performer_page_cache;
    State& state = GetState();
    // The font is compared by its shared data, so a copy of the same wxFont still matches. On any
    // mismatch the text is measured directly and not stored, which keeps foreign sizes out of the
    // table.
    if (state.sizes == nullptr || state.dc != &dc || dc.GetFont().GetRefData() != state.font)
        return Measure(dc, text);
    double sx = 1.0;
    double sy = 1.0;
    dc.GetUserScale(&sx, &sy);
    // Only the font and the user scale are checked again here. The logical scale and the
    // resolution are read in Begin alone, so they must stay unchanged until End.
    if (sx != state.scaleX || sy != state.scaleY)
        return Measure(dc, text);
    const auto found = state.sizes->find(text);
    if (found != state.sizes->end())
        return found->second;
    const TextSize size = Measure(dc, text);
    state.sizes->emplace(text, size);
    ++state.textCount;
    return size;
}

bool PerformerPageCache::DrawText(wxDC& dc, wxGraphicsContext& context, const wxString& text, double x, double y)
{
    const performer_page_cache::State& state = performer_page_cache::GetState();
    // False here means that nothing was drawn and the caller has to draw the text another way. The
    // context must be the very one that belongs to the begun device context.
    if (!state.layouts || state.dc != &dc || dc.GetGraphicsContext() != &context)
        return false;
    return TextLayoutCache::DrawText(context, dc.GetFont(), dc.GetTextForeground(), text, x, y);
}

namespace performer_page_cache
{
// The stored picture of the key, made by make when missing.
template <class Make>
wxGraphicsBitmap Stored(const BitmapKey& key, const wxBitmap& bitmap, Make make)
{
    State& state = GetState();
    const auto found = state.bitmaps.find(key);
    if (found != state.bitmaps.end())
        return found->second.drawn;
    // Pruning happens before the new entry goes in, so the new picture cannot be dropped by it.
    if (state.bitmaps.size() >= kMaxBitmaps)
        PruneBitmaps(state);
    wxGraphicsBitmap drawn = make();
    StoredBitmap& stored = state.bitmaps[key];
    stored.source = bitmap;
    stored.drawn = drawn;
    return drawn;
}
} // namespace performer_page_cache

wxGraphicsBitmap PerformerPageCache::GetGraphicsBitmap(wxGraphicsContext& context, const wxBitmap& bitmap)
{
    using namespace performer_page_cache;
    // Without shared data there is no address to serve as a key, and all such bitmaps would fall
    // under one entry.
    if (bitmap.GetRefData() == nullptr)
        return context.CreateBitmap(bitmap);
    // The size 0 by 0 marks the unscaled picture. DrawBitmap stores only sizes of at least 1, so
    // the two kinds cannot collide.
    const BitmapKey key(bitmap.GetRefData(), context.GetRenderer(), 0, 0);
    return Stored(key, bitmap, [&] { return context.CreateBitmap(bitmap); });
}

void PerformerPageCache::DrawBitmap(wxDC& dc, wxGraphicsContext& context, const wxBitmap& bitmap, double x, double y,
                                    double width, double height)
{
    using namespace performer_page_cache;
    const wxGraphicsMatrix transform = context.GetTransform();
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;
    transform.Get(&a, &b, &c, &d, &tx, &ty);
    // The size in device pixels: a width of 10 under a horizontal scale of 2.5 gives 25.
    const int w = static_cast<int>(std::lround(width * a));
    const int h = static_cast<int>(std::lround(height * d));
    // The stored copy is upright and of a fixed pixel size, so rotation, shear and mirroring (a
    // negative scale makes w or h less than 1) go to the context. So does a large picture: 300
    // wide at scale 2 is 600, over the limit of 512.
    if (bitmap.GetRefData() == nullptr || PdfDocument::IsPdfDC(dc) || b != 0.0 || c != 0.0 || w < 1 || h < 1 ||
        w > kMaxScaledSide || h > kMaxScaledSide)
    {
        context.DrawBitmap(GetGraphicsBitmap(context, bitmap), x, y, width, height);
        return;
    }
    const BitmapKey key(bitmap.GetRefData(), context.GetRenderer(), w, h);
    const wxGraphicsBitmap scaled = Stored(key, bitmap, [&] {
        // Scaled by the same renderer that would otherwise scale it on every draw.
        wxImage image(w, h, true);
        image.InitAlpha();
        // InitAlpha makes the new image opaque, so the alpha is zeroed to keep the uncovered parts
        // transparent.
        std::memset(image.GetAlpha(), 0, static_cast<size_t>(w) * static_cast<size_t>(h));
        {
            // The inner scope destroys the painter before the image is read, because the drawing
            // is sure to be in the image only once its context is gone.
            std::unique_ptr<wxGraphicsContext> painter(context.GetRenderer()->CreateContextFromImage(image));
            if (painter)
                painter->DrawBitmap(context.CreateBitmap(bitmap), 0.0, 0.0, w, h);
        }
        return context.CreateBitmap(wxBitmap(image, 32));
    });
    double px = x;
    double py = y;
    transform.TransformPoint(&px, &py);
    context.PushState();
    // Under an identity matrix the stored pixels map one to one to the device. The position was
    // transformed beforehand and is rounded to whole pixels, 10.5 becoming 11, so the picture is
    // not resampled. PopState brings the caller's transform back.
    context.SetTransform(context.CreateMatrix());
    context.DrawBitmap(scaled, std::floor(px + 0.5), std::floor(py + 0.5), w, h);
    context.PopState();
}

size_t PerformerPageCache::GetBitmapCount()
{
    return performer_page_cache::GetState().bitmaps.size();
}

size_t PerformerPageCache::GetTextCount()
{
    return performer_page_cache::GetState().textCount;
}

void PerformerPageCache::Clear()
{
    performer_page_cache::State& state = performer_page_cache::GetState();
    // End comes first because it drops the pointer into the tables cleared below. Texts are then
    // measured directly until the next Begin.
    End();
    state.bitmaps.clear();
    state.texts.clear();
    state.textCount = 0;
    TextLayoutCache::Clear();
}
