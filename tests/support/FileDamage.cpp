/*
 * Makes the copies in three layers: DamagedCopies takes the kinds of damage in turn, DamageEntries
 * alters an unpacked archive and packs it again, and ReplaceNumber swaps one number in a text. One
 * random generator, seeded once, is handed down through all of them, so an added, dropped or
 * reordered draw changes every copy made after it. Each step also writes down what it did, so that
 * a failing copy can be told from the others.
 */
#include "support/FileDamage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

#include "support/MutationRuns.h"
#include "support/TestSupport.h"
#include "support/ZipSamples.h"

namespace zeq::test
{
namespace
{
// Values a reader must refuse or survive: beyond any field or drill, negative, not numbers, the
// edges of the 32-bit and 64-bit integers and of floats.
const char* const kHostileNumbers[] = {"1e38",       "-1e38",      "3.4028235e38", "1e300",       "-1e300",
                                       "nan",        "-nan",       "inf",          "-inf",        "2147483647",
                                       "2147483648", "-2147483648", "-2147483649", "4294967296", "9223372036854775807",
                                       "-1",         "0",          "65536",        "1e-45",       "-0.5"};

// The letters e and E count, so that 1e-5 is one run and not two numbers. The cast is needed
// because isdigit is undefined for a negative char, which damaged or UTF-8 bytes can give.
bool IsNumberCharacter(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The spans of the numbers in a text archive or JSON text: runs of number characters that start
// with a digit or a minus and stand after a separator.
std::vector<std::pair<size_t, size_t>> NumberSpans(const std::string& text)
{
    // Spans are half open and in ascending order. In {"a1":2.5} the 1 is passed over, as it
    // follows a letter, and 2.5 is taken, as it stands between a colon and a brace.
    std::vector<std::pair<size_t, size_t>> spans;
    size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        const bool starts = (std::isdigit(static_cast<unsigned char>(c)) || c == '-') &&
                            (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == ':' ||
                             text[i - 1] == ',' || text[i - 1] == '[');
        if (!starts)
        {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && IsNumberCharacter(text[end]))
            ++end;
        // A run must also end at a separator, so the 12 of 12abc is left alone.
        const bool ends = end == text.size() || std::isspace(static_cast<unsigned char>(text[end])) || text[end] == ',' ||
                          text[end] == ']' || text[end] == '}';
        // A lone minus passes both separator checks but holds no digit, and is dropped here.
        if (ends && std::any_of(text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(end),
                                [](char d) { return std::isdigit(static_cast<unsigned char>(d)); }))
            spans.emplace_back(i, end);
        // Going on from end is enough even when the run was refused: no number can start inside
        // the run just read.
        i = end;
    }
    return spans;
}

// The text with one of its numbers replaced; false when it holds none.
bool ReplaceNumber(std::string& text, std::mt19937& rng, std::string& how)
{
    const auto spans = NumberSpans(text);
    if (spans.empty())
        return false;
    // Pick's upper bound is taken as inclusive, hence size() - 1, which would wrap round for an
    // empty list without the return above.
    const auto [begin, end] = spans[Pick<size_t>(rng, 0, spans.size() - 1)];
    const std::string value = kHostileNumbers[Pick<size_t>(rng, 0, std::size(kHostileNumbers) - 1)];
    // The report is put together before the replacement, while the offsets still fit the text. For
    // [12,7] with the span 1 to 3 and the value -1 it reads "number 12 at 1 set to -1", and the
    // text becomes [-1,7].
    how = "number " + text.substr(begin, end - begin) + " at " + std::to_string(begin) + " set to " + value;
    text.replace(begin, end - begin, value);
    return true;
}

// ZipEntries reads from a path, so the bytes go through a file in a temporary folder. Each entry
// is given the mode of a regular file, 0100644, whatever it had in the archive.
std::vector<RawZipEntry> Entries(const std::string& bytes)
{
    TempFolder folder;
    const wxString path = folder.File("archive.zip");
    WriteFileBytes(path, bytes);
    std::vector<RawZipEntry> entries;
    for (auto& [name, data] : ZipEntries(path))
        entries.push_back({name, data, 0100644});
    return entries;
}

// A change to the archive's entries, made again as a zip (entries stored, not compressed).
std::string DamageEntries(const std::vector<RawZipEntry>& original, std::mt19937& rng, const std::string& linkTarget,
                          std::string& how)
{
    std::vector<RawZipEntry> entries = original;
    // The entries must not be empty, or size() - 1 wraps round; DamagedCopies checks this before
    // the call.
    const size_t pick = Pick<size_t>(rng, 0, entries.size() - 1);
    // Eight equally likely draws: three of them change a number, and each other kind of damage has
    // one.
    switch (Pick<int>(rng, 0, 7))
    {
    case 0:
    case 1:
    case 2: {
        std::string what;
        // An entry without numbers keeps its data, but the archive is still packed anew, and the
        // report says so.
        if (ReplaceNumber(entries[pick].data, rng, what))
            how = "entry " + entries[pick].name + ": " + what;
        else
            how = "entries stored again";
        break;
    }
    case 3:
        std::reverse(entries.begin(), entries.end());
        how = "entries in reverse order";
        break;
    case 4:
        // 0120000 is the file type of a symbolic link in a Unix mode, and a link's data is the
        // path it points to.
        entries[pick].unixMode = 0120777;
        entries[pick].data = linkTarget;
        how = "entry " + entries[pick].name + " a link to " + linkTarget;
        break;
    case 5:
        // The upper bound is size() and not size() - 1, so the link can also land after the last
        // entry.
        entries.insert(entries.begin() + static_cast<long>(Pick<size_t>(rng, 0, entries.size())),
                       RawZipEntry {"Music", linkTarget, 0120777});
        how = "a link entry Music to " + linkTarget;
        break;
    case 6: {
        RawZipEntry copy = entries[pick];
        std::string what;
        ReplaceNumber(copy.data, rng, what);
        // The copy goes to the end under the same name, while the first one stays as it was.
        entries.push_back(copy);
        how = "entry " + copy.name + " twice, the second changed";
        break;
    }
    default: {
        const char* const prefixes[] = {"../", "/", "../../", "C:/"};
        const std::string prefix = prefixes[Pick<size_t>(rng, 0, std::size(prefixes) - 1)];
        // The entry a.txt becomes, for example, ../a.txt or C:/a.txt; its data is untouched.
        entries[pick].name = prefix + entries[pick].name;
        how = "entry named " + entries[pick].name;
        break;
    }
    }
    return RawZip(entries);
}
} // namespace

std::vector<DamagedCopy> DamagedCopies(const std::string& bytes, FileShape shape, int count, unsigned seed,
                                       const std::string& linkTarget)
{
    std::mt19937 rng(seed);
    std::vector<DamagedCopy> copies;
    // Unpacked once and shared; DamageEntries works on its own copy, so damage does not add up
    // from one copy to the next.
    const std::vector<RawZipEntry> entries = shape == FileShape::kZip ? Entries(bytes) : std::vector<RawZipEntry> {};
    const int kinds = 5;
    // Rounded up, so there are never more cuts than planned for. A count of 11 plans three and
    // makes two, at i = 1 and i = 6.
    const int cuts = (count + kinds - 1) / kinds;
    int cut = 0;
    // The file as saved comes first: it must open, which shows that the check opens files at all.
    copies.push_back({"as saved", bytes});
    // Starts at 1 because the undamaged file already counts as one; a count below 1 thus still
    // gives that one.
    for (int i = 1; i < count; ++i)
    {
        DamagedCopy copy;
        copy.bytes = bytes;
        switch ((i - 1) % kinds)
        {
        case 0: {
            // The cuts are spread evenly over the file, each moved a little at random.
            const size_t step = bytes.size() / static_cast<size_t>(cuts + 1);
            size_t at = step * static_cast<size_t>(++cut);
            // Each cut falls in its own window of one step around its even place. With 5000 bytes
            // and a count of 11 the step is 1250, so the first cut lies in 625 to 1874 and the
            // second in 1875 to 3124.
            if (step > 2)
                at = at - step / 2 + Pick<size_t>(rng, 0, step - 1);
            at = std::min(at, bytes.empty() ? 0 : bytes.size() - 1);
            copy.bytes.resize(at);
            copy.how = "cut at " + std::to_string(at) + " of " + std::to_string(bytes.size());
            break;
        }
        case 1: {
            const int bits = Pick<int>(rng, 1, 8);
            copy.how = std::to_string(bits) + " bits flipped at";
            for (int b = 0; b < bits && !bytes.empty(); ++b)
            {
                const size_t at = Pick<size_t>(rng, 0, bytes.size() - 1);
                copy.bytes[at] = static_cast<char>(copy.bytes[at] ^ (1 << Pick<int>(rng, 0, 7)));
                copy.how += " " + std::to_string(at);
            }
            break;
        }
        case 2: {
            // The length is capped at the file size first, which keeps size() - length below from
            // wrapping round on a short file.
            const size_t length = std::min<size_t>(bytes.size(), Pick<size_t>(rng, 1, 512));
            const size_t at = Pick<size_t>(rng, 0, bytes.size() - length);
            std::fill_n(copy.bytes.begin() + static_cast<long>(at), length, '\0');
            copy.how = std::to_string(length) + " bytes zeroed at " + std::to_string(at);
            break;
        }
        // Takes two of the five turns. A zip that gave no entries is treated as plain bytes.
        default:
            if (shape == FileShape::kZip && !entries.empty())
                copy.bytes = DamageEntries(entries, rng, linkTarget, copy.how);
            else if (!ReplaceNumber(copy.bytes, rng, copy.how))
                copy.how = "unchanged (no number)";
            break;
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}
} // namespace zeq::test
