// The roster tests' drill: a set list of 8-count sets at (1, 0) and a fresh roster.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/Archive.h"
#include "support/DrillBuilder.h"

namespace roster_test
{
using Ids = std::vector<std::string>;

// A drill of the given number of 8-count sets at (1, 0) and a fresh roster.
class Roster : public ::testing::Test
{
protected:
    DrillSetListSingleton* dls = nullptr;
    PerformerListSingleton* pls = nullptr;

    void SetUp() override { Build(4); }

    void TearDown() override
    {
        PerformerListSingleton::DestroyInstance();
        dls->ClearSetList();
    }

    void Build(int sets)
    {
        dls = zeq::test::DrillBuilder().Sets(sets).FreshRoster().Build();
        pls = GetPLS();
    }

    std::shared_ptr<Performer> Add(float x, float y) { return pls->CreatePerformer(x, y, wxS("James")); }

    Ids RosterIds() const
    {
        Ids ids;
        for (const auto& p : PerformerListSingleton::GetPerformers())
            ids.push_back(p->GetName());
        return ids;
    }

    static VECTOR3 Dot(const std::shared_ptr<Performer>& p, int set) { return p->GetSetData(set)->GetDot().GetVector(); }

    // Moves a performer's dot of a set; the paths on both sides follow.
    static void Place(const std::shared_ptr<Performer>& p, int set, float x, float y)
    {
        p->SetPositionFromVector(VECTOR3(x, y, 0.0f), set, 0);
    }

    std::string SaveRoster()
    {
        std::ostringstream out;
        {
            auto ar = zeq::archive::OpenForWriting(out);
            const PerformerListSingleton& roster = *pls;
            *ar << roster;
        }
        return out.str();
    }

    void LoadRoster(const std::string& text)
    {
        std::istringstream in(text);
        auto ar = zeq::archive::OpenForReading(in);
        pls->ResetAndLoad(*ar);
    }
};

inline void ExpectPoint(const VECTOR3& p, float x, float y)
{
    EXPECT_NEAR(p.v[0], x, 1e-4f);
    EXPECT_NEAR(p.v[1], y, 1e-4f);
}

} // namespace roster_test
