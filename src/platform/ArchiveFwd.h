// The archive types by name, for headers whose readers and writers only take them by reference.
#pragma once

namespace boost::archive
{
class text_oarchive;
} // namespace boost::archive

namespace zeq::archive
{
class ValidatingIArchive;
using OArchive = boost::archive::text_oarchive;
using IArchive = ValidatingIArchive;
} // namespace zeq::archive
