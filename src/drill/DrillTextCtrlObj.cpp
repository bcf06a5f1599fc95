/*
 * A text box keeps its text twice: in the content string and, while the page holds one, in a live
 * editor control. Reading goes through GetText, which refreshes content from the editor first, so
 * the JSON and archive writers see what was typed last. Both readers restore font and geometry,
 * make an editor from them and only then push the text into it. Assigned boxes share one editor
 * through a shared pointer, while CopyFrom copies values and leaves each box its own.
 */
#include "platform/Archive.h"

#include "drill/DrillTextCtrlObj.h"

#include <atomic>

#include "foundation/FontDescription.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"

namespace
{
// Ids of text boxes within the running program; never stored.
std::atomic<int> textBoxIdCounter{0};

// The character that stands for a line feed in the stored text.
constexpr wxChar kStoredLineFeed = 0x0F;
} // namespace

DrillTextCtrlObj::DrillTextCtrlObj(bool newId)
    // A 12-pixel serif font, kept as its description: making a font of a pixel size asks the
    // screen, and a box read from a file may never be drawn.
    : font(StoredFont::FromDescription("Serif 12px"))
{
    // The counter is raised before it is read, so the first id handed out is 1 and 0 stays the
    // mark of a box that was given none.
    if (newId)
        AssignNewId();
}

DrillTextCtrlObj& DrillTextCtrlObj::operator=(const DrillTextCtrlObj& other)
{
    if (this == &other)
        return *this;
    id = other.id;
    font = other.font;
    // Both boxes now point at the same control, so text typed there shows up in GetText of either
    // one. The content left untouched here matters only once that control is gone.
    editor = other.editor;
    deviceRect = other.deviceRect;
    expandWidget = other.expandWidget;
    rotateWidget = other.rotateWidget;
    fontFieldSize = other.fontFieldSize;
    return *this;
}

void DrillTextCtrlObj::CopyFrom(const DrillTextCtrlObj& other, bool withText)
{
    if (this == &other)
        return;
    font = other.font;
    deviceRect = other.deviceRect;
    expandWidget = other.expandWidget;
    rotateWidget = other.rotateWidget;
    fontFieldSize = other.fontFieldSize;
    if (!withText)
        return;
    // With nothing to take, the box keeps its own text (and its editor is left alone).
    if (const TextBoxEditor* source = other.GetEditor())
        content = source->GetValue();
    else if (!other.content.empty())
        content = other.content;
    else
        return;
    // The live control must take the new text as well, or the next GetText would overwrite content
    // with the control's old value.
    UpdateTextCtrl();
}

void DrillTextCtrlObj::AssignNewId()
{
    id = ++textBoxIdCounter;
}

// The rotate handle's place is derived from the expand rectangle, which is why neither stored form
// writes it. Both readers call this once the corners are set.
void DrillTextCtrlObj::CenterRotateWidget()
{
    VECTOR3 centre;
    expandWidget.GetCentre(centre);
    rotateWidget.SetCentre(centre);
}

void DrillTextCtrlObj::CreateTextCtrl()
{
    std::shared_ptr<TextBoxEditor> made = GetWindowServices().CreateTextBoxEditor(deviceRect, font.GetFont());
    // Without a new control the box keeps the editor and font it had.
    if (!made)
        return;
    // Only this box moves to the new control; copies that shared the earlier one keep it alive
    // through their own pointers.
    editor = std::move(made);
    font = editor->GetFont();
}

void DrillTextCtrlObj::UpdateTextCtrl()
{
    if (TextBoxEditor* live = GetEditor())
        live->ChangeValue(content);
}

wxString DrillTextCtrlObj::GetText() const
{
    // A const read still writes the mutable content, so the last text read outlives the control
    // when the page destroys it.
    if (const TextBoxEditor* live = GetEditor())
        content = live->GetValue();
    return content;
}

void DrillTextCtrlObj::SetText(const wxString& text)
{
    // Storing the text first lets it survive when there is no editor; CreateTextCtrl's callers
    // push content into a control made later.
    content = text;
    if (TextBoxEditor* live = GetEditor())
        live->SetValue(content);
}

wxString DrillTextCtrlObj::EncodeLineFeeds(const wxString& text)
{
    // One character replaces one character, so the length stays the same: "a", line feed, "b" is
    // stored as "a", 0x0F, "b".
    wxString out(text);
    out.Replace(wxString(wxChar('\n')), wxString(kStoredLineFeed));
    return out;
}

wxString DrillTextCtrlObj::DecodeLineFeeds(const wxString& text)
{
    wxString out(text);
    out.Replace(wxString(kStoredLineFeed), wxString(wxChar('\n')));
    return out;
}

void DrillTextCtrlObj::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    object.AddMember("content", zeq::json::TextValue(EncodeLineFeeds(GetText()), allocator), allocator);

    zeq::json::Value fontObject(rapidjson::kObjectType);
    font.EmitJson(fontObject, allocator);
    // RapidJSON moves the value into the parent here and leaves fontObject null, so it has to be
    // filled before this call.
    object.AddMember("font", fontObject, allocator);

    zeq::json::Value rect(rapidjson::kObjectType);
    zeq::json::Value position;
    // The position written is the second corner, and the reader adds width and height to it to
    // regain the first. The two methods must keep using the same corner.
    VECTOR3(expandWidget.GetX2(), expandWidget.GetY2(), 0.0f).EmitJsonRapid(position, allocator, false);
    rect.AddMember("position", position, allocator);
    rect.AddMember("width", expandWidget.GetWidth(), allocator);
    rect.AddMember("height", expandWidget.GetHeight(), allocator);
    object.AddMember("textRect", rect, allocator);

    object.AddMember("fontFieldSize", static_cast<double>(fontFieldSize), allocator);
}

void DrillTextCtrlObj::ImportJsonRapid(const zeq::json::Value& object)
{
    if (!object.IsObject())
        return;
    // Without readable text the box keeps its content, which must not be decoded again.
    if (zeq::json::ReadText(object, "content", content))
        content = DecodeLineFeeds(content);
    if (const zeq::json::Value* fontObject = zeq::json::ObjectMember(object, "font"))
        font.ImportJson(*fontObject);
    if (const zeq::json::Value* rect = zeq::json::ObjectMember(object, "textRect"))
        ImportTextRectFromJsonRapid(*rect);
    zeq::json::ReadFloat(object, "fontFieldSize", fontFieldSize);
    // This comes after the font and rectangle members have been read because the control is built
    // from the font. The device rectangle is not part of the JSON, so the box's present one is
    // used.
    CreateTextCtrl();
    // Content goes straight to the new control. Calling GetText before this would replace the text
    // just read with the control's own value.
    if (TextBoxEditor* live = GetEditor())
        live->SetValue(content);
}

void DrillTextCtrlObj::ImportTextRectFromJsonRapid(const zeq::json::Value& textRect)
{
    // A missing member only logs a warning, and the import goes on with what it has: a missing
    // width or height counts as 0, which gives a rectangle flat in that direction.
    VECTOR3 position;
    if (const zeq::json::Value* array = zeq::json::ArrayMember(textRect, "position"))
        position.ImportJsonRapid(*array);
    else
        ZLOG_WARNING("ImportTextRectFromJsonRapid", "Missing position array");

    double w = 0.0;
    if (const zeq::json::Value* width = zeq::json::Member(textRect, "width"); width && width->IsNumber())
        w = zeq::json::NumberOrZero(*width);
    else
        ZLOG_WARNING("ImportTextRectFromJsonRapid", "Missing width property");

    double h = 0.0;
    if (const zeq::json::Value* height = zeq::json::Member(textRect, "height"); height && height->IsNumber())
        h = zeq::json::NumberOrZero(*height);
    else
        ZLOG_WARNING("ImportTextRectFromJsonRapid", "Missing height property");

    // With position (1, 2), width 3 and height 4, the second corner becomes (1, 2) and the first
    // (4, 6).
    expandWidget.SetSecondCorner(position.v[0], position.v[1]);
    expandWidget.SetFirstCorner(static_cast<float>(position.v[0] + w), static_cast<float>(position.v[1] + h));
    CenterRotateWidget();
}

template <class Archive>
void DrillTextCtrlObj::save(Archive& ar, const unsigned int) const
{
    // The order of these writes is the file format of class version 3 and must match the reads in
    // load. A change of order or fields needs a higher BOOST_CLASS_VERSION and a branch there.
    const wxString text = EncodeLineFeeds(GetText());
    ar << font;
    ar << deviceRect.x << deviceRect.y << deviceRect.width << deviceRect.height;
    ar << fontFieldSize;
    ar << expandWidget;
    ar << text;
}

template <class Archive>
void DrillTextCtrlObj::load(Archive& ar, const unsigned int version)
{
    if (version < 2)
    {
        // The description, at the size the box had before it.
        wxString description;
        ar >> description;
        font = StoredFont::FromDescription(description).WithSizeOf(font);
    }
    else
    {
        ar >> font;
    }

    VECTOR2 oldFirst;
    VECTOR2 oldSecond;
    // Versions 0 to 2 carry two corner points that have to be read even where they go unused, or
    // every later read would start at the wrong place. Only version 0 uses them.
    if (version <= 2)
        ar >> oldFirst >> oldSecond;
    ar >> deviceRect.x >> deviceRect.y >> deviceRect.width >> deviceRect.height;
    ar >> fontFieldSize;
    if (version == 0)
    {
        // The old points are opposite corners paired the other way. Old first (1, 2) and old
        // second (5, 6) give first corner (5, 2) and second corner (1, 6).
        expandWidget.SetFirstCorner(oldSecond.v[0], oldFirst.v[1]);
        expandWidget.SetSecondCorner(oldFirst.v[0], oldSecond.v[1]);
    }
    else
    {
        ar >> expandWidget;
    }

    CenterRotateWidget();
    // The font must already be read, since the control is made with it; the text follows in the
    // stream and is pushed in afterwards.
    CreateTextCtrl();

    wxString text;
    ar >> text;
    content = DecodeLineFeeds(text);
    if (TextBoxEditor* live = GetEditor())
        live->SetValue(content);
}

// The template bodies live in this source file, so each archive type that other sources use needs
// its instantiation here, or the link fails.
template void DrillTextCtrlObj::save(zeq::archive::OArchive&, const unsigned int) const;
template void DrillTextCtrlObj::load(zeq::archive::IArchive&, const unsigned int);
