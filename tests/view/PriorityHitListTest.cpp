// Choosing one hit of a click: the key of each hit record, the priority of the keys, buffer order
// among equal keys, unlisted keys and short or cut-off records.
#include <stdexcept>

#include <gtest/gtest.h>

#include "view/PriorityHitList.h"

namespace priority_hit_list_test
{
// A pick buffer of the given records (names only; the depths are made up, the nearest last).
std::vector<unsigned> Buffer(const std::vector<std::vector<unsigned>>& records)
{
    std::vector<unsigned> buffer;
    unsigned depth = 4000000000u;
    for (const std::vector<unsigned>& names : records)
    {
        buffer.push_back(static_cast<unsigned>(names.size()));
        buffer.push_back(depth);
        buffer.push_back(depth);
        depth -= 1000000000u;
        buffer.insert(buffer.end(), names.begin(), names.end());
    }
    return buffer;
}

TEST(PriorityHitList, ChoosesByKeyThenBufferOrderNeverByDepth)
{
    const struct
    {
        const char* what;
        std::vector<std::vector<unsigned>> records;
        std::size_t winner;
    } cases[] = {
        {"tool beats performer, performer nearer", {{204, 200, 3}, {800, 7}}, 1},
        {"tool beats performer, tool nearer", {{800, 7}, {204, 200, 3}}, 0},
        {"rotate widget beats performer", {{204, 200, 3}, {203, 902}}, 1},
        {"node beats performer", {{204, 200, 3}, {204, 0, 5}}, 1},
        {"control handle beats performer", {{204, 200, 3}, {204, 1, 5}}, 1},
        {"form part is the fourth name", {{204, 200, 3}, {203, 201, 4, 0}}, 1},
        {"equal keys: first in the buffer", {{204, 200, 3}, {204, 200, 9}}, 0},
        {"unlisted never wins over listed", {{204, 4711}, {204, 200, 9}}, 1},
        {"no key listed: the first", {{204, 4711}, {204, 4712}}, 0},
        {"single unlisted key wins", {{1082, 4711}}, 0},
        {"single one-name record wins", {{204}}, 0},
        {"short record is unlisted", {{204}, {204, 527}}, 1},
        {"short form record is unlisted", {{203, 201, 0}, {204, 527}}, 1},
        {"one name 0 is not the node key", {{0}, {204, 3}}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<unsigned> buffer = Buffer(c.records);
        const PriorityHitList list(static_cast<int>(c.records.size()), buffer.data(), buffer.size());
        const std::vector<int> expected(c.records[c.winner].begin(), c.records[c.winner].end());
        EXPECT_EQ(list.GetHighestPriorityHit(), expected);
    }
}

TEST(PriorityHitList, NeverReadsPastTheRecordsInTheBuffer)
{
    // A hit count larger than the records, and a record whose name count runs past the end.
    std::vector<unsigned> buffer = Buffer({{204, 200, 1}, {204, 200, 2}});
    const std::size_t used = buffer.size();
    buffer.push_back(1000);
    buffer.push_back(0);
    buffer.push_back(0);
    const PriorityHitList list(50, buffer.data(), buffer.size());
    EXPECT_EQ(list.GetCandidates().size(), 2u);
    EXPECT_EQ(list.GetHighestPriorityHit(), (std::vector<int>{204, 200, 1}));

    const PriorityHitList cut(2, buffer.data(), used - 1);
    EXPECT_EQ(cut.GetCandidates().size(), 1u);
    const PriorityHitList header(1, buffer.data(), 2);
    EXPECT_TRUE(header.GetCandidates().empty());
    EXPECT_THROW(header.GetHighestPriorityHit(), std::runtime_error);
}
} // namespace priority_hit_list_test
