// The performer-marker registry of the Gui: marker pictures found in the marker folders, loaded on
// first use, coloured for printed performers, drawn as GL sprites and used as the glyphs of the
// view's GL text.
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
constexpr float kGlyphGap = 0.17f;
constexpr float kTextScale = 0.65f;
constexpr int kEmptySide = 64;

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
    return !name.empty() && name != "." && name.find("..") == wxString::npos && name.find('/') == wxString::npos &&
           name.find('\\') == wxString::npos;
}
} // namespace

std::vector<wxString> Gui::GetPerformerMarkerFolders()
{
    return {"bitmaps/Markers/", "bitmaps/Markers/Upper/", "bitmaps/Markers/lower/", "bitmaps/Markers/Numeric/",
            zeq::misc::GetPerformerMarkersDir(true)};
}

void Gui::RegisterPerformerMarkers()
{
    for (const wxString& folder : {wxString("bitmaps/Markers/"), zeq::misc::GetPerformerMarkersDir(true)})
    {
        if (!wxDir::Exists(folder))
            continue;
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, "*.png", wxDIR_FILES | wxDIR_DIRS);
        for (const wxString& file : files)
        {
            std::unique_ptr<PerformerMarker>& entry = _performerMarkers[wxFileName(file).GetFullName()];
            if (!entry)
                entry = std::make_unique<PerformerMarker>();
        }
    }
}

bool Gui::LoadPerformerMarker(const wxString& markerFile)
{
    if (!IsBareFileName(markerFile))
        return false;
    bool result = false;
    for (const wxString& folder : GetPerformerMarkerFolders())
    {
        const wxFileName file(folder + markerFile);
        if (!file.FileExists())
            continue;
        std::unique_ptr<PerformerMarker>& entry = _performerMarkers[markerFile];
        if (!entry)
            entry = std::make_unique<PerformerMarker>();
        result = entry->Create(file);
        if (!result)
            _performerMarkers.erase(markerFile);
    }
    return result;
}

PerformerMarker* Gui::GetPerformerMarker(const wxString& markerFile)
{
    const auto found = _performerMarkers.find(markerFile);
    if (found != _performerMarkers.end() && found->second && found->second->IsLoaded())
        return found->second.get();
    if (!LoadPerformerMarker(markerFile))
        return nullptr;
    const auto loaded = _performerMarkers.find(markerFile);
    return loaded != _performerMarkers.end() ? loaded->second.get() : nullptr;
}

std::vector<wxString> Gui::GetPerformerMarkerNames() const
{
    std::vector<wxString> names;
    for (const auto& [name, marker] : _performerMarkers)
        names.push_back(name);
    return names;
}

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
        marker = GetPerformerMarker(first);
        if (marker == nullptr)
            return EmptyMarkerBitmap();
    }
    const wxBitmap& source = marker->GetBitmap();
    if (colour == wxColour(0, 0, 0, 255))
        return source;
    // The picture on white (its masked pixels are white): dark pixels take the colour, every
    // other pixel becomes transparent.
    wxImage image = marker->GetImage().Copy();
    image.SetMask(false);
    const int pixels = image.GetWidth() * image.GetHeight();
    image.SetAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int i = 0; i < pixels; ++i)
    {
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
    image.ConvertAlphaToMask(255, 255, 255, 128);
    return wxBitmap(image);
}

void Gui::DrawPerformerMarker(const wxString& markerFile, const VECTOR3&)
{
    PerformerMarker* marker = GetPerformerMarker(markerFile);
    if (marker == nullptr)
    {
        ZLOG_WARNING("Gui::DrawPerformerMarker", "DrawPerformerMarker failed.  Marker does not exist!");
        return;
    }
    const float offset = marker->GetBitmap().GetHeight() > 64 ? -150.0f * kGlyphUnitsPerPixel : 0.0f;
    glPushMatrix();
    glTranslatef(0.0f, offset, 0.0f);
    glCallList(static_cast<GLuint>(marker->GetDisplayList()));
    glPopMatrix();
}

std::vector<PerformerMarker*> Gui::GetGLCharMarkers(const wxString& text)
{
    std::vector<PerformerMarker*> markers;
    for (const wxChar c : text)
        if (PerformerMarker* marker = GetCharacterMarker(c))
            markers.push_back(marker);
    return markers;
}

void Gui::DrawGLChars(const wxString& text)
{
    if (text.empty())
        return;
    const std::vector<PerformerMarker*> markers = GetGLCharMarkers(text);
    if (markers.empty())
    {
        ZLOG_WARNING("Gui::DrawGLChars", "Gui::DrawGLChars markerVector is empty");
        return;
    }
    auto advance = [](const PerformerMarker* marker)
    { return static_cast<float>(marker->GetImage().GetWidth()) * kGlyphUnitsPerPixel + kGlyphGap; };
    float total = 0.0f;
    for (const PerformerMarker* marker : markers)
        total += advance(marker);
    const float first = static_cast<float>(markers.front()->GetImage().GetWidth()) * kGlyphUnitsPerPixel;
    glScalef(kTextScale, kTextScale, 1.0f);
    glTranslatef((first + kGlyphGap) / 2.0f - total / 2.0f, 0.0f, 0.0f);
    for (PerformerMarker* marker : markers)
    {
        DrawPerformerMarker(marker->GetFileName(), VECTOR3(0.0f, 0.0f, 0.0f));
        glTranslatef(advance(marker), 0.0f, 0.0f);
    }
}
