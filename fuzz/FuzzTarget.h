// One libFuzzer target per archive reader. A target's file defines ThisTarget(): the valid records
// its corpus starts from, and how it reads one input, as the program reads such a file, then uses
// what it read. FuzzMain.cpp holds the entry points libFuzzer calls; a target run with
// -write_seeds=FOLDER writes its seeds there and exits (scripts/fuzz does this first).
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Archive.h"

namespace zeq::fuzz
{
struct Target
{
    std::vector<std::string> (*seeds)();
    void (*read)(const std::string& input);
    // The reader makes fonts as it reads, which needs a display today.
    bool needsDisplay = false;
};

const Target& ThisTarget();

// A fresh set list of three sets of 8, 12 and 8 counts, as the readers' tests use.
void ResetDrill();

// An archive reading the input, positioned after the header.
struct InputArchive
{
    explicit InputArchive(const std::string& input)
        : in(input)
        , archive(zeq::archive::OpenForReading(in))
    {
    }
    zeq::archive::IArchive& operator*() { return *archive; }

    std::istringstream in;
    std::unique_ptr<zeq::archive::IArchive> archive;
};
} // namespace zeq::fuzz
