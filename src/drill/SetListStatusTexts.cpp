#include "drill/SetListStatusTexts.h"

#include <wx/window.h>

void SetListStatusTexts::SetText(Kind kind, const wxString& text)
{
    texts[kind] = text;
    if (controls[kind])
        controls[kind]->SetLabel(text);
}
