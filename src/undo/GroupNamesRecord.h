// The order of every performer's group names. A group taken away with a subset or a set and given
// back puts its name after the performer's other names; an action that gives it back puts the
// recorded order back with it.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"

class GroupNamesRecord
{
public:
    void Capture()
    {
        names.clear();
        for (const auto& performer : PerformerListSingleton::GetPerformers())
            names[performer->GetName()] = performer->GetGroupNames();
    }

    // Puts the recorded order back for every performer that holds the recorded names, no more and
    // no fewer.
    void Restore() const
    {
        for (const auto& performer : PerformerListSingleton::GetPerformers())
        {
            auto found = names.find(performer->GetName());
            if (found == names.end() || found->second == performer->GetGroupNames())
                continue;
            std::vector<std::string> recorded = found->second;
            std::vector<std::string> live = performer->GetGroupNames();
            std::sort(recorded.begin(), recorded.end());
            std::sort(live.begin(), live.end());
            if (recorded != live)
                continue;
            for (const std::string& name : found->second)
            {
                performer->RemoveGroupName(name);
                performer->AddGroupName(name);
            }
        }
    }

private:
    std::map<std::string, std::vector<std::string>> names;
};
