// The drill a test starts from, built in one place: the set list emptied and filled with sets (of
// subsets where asked), an empty bull pen, the current location at set 1, count 0, and a fresh
// roster with performers.
//
//     zeq::test::DrillBuilder().Sets(3).Performers(5).Build();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "drill/BullPen.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"

namespace zeq::test
{
class DrillBuilder
{
public:
    // Sets of that many counts, one subset each.
    DrillBuilder& Sets(int number, int counts = 8)
    {
        for (int i = 0; i < number; ++i)
            shape.push_back({counts});
        return *this;
    }
    // One set split into subsets of these counts.
    DrillBuilder& SetOfSubsets(const std::vector<int>& subsetCounts)
    {
        shape.push_back(subsetCounts);
        return *this;
    }
    // Performers of the model at the point, in a fresh roster.
    DrillBuilder& Performers(int number, float x = 0.0f, float y = 0.0f, const wxString& model = wxS("James"))
    {
        performerCount += number;
        atX = x;
        atY = y;
        modelName = model;
        return *this;
    }
    // A fresh roster even without performers.
    DrillBuilder& FreshRoster()
    {
        freshRoster = true;
        return *this;
    }

    // Builds the drill; the performers are those of GetPerformers, in roster order.
    DrillSetListSingleton* Build()
    {
        DrillSetListSingleton* setList = GetDLS();
        setList->ClearSetList();
        // The bull pen is the field's, which outlives every drill: its rows name performers and
        // forms of set 1 of the drill that was there before.
        setList->GetFieldGeometry().SetBullPen(std::make_shared<BullPen>());
        for (const std::vector<int>& subsets : shape)
        {
            int total = 0;
            for (int counts : subsets)
                total += counts;
            setList->AddNewSet(total, -1, false, true);
            DrillSet* set = setList->GetDrillSetAt(setList->GetNumberOfSets());
            int start = 0;
            for (size_t i = 0; i + 1 < subsets.size(); ++i)
            {
                start += subsets[i];
                set->SplitSubsetAt(start);
            }
            set->SetCurrentSubset(0);
        }
        // The times of a new drill (no music, no set times), as File > New leaves them.
        setList->GetTimelineModel().Reset();
        setList->SetCurrentSetAndCount(1, 0);
        performers.clear();
        if (freshRoster || performerCount > 0)
        {
            PerformerListSingleton::DestroyInstance();
            PerformerListSingleton* roster = GetPLS();
            for (int i = 0; i < performerCount; ++i)
                performers.push_back(roster->CreatePerformer(atX, atY, modelName));
        }
        return setList;
    }

    const std::vector<std::shared_ptr<Performer>>& GetPerformers() const { return performers; }
    // The performers' ids, in roster order.
    std::vector<std::string> GetIds() const
    {
        std::vector<std::string> ids;
        for (const auto& performer : performers)
            ids.push_back(performer->GroupableObject::GetName());
        return ids;
    }

private:
    std::vector<std::vector<int>> shape;
    int performerCount = 0;
    float atX = 0.0f;
    float atY = 0.0f;
    wxString modelName = wxS("James");
    bool freshRoster = false;
    std::vector<std::shared_ptr<Performer>> performers;
};
} // namespace zeq::test
