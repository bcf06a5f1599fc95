// A free text box of the print-layout page. Its rectangle is held in field coordinates so that it
// keeps its place when the page is zoomed or panned; its text is edited in a multi-line control
// that lives on the page (its editor). Boxes are held by value in their subset.
#pragma once

#include <boost/serialization/access.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <memory>


#include "forms/WidgetExpand.h"
#include "forms/WidgetRotate.h"
#include "foundation/Json.h"
#include "foundation/StoredFont.h"
#include "foundation/TextBoxEditor.h"
#include "platform/ArchiveKit.h"

class DrillTextCtrlObj
{
public:
    // Takes the next id of the process-wide counter when newId is set, else id 0.
    explicit DrillTextCtrlObj(bool newId = false);
    // Copies every field; the copy shares the editor.
    DrillTextCtrlObj(const DrillTextCtrlObj& other) = default;
    // Copies id, font, editor, device rectangle, handles and font field size; selected and
    // content keep their values.
    DrillTextCtrlObj& operator=(const DrillTextCtrlObj& other);

    // Copies font, device rectangle, handles and font field size, and with withText the text.
    void CopyFrom(const DrillTextCtrlObj& other, bool withText);
    void AssignNewId();
    void CenterRotateWidget();
    // Makes the box's editor on the print-layout page, hidden; nothing when there is no page.
    void CreateTextCtrl();
    // Puts content into the editor without a change notification.
    void UpdateTextCtrl();

    // The box's text: the editor's value while there is one (content follows it), else content.
    wxString GetText() const;
    void SetText(const wxString& text);

    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const;
    void ImportJsonRapid(const zeq::json::Value& object);
    void ImportTextRectFromJsonRapid(const zeq::json::Value& textRect);

    int GetId() const { return id; }
    // The editor while the page still holds its control; null otherwise.
    TextBoxEditor* GetEditor() const { return editor && editor->IsAlive() ? editor.get() : nullptr; }
    const wxFont& GetFont() const { return font.GetFont(); }
    void SetFont(const wxFont& value) { font = value; }
    const wxRect& GetDeviceRect() const { return deviceRect; }
    void SetDeviceRect(const wxRect& rect) { deviceRect = rect; }
    bool IsSelected() const { return selected; }
    void SetSelected(bool value) { selected = value; }
    WidgetExpand& GetExpandWidget() { return expandWidget; }
    const WidgetExpand& GetExpandWidget() const { return expandWidget; }
    WidgetRotate& GetRotateWidget() { return rotateWidget; }
    const WidgetRotate& GetRotateWidget() const { return rotateWidget; }
    float GetFontFieldSize() const { return fontFieldSize; }
    void SetFontFieldSize(float value) { fontFieldSize = value; }

    // Line feeds as the stored forms write them, and back.
    static wxString EncodeLineFeeds(const wxString& text);
    static wxString DecodeLineFeeds(const wxString& text);

private:
    int id = 0;
    StoredFont font;
    std::shared_ptr<TextBoxEditor> editor;
    wxRect deviceRect;
    bool selected = false;
    WidgetExpand expandWidget;
    WidgetRotate rotateWidget;
    float fontFieldSize = 0.0f;
    mutable wxString content;

    ZEQ_ARCHIVE_MEMBERS()
};

BOOST_CLASS_VERSION(DrillTextCtrlObj, 3)
BOOST_CLASS_TRACKING(DrillTextCtrlObj, boost::serialization::track_never)
