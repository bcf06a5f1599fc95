#include "ensemble/PerformanceEventTally.h"

PerformanceEventTally::PerformanceEventTally() : groups(std::make_unique<Groups>(true))
{
}

PerformanceEventTally::~PerformanceEventTally() = default;
