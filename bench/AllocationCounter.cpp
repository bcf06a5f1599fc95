/*
 * Keeps no count of its own; each call asks the test support's counter.
 */
#include "AllocationCounter.h"

#include "support/AllocationLimit.h"

namespace bench
{
long Allocations()
{
    return zeq::test::AllocationCount();
}
} // namespace bench
