// Counts heap allocations made through operator new in the benchmark program, so a benchmark can
// show that a hot path allocates nothing once it is warmed up.
#pragma once

namespace bench
{
long Allocations();
} // namespace bench
