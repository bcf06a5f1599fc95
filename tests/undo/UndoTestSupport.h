// The undo tests' drill: a set list of 8-count sets, a fresh roster and a fresh global history.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "forms/FormLine.h"
#include "undo/UndoSingleton.h"
#include "support/DrillBuilder.h"

namespace undo_test
{
class UndoDrill : public ::testing::Test
{
protected:
    DrillSetListSingleton* dls = nullptr;
    PerformerListSingleton* pls = nullptr;
    UndoSingleton* history = nullptr;

    void SetUp() override
    {
        Form::SetSnapFunction([](const VECTOR3& p) { return p; });
        UndoSingleton::DestroyInstance();
        dls = zeq::test::DrillBuilder().Sets(3).FreshRoster().Build();
        pls = GetPLS();
        history = UndoSingleton::Instance();
    }

    void TearDown() override
    {
        UndoSingleton::DestroyInstance();
        PerformerListSingleton::DestroyInstance();
        dls->ClearSetList();
        Form::SetSnapFunction(nullptr);
    }

    // n performers at (i, 0) in every set.
    std::vector<std::shared_ptr<Performer>> AddPerformers(int n)
    {
        std::vector<std::shared_ptr<Performer>> added;
        for (int i = 0; i < n; ++i)
            added.push_back(pls->CreatePerformer(static_cast<float>(i), 0.0f, wxS("James")));
        return added;
    }

    static std::unique_ptr<PerformerGroup> GroupOf(const std::vector<std::shared_ptr<Performer>>& performers)
    {
        auto group = std::make_unique<PerformerGroup>(std::string(), false, true);
        for (const auto& p : performers)
            group->AddMember(p);
        return group;
    }

    // Splits the set at count 4 into subsets 0 and 1 and gives subset 1 to the performers; returns
    // them as one group.
    std::unique_ptr<PerformerGroup> GiveSecondSubset(int set, const std::vector<std::shared_ptr<Performer>>& performers)
    {
        EXPECT_EQ(dls->SplitSubsetAt(set, 4), 1);
        pls->ShiftSubsetNumbers(set, 1, 1);
        auto group = GroupOf(performers);
        pls->AddGroupToSubset(set, 1, 4, group.get());
        return group;
    }

    // A line of dots one step apart from (x, y) to the right, added to the subset under the name.
    std::shared_ptr<FormLine> AddLine(int set, int subset, int number, float x, float y, int dots)
    {
        auto line = std::make_shared<FormLine>();
        line->SetName("Form " + std::to_string(number) + " Set " + std::to_string(set) + " Subset " +
                      std::to_string(subset));
        line->SetPoint(VECTOR2(x, y), 0);
        line->SetPoint(VECTOR2(x + 0.375f * static_cast<float>(dots - 1), y), 1);
        line->SetEndPointPlaced(true);
        line->SetInterval(2.0f);
        line->Deselect();
        dls->GetSubset(set, subset)->GetForms().push_back(line);
        return line;
    }

    static VECTOR3 At(const std::shared_ptr<Performer>& p, int set, int subset = 0)
    {
        return p->GetPositionAtSubset(set, subset);
    }
};
} // namespace undo_test
