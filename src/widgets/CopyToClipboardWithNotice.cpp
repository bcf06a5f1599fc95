/*
 * Puts a text on the system clipboard and then opens a ClipboardNotice that hides itself.
 */
#include "widgets/CopyToClipboardWithNotice.h"

#include <wx/clipbrd.h>

#include "widgets/ClipboardNotice.h"

namespace zeq::misc
{
void CopyToClipboardWithNotice(wxWindow* anchor, const wxString& text, const wxString& message,
                               wxWindow* near)
{
    if (anchor == nullptr || text.empty())
        return;
    if (!wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();

    auto* notice = new ClipboardNotice(anchor, message.empty() ? text : message);
    notice->ShowNear(near);
}
} // namespace zeq::misc
