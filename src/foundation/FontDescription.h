// Fonts in their two stored forms: one line of text inside the text archives (the toolkit's native
// font description, with a fallback reader for descriptions written on other systems or by older
// versions) and a small JSON object inside the drill JSON.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

#include "foundation/Json.h"
#include "platform/Archive.h"
#include "platform/Log.h"

// Sizes the fallback reader and the JSON reader accept, in whole points.
constexpr int kFontSizeMin = 1;
constexpr int kFontSizeMax = 200;
constexpr int kFontSizeDefault = 22;

// Sets the font from a stored font text: the toolkit's native description when it yields a usable
// font, otherwise ParseStringFontData. Never fails; the font always ends up usable.
void SetStringFontData(wxString text, wxFont& font);

// Fallback reader: takes a point size (and, from a property list, a face name) out of a font text.
// Always sets a point size from kFontSizeMin to kFontSizeMax, kFontSizeDefault when none is usable.
void ParseStringFontData(wxString text, wxFont& font);

// Adds "faceName", "family", "size", "style" and "weight" to an object the caller has made; an
// invalid font adds nothing.
void EmitFontToJsonRapid(const wxFont& font, zeq::json::Value& object, zeq::json::Allocator& allocator);

// Applies the members present in a font object; missing or mistyped members leave their attribute.
void ImportFontFromJsonRapid(const zeq::json::Value& object, wxFont& font);

// The same pair over a value that holds its own allocator, as a document built in memory does.
// The writer sets each member by key: a value that is not an object becomes one, and a member of
// the same key is replaced. The reader tests only that a member is there: "faceName", "family" and
// "style" are read as text whatever their type, "size" as a number (anything else leaves the
// size), and "weight" as an integer or, failing that, as a weight name ("light", "normal", "bold";
// any other text gives normal).
void EmitFontToJson(const wxFont& font, zeq::json::Document& object);
void ImportFontFromJson(const zeq::json::Value& object, wxFont& font);

// The font's size in pixels as the save logs it: measuring needs a screen, so (0, 0) without a
// display (and for an invalid font). Writing a font record then needs no display.
wxSize FontPixelSizeForLog(const wxFont& font);

// The archive record of a font: one text, the font's native description.
namespace boost::serialization
{
template <class Archive>
void save(Archive& ar, const wxFont& font, const unsigned int)
{
    ZLOG_STATUS("wxFont::save", "saving wxFont");
    const wxString description = font.IsOk() ? font.GetNativeFontInfoDesc() : wxString();
    const int pointSize = font.IsOk() ? font.GetPointSize() : 0;
    const wxSize pixelSize = FontPixelSizeForLog(font);
    ZLOG_STATUS("wxFont::save", "saving wxFont 2: %s, pointSize:%d, pixelSize:(%d, %d)", description,
                pointSize, pixelSize.GetWidth(), pixelSize.GetHeight());
    ar << description;
    ZLOG_STATUS("wxFont::save", "finished saving wxFont");
}

template <class Archive>
void load(Archive& ar, wxFont& font, const unsigned int)
{
    ZLOG_STATUS("wxFont::load", "loading wxFont");
    wxString description;
    ar >> description;
    SetStringFontData(description, font);
}
} // namespace boost::serialization

BOOST_SERIALIZATION_SPLIT_FREE(wxFont)
BOOST_CLASS_IMPLEMENTATION(wxFont, boost::serialization::object_class_info)
BOOST_CLASS_VERSION(wxFont, 0)
BOOST_CLASS_TRACKING(wxFont, boost::serialization::track_never)
