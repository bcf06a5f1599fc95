// One libFuzzer target per archive reader. A target's file defines Seeds(), the valid records its
// corpus starts from, and Read(), which reads one input as the program reads such a file and then
// uses what it read. FuzzMain.cpp holds the entry points libFuzzer calls; a target run with
// -write_seeds=FOLDER writes its seeds there and exits (scripts/fuzz does this first).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/ArchiveSamples.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds();
// An archive error or a reader's refusal (any exception) is the outcome a damaged input should have.
void Read(const std::string& input);

// A fresh set list of three sets of 8, 12 and 8 counts, as the readers' tests use.
void ResetDrill();
// Form points stay where they were placed, as when a drill's forms are read.
void KeepFormPointsAsPlaced();
// A folder of the target's own for the files its readers take by path (under the user's folders of
// the run, removed when the run ends).
const std::filesystem::path& ScratchFolder();
} // namespace zeq::fuzz
