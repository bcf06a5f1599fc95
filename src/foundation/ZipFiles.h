// Zip archives in and out: writing an archive atomically, copying files into it once per entry
// name, and extracting an archive under a root folder with one entry check for every reader.
//
// The entry check: an entry is refused when its name is empty, absolute, carries a drive prefix,
// a ".." part or a NUL, when it is a link, when it lies outside the allowed prefixes, or when its
// target, with the links of the existing folders resolved, leaves the root. Stored permission
// bits are ignored. Each extracted file is written to a temporary file beside its target and
// renamed over it only when the entry was read whole with a good CRC, so a damaged entry never
// damages the file it would replace.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <wx/string.h>

class wxZipOutputStream;

namespace zeq::misc
{
// Caps of one extraction; going past one stops it with an error.
struct ZipLimits
{
    std::size_t maxEntries = 10000;
    std::uint64_t maxEntryBytes = 64ull * 1024 * 1024;
    std::uint64_t maxTotalBytes = 512ull * 1024 * 1024;
};

// What to do with an existing file that an entry would replace.
enum class ZipReplace
{
    Replace,    // this file, and ask again for the next one
    ReplaceAll, // this file and every later one, without asking again
    Skip,       // keep this file and go on with the next entry
    Stop,       // keep this file and end the extraction
};

struct ZipExtractOptions
{
    ZipLimits limits;
    // Entry names (with "/" between parts) must begin with one of these, compared exactly; when
    // empty every name passes.
    std::vector<wxString> allowedPrefixes;
    // Folder entries are made as folders; otherwise they are passed over.
    bool makeFolders = true;
    // Asked with the target's full path before an existing file is replaced; without it every
    // existing file is replaced.
    std::function<ZipReplace(const wxString& target)> askReplace;
    // The first refused or unreadable entry ends the extraction.
    bool stopAtFirstFailure = false;
};

struct ZipExtractResult
{
    // False when the archive could not be read whole, an entry was refused or could not be
    // written, a cap was reached, or the extraction was stopped.
    bool ok = true;
    // askReplace answered Stop.
    bool stopped = false;
    // Full paths of the files written, in archive order.
    std::vector<wxString> written;
    // The first failure, naming the entry (or the archive) and the reason; empty when none.
    wxString error;
};

// The names (with "/" between their parts) of the entries that the archive's central directory
// marks as Unix links or stores with an absolute name (the toolkit's reader gives every entry the
// type of a plain file or folder and drops the leading separators of a name, so both are found
// here, in the records as stored). Empty for an archive without them or whose directory cannot be
// read.
std::set<wxString> ZipLinkEntryNames(const wxString& archive);

// Why the archive's central directory goes past the caps (more entries than allowed, an entry or
// all of them together declared larger than allowed); empty when it keeps within them or cannot
// be read. Sizes the directory leaves to be known as the entry is read (Zip64) are not counted.
wxString ZipDirectoryOverLimits(const wxString& archive, const ZipLimits& limits);

// Extracts the archive under destination by the entry check above, after holding its directory
// against the caps (ZipDirectoryOverLimits): an archive refused there has nothing written.
ZipExtractResult ExtractZip(const wxString& archive, const wxString& destination,
                            const ZipExtractOptions& options);

// Extracts the archive under destination, replacing existing files, with the default caps; false
// when anything was refused or could not be read or written (the other entries are still written).
bool ExpandZippedFile(const wxString& archive, const wxString& destination);

// Writes a zip archive at target through fill, which adds the entries and returns false to give
// up. The archive replaces target only when fill succeeded and every write and the close did; a
// failure leaves the old file byte for byte and sets error. With utf8Names the entry names are
// written as UTF-8 whatever the locale.
bool WriteZipAtomically(const wxString& target, const std::function<bool(wxZipOutputStream&)>& fill,
                        std::string* error = nullptr, bool utf8Names = false);

// Adds the file at sourcePath as the entry entryName, stamped now. False, writing nothing, when
// entryName is already in writtenNames (otherwise it is recorded there first, so a later file of
// that name is refused too) or when the source is not a file that opens for reading; false when
// the entry cannot be started or the copy fails, else whether the source closed cleanly.
bool CopyFileIntoZip(wxZipOutputStream& zip, const wxString& sourcePath, const wxString& entryName,
                     std::set<wxString>& writtenNames);
} // namespace zeq::misc
