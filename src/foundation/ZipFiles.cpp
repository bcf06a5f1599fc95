#include "foundation/ZipFiles.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "platform/AtomicSave.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace zeq::misc
{
namespace
{
constexpr std::size_t kCopyBlock = 64 * 1024;

// A toolkit output stream over the standard stream that an atomic save hands out.
class StdOutput : public wxOutputStream
{
public:
    explicit StdOutput(std::ostream& out) : _out(out) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        _out.write(static_cast<const char*>(buffer), static_cast<std::streamsize>(size));
        if (!_out)
        {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        _written += static_cast<wxFileOffset>(size);
        return size;
    }
    wxFileOffset OnSysTell() const override { return _written; }

private:
    std::ostream& _out;
    wxFileOffset _written = 0;
};

// Why an extraction ends early while an entry is being copied.
struct ExtractionStop : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The name's parts joined by "/", empty and "." parts dropped; false for an absolute name, a
// drive, a ".." part or a NUL.
bool NormalisedEntryName(const wxString& raw, wxString& name)
{
    name.clear();
    if (raw.empty() || raw[0] == '/' || IsWindowsAbsolutePath(raw) ||
        raw.find(wxUniChar(0)) != wxString::npos)
        return false;
    wxString slashed = raw;
    slashed.Replace("\\", "/");
    for (const wxString& part : wxSplit(slashed, '/', '\0'))
    {
        if (part == "..")
            return false;
        if (part.empty() || part == ".")
            continue;
        if (!name.empty())
            name += "/";
        name += part;
    }
    return !name.empty();
}

wxString WithTrailingSeparator(const wxString& path)
{
    if (!path.empty() && wxFileName::IsPathSeparator(path.Last()))
        return path;
    return path + wxFILE_SEP_PATH;
}

// Copies the current entry into out, counting its bytes against the caps.
void CopyEntry(wxZipInputStream& zip, std::ostream& out, const ZipLimits& limits, std::uint64_t& total)
{
    std::vector<char> block(kCopyBlock);
    std::uint64_t bytes = 0;
    for (;;)
    {
        zip.Read(block.data(), block.size());
        const std::size_t got = zip.LastRead();
        if (got > 0)
        {
            bytes += got;
            total += got;
            if (bytes > limits.maxEntryBytes)
                throw ExtractionStop("the entry is larger than the limit");
            if (total > limits.maxTotalBytes)
                throw ExtractionStop("the archive's entries together are larger than the limit");
            if (!out.write(block.data(), static_cast<std::streamsize>(got)))
                return; // the atomic save reports the failed write
        }
        if (!zip.IsOk() || got == 0)
            break;
    }
    if (zip.GetLastError() == wxSTREAM_READ_ERROR)
        throw ExtractionStop("the entry cannot be read (damaged or cut short)");
}

// The archive's end record as stored: how many entries it declares and where its central
// directory lies.
struct EndRecord
{
    std::uint64_t fileSize = 0;
    std::uint32_t entries = 0;
    std::uint32_t centralSize = 0;
    std::uint32_t centralOffset = 0;
};

// The last end record of the open archive; false when it has none.
bool FindEndRecord(std::ifstream& in, EndRecord& out)
{
    constexpr std::size_t kEndRecord = 22;
    if (!in.seekg(0, std::ios::end))
        return false;
    out.fileSize = static_cast<std::uint64_t>(in.tellg());
    const std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(out.fileSize, kEndRecord + 65535));
    std::string tail(tailSize, '\0');
    if (tailSize < kEndRecord || !in.seekg(static_cast<std::streamoff>(out.fileSize - tailSize)) ||
        !in.read(tail.data(), static_cast<std::streamsize>(tailSize)))
        return false;
    const std::size_t end = tail.rfind(std::string("PK\x05\x06", 4), tailSize - kEndRecord);
    if (end == std::string::npos)
        return false;
    out.entries = LittleEndian(tail, end + 10, 2);
    out.centralSize = LittleEndian(tail, end + 12, 4);
    out.centralOffset = LittleEndian(tail, end + 16, 4);
    return true;
}
// One record of the central directory as stored.
struct CentralRecord
{
    std::uint32_t madeBy = 0;
    std::uint32_t size = 0;
    std::uint32_t attributes = 0;
    std::uint32_t localOffset = 0;
    std::string rawName;
};

// Calls visit for each record of the open archive's central directory, in order; false when the
// archive has no directory that can be read.
bool ForEachCentralRecord(std::ifstream& in, const std::function<void(const CentralRecord&)>& visit)
{
    constexpr std::size_t kCentralRecord = 46;
    constexpr std::uint32_t kMaxCentralSize = 64u * 1024u * 1024u;
    EndRecord record;
    if (!FindEndRecord(in, record))
        return false;
    if (record.centralSize > kMaxCentralSize ||
        std::uint64_t(record.centralOffset) + record.centralSize > record.fileSize)
        return false;
    std::string central(record.centralSize, '\0');
    if (!in.seekg(record.centralOffset) || !in.read(central.data(), static_cast<std::streamsize>(record.centralSize)))
        return false;
    for (std::size_t at = 0; at + kCentralRecord <= central.size();)
    {
        if (LittleEndian(central, at, 4) != 0x02014b50)
            break;
        const std::size_t nameLength = LittleEndian(central, at + 28, 2);
        const std::size_t rest = nameLength + LittleEndian(central, at + 30, 2) + LittleEndian(central, at + 32, 2);
        if (at + kCentralRecord + rest > central.size())
            break;
        CentralRecord entry;
        entry.madeBy = LittleEndian(central, at + 4, 2);
        entry.size = LittleEndian(central, at + 24, 4);
        entry.attributes = LittleEndian(central, at + 38, 4);
        entry.localOffset = LittleEndian(central, at + 42, 4);
        entry.rawName = central.substr(at + kCentralRecord, nameLength);
        visit(entry);
        at += kCentralRecord + rest;
    }
    return true;
}

// The name of the first entry whose local header, where the central directory places it, names
// another file; empty when every name agrees (or the directory cannot be read, which the reader
// itself reports). The toolkit's reader takes the directory's names and never compares them, so a
// name damaged in one of the two places would otherwise pass unnoticed.
wxString FirstDisagreeingName(const wxString& archive)
{
    constexpr std::size_t kLocalRecord = 30;
    std::ifstream in(archive.fn_str(), std::ios::binary);
    std::vector<CentralRecord> records;
    if (!ForEachCentralRecord(in, [&](const CentralRecord& record) { records.push_back(record); }))
        return wxString();
    in.clear();
    for (const CentralRecord& record : records)
    {
        std::string local(kLocalRecord, '\0');
        if (!in.seekg(record.localOffset) || !in.read(local.data(), static_cast<std::streamsize>(kLocalRecord)) ||
            LittleEndian(local, 0, 4) != 0x04034b50)
        {
            in.clear();
            continue;
        }
        std::string name(LittleEndian(local, 26, 2), '\0');
        if (!in.read(name.data(), static_cast<std::streamsize>(name.size())) || name != record.rawName)
            return zeq::codec::FromNarrow(record.rawName);
    }
    return wxString();
}
} // namespace

wxString ZipDirectoryOverLimits(const wxString& archive, const ZipLimits& limits)
{
    // A size of all ones is a Zip64 entry's, whose size is known only as it is read.
    constexpr std::uint32_t kZip64Size = 0xffffffffu;
    const wxString archiveName = wxFileName(archive).GetFullName();
    std::ifstream in(archive.fn_str(), std::ios::binary);
    std::size_t entries = 0;
    std::uint64_t total = 0;
    wxString refusal;
    ForEachCentralRecord(in, [&](const CentralRecord& record) {
        if (!refusal.empty())
            return;
        if (++entries > limits.maxEntries)
        {
            refusal = wxString::Format("The archive '%s' holds more than %lu entries.", archiveName,
                                       static_cast<unsigned long>(limits.maxEntries));
            return;
        }
        if (record.size == kZip64Size)
            return;
        total += record.size;
        if (record.size > limits.maxEntryBytes)
            refusal = wxString::Format("Refusing archive entry '%s': it is larger than the limit.",
                                       zeq::codec::FromNarrow(record.rawName));
        else if (total > limits.maxTotalBytes)
            refusal = wxString::Format(
                "Refusing archive entry '%s': the archive's entries together are larger than the limit.",
                zeq::codec::FromNarrow(record.rawName));
    });
    return refusal;
}

std::set<wxString> ZipLinkEntryNames(const wxString& archive)
{
    std::set<wxString> links;
    std::ifstream in(archive.fn_str(), std::ios::binary);
    ForEachCentralRecord(in, [&](const CentralRecord& record) {
        wxString name;
        const wxString raw = zeq::codec::FromNarrow(record.rawName);
        // The Unix file type sits in the high half of the external attributes; 0120000 is a link.
        if ((record.madeBy >> 8) == 3 && ((record.attributes >> 16) & 0170000) == 0120000 &&
            NormalisedEntryName(raw, name))
            links.insert(name);
        // The toolkit's reader drops the leading separators of an absolute name; the entry is
        // refused under the name it is given then.
        wxString stripped = raw;
        while (!stripped.empty() && (stripped[0] == '/' || stripped[0] == '\\'))
            stripped.Remove(0, 1);
        if (stripped.length() != raw.length() && NormalisedEntryName(stripped, name))
            links.insert(name);
    });
    return links;
}

namespace
{
// The entry check of the name: the name with "/" between its parts, or an empty text when the
// entry is refused (reason then says why).
wxString CheckedZipEntryName(const wxZipEntry& entry, const std::set<wxString>& links,
                             const std::vector<wxString>& allowedPrefixes, wxString& reason)
{
    wxString name;
    wxString other;
    if (!NormalisedEntryName(entry.GetInternalName(), name) ||
        !NormalisedEntryName(entry.GetName(wxPATH_UNIX), other))
    {
        reason = "the name is empty, absolute or climbs out with \"..\"";
        return wxString();
    }
    if (links.count(name) != 0)
    {
        reason = "the entry is a link or has an absolute name";
        return wxString();
    }
    if (!allowedPrefixes.empty())
    {
        const wxString compared = entry.IsDir() ? name + "/" : name;
        bool allowed = false;
        for (const wxString& prefix : allowedPrefixes)
            allowed = allowed || (compared.StartsWith(prefix) && compared.length() > prefix.length());
        if (!allowed)
        {
            reason = "the entry lies outside the folders this archive may fill";
            return wxString();
        }
    }
    return name;
}

// Logs the failure, keeps the first one and marks the extraction failed.
void Fail(ZipExtractResult& result, const wxString& message)
{
    ZLOG_ERROR("zeq::misc::ExtractZip", "%s", message);
    if (result.error.empty())
        result.error = message;
    result.ok = false;
}

} // namespace

ZipExtractResult ExtractZip(const wxString& archive, const wxString& destination,
                            const ZipExtractOptions& options)
{
    ZipExtractResult result;
    wxFFileInputStream file(archive);
    if (!file.IsOk())
    {
        Fail(result, wxString::Format("Cannot open file '%s'.", wxFileName(archive).GetFullName()));
        return result;
    }
    // The caps are first held against the sizes the directory declares, so that an archive they
    // refuse has nothing of it written. The bytes read are counted against them as well, as a
    // declared size may lie.
    const wxString overLimits = ZipDirectoryOverLimits(archive, options.limits);
    if (!overLimits.empty())
    {
        Fail(result, overLimits);
        return result;
    }
    // A damaged archive whose directory and headers name an entry differently is read not at all.
    const wxString disagreeing = FirstDisagreeingName(archive);
    if (!disagreeing.empty())
    {
        Fail(result, wxString::Format("Cannot read archive '%s': the entry '%s' has another name in its own header.",
                                      wxFileName(archive).GetFullName(), disagreeing));
        return result;
    }
    // An archive whose end record declares no entry has nothing to read (and the toolkit's reader
    // would only report a seek error for it).
    EndRecord end;
    if (std::ifstream probe(archive.fn_str(), std::ios::binary);
        FindEndRecord(probe, end) && end.entries == 0 && end.centralSize == 0)
        return result;
    wxZipInputStream zip(file);
    const std::set<wxString> links = ZipLinkEntryNames(archive);
    const wxString root = WithTrailingSeparator(destination);
    bool ask = static_cast<bool>(options.askReplace);
    std::size_t entries = 0;
    std::uint64_t total = 0;
    std::unique_ptr<wxZipEntry> entry;
    while (!(options.stopAtFirstFailure && !result.ok) && (entry.reset(zip.GetNextEntry()), entry))
    {
        const wxString internal = entry->GetInternalName();
        if (++entries > options.limits.maxEntries)
        {
            Fail(result, wxString::Format("The archive '%s' holds more than %lu entries.",
                       wxFileName(archive).GetFullName(),
                       static_cast<unsigned long>(options.limits.maxEntries)));
            break;
        }
        if (entry->IsDir() && !options.makeFolders)
            continue;
        wxString reason;
        const wxString name = CheckedZipEntryName(*entry, links, options.allowedPrefixes, reason);
        wxString target = root + name;
        NormalizePathSeparators(target);
        // A folder inside the destination may be a link to elsewhere: check the resolved place
        // before any folder is made.
        if (!name.empty() && !StaysUnder(target, destination))
            reason = "the entry's place leaves the destination";
        if (!reason.empty())
        {
            Fail(result, wxString::Format("Refusing archive entry '%s': %s.", internal, reason));
            continue;
        }
        if (entry->IsDir())
        {
            if (!wxFileName::DirExists(target) && !wxFileName::Mkdir(target, 0777, wxPATH_MKDIR_FULL))
            {
                Fail(result, wxString::Format("Cannot create folder '%s'.", target));
            }
            continue;
        }
        if (entry->GetSize() != wxInvalidOffset &&
            static_cast<std::uint64_t>(entry->GetSize()) > options.limits.maxEntryBytes)
        {
            Fail(result, wxString::Format("Refusing archive entry '%s': it is larger than the limit.",
                       internal));
            break;
        }
        const wxString folder = wxFileName(target).GetPath();
        if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL))
        {
            Fail(result, wxString::Format("Cannot create folder '%s'.", folder));
            continue;
        }
        if (wxFileName::Exists(target, wxFILE_EXISTS_ANY))
        {
            if (wxFileName::DirExists(target))
            {
                Fail(result, wxString::Format("Cannot replace the folder '%s' with a file.", target));
                continue;
            }
            if (ask)
            {
                const ZipReplace answer = options.askReplace(target);
                if (answer == ZipReplace::Stop)
                {
                    result.stopped = true;
                    result.ok = false;
                    break;
                }
                if (answer == ZipReplace::Skip)
                    continue;
                if (answer == ZipReplace::ReplaceAll)
                    ask = false;
            }
        }
        std::string error;
        try
        {
            if (!zeq::files::SaveFileAtomically(
                    target, [&](std::ostream& out) { CopyEntry(zip, out, options.limits, total); }, &error))
            {
                Fail(result, wxString::Format("Cannot create file '%s': %s", target,
                           wxString::FromUTF8(error)));
                continue;
            }
        }
        catch (const ExtractionStop& stop)
        {
            Fail(result, wxString::Format("Cannot read archive entry '%s': %s.", internal,
                       wxString::FromUTF8(stop.what())));
            break;
        }
        result.written.push_back(target);
    }
    // A reader that stops early without an error (a damaged end record, say) has still read fewer
    // entries than the archive declares.
    EndRecord declared;
    std::ifstream in(archive.fn_str(), std::ios::binary);
    const bool readTooFew = !result.stopped && FindEndRecord(in, declared) && declared.entries != 0xFFFF &&
                            entries < declared.entries;
    if ((zip.GetLastError() == wxSTREAM_READ_ERROR || readTooFew) && result.ok)
    {
        Fail(result, wxString::Format("Cannot read archive '%s'.", wxFileName(archive).GetFullName()));
    }
    return result;
}

bool ExpandZippedFile(const wxString& archive, const wxString& destination)
{
    return ExtractZip(archive, destination, ZipExtractOptions()).ok;
}

bool WriteZipAtomically(const wxString& target, const std::function<bool(wxZipOutputStream&)>& fill,
                        std::string* error, bool utf8Names)
{
    struct GaveUp
    {
    };
    try
    {
        return zeq::files::SaveFileAtomically(
            target,
            [&](std::ostream& out)
            {
                StdOutput stream(out);
                wxZipOutputStream zip(stream, -1, utf8Names ? static_cast<wxMBConv&>(wxConvUTF8) : wxConvLocal);
                if (!fill(zip))
                    throw GaveUp();
                if (!zip.Close() || !stream.IsOk())
                    throw std::runtime_error("the archive could not be written");
            },
            error);
    }
    catch (const GaveUp&)
    {
        if (error)
            *error = "the archive's contents could not be gathered";
    }
    catch (const std::exception& e)
    {
        if (error)
            *error = e.what();
    }
    return false;
}

bool CopyFileIntoZip(wxZipOutputStream& zip, const wxString& sourcePath, const wxString& entryName,
                     std::set<wxString>& writtenNames)
{
    if (!writtenNames.insert(entryName).second)
        return false;
    if (!wxFileName::FileExists(sourcePath))
        return false;
    wxFFile source;
    {
        wxLogNull quiet;
        if (!source.Open(sourcePath, "rb"))
            return false;
    }
    if (!zip.PutNextEntry(entryName, wxDateTime::Now()))
        return false;
    std::vector<char> block(kCopyBlock);
    bool copied = true;
    for (;;)
    {
        const std::size_t got = source.Read(block.data(), block.size());
        if (got > 0 && !zip.Write(block.data(), got).IsOk())
        {
            copied = false;
            break;
        }
        if (got < block.size())
        {
            copied = !source.Error();
            break;
        }
    }
    return source.Close() && copied;
}
} // namespace zeq::misc
