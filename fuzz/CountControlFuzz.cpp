// A count control: a performer's count events of one set.
#include "FuzzTarget.h"

#include "ensemble/CountControl.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds()
{
    CountControl control;
    zeq::test::FillCountControl(control);
    CountControl empty;
    return {zeq::test::WriteObject(control), zeq::test::WriteObject(empty)};
}

void Read(const std::string& input)
{
    CountControl control;
    zeq::test::ReadObject(input, control);
    zeq::test::UseCountControl(control);
}
} // namespace zeq::fuzz
