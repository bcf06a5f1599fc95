#include "frame/InfoPanel.h"

#include "platform/NotBuiltYet.h"

InfoPanel::InfoPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    NOT_BUILT_YET_VOID("InfoPanel::InfoPanel");
}
