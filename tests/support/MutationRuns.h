// Damaged-input runs: a valid record is read, then thousands of seeded variants of its text
// (numbers changed, tokens dropped, doubled, swapped, the text cut short) or of its JSON (numbers
// changed, types changed, members dropped). A reader may reject a variant with an exception; it
// must never crash, never end inside the serialization library and never ask for a large
// allocation, and what it does accept has to be usable (the loader uses it).
// The same seed gives the same variants, and so the same counts, on every run and machine.
// Variants are read in child processes, so that a crash ends only a child and the run goes on; a
// crash (a fault, an abort or a trap) is reported by its signal and by the first frame of the
// program's own code, counted from where it happened;
// TREMOLAN_MUTATION_IN_PROCESS=1 reads them in the test process instead (for a sanitizer or a
// debugger), where the variant being read is left in the file TREMOLAN_KEEP_VARIANT names.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "foundation/Json.h"

namespace zeq::test
{
// A whole number from lo to hi. The engine's output is fixed by the standard; the library's
// distributions are not, so variants are made with this one to be the same on every machine.
template <class Int>
Int Pick(std::mt19937& rng, Int lo, Int hi)
{
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    const std::uint64_t wide = (static_cast<std::uint64_t>(rng()) << 32) | rng();
    return static_cast<Int>(static_cast<std::uint64_t>(lo) + wide % span);
}

using TextLoader = std::function<void(const std::string&)>;
using JsonLoader = std::function<void(const zeq::json::Document&)>;

enum class Isolation
{
    kChildProcess,
    // For readers that use the display: a child must not share the parent's display connection.
    kInProcess,
};

// How the variants of a run went.
struct MutationCounts
{
    int read = 0;
    int rejected = 0;
    int crashed = 0;
    int libraryCrashes = 0; // of the crashed, those whose fault lay in the serialization library
    int largeAllocations = 0;

    bool operator==(const MutationCounts&) const = default;
};

// Reads the valid text, then the given number of seeded variants of it.
MutationCounts RunTextMutations(const std::string& text, const TextLoader& load, int variants, unsigned seed,
                                const char* what, Isolation isolation = Isolation::kChildProcess);
// Reads the valid document, then the given number of seeded variants of it.
MutationCounts RunJsonMutations(const zeq::json::Document& valid, const JsonLoader& load, int variants, unsigned seed,
                                const char* what, Isolation isolation = Isolation::kChildProcess);

// A digest of the variants that a run of the text with that seed reads, to check that they are the
// same everywhere.
std::uint64_t VariantsFingerprint(const std::string& text, int variants, unsigned seed);

std::string JsonToText(const zeq::json::Value& value);
} // namespace zeq::test
