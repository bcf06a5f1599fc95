// The archive layer under every text archive of the program. The header is written as archive
// version 20 and accepted up to 20, so files made by other builds open; bodies are written by the
// installed Boost.Serialization and read by its text format through ValidatingIArchive, which
// checks every id, count and length first. Narrow strings inside archives go through the text codec.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/string.h>

#include "platform/ArchiveFwd.h"
#include "platform/TextCodec.h"
#include "platform/ValidatingIArchive.h"

namespace zeq::archive
{
// The version written in, and the newest accepted from, every archive header.
constexpr unsigned kHeaderVersion = 20;

// Writes the archive header and returns an archive positioned after it.
std::unique_ptr<OArchive> OpenForWriting(std::ostream& out);

// Reads and checks the header (as OpenForReading does) and returns the format of the body, the
// library version to read it with.
boost::serialization::library_version_type ReadHeader(std::istream& in, unsigned* headerVersion = nullptr);

// Reads and checks the header and returns an archive positioned after it. A header whose version is
// above kHeaderVersion, or that is not an archive header, throws boost::archive::archive_exception
// (unsupported_version or invalid_signature). headerVersion receives the version read.
std::unique_ptr<IArchive> OpenForReading(std::istream& in, unsigned* headerVersion = nullptr);

// The text of an archive error, for messages shown to the user.
std::string Describe(const std::exception& error);
} // namespace zeq::archive

// wxString is an object record of class version 0 holding one narrow string of UTF-8 bytes;
// reading falls back to Windows-1252 for bytes that are not valid UTF-8.
namespace boost::serialization
{
template <class Archive>
void save(Archive& ar, const wxString& text, const unsigned int)
{
    const std::string bytes = ::zeq::codec::ToNarrow(text);
    ar << bytes;
}

template <class Archive>
void load(Archive& ar, wxString& text, const unsigned int)
{
    std::string bytes;
    ar >> bytes;
    text = ::zeq::codec::FromNarrow(bytes);
}
} // namespace boost::serialization

BOOST_SERIALIZATION_SPLIT_FREE(wxString)
BOOST_CLASS_IMPLEMENTATION(wxString, boost::serialization::object_class_info)
BOOST_CLASS_VERSION(wxString, 0)
BOOST_CLASS_TRACKING(wxString, boost::serialization::track_never)
