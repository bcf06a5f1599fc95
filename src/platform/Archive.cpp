/*
 * Writes and checks the text archive header itself, then hands the stream to an archive opened
 * with no_header, which would otherwise write or expect a second one. Reading goes from ReadHeader
 * to OpenForReading, which passes the resulting format to the archive before any record is read.
 */
#include "platform/Archive.h"

#include <algorithm>

#include <boost/archive/archive_exception.hpp>

namespace zeq::archive
{
namespace
{
constexpr const char* kSignature = "serialization::archive";
// The archive format this Boost writes; older headers keep their own so their quirks are honoured.
constexpr unsigned kLibraryFormat = 18;
} // namespace

std::unique_ptr<OArchive> OpenForWriting(std::ostream& out)
{
    const std::string signature(kSignature);
    // Same layout as the library's own header; the archive then continues after the blank.
    out << signature.size() << ' ' << signature << ' ' << kHeaderVersion << ' ';
    return std::make_unique<OArchive>(out, boost::archive::no_header);
}

boost::serialization::library_version_type ReadHeader(std::istream& in, unsigned* headerVersion)
{
    using boost::archive::archive_exception;
    std::size_t length = 0;
    // Comparing the length before the string is built keeps a damaged header from asking for a
    // huge allocation; only 22 is accepted.
    if (!(in >> length) || length != std::string(kSignature).size())
        throw archive_exception(archive_exception::invalid_signature);
    // Extraction stops at the blank, which must be consumed so that the signature starts at its
    // first letter.
    if (in.get() != ' ')
        throw archive_exception(archive_exception::invalid_signature);
    std::string signature(length, '\0');
    if (!in.read(signature.data(), static_cast<std::streamsize>(length)) || signature != kSignature)
        throw archive_exception(archive_exception::invalid_signature);
    // Signed, so that a negative version in the file is seen as such and refused.
    long version = -1;
    if (!(in >> version) || version < 0)
        throw archive_exception(archive_exception::invalid_signature);
    if (version > static_cast<long>(kHeaderVersion))
        throw archive_exception(archive_exception::unsupported_version);
    if (headerVersion)
        *headerVersion = static_cast<unsigned>(version);
    // A header of 20 is read as format 18, while a header of 9 stays 9.
    const unsigned format = std::min<unsigned>(static_cast<unsigned>(version), kLibraryFormat);
    return boost::serialization::library_version_type(format);
}

std::unique_ptr<IArchive> OpenForReading(std::istream& in, unsigned* headerVersion)
{
    const boost::serialization::library_version_type format = ReadHeader(in, headerVersion);
    auto archive = std::make_unique<IArchive>(in, boost::archive::no_header);
    archive->set_library_version(format);
    return archive;
}

std::string Describe(const std::exception& error)
{
    // The pointer form of dynamic_cast yields null for other exceptions, which then give their
    // plain text.
    if (const auto* archiveError = dynamic_cast<const boost::archive::archive_exception*>(&error))
        return "archive error " + std::to_string(archiveError->code) + ": " + archiveError->what();
    return error.what();
}
} // namespace zeq::archive
