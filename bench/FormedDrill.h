// A large drill as users make them: the large drill's sets and dots (LargeDrill.h), every third set
// split into three subsets (at counts 2 and 4) whose moves are the benchmark mix (MixedMotion.h:
// a straight move, a curve, a rotation and an end hold), forms in every subset of every set with
// every performer on one (lines of 25), end holds of two counts for every other performer in the
// sets of one subset, turned labels, and count events in every other set.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LargeDrill.h"
#include "MixedMotion.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/FormLine.h"

namespace bench
{
// The sets of three subsets: every third set.
inline bool HasThreeSubsets(int set)
{
    return set % 3 == 0;
}

inline std::vector<std::shared_ptr<Performer>> BuildFormedDrill(int performers, int sets)
{
    constexpr int kCounts = 8;
    constexpr int kLine = 25;
    std::vector<std::shared_ptr<Performer>> made = BuildLargeDrill(performers, sets, kCounts);
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();

    PerformerGroup everyone(std::string(), false, true);
    for (const auto& performer : made)
        everyone.AddMember(performer);
    for (int s = 1; s <= sets; ++s)
    {
        if (!HasThreeSubsets(s))
            continue;
        DrillSetListSingleton::InsertSubsetAt(s, 0, 2);
        DrillSetListSingleton::InsertSubsetAt(s, 1, 4);
        roster->AddGroupToSubset(s, 1, 2, &everyone);
        roster->AddGroupToSubset(s, 2, 4, &everyone);
        for (const auto& performer : made)
        {
            const VECTOR3 dot = performer->GetPositionAtSubset(s, 0);
            performer->SetMotionObjects(s, MixedMotion(dot.v[0], dot.v[1], 0.5f));
            performer->GetSetData(s)->GetMotionControl()->CalculatePercentOfSet(kCounts);
        }
    }

    // Lines of performers, side by side across the field, in every subset.
    for (int s = 1; s <= sets; ++s)
    {
        const int subsets = setList->GetDrillSetAt(s)->GetNumberOfSubsets();
        for (int k = 0; k < subsets; ++k)
        {
            setList->SetCurrentSetAndSubset(s, k, 0);
            DrillSet* drillSet = setList->GetDrillSetAt(s);
            for (int first = 0; first < performers; first += kLine)
            {
                const int line = first / kLine;
                const float x = static_cast<float>(line % 8) * 4.0f - 16.0f + static_cast<float>((s + k) % 3) * 0.5f;
                const float y = static_cast<float>(line / 8) * 1.5f - 7.0f;
                auto form = std::make_shared<FormLine>();
                form->SetPoint(VECTOR2(x, y), 0);
                form->SetPoint(VECTOR2(x + 3.5f, y + static_cast<float>(s % 4) * 0.25f), 1);
                form->SetEndPointPlaced(true);
                drillSet->AddForm(form, false);
                form->RebuildGeometry();
                PerformerGroup members(std::string(), false, true);
                for (int i = first; i < std::min(performers, first + kLine); ++i)
                    members.AddMember(made[static_cast<size_t>(i)]);
                form->InsertGroup(&members);
            }
        }
    }

    int i = 0;
    for (const auto& performer : made)
    {
        for (int s = 1; s <= sets; ++s)
        {
            const double turn = static_cast<double>((i + s) % 8) * M_PI / 4.0;
            const int subsets = setList->GetDrillSetAt(s)->GetNumberOfSubsets();
            for (int k = 0; k < subsets; ++k)
                performer->SetLabel(VECTOR2(static_cast<float>(std::cos(turn)), static_cast<float>(std::sin(turn))),
                                    40.0f + static_cast<float>((i + k) % 3) * 10.0f, s, k);
            if (!HasThreeSubsets(s) && i % 2 == 0)
                performer->SetEndSubholdCounts(s, 0, 2);
        }
        for (int s = 1; s <= sets; s += 2)
        {
            performer->AddCountEvent(s, 2, CEAngleUpperBody(static_cast<float>((i + s) % 8) * 45.0f).Clone());
            performer->AddCountEvent(s, 6, CEAngleLowerBody(static_cast<float>((i + s) % 4) * 90.0f).Clone());
        }
        ++i;
    }
    setList->SetCurrentSetAndCount(1, 0);
    return made;
}
} // namespace bench
