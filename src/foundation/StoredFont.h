// A font as records hold it: read from a file it stays the text of its description, and the
// toolkit's font is made only when something asks for it (to draw, measure or edit), so that
// reading a record with a font needs no display. A font set by the program is kept as made.
#pragma once

#include <optional>

#include <boost/serialization/level.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/font.h>
#include <wx/string.h>

#include "foundation/Json.h"
#include "platform/ArchiveFwd.h"

class StoredFont
{
public:
    // No font: GetFont gives the toolkit's invalid font.
    StoredFont() = default;
    StoredFont(const wxFont& font) : font(font) {}
    StoredFont& operator=(const wxFont& value);

    // A font read as the text of its description; made as SetStringFontData makes it.
    static StoredFont FromDescription(const wxString& text);

    // The font, made from the description the first time it is asked for.
    const wxFont& GetFont() const;
    operator const wxFont&() const { return GetFont(); }
    // The font to change in place; what is changed is kept as a made font.
    wxFont& EditFont();

    // The text records hold: the description as read, or the made font's native description
    // (empty for an invalid font).
    wxString GetDescription() const;

    // The description with its size (the last word) taken from other's, as records of older
    // versions are read: their text boxes kept the size they had before the description.
    StoredFont WithSizeOf(const StoredFont& other) const;

    // The font's attributes as EmitFontToJsonRapid writes them; with the point size of a font
    // read with a pixel size worked out without a display.
    void EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const;
    void ImportJson(const zeq::json::Value& object);

private:
    std::optional<wxString> description;
    mutable std::optional<wxFont> font;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

// The record is that of the toolkit's font: one text, the description.
BOOST_CLASS_IMPLEMENTATION(StoredFont, boost::serialization::object_class_info)
BOOST_CLASS_VERSION(StoredFont, 0)
BOOST_CLASS_TRACKING(StoredFont, boost::serialization::track_never)
