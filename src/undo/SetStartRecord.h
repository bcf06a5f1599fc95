// How every set of the drill starts: each performer's starting state in it, the set's tempo and
// the music set times. Adding, cutting or removing a set moves count events between sets, and the
// states the later sets start in follow the events; cutting a set takes the tempos from the set
// times, and merging one drops a set time whether or not cutting made one. An action that puts the
// set structure back puts these back with it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "drill/SetTimes.h"
#include "ensemble/EventState.h"
#include "ensemble/PerformerListSingleton.h"

class SetStartRecord
{
public:
    void Capture()
    {
        starts.clear();
        tempos.clear();
        for (const auto& performer : PerformerListSingleton::GetPerformers())
        {
            std::vector<EventState>& sets = starts[performer->GetName()];
            for (int s = 1; s <= performer->GetNumberOfSets(); ++s)
                sets.push_back(performer->GetSetData(s)->GetStartState());
        }
        DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
        for (int s = 1; s <= setList->GetNumberOfSets(); ++s)
            tempos.push_back(setList->GetDrillSetAt(s)->GetTempo());
        times = setList->GetSetTimes().GetSetTimes();
        captured = true;
    }

    // Puts the states back into the performers that still exist and the tempos into the sets,
    // where the drill has the recorded number of sets, and the set times back.
    void Restore() const
    {
        if (!captured)
            return;
        for (const auto& performer : PerformerListSingleton::GetPerformers())
        {
            auto found = starts.find(performer->GetName());
            if (found == starts.end() || static_cast<int>(found->second.size()) != performer->GetNumberOfSets())
                continue;
            for (size_t i = 0; i < found->second.size(); ++i)
                performer->GetSetData(static_cast<int>(i) + 1)->GetStartState() = found->second[i];
        }
        DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
        if (static_cast<int>(tempos.size()) == setList->GetNumberOfSets())
            for (size_t i = 0; i < tempos.size(); ++i)
                setList->GetDrillSetAt(static_cast<int>(i) + 1)->SetTempo(tempos[i]);
        if (setList->GetSetTimes().GetSetTimes() != times)
        {
            setList->GetSetTimes().SetSetTimes(times);
            setList->RefreshTimeline();
        }
    }

private:
    std::map<std::string, std::vector<EventState>> starts;
    std::vector<float> tempos;
    std::vector<int> times;
    bool captured = false;
};
