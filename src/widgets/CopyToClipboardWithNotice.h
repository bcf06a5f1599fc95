// Copies a text to the clipboard and confirms it in a ClipboardNotice above a window.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace zeq::misc
{
// Nothing without an anchor or with an empty text, nor when the clipboard cannot be opened.
// Otherwise the text goes on the clipboard as plain text and a notice, a child of the anchor,
// shows the message (the text itself when the message is empty) near the window given, or in
// the middle of the display when it is null.
void CopyToClipboardWithNotice(wxWindow* anchor, const wxString& text, const wxString& message,
                               wxWindow* near);
} // namespace zeq::misc
