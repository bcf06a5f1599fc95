// Chooses one hit of a click's selection-mode pick. Each hit record of the buffer becomes a
// candidate whose key decides its priority: 800 for the active tool's objects, the part name for a
// form, else the record's second name. The earliest key in the priority list wins, the earlier
// record among equal keys; depth is not considered.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

class PriorityHitList
{
public:
    struct Candidate
    {
        // Empty when the record has fewer names than its key rule reads: then it is unlisted.
        std::optional<int> key;
        double z1 = 0.0;
        double z2 = 0.0;
        std::vector<int> names;
    };

    // The pick buffer holds bufferSize entries; a record that would reach past them ends the
    // parse.
    PriorityHitList(int hits, const unsigned* buffer, std::size_t bufferSize = kBufferSize);

    // The names of the chosen candidate. Throws std::runtime_error ("Hitlist is empty") when there
    // are no candidates.
    std::vector<int> GetHighestPriorityHit() const;
    const std::vector<Candidate>& GetCandidates() const { return candidates; }

    static constexpr std::size_t kBufferSize = 512;

private:
    void ParseHits(int hits, const unsigned* buffer, std::size_t bufferSize);
    // The key's place in the priority list (0 highest); empty when it is not listed.
    std::optional<std::size_t> prv_Rank(const std::optional<int>& key) const;

    std::vector<int> priorities;
    std::vector<Candidate> candidates;
};
