// The performer-marker registry of the Gui: marker pictures found in the marker folders, loaded on
// first use, coloured for printed performers, drawn as GL sprites and used as the glyphs of the
// view's GL text.
#include <algorithm>

#include <GL/gl.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include "drill/PerformerMarker.h"
#include "foundation/MiscFiles.h"
#include "platform/Log.h"
#include "view/Gui.h"

namespace
{
// The GL text's advance: a glyph's picture width in pixels times this, plus the gap.
constexpr float kGlyphUnitsPerPixel = 0.0009375f;
// With this gap a picture 64 pixels wide advances 64 * 0.0009375 + 0.17 = 0.23 units, before the
// text scale.
constexpr float kGlyphGap = 0.17f;
// Applied to pen positions, lifts and half sizes alike, so the proportions of a text stay the same
// if it is changed.
constexpr float kTextScale = 0.65f;
constexpr int kEmptySide = 64;

// Signs whose picture file is named by a word, so that '&' is found as and.png.
struct SignStem
{
    wxChar character;
    const char* stem;
};
constexpr SignStem kSignStems[] = {{'&', "and"}, {'*', "ast"}, {'@', "at"},  {'^', "crt"},
                                   {'$', "dlr"}, {'!', "ex"},  {'(', "lbr"}, {'%', "per"},
                                   {'#', "pnd"}, {'.', "prd"}, {')', "rbr"}};

wxBitmap EmptyMarkerBitmap()
{
    return wxBitmap(kEmptySide, kEmptySide, 32);
}

// A marker name from a drill file names a picture inside a marker folder, never a path.
bool IsBareFileName(const wxString& name)
{
    // Two dots in a row are refused anywhere, so a..png fails just as ../a.png does.
    return !name.empty() && name != "." && name.find("..") == wxString::npos && name.find('/') == wxString::npos &&
           name.find('\\') == wxString::npos;
}
} // namespace

// The order matters: LoadPerformerMarker goes through all the folders, so a picture in a later one
// takes the place of a namesake in an earlier one. File names are appended directly, so a folder
// needs its closing slash.
std::vector<wxString> Gui::GetPerformerMarkerFolders()
{
    return {"bitmaps/Markers/", "bitmaps/Markers/Upper/", "bitmaps/Markers/lower/", "bitmaps/Markers/Numeric/",
            zeq::misc::GetPerformerMarkersDir(true)};
}

// Enters names only; a picture is read when GetPerformerMarker first asks for it. The remembered
// glyphs and the last queued marker are forgotten, so that both are looked up afresh.
void Gui::RegisterPerformerMarkers()
{
    _glyphKnown.fill(false);
    _markerBatch.lastMarker = nullptr;
    for (const wxString& folder : {wxString("bitmaps/Markers/"), zeq::misc::GetPerformerMarkersDir(true)})
    {
        if (!wxDir::Exists(folder))
            continue;
        wxArrayString files;
        // The search descends into subfolders, which is why Upper, lower and Numeric need no entry
        // of their own here.
        wxDir::GetAllFiles(folder, &files, "*.png", wxDIR_FILES | wxDIR_DIRS);
        for (const wxString& file : files)
        {
            // The key is the file name without its folder, so namesakes share one entry. An entry
            // that already exists is kept, along with any picture it has loaded.
            std::unique_ptr<PerformerMarker>& entry = _performerMarkers[wxFileName(file).GetFullName()];
            if (!entry)
                entry = std::make_unique<PerformerMarker>();
        }
    }
}

// Returns false for a refused name, for a file found in no folder, or when the last file found
// could not be made into a marker.
bool Gui::LoadPerformerMarker(const wxString& markerFile)
{
    if (!IsBareFileName(markerFile))
        return false;
    // A picture may be replaced or dropped below: look the glyphs and markers up again.
    _glyphKnown.fill(false);
    _markerBatch.lastMarker = nullptr;
    bool result = false;
    for (const wxString& folder : GetPerformerMarkerFolders())
    {
        const wxFileName file(folder + markerFile);
        if (!file.FileExists())
            continue;
        std::unique_ptr<PerformerMarker>& entry = _performerMarkers[markerFile];
        if (!entry)
            entry = std::make_unique<PerformerMarker>();
        // There is no early exit after a success: each folder holding the file calls Create on the
        // same entry, and the last outcome is the one returned.
        result = entry->Create(file);
        if (!result)
            _performerMarkers.erase(markerFile);
    }
    return result;
}

// The registry owns the marker returned. Callers that keep the pointer must drop it when the entry
// is loaded again or erased, as the glyph cache does through _glyphKnown.
PerformerMarker* Gui::GetPerformerMarker(const wxString& markerFile)
{
    const auto found = _performerMarkers.find(markerFile);
    if (found != _performerMarkers.end() && found->second && found->second->IsLoaded())
        return found->second.get();
    // A marker is a GL texture: none before GL is set up, and one that failed is not tried again
    // until GL is set up anew.
    if (!_glReady || _failedMarkers.count(markerFile) != 0)
        return nullptr;
    if (!LoadPerformerMarker(markerFile))
    {
        // Remembering the failure spares a search of all the folders each time the same missing
        // marker is drawn.
        _failedMarkers.insert(markerFile);
        return nullptr;
    }
    const auto loaded = _performerMarkers.find(markerFile);
    return loaded != _performerMarkers.end() ? loaded->second.get() : nullptr;
}

// Lists registered markers whether or not their pictures have been loaded yet.
std::vector<wxString> Gui::GetPerformerMarkerNames() const
{
    std::vector<wxString> names;
    for (const auto& [name, marker] : _performerMarkers)
        names.push_back(name);
    return names;
}

// 'A' gives A.png, 'a' gives aa.png and '&' gives and.png. The doubled letter keeps the two cases
// apart even where file names ignore case. A character with no picture of its own, such as a
// space, falls back to ast.png.
wxString Gui::GetCharacterMarkerName(wxChar character)
{
    wxString stem = "ast";
    if ((character >= '0' && character <= '9') || character == '+' || character == '-' ||
        (character >= 'A' && character <= 'Z'))
        stem = wxString(character);
    else if (character >= 'a' && character <= 'z')
        stem = wxString(character, 2);
    else
        for (const SignStem& sign : kSignStems)
            if (sign.character == character)
                stem = sign.stem;
    return stem + ".png";
}

PerformerMarker* Gui::GetCharacterMarker(wxChar character)
{
    return GetPerformerMarker(GetCharacterMarkerName(character));
}

wxBitmap Gui::CreatePerformerMarkerBitmap(const wxString& markerFile, const wxColour& colour)
{
    if (_performerMarkers.empty())
        return EmptyMarkerBitmap();
    PerformerMarker* marker = GetPerformerMarker(markerFile);
    if (marker == nullptr)
    {
        ZLOG_ERROR("Gui::CreatePerformerMarkerBitmap", "Gui::CreatePerformerMarkerBitmap marker does not exist: %s",
                   markerFile);
        if (_performerMarkers.empty())
        {
            ZLOG_ERROR("Gui::CreatePerformerMarkerBitmap", "Gui::CreatePerformerMarkerBitmap mapPerformerMarkers is empty");
            return EmptyMarkerBitmap();
        }
        // The first entry may still wait for its picture: load it through the lookup.
        const wxString first = _performerMarkers.begin()->first;
        // The name is a copy on purpose: a failed load erases the entry, and a reference to its
        // key would dangle while the lookup still uses it.
        marker = GetPerformerMarker(first);
        if (marker == nullptr)
            return EmptyMarkerBitmap();
    }
    const wxBitmap& source = marker->GetBitmap();
    // Opaque black asks for the picture as it is, so the recolouring is skipped.
    if (colour == wxColour(0, 0, 0, 255))
        return source;
    // The picture on white (its masked pixels are white): dark pixels take the colour, every
    // other pixel becomes transparent.
    wxImage image = marker->GetImage().Copy();
    // The old mask is switched off because a new one is built from the alpha channel at the end.
    image.SetMask(false);
    const int pixels = image.GetWidth() * image.GetHeight();
    // This only creates the channel; the loop below gives each pixel its value. The alpha pointer
    // has to be fetched after it.
    image.SetAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int i = 0; i < pixels; ++i)
    {
        // Only the red byte is tested, and it must be exactly 0: a pixel of (0, 0, 200) takes the
        // colour, one of (1, 0, 0) turns transparent.
        if (rgb[i * 3] == 0)
        {
            rgb[i * 3] = colour.Red();
            rgb[i * 3 + 1] = colour.Green();
            rgb[i * 3 + 2] = colour.Blue();
            alpha[i] = 255;
        }
        else
            alpha[i] = 0;
    }
    // Alpha is either 0 or 255 here, so the threshold of 128 separates the two without borderline
    // cases.
    image.ConvertAlphaToMask(255, 255, 255, 128);
    return wxBitmap(image);
}

// The position argument is unused: the sprite appears at the origin of the current modelview
// matrix, which the caller sets beforehand.
void Gui::DrawPerformerMarker(const wxString& markerFile, const VECTOR3&)
{
    PerformerMarker* marker = GetPerformerMarker(markerFile);
    if (marker == nullptr)
    {
        ZLOG_WARNING("Gui::DrawPerformerMarker", "DrawPerformerMarker failed.  Marker does not exist!");
        return;
    }
    prv_DrawMarkerSprite(*marker);
}

void Gui::prv_DrawMarkerSprite(const PerformerMarker& marker)
{
    // A picture taller than 64 pixels is shifted by -150 * 0.0009375 = -0.140625 units. The matrix
    // push and pop keep that shift from reaching later drawing.
    const float offset = marker.GetBitmap().GetHeight() > 64 ? -150.0f * kGlyphUnitsPerPixel : 0.0f;
    glPushMatrix();
    glTranslatef(0.0f, offset, 0.0f);
    glCallList(static_cast<GLuint>(marker.GetDisplayList()));
    glPopMatrix();
}

PerformerMarker* Gui::prv_Glyph(wxChar character)
{
    // Where wxChar is signed, a negative value becomes a large unsigned one and takes the uncached
    // path instead of indexing before the array.
    const auto code = static_cast<unsigned>(character);
    if (code >= _glyphs.size())
        return GetCharacterMarker(character);
    if (!_glyphKnown[code])
    {
        PerformerMarker* marker = GetCharacterMarker(character);
        // A null result is remembered too, so a character without a marker is not looked up again
        // until _glyphKnown is cleared.
        _glyphs[code] = marker;
        _glyphKnown[code] = true;
    }
    return _glyphs[code];
}

// Characters without a marker are left out, so the result can be shorter than the text.
std::vector<PerformerMarker*> Gui::GetGLCharMarkers(const wxString& text)
{
    std::vector<PerformerMarker*> markers;
    for (const wxChar c : text)
        if (PerformerMarker* marker = prv_Glyph(c))
            markers.push_back(marker);
    return markers;
}

// Works in two passes: the first adds up the advances to find the width, the second places each
// glyph. Both skip characters without a marker, so the centring matches what is drawn.
void Gui::QueueGLChars(const wxString& text, float x, float y)
{
    if (text.empty())
        return;
    auto advance = [](const PerformerMarker* marker)
    { return static_cast<float>(marker->GetImage().GetWidth()) * kGlyphUnitsPerPixel + kGlyphGap; };
    const PerformerMarker* first = nullptr;
    float total = 0.0f;
    for (const wxChar c : text)
        if (const PerformerMarker* marker = prv_Glyph(c))
        {
            if (first == nullptr)
                first = marker;
            total += advance(marker);
        }
    if (first == nullptr)
    {
        ZLOG_WARNING("Gui::DrawGLChars", "Gui::DrawGLChars markerVector is empty");
        return;
    }
    // The glyphs side by side at the text scale, the text centred on the point.
    const float firstWidth = static_cast<float>(first->GetImage().GetWidth()) * kGlyphUnitsPerPixel;
    // The pen marks glyph centres. Two glyphs 64 pixels wide give a total of 0.46, so the pen
    // starts at 0.115 - 0.23 = -0.115 and moves to 0.115, evenly around the point.
    float pen = (firstWidth + kGlyphGap) / 2.0f - total / 2.0f;
    for (const wxChar c : text)
        if (const PerformerMarker* marker = prv_Glyph(c))
        {
            const float lift = marker->GetBitmap().GetHeight() > 64 ? -150.0f * kGlyphUnitsPerPixel : 0.0f;
            // A side of 64 pixels gives exactly kHalfSize, one of 128 twice that.
            const float halfWidth =
                PerformerMarker::kHalfSize * static_cast<float>(marker->GetImage().GetWidth()) / 64.0f;
            const float halfHeight =
                PerformerMarker::kHalfSize * static_cast<float>(marker->GetImage().GetHeight()) / 64.0f;
            _queuedGlyphs.push_back(QueuedGlyph{marker, x + kTextScale * pen, y + kTextScale * lift,
                                                kTextScale * halfWidth, kTextScale * halfHeight});
            pen += advance(marker);
        }
}

// Queued glyphs carry no colour or matrix, so the whole queue is drawn with the GL colour and
// modelview current at this call.
void Gui::DrawQueuedGLChars()
{
    if (_queuedGlyphs.empty())
        return;
    // Texture changes are what a software renderer pays for most: one per glyph picture.
    std::sort(_queuedGlyphs.begin(), _queuedGlyphs.end(), [](const QueuedGlyph& a, const QueuedGlyph& b)
              { return a.marker->GetTextureId() < b.marker->GetTextureId(); });
    glEnable(GL_TEXTURE_2D);
    // In this mode black texels show the current colour and white ones the environment colour,
    // which is how the glyphs get coloured.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    for (std::size_t i = 0; i < _queuedGlyphs.size();)
    {
        const int texture = _queuedGlyphs[i].marker->GetTextureId();
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glBegin(GL_QUADS);
        // Advances the outer loop's index through one run of equal textures. A texture cannot be
        // bound between glBegin and glEnd, so each run has its own pair.
        for (; i < _queuedGlyphs.size() && _queuedGlyphs[i].marker->GetTextureId() == texture; ++i)
        {
            // The sprite's quad (see the markers' display lists), moved to the glyph's place.
            const QueuedGlyph& g = _queuedGlyphs[i];
            glTexCoord2f(0.0f, 0.0f);
            glVertex3f(g.x - g.halfWidth, g.y + g.halfHeight, 0.0f);
            glTexCoord2f(0.0f, 1.0f);
            glVertex3f(g.x - g.halfWidth, g.y - g.halfHeight, 0.0f);
            glTexCoord2f(1.0f, 1.0f);
            glVertex3f(g.x + g.halfWidth, g.y - g.halfHeight, 0.0f);
            glTexCoord2f(1.0f, 0.0f);
            glVertex3f(g.x + g.halfWidth, g.y + g.halfHeight, 0.0f);
        }
        glEnd();
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    _queuedGlyphs.clear();
}

void Gui::DrawGLChars(const wxString& text)
{
    // The text on its own, through the queue; texts queued before it stay queued.
    if (_queuedGlyphs.empty())
    {
        QueueGLChars(text, 0.0f, 0.0f);
        DrawQueuedGLChars();
        return;
    }
    std::vector<QueuedGlyph> waiting;
    // DrawQueuedGLChars draws and empties the whole queue, so the waiting texts are set aside
    // first and swapped back afterwards.
    waiting.swap(_queuedGlyphs);
    QueueGLChars(text, 0.0f, 0.0f);
    DrawQueuedGLChars();
    _queuedGlyphs.swap(waiting);
}
