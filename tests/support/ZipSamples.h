// Zip archives for tests and fuzz seeds: written byte by byte, so that they can hold what no
// well-behaved writer makes (names that climb out, absolute and drive names, link entries, wrong
// CRCs), and read back entry by entry through the toolkit's zip stream.
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace zeq::test
{
struct RawZipEntry
{
    std::string name;
    std::string data;
    // Unix file type and permissions (0100644 a file, 0120777 a link, 040755 a folder); 0 for an
    // entry made on no particular system.
    unsigned unixMode = 0;
    // Added to the true CRC (a non-zero value gives a bad CRC).
    std::uint32_t crcError = 0;
};

inline void PutLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

inline std::uint32_t Crc32(const std::string& data)
{
    static const std::vector<std::uint32_t> table = []
    {
        std::vector<std::uint32_t> t(256);
        for (std::uint32_t n = 0; n < 256; ++n)
        {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : data)
        crc = table[(crc ^ byte) & 0xffu] ^ (crc >> 8);
    return ~crc;
}

// The archive's bytes; entries are stored (not compressed), each with its local header and its
// central directory record.
inline std::string RawZip(const std::vector<RawZipEntry>& entries)
{
    std::string out;
    std::string central;
    // The fields a local header and a central record share, from "version needed" to the lengths
    // of the name and the extra field.
    auto common = [](std::string& to, const RawZipEntry& e, std::uint32_t crc)
    {
        const auto size = static_cast<std::uint32_t>(e.data.size());
        for (const auto& [value, bytes] :
             std::vector<std::pair<std::uint32_t, int>>{{20, 2},
                                                        {0, 2},
                                                        {0, 2},
                                                        {0, 2},
                                                        {0x21, 2},
                                                        {crc, 4},
                                                        {size, 4},
                                                        {size, 4},
                                                        {static_cast<std::uint32_t>(e.name.size()), 2},
                                                        {0, 2}})
            PutLittleEndian(to, value, bytes);
    };
    for (const RawZipEntry& e : entries)
    {
        const std::uint32_t crc = Crc32(e.data) + e.crcError;
        const auto offset = static_cast<std::uint32_t>(out.size());
        PutLittleEndian(out, 0x04034b50, 4);
        common(out, e, crc);
        out += e.name;
        out += e.data;
        // The central record adds the system that made the entry, the comment length, disk,
        // internal and external attributes and the local header's offset.
        PutLittleEndian(central, 0x02014b50, 4);
        PutLittleEndian(central, e.unixMode ? (3u << 8) | 20u : 20u, 2);
        common(central, e, crc);
        PutLittleEndian(central, 0, 2);
        PutLittleEndian(central, 0, 2);
        PutLittleEndian(central, 0, 2);
        PutLittleEndian(central, e.unixMode << 16, 4);
        PutLittleEndian(central, offset, 4);
        central += e.name;
    }
    const auto centralOffset = static_cast<std::uint32_t>(out.size());
    out += central;
    PutLittleEndian(out, 0x06054b50, 4);
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(entries.size()), 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(entries.size()), 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(central.size()), 4);
    PutLittleEndian(out, centralOffset, 4);
    PutLittleEndian(out, 0, 2);
    return out;
}

// The entries of an archive file: internal name and bytes, in order.
inline std::vector<std::pair<std::string, std::string>> ZipEntries(const wxString& path)
{
    std::vector<std::pair<std::string, std::string>> entries;
    wxFFileInputStream file(path);
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    while (entry.reset(zip.GetNextEntry()), entry)
    {
        std::ostringstream bytes;
        char block[4096];
        while (zip.Read(block, sizeof block).LastRead() > 0)
            bytes.write(block, static_cast<std::streamsize>(zip.LastRead()));
        entries.emplace_back(entry->GetInternalName().utf8_string(), bytes.str());
    }
    return entries;
}
} // namespace zeq::test
