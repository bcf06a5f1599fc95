// What an end-to-end test reads back from a saved drill without linking the program: the drill is
// opened by the program's own reader in tremolan_e2e_drills ("tremolan_e2e_drills facts FILE"),
// which prints one line for each set and one for each performer in each subset, and the test
// parses those lines here.
//
//     set <set> counts <counts> subsets <subsets>
//     performer <set> <subset> <x> <y> <step multiplier> <label x> <label y> <label length>
//         <start subhold> <end subhold> <name>            (one line; the name runs to its end)
//     start <set> <upper-body angle> <lower-body angle> <name>   (the angles a performer's set starts with)
//     event <set> <count> <type> <name>   (a count event of the performer's set, by its type number)
#pragma once

#include <map>
#include <set>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

namespace e2e
{
struct SetFacts
{
    int counts = 0;
    int subsets = 0;
    bool operator==(const SetFacts&) const = default;
};

struct PerformerFacts
{
    float x = 0;
    float y = 0;
    float stepMultiplier = 0;
    float labelX = 0;
    float labelY = 0;
    float labelLength = 0;
    int startSubhold = 0;
    int endSubhold = 0;
    bool operator==(const PerformerFacts&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PerformerFacts& facts)
{
    return out << "at " << facts.x << " " << facts.y << ", step multiplier " << facts.stepMultiplier << ", label "
               << facts.labelX << " " << facts.labelY << " length " << facts.labelLength << ", subholds "
               << facts.startSubhold << " " << facts.endSubhold;
}

// Where a performer's facts stand: its name, set and subset.
using PerformerAt = std::tuple<std::string, int, int>;

struct DrillFacts
{
    std::map<int, SetFacts> sets;
    std::map<PerformerAt, PerformerFacts> performers;
    // The upper-body and lower-body angles each performer's set starts with, by name and set.
    std::map<std::pair<std::string, int>, std::pair<float, float>> starts;
    // The count events: the performer's name, the set, the count within it and the event's type.
    std::set<std::tuple<std::string, int, int, int>> events;
};

inline DrillFacts ParseDrillFacts(const std::string& text)
{
    DrillFacts facts;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "set")
        {
            int set = 0;
            SetFacts one;
            std::string word;
            if (words >> set >> word >> one.counts >> word >> one.subsets)
                facts.sets[set] = one;
        }
        else if (kind == "performer")
        {
            int set = 0;
            int subset = 0;
            PerformerFacts one;
            std::string name;
            if (words >> set >> subset >> one.x >> one.y >> one.stepMultiplier >> one.labelX >> one.labelY >>
                one.labelLength >> one.startSubhold >> one.endSubhold && std::getline(words >> std::ws, name))
                facts.performers[{name, set, subset}] = one;
        }
        else if (kind == "start")
        {
            int set = 0;
            std::pair<float, float> angles;
            std::string name;
            if (words >> set >> angles.first >> angles.second && std::getline(words >> std::ws, name))
                facts.starts[{name, set}] = angles;
        }
        else if (kind == "event")
        {
            int set = 0;
            int count = 0;
            int type = 0;
            std::string name;
            if (words >> set >> count >> type && std::getline(words >> std::ws, name))
                facts.events.insert({name, set, count, type});
        }
    }
    return facts;
}
} // namespace e2e
