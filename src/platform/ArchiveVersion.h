// The installed archive library reads records of any class version without complaint; readers
// call this first so a record written by a newer build is refused before any field is read.
#pragma once

#include <boost/archive/archive_exception.hpp>

namespace zeq::archive
{
inline void RefuseNewerClassVersion(unsigned fileVersion, unsigned classVersion)
{
    if (fileVersion > classVersion)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version);
}
} // namespace zeq::archive
