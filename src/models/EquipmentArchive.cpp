/*
 * Moves drum-set and flag data between zip archives, image files and memory. On the way in, a zip
 * is walked entry by entry, each wanted entry is read up to a byte bound, and the caller's
 * callback turns the bytes into XML or an image. On the way out, the entry writers run inside a
 * callback that fills a zip in memory, which is then handed on as bytes or saved over the target
 * file. Failures come back as false, a result code or an invalid image, and nothing is kept
 * between calls apart from the one-time image handler check.
 */
#include "models/EquipmentArchive.h"

#include <cstring>
#include <memory>

#include <wx/datetime.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include "foundation/StoredPaths.h"
#include "platform/AtomicSave.h"
#include "platform/Log.h"

namespace
{
// The width and height a PNG's header declares; false when the bytes are no PNG.
bool PngSize(const std::vector<char>& bytes, unsigned long& width, unsigned long& height)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (8), the chunk length (4), the chunk type at offset 12 (4),
    // then width and height (4 each), so at() stays within the buffer.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    // The cast through unsigned char matters where plain char is signed: a byte of 0x80 or more
    // would otherwise be sign-extended and spoil the sum.
    auto at = [&](std::size_t i) { return static_cast<unsigned long>(static_cast<unsigned char>(bytes[i])); };
    // PNG stores numbers with the highest byte first: 00 00 02 00 gives 2 << 8 = 512.
    width = (at(16) << 24) | (at(17) << 16) | (at(18) << 8) | at(19);
    height = (at(20) << 24) | (at(21) << 16) | (at(22) << 8) | at(23);
    return true;
}

// The image types the archives and the editors use, registered once (the program registers them
// at start; tools and tests may not).
void EnsureImageHandlers()
{
    // The static initializer runs the lambda on the first call only, so later calls cost just a
    // check.
    static const bool registered = []
    {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr || wxImage::FindHandler(wxBITMAP_TYPE_TGA) == nullptr)
            wxInitAllImageHandlers();
        return true;
    }();
    (void)registered;
}

bool SizeAllowed(unsigned long width, unsigned long height)
{
    // The bound itself is allowed: 8192 x 8192 passes, 8193 x 1 does not.
    return width <= static_cast<unsigned long>(EquipmentArchive::kMaxImageSide) &&
           height <= static_cast<unsigned long>(EquipmentArchive::kMaxImageSide);
}
} // namespace

bool EquipmentArchive::ReadEntry(wxInputStream& stream, std::vector<char>& bytes)
{
    bytes.clear();
    char buffer[65536];
    for (;;)
    {
        stream.Read(buffer, sizeof buffer);
        const std::size_t got = stream.LastRead();
        // Checked before the chunk is appended, so the vector never grows past the bound; an entry
        // of exactly 64 MiB still passes.
        if (bytes.size() + got > kMaxEntryBytes)
        {
            bytes.clear();
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
        // The chunk is stored before the end is tested because the last read can deliver bytes and
        // reach the end at once. An empty entry also ends here, with true and no bytes.
        if (stream.GetLastError() == wxSTREAM_EOF)
            return true;
        // A read that gives nothing without reporting the end counts as a failure; otherwise the
        // loop could spin forever.
        if (stream.GetLastError() != wxSTREAM_NO_ERROR || got == 0)
        {
            bytes.clear();
            return false;
        }
    }
}

EquipmentArchive::ReadResult EquipmentArchive::ReadEntries(
    const wxFileName& file, const char* where, const std::function<bool(const wxString& name)>& wanted,
    const std::function<bool(const wxString& name, std::vector<char>& bytes)>& use)
{
    std::unique_ptr<wxFFileInputStream> in;
    if (file.FileExists())
    {
        wxLogNull quiet;
        in = std::make_unique<wxFFileInputStream>(file.GetFullPath());
    }
    if (!in || !in->IsOk())
    {
        ZLOG_ERROR(where, "Cannot open file '%s'.", file.GetFullName());
        return ReadResult::CannotOpen;
    }
    return ReadEntries(*in, file.GetFullName(), where, wanted, use);
}

EquipmentArchive::ReadResult EquipmentArchive::ReadEntries(
    wxInputStream& archive, const wxString& label, const char* where, const std::function<bool(const wxString& name)>& wanted,
    const std::function<bool(const wxString& name, std::vector<char>& bytes)>& use)
{
    // The toolkit's own complaints about damaged data are replaced by the messages below.
    auto quietly = [](auto&& step)
    {
        // Logging is muted for one toolkit step at a time, so messages from wanted, use and this
        // function still get through.
        wxLogNull quiet;
        return step();
    };
    wxZipInputStream zip(archive);
    std::unique_ptr<wxZipEntry> entry;
    wxString last;
    std::vector<char> bytes;
    // GetNextEntry hands over ownership of the entry, and the reset frees the one before it. Null
    // means either the end of the archive or an error, which the check after the loop tells apart.
    while (entry.reset(quietly([&] { return zip.GetNextEntry(); })), entry)
    {
        last = entry->GetInternalName();
        if (!wanted(last))
            continue;
        if (!quietly([&] { return ReadEntry(zip, bytes); }))
        {
            ZLOG_ERROR(where, "Cannot read archive entry '%s'.", last);
            return ReadResult::EntryFailed;
        }
        if (!use(last, bytes))
            return ReadResult::Done;
    }
    // Without this check an archive that breaks off between entries would look like one that ended
    // normally. The last entry reached is named, or the label when there was none.
    if (zip.GetLastError() == wxSTREAM_READ_ERROR)
    {
        ZLOG_ERROR(where, "Cannot read archive entry '%s'.", last.empty() ? label : last);
        return ReadResult::EntryFailed;
    }
    return ReadResult::Done;
}

bool EquipmentArchive::ParseXml(const std::vector<char>& bytes, wxXmlDocument& document)
{
    if (bytes.empty())
        return false;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxLogNull quiet;
    return document.Load(in, "UTF-8") && document.GetRoot() != nullptr;
}

wxImage EquipmentArchive::ReadPng(const std::vector<char>& bytes)
{
    unsigned long width = 0, height = 0;
    // The size comes from the header alone, so a huge image is turned away before the decoder
    // allocates memory for its pixels.
    if (!PngSize(bytes, width, height))
        return wxImage();
    if (!SizeAllowed(width, height))
    {
        ZLOG_ERROR("EquipmentArchive::ReadPng", "an image of %lu x %lu pixels is refused", width, height);
        return wxImage();
    }
    EnsureImageHandlers();
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    wxLogNull quiet;
    if (!image.LoadFile(in, wxBITMAP_TYPE_PNG))
        return wxImage();
    return image;
}

wxImage EquipmentArchive::ReadImageFile(const wxFileName& file)
{
    if (!file.FileExists())
        return wxImage();
    EnsureImageHandlers();
    const wxString path = file.GetFullPath();
    {
        // A PNG tells its size before anything is decoded.
        wxFileInputStream in(path);
        std::vector<char> head(24);
        unsigned long width = 0, height = 0;
        // A file shorter than 24 bytes or of another type fails this condition and goes on to the
        // loader below. The block closes the stream before the file is opened again by path.
        if (in.IsOk() && in.Read(head.data(), head.size()).LastRead() == head.size() &&
            PngSize(head, width, height) && !SizeAllowed(width, height))
        {
            ZLOG_ERROR("EquipmentArchive::ReadImageFile", "an image of %lu x %lu pixels is refused", width, height);
            return wxImage();
        }
    }
    wxImage image;
    {
        wxLogNull quiet;
        // The comparison is case-sensitive, so a file ending in "TGA" takes the detection route.
        const bool loaded = file.GetExt() == "tga" ? image.LoadFile(path, wxBITMAP_TYPE_TGA)
                                                   : image.LoadFile(path, wxBITMAP_TYPE_ANY);
        if (!loaded)
            return wxImage();
    }
    // This covers the types whose size was not known from the header check above.
    if (!SizeAllowed(static_cast<unsigned long>(image.GetWidth()), static_cast<unsigned long>(image.GetHeight())))
    {
        ZLOG_ERROR("EquipmentArchive::ReadImageFile", "an image of %d x %d pixels is refused", image.GetWidth(),
                   image.GetHeight());
        return wxImage();
    }
    return image;
}

wxImage EquipmentArchive::ReadBannerFile(const wxFileName& file)
{
    const wxImage image = ReadImageFile(file);
    // The proportions are not kept: a 1024 x 1024 image is squeezed to half its relative height.
    return image.IsOk() ? image.Scale(512, 256, wxIMAGE_QUALITY_HIGH) : wxImage();
}

bool EquipmentArchive::WriteBytesEntry(wxZipOutputStream& zip, const wxString& name, const void* bytes,
                                       std::size_t size)
{
    if (!zip.PutNextEntry(name, wxDateTime::Now()))
        return false;
    // An entry of size zero is still created, just without data, and bytes may then be null.
    if (size > 0)
        zip.Write(bytes, size);
    return zip.IsOk() && zip.CloseEntry();
}

bool EquipmentArchive::WriteXmlEntry(wxZipOutputStream& zip, const wxString& name, wxXmlDocument& document)
{
    wxMemoryOutputStream buffer;
    if (!document.Save(buffer, 2))
        return false;
    // The document is serialized to memory first, so one that fails to save leaves no half-written
    // entry in the zip.
    std::vector<char> bytes(buffer.GetSize());
    buffer.CopyTo(bytes.data(), bytes.size());
    return WriteBytesEntry(zip, name, bytes.data(), bytes.size());
}

bool EquipmentArchive::WritePngEntry(wxZipOutputStream& zip, const wxString& name, const wxImage& image)
{
    if (!image.IsOk())
        return false;
    EnsureImageHandlers();
    wxMemoryOutputStream buffer;
    {
        wxLogNull quiet;
        if (!image.SaveFile(buffer, wxBITMAP_TYPE_PNG))
            return false;
    }
    std::vector<char> bytes(buffer.GetSize());
    buffer.CopyTo(bytes.data(), bytes.size());
    return WriteBytesEntry(zip, name, bytes.data(), bytes.size());
}

bool EquipmentArchive::BuildZip(std::vector<char>& bytes, const std::function<bool(wxZipOutputStream&)>& write)
{
    wxMemoryOutputStream buffer;
    bool ok = true;
    {
        wxZipOutputStream zip(buffer);
        ok = write(zip);
        // Close stands before "&& ok" so that it runs even when write failed. It writes the zip's
        // central directory, without which the buffer is no readable archive; the block then ends
        // the zip stream before the buffer is copied.
        ok = zip.Close() && ok;
    }
    if (!ok)
        return false;
    bytes.resize(buffer.GetSize());
    if (!bytes.empty())
        buffer.CopyTo(bytes.data(), bytes.size());
    return true;
}

bool EquipmentArchive::SaveZip(const wxString& target, const std::function<bool(wxZipOutputStream&)>& write)
{
    std::vector<char> bytes;
    // The target is not touched until the whole archive exists in memory, so a failing write
    // callback costs nothing on disk. That case is not logged here.
    if (!BuildZip(bytes, write))
        return false;
    std::string error;
    const bool saved = zeq::files::SaveFileAtomically(
        target, [&](std::ostream& out) { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); },
        &error);
    if (!saved)
        ZLOG_ERROR("EquipmentArchive::SaveZip", "%s", wxString::FromUTF8(error));
    return saved;
}

wxString EquipmentArchive::FileNameComponent(const wxString& name)
{
    wxString component;
    for (wxUniChar c : name)
    {
        const bool bad = c < 0x20 || c == 0x7f || wxString("\\/:*?\"<>|").Find(c) != wxNOT_FOUND;
        component += bad ? wxUniChar('_') : c;
    }
    // Trimming follows the replacement, so "../a:b. " becomes ".._a_b. " and then "_a_b". A name
    // of dots alone ends up empty and takes the fallback. Different names can share a result:
    // "a:b" and "a?b" both give "a_b".
    while (!component.empty() && (component[0] == '.' || component[0] == ' '))
        component.erase(0, 1);
    while (!component.empty() && (component.Last() == '.' || component.Last() == ' '))
        component.RemoveLast();
    return component.empty() ? wxString("Unnamed") : component;
}

bool EquipmentArchive::FileInFolder(const wxString& folder, const wxString& name, const wxString& extension,
                                    wxFileName& file)
{
    // The folder is created before the path is checked, so it can exist even when false is
    // returned.
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxString base = folder;
    if (!base.empty() && !wxFileName::IsPathSeparator(base.Last()))
        base += wxFILE_SEP_PATH;
    const wxString path = base + FileNameComponent(name) + "." + extension;
    // The finished path is tested as well as the cleaned name, because the extension is appended
    // as given. On refusal, file keeps its former value.
    if (!zeq::misc::StaysUnder(path, folder))
    {
        ZLOG_ERROR("EquipmentArchive::FileInFolder", "the name '%s' does not make a file in '%s'", name, folder);
        return false;
    }
    file.Assign(path);
    return true;
}
