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

void CheckCount(long long count, long long maxCount, const Refusal& refusal)
{
    if (count < 0 || count > maxCount)
        refusal.Throw();
}
} // namespace zeq::archive
