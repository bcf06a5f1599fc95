// What a step that adds, cuts, merges or removes a set changed: the performers' records of the
// sets it works in and the states every set starts in (SetRecordChange), the order of their group
// names (GroupNamesRecord), and every set's tempo with the music set times. The step moves the
// drill's start, count events, counts and groups between the set and the sets beside it, and the
// commands that put the structure back give them back only in part: undo and redo put back what
// the step changed, and nothing the user changed since.
//
// Begin before the step, End after it (or, when the step's caller did not, at the first undo);
// Leave before undo or redo changes the structure back, Arrive after.
#pragma once

#include <string>
#include <vector>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/SetTimes.h"
#include "undo/GroupNamesRecord.h"
#include "undo/SetRecordChange.h"

class SetStructureRecord
{
public:
    // Before the step: the sets first..last as they are.
    void Begin(int first, int last)
    {
        const int sets = DrillSetListSingleton::Instance()->GetNumberOfSets();
        records.BeginForEveryone(std::max(1, first), std::min(sets, last), true);
        groupNames.Begin();
        timing[0].Capture();
    }
    // After the step: the sets first..last it left, and which set before each of them is.
    void End(int first, int last, SetRecordChange::SetPairs pairs)
    {
        const int sets = DrillSetListSingleton::Instance()->GetNumberOfSets();
        last = std::min(sets, last);
        std::erase_if(pairs, [last](const auto& pair) { return pair.second > last || pair.second < 1; });
        records.End(std::max(1, first), last, std::move(pairs));
        groupNames.End();
        timing[1].Capture();
        live = 1;
    }
    bool IsEnded() const { return records.IsEnded(); }
    // The performer is one the record keeps: there before the step, not added since.
    bool Keeps(const std::string& name) const { return records.Keeps(name); }

    void Leave()
    {
        records.Leave();
        groupNames.Leave();
        timing[live].Capture();
    }
    void Arrive()
    {
        live = 1 - live;
        timing[live].Restore();
        records.Arrive();
        groupNames.Arrive();
    }

private:
    // Every set's tempo and the music set times, as one side of the step has them.
    struct Timing
    {
        std::vector<float> tempos;
        std::vector<int> times;
        bool captured = false;

        void Capture()
        {
            DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
            tempos.clear();
            for (int s = 1; s <= setList->GetNumberOfSets(); ++s)
                tempos.push_back(setList->GetDrillSetAt(s)->GetTempo());
            times = setList->GetSetTimes().GetSetTimes();
            captured = true;
        }
        // The tempos where the drill has the recorded number of sets; the set times.
        void Restore() const
        {
            if (!captured)
                return;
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
    };

    SetRecordChange records;
    GroupNamesRecord groupNames;
    Timing timing[2];
    int live = 1;
};
