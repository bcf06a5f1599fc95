// Zip archives written byte by byte, so that tests and fuzz seeds can hold what no well-behaved
// writer makes: names that climb out, absolute and drive names, link entries, wrong CRCs. Entries
// are stored (not compressed), each with its local header and central directory record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : data)
    {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string RawZip(const std::vector<RawZipEntry>& entries)
{
    std::string out;
    std::string central;
    for (const RawZipEntry& e : entries)
    {
        const std::uint32_t crc = Crc32(e.data) + e.crcError;
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const auto size = static_cast<std::uint32_t>(e.data.size());
        const auto nameLength = static_cast<std::uint32_t>(e.name.size());
        // Local header: signature, version 2.0, flags, stored, time, date, CRC, sizes, name.
        PutLittleEndian(out, 0x04034b50, 4);
        PutLittleEndian(out, 20, 2);
        PutLittleEndian(out, 0, 2);
        PutLittleEndian(out, 0, 2);
        PutLittleEndian(out, 0, 2);
        PutLittleEndian(out, 0x21, 2);
        PutLittleEndian(out, crc, 4);
        PutLittleEndian(out, size, 4);
        PutLittleEndian(out, size, 4);
        PutLittleEndian(out, nameLength, 2);
        PutLittleEndian(out, 0, 2);
        out += e.name;
        out += e.data;
        // Central record: as above, with the system that made it and the external attributes.
        PutLittleEndian(central, 0x02014b50, 4);
        PutLittleEndian(central, e.unixMode ? (3u << 8) | 20u : 20u, 2);
        PutLittleEndian(central, 20, 2);
        PutLittleEndian(central, 0, 2);
        PutLittleEndian(central, 0, 2);
        PutLittleEndian(central, 0, 2);
        PutLittleEndian(central, 0x21, 2);
        PutLittleEndian(central, crc, 4);
        PutLittleEndian(central, size, 4);
        PutLittleEndian(central, size, 4);
        PutLittleEndian(central, nameLength, 2);
        PutLittleEndian(central, 0, 2);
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
} // namespace zeq::test
