// What a step changed in the performers' lists of group names, as the difference between the lists
// before it and the lists it left. A step that takes a group away with a set or a subset and gives
// it back, or that runs a tally of count events, changes the names and their order; undo puts back
// each name the step added or took away where the live list still agrees with what the step left,
// and the recorded order. The selection is no part of it: selecting and deselecting between the
// step and its undo changes nothing here, and the selection's name keeps its place in the list.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"

class GroupNamesRecord
{
public:
    // Before the step.
    void Begin() { pending = prv_Capture(); }
    // After the step: keeps the lists of the performers whose names the step changed.
    void End()
    {
        const std::map<std::string, Names> left = prv_Capture();
        difference.clear();
        for (auto& [name, before] : pending)
        {
            auto found = left.find(name);
            if (found != left.end() && found->second != before)
                difference[name] = {std::move(before), found->second};
        }
        pending.clear();
        ended = true;
    }
    bool IsEnded() const { return ended; }
    // Undo or redo, before the structure is changed back.
    void Leave() { pending = prv_Capture(); }
    // Once it is back: the other side's lists where the live ones hold what the step left.
    void Arrive()
    {
        std::map<std::string, std::pair<Names, Names>> back;
        for (const auto& performer : PerformerListSingleton::GetPerformers())
        {
            const std::string& name = performer->GetName();
            auto leftFound = pending.find(name);
            if (leftFound == pending.end())
                continue;
            const Names& left = leftFound->second;
            Names wanted = left;
            if (auto found = difference.find(name); found != difference.end())
                wanted = prv_Merge(found->second.first, found->second.second, left);
            const Names live = prv_WithoutSelection(performer->GetGroupNames());
            if (live != wanted)
                prv_Write(*performer, wanted);
            if (wanted != left)
                back[name] = {left, wanted};
        }
        difference = std::move(back);
        pending.clear();
    }

private:
    using Names = std::vector<std::string>;
    static constexpr const char* kSelection = "SELECTION";

    static Names prv_WithoutSelection(const Names& names)
    {
        Names kept;
        for (const std::string& name : names)
            if (name != kSelection)
                kept.push_back(name);
        return kept;
    }

    static std::map<std::string, Names> prv_Capture()
    {
        std::map<std::string, Names> lists;
        for (const auto& performer : PerformerListSingleton::GetPerformers())
            lists[performer->GetName()] = prv_WithoutSelection(performer->GetGroupNames());
        return lists;
    }

    static bool prv_Has(const Names& names, const std::string& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // Each name the step added or took away follows the step's other side where the live list
    // still agrees with what the step left; every other name follows the live list. In the other
    // side's order, then the live list's.
    static Names prv_Merge(const Names& target, const Names& stepLeft, const Names& live)
    {
        auto keep = [&](const std::string& name)
        {
            const bool inTarget = prv_Has(target, name);
            const bool inLeft = prv_Has(stepLeft, name);
            const bool inLive = prv_Has(live, name);
            return inTarget != inLeft && inLive == inLeft ? inTarget : inLive;
        };
        Names merged;
        for (const Names* list : {&target, &live})
            for (const std::string& name : *list)
                if (!prv_Has(merged, name) && keep(name))
                    merged.push_back(name);
        return merged;
    }

    // The names in that order, the selection's name after the names it followed.
    static void prv_Write(Performer& performer, const Names& wanted)
    {
        const Names& live = performer.GetGroupNames();
        Names written = wanted;
        const auto selected = std::find(live.begin(), live.end(), kSelection);
        if (selected != live.end())
        {
            size_t at = 0;
            for (size_t i = 0; i < written.size(); ++i)
                if (std::find(live.begin(), selected, written[i]) != selected)
                    at = i + 1;
            written.insert(written.begin() + static_cast<std::ptrdiff_t>(at), kSelection);
        }
        performer.SetGroupNames(std::move(written));
    }

    std::map<std::string, Names> pending;
    // Per performer whose list differs: the other side's list and the live side's as it was left.
    std::map<std::string, std::pair<Names, Names>> difference;
    bool ended = false;
};
