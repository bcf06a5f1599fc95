// The music commands.
#include "frame/DrillFrame.h"

#include "platform/NotBuiltYet.h"

void DrillFrame::OnLoadMedia(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnLoadMedia");
}

void DrillFrame::OnSyncMusic(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnSyncMusic");
}
