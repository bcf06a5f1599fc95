#include "platform/TextLayoutCache.h"

#include <cstring>
#include <unordered_map>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <wx/fontutil.h>

namespace text_layout_cache
{
// Past this many kept layouts, those not drawn in the last kKeepRuns runs are dropped at End; past
// kMaxLayouts everything is dropped.
constexpr size_t kSpareLayouts = 512;
constexpr unsigned kKeepRuns = 16;
constexpr size_t kMaxLayouts = 65536;

struct KeptLayout
{
    PangoLayout* layout = nullptr;
    guint serial = 0; // the layout's serial when last drawn: another one means it is shaped again
    unsigned lastRun = 0;
};

// The scale and rotation part of a cairo matrix: what shaping depends on.
struct Shape
{
    double xx = 1.0, yx = 0.0, xy = 0.0, yy = 1.0;

    static Shape Of(cairo_t* cr)
    {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        return {m.xx, m.yx, m.xy, m.yy};
    }
    bool operator==(const Shape& o) const { return xx == o.xx && yx == o.yx && xy == o.xy && yy == o.yy; }
};

struct State
{
    PangoContext* pango = nullptr; // made for the first cairo context seen; updated per target
    // What the kept layouts were shaped for.
    cairo_surface_type_t surfaceType = CAIRO_SURFACE_TYPE_IMAGE;
    cairo_font_options_t* options = nullptr;
    Shape shape;
    PangoFontDescription* font = nullptr;
    std::unordered_map<wxString, KeptLayout, wxStringHash, wxStringEqual> layouts;
    // The run under way.
    const wxGraphicsContext* context = nullptr;
    cairo_t* cr = nullptr;
    unsigned run = 0;
    size_t drawnThisRun = 0;
    size_t shaped = 0;
};

// Never destroyed: the layouts would otherwise be freed after the toolkit at exit.
State& GetState()
{
    static State* state = new State;
    return *state;
}

void DropLayouts(State& state)
{
    for (auto& entry : state.layouts)
        g_object_unref(entry.second.layout);
    state.layouts.clear();
}

// The font options a layout on cr is shaped with: the target surface's, overridden by cr's own.
cairo_font_options_t* MergedOptions(cairo_t* cr)
{
    cairo_font_options_t* merged = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), merged);
    cairo_font_options_t* own = cairo_font_options_create();
    cairo_get_font_options(cr, own);
    cairo_font_options_merge(merged, own);
    cairo_font_options_destroy(own);
    return merged;
}

// Brings the kept layouts to cr's target and transformation: drops them when either changed, and
// hands the new ones to the shaping context.
void Follow(State& state, cairo_t* cr)
{
    cairo_font_options_t* options = MergedOptions(cr);
    const cairo_surface_type_t type = cairo_surface_get_type(cairo_get_target(cr));
    const Shape shape = Shape::Of(cr);
    const bool same = state.options != nullptr && cairo_font_options_equal(options, state.options) &&
                      type == state.surfaceType && shape == state.shape;
    if (!same)
    {
        DropLayouts(state);
        if (state.options != nullptr)
            cairo_font_options_destroy(state.options);
        state.options = options;
        state.surfaceType = type;
        state.shape = shape;
    }
    else
        cairo_font_options_destroy(options);
    // Handing a transformation to the shaping context marks every layout made with it for shaping
    // again, even the same transformation: it is handed over only when it changed.
    if (state.pango == nullptr)
        state.pango = pango_cairo_create_context(cr);
    else if (!same)
        pango_cairo_update_context(cr, state.pango);
}

void Prune(State& state)
{
    if (state.layouts.size() <= 2 * state.drawnThisRun + kSpareLayouts)
        return;
    for (auto it = state.layouts.begin(); it != state.layouts.end();)
    {
        if (state.run - it->second.lastRun >= kKeepRuns)
        {
            g_object_unref(it->second.layout);
            it = state.layouts.erase(it);
        }
        else
            ++it;
    }
}
} // namespace text_layout_cache

bool TextLayoutCache::Begin(wxGraphicsContext& context)
{
    using namespace text_layout_cache;
    State& state = GetState();
    End();
    if (context.GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return false;
    auto* cr = static_cast<cairo_t*>(context.GetNativeContext());
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return false;
    Follow(state, cr);
    state.context = &context;
    state.cr = cr;
    ++state.run;
    state.drawnThisRun = 0;
    return true;
}

void TextLayoutCache::End()
{
    using namespace text_layout_cache;
    State& state = GetState();
    if (state.context != nullptr)
        Prune(state);
    state.context = nullptr;
    state.cr = nullptr;
}

bool TextLayoutCache::DrawText(wxGraphicsContext& context, const wxFont& font, const wxColour& colour,
                               const wxString& text, double x, double y)
{
    using namespace text_layout_cache;
    State& state = GetState();
    if (state.context != &context || context.GetNativeContext() != state.cr || text.empty() ||
        text.find('\n') != wxString::npos || !font.IsOk() || font.GetUnderlined() || font.GetStrikethrough())
        return false;
    const wxNativeFontInfo* info = font.GetNativeFontInfo();
    if (info == nullptr || info->description == nullptr)
        return false;
    cairo_t* cr = state.cr;
    if (!(Shape::Of(cr) == state.shape))
        Follow(state, cr);
    if (state.font == nullptr || !pango_font_description_equal(state.font, info->description))
    {
        DropLayouts(state);
        if (state.font != nullptr)
            pango_font_description_free(state.font);
        state.font = pango_font_description_copy(info->description);
    }
    if (state.layouts.size() >= kMaxLayouts)
        DropLayouts(state);
    KeptLayout& kept = state.layouts[text];
    if (kept.layout == nullptr)
    {
        kept.layout = pango_layout_new(state.pango);
        pango_layout_set_font_description(kept.layout, state.font);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        pango_layout_set_text(kept.layout, utf8.data(), static_cast<int>(utf8.length()));
    }
    const guint serial = pango_layout_get_serial(kept.layout);
    if (serial != kept.serial)
        ++state.shaped;
    kept.serial = serial;
    kept.lastRun = state.run;
    ++state.drawnThisRun;
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, kept.layout);
    cairo_new_path(cr);
    return true;
}

size_t TextLayoutCache::GetLayoutCount()
{
    return text_layout_cache::GetState().layouts.size();
}

size_t TextLayoutCache::GetShapedCount()
{
    return text_layout_cache::GetState().shaped;
}

void TextLayoutCache::Clear()
{
    using namespace text_layout_cache;
    State& state = GetState();
    End();
    DropLayouts(state);
    if (state.font != nullptr)
        pango_font_description_free(state.font);
    state.font = nullptr;
    if (state.options != nullptr)
        cairo_font_options_destroy(state.options);
    state.options = nullptr;
}

void TextLayoutCache::FontConfigurationChanged()
{
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (map != nullptr && PANGO_IS_FC_FONT_MAP(map))
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
    Clear();
}
