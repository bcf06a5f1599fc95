// Damaged copies of a file the program saved, as disks, transfers and hostile senders make them:
// cut short at points spread over the file, bits flipped, blocks zeroed, numbers replaced by values
// a reader must refuse or survive (huge, negative, NaN, 2^31), and for zip archives entries
// swapped, doubled, stored as links to folders or named to climb out. Numbers are changed inside
// the archive's entries, which are then stored again, so the damage reaches the readers behind the
// zip's checksums. The same seed gives the same copies on every machine.
#pragma once

#include <string>
#include <vector>

namespace zeq::test
{
enum class FileShape
{
    kText, // a text archive or JSON file
    kZip,  // a zip archive of text entries
};

struct DamagedCopy
{
    // What was done, for the report of a copy that fails the check ("cut at 1234 of 5000").
    std::string how;
    std::string bytes;
};

// count copies of the file's bytes: the first is the file as saved, then the kinds of damage take
// turns, and the cuts among them are spread over the whole file. linkTarget is what a link entry
// points at (a folder).
std::vector<DamagedCopy> DamagedCopies(const std::string& bytes, FileShape shape, int count, unsigned seed,
                                       const std::string& linkTarget);
} // namespace zeq::test
