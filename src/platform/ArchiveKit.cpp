/*
 * Raises the errors with which record readers turn down damaged or too new data; a check that
 * passes simply returns.
 */
#include "platform/ArchiveKit.h"

#include <stdexcept>

namespace zeq::archive
{
void Refusal::Throw() const
{
    if (runtime)
        throw std::runtime_error(what);
    throw boost::archive::archive_exception(code, what);
}

void RefuseNewerClassVersion(unsigned int version, unsigned int newest, const char* className)
{
    if (version > newest)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version,
                                                className);
}

void CheckCount(long long count, long long maxCount, const Refusal& refusal)
{
    // Both bounds are inclusive: 0 and maxCount itself pass, -1 and maxCount + 1 do not.
    if (count < 0 || count > maxCount)
        refusal.Throw();
}
} // namespace zeq::archive
