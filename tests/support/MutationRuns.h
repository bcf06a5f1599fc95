// Damaged-input runs: a valid record is read, then thousands of seeded variants of its text
// (numbers changed, tokens dropped, doubled, swapped, the text cut short) or of its JSON (numbers
// changed, types changed, members dropped). A reader may reject a variant with an exception; it
// must never crash, never end inside the serialization library and never ask for a large
// allocation, and what it does accept has to be usable (the loader uses it).
// Variants are read in child processes, so that a crash ends only a child and the run goes on;
// TREMOLAN_MUTATION_IN_PROCESS=1 reads them in the test process instead (for a sanitizer or a
// debugger), where the variant being read is left in the file TREMOLAN_KEEP_VARIANT names.
#pragma once

#include <functional>
#include <string>

#include "foundation/Json.h"

namespace zeq::test
{
using TextLoader = std::function<void(const std::string&)>;
using JsonLoader = std::function<void(const zeq::json::Document&)>;

enum class Isolation
{
    kChildProcess,
    // For readers that use the display: a child must not share the parent's display connection.
    kInProcess,
};

// Reads the valid text, then the given number of seeded variants of it.
void RunTextMutations(const std::string& text, const TextLoader& load, int variants, unsigned seed, const char* what,
                      Isolation isolation = Isolation::kChildProcess);
// Reads the valid document, then the given number of seeded variants of it.
void RunJsonMutations(const zeq::json::Document& valid, const JsonLoader& load, int variants, unsigned seed,
                      const char* what, Isolation isolation = Isolation::kChildProcess);

std::string JsonToText(const zeq::json::Value& value);
} // namespace zeq::test
