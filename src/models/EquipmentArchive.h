// Reading and writing the zip archives of drum sets and flags safely: an entry is read into
// memory only up to a bound, an image larger than a bound on either side is refused before it is
// decoded, entry names only select entries, a profile's name becomes one file-name component
// before it names a file, and an archive is written whole in memory and then saved atomically (a
// failed save leaves the file that was there byte for byte).
#pragma once

#include <functional>
#include <vector>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>

class wxInputStream;
class wxXmlDocument;
class wxZipInputStream;
class wxZipOutputStream;

class EquipmentArchive
{
public:
    // The most bytes one entry (a drum's nested archive, an image, a document) may hold.
    static constexpr std::size_t kMaxEntryBytes = 64u * 1024u * 1024u;
    // The largest side of an image read from an archive, in pixels.
    static constexpr int kMaxImageSide = 8192;

    // Reads the stream (the current entry of a zip stream) to its end; false when it cannot be
    // read, is damaged (a checksum that does not match) or is larger than the bound.
    static bool ReadEntry(wxInputStream& stream, std::vector<char>& bytes);

    enum class ReadResult
    {
        CannotOpen,
        EntryFailed,
        Done,
    };
    // Reads the archive's entries in archive order: those that wanted accepts are read whole and
    // handed to use, which returns false to stop reading. Logs "Cannot open file '<name>'." or
    // "Cannot read archive entry '<entry>'." (also for an archive that breaks off) under where.
    static ReadResult ReadEntries(const wxFileName& file, const char* where,
                                  const std::function<bool(const wxString& name)>& wanted,
                                  const std::function<bool(const wxString& name, std::vector<char>& bytes)>& use);
    // The same over an archive in a stream; a damaged archive that gives no entry is reported
    // under the name label.
    static ReadResult ReadEntries(wxInputStream& archive, const wxString& label, const char* where,
                                  const std::function<bool(const wxString& name)>& wanted,
                                  const std::function<bool(const wxString& name, std::vector<char>& bytes)>& use);
    // The bytes as an XML document, read as UTF-8; false when they are not well-formed.
    static bool ParseXml(const std::vector<char>& bytes, wxXmlDocument& document);
    // The bytes as a PNG image; an invalid image when they are no PNG, do not decode, or the
    // image is larger than the bound on either side.
    static wxImage ReadPng(const std::vector<char>& bytes);
    // An image file (a TGA when the extension is exactly "tga", else any type the toolkit
    // detects); an invalid image when the file is missing, does not decode or is too large.
    static wxImage ReadImageFile(const wxFileName& file);
    // An image file rescaled to the banner size, 512 x 256; invalid when it does not read.
    static wxImage ReadBannerFile(const wxFileName& file);

    // New entries stamped with the time of writing; false when the entry could not be written.
    static bool WriteXmlEntry(wxZipOutputStream& zip, const wxString& name, wxXmlDocument& document);
    static bool WritePngEntry(wxZipOutputStream& zip, const wxString& name, const wxImage& image);
    static bool WriteBytesEntry(wxZipOutputStream& zip, const wxString& name, const void* bytes, std::size_t size);
    // Builds a zip archive in memory with write (which returns false when any part failed), and
    // when it succeeded saves it over target atomically. False when write failed or the file could
    // not be written; target is then as it was.
    static bool SaveZip(const wxString& target, const std::function<bool(wxZipOutputStream&)>& write);
    // The same archive as bytes; false when write failed.
    static bool BuildZip(std::vector<char>& bytes, const std::function<bool(wxZipOutputStream&)>& write);

    // The name as one file-name component: separators, control characters and the characters
    // \ / : * ? " < > | become "_", leading dots and spaces and trailing dots and spaces go, and
    // an empty result becomes "Unnamed".
    static wxString FileNameComponent(const wxString& name);
    // folder (created when missing) + the component of name + "." + extension; false when the
    // result would not lie in the folder.
    static bool FileInFolder(const wxString& folder, const wxString& name, const wxString& extension,
                             wxFileName& file);
};
