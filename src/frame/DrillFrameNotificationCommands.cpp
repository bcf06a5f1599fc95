// The notification history command.
#include "frame/DrillFrame.h"

#include "platform/NotBuiltYet.h"

void DrillFrame::OnNotificationHistory(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnNotificationHistory");
}
