// Set times removed from the timeline's list: the toggle of UAAddSetTime, after which the list
// in place is put into force again (so the tempos follow it).
#pragma once

#include "undo/UAAddSetTime.h"

class UARemoveSetTime : public UAAddSetTime
{
public:
    UARemoveSetTime(TimelineModel* timeline, std::vector<int> before, std::vector<int> after);

protected:
    void prv_AfterLayout() override;
};
