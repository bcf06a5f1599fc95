/*
 * Turns an OpenGL selection buffer into candidates while the object is constructed, then chooses
 * among them on request. The priorities list is filled before the parse and ranks the keys by
 * their position. GetHighestPriorityHit changes nothing, so it can be asked repeatedly.
 */
#include "view/PriorityHitList.h"

#include <limits>
#include <stdexcept>

#include "platform/Log.h"
#include "foundation/PickNames.h"

namespace
{
constexpr int kToolObjects = zeq::pick_name::kToolObjects;
constexpr int kFormPart = zeq::pick_name::kForm;
} // namespace

PriorityHitList::PriorityHitList(int hits, const unsigned* buffer, std::size_t bufferSize)
    : priorities{zeq::pick_name::kToolObjects, 1, zeq::pick_name::kRotateWidget, 0, zeq::pick_name::kExpandWidget, 2, 3,
                 zeq::pick_name::kPerformer, zeq::pick_name::kFormDots, 526, zeq::pick_name::kOutline}
{
    ParseHits(hits, buffer, bufferSize);
}

void PriorityHitList::ParseHits(int hits, const unsigned* buffer, std::size_t bufferSize)
{
    if (buffer == nullptr)
        return;
    constexpr double kDepthScale = 1.0 / std::numeric_limits<unsigned>::max();
    std::size_t at = 0;
    for (int i = 0; i < hits; ++i)
    {
        // A record is a name count, two depths and then the names, so at least three entries must
        // remain.
        if (at + 3 > bufferSize)
            break;
        const std::size_t count = buffer[at];
        // Subtracting is safe from wrap-around after the test above, where adding a huge count to
        // at might not be. At 500 of 512 entries, up to 9 names fit.
        if (count > bufferSize - at - 3)
            break;
        Candidate candidate;
        candidate.z1 = buffer[at + 1] * kDepthScale;
        candidate.z2 = buffer[at + 2] * kDepthScale;
        candidate.names.reserve(count);
        for (std::size_t k = 0; k < count; ++k)
            candidate.names.push_back(static_cast<int>(buffer[at + 3 + k]));
        const std::vector<int>& names = candidate.names;
        if (!names.empty() && names[0] == kToolObjects)
            candidate.key = kToolObjects;
        else if (names.size() >= 2 && names[1] == kFormPart)
        {
            // A form record with fewer than four names keeps an empty key and does not fall back
            // to its second name.
            if (names.size() >= 4)
                candidate.key = names[3];
        }
        else if (names.size() >= 2)
            candidate.key = names[1];
        candidates.push_back(std::move(candidate));
        at += 3 + count;
    }
}

std::optional<std::size_t> PriorityHitList::prv_Rank(const std::optional<int>& key) const
{
    if (!key)
        return std::nullopt;
    for (std::size_t i = 0; i < priorities.size(); ++i)
        if (priorities[i] == *key)
            return i;
    return std::nullopt;
}

std::vector<int> PriorityHitList::GetHighestPriorityHit() const
{
    if (candidates.empty())
    {
        ZLOG_ERROR("PriorityHitList::GetHighestPriorityHit",
                   "PriorityHitList::GetHighestPriorityIndex Candidate list is empty.");
        throw std::runtime_error("Hitlist is empty");
    }
    std::size_t winner = 0;
    std::optional<std::size_t> best = prv_Rank(candidates[0].key);
    for (std::size_t i = 1; i < candidates.size(); ++i)
    {
        const std::optional<std::size_t> rank = prv_Rank(candidates[i].key);
        // The strict comparison keeps the earlier record on a tie: ranks 5, 2, 2 choose the
        // second. If no key is listed, the first record wins.
        if (rank && (!best || *rank < *best))
        {
            winner = i;
            best = rank;
        }
    }
    return candidates[winner].names;
}
