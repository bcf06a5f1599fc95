// A drill with one set and a roster of performers, for form tests that put performers on dots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "forms/Form.h"
#include "support/DrillBuilder.h"

namespace form_test
{
struct RosterFixture
{
    explicit RosterFixture(int count)
    {
        zeq::test::DrillBuilder drill;
        drill.Sets(1).Performers(count).FreshRoster().Build();
        ids = drill.GetIds();
    }
    ~RosterFixture()
    {
        PerformerListSingleton::Instance()->Reset();
        DrillSetListSingleton::Instance()->ClearSetList();
    }
    // A group of the performers first .. first + count - 1, in order.
    std::unique_ptr<PerformerGroup> Group(int first, int count) const
    {
        auto group = std::make_unique<PerformerGroup>("inserted");
        for (int i = first; i < first + count; ++i)
            group->AddMember(PerformerListSingleton::Instance()->GetPerformerByName(ids[static_cast<std::size_t>(i)]));
        return group;
    }
    std::vector<std::string> ids;
};

// The performer ids on the form's dots, "" for an empty dot.
inline std::vector<std::string> DotIds(const Form& form)
{
    std::vector<std::string> out;
    for (const Dot* dot : form.GetDots())
        out.push_back(dot->GetStoredPerformerName());
    return out;
}
} // namespace form_test
