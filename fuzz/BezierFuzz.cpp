// A path, read through its pointer (as subsets and motion objects hold it) and as an object.
#include "FuzzTarget.h"

#include "foundation/Bezier.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds()
{
    const std::unique_ptr<Bezier> path = zeq::test::MakeBezier();
    const Bezier* pointer = path.get();
    return {zeq::test::WritePointer(pointer), zeq::test::WriteObject(*path)};
}

void Read(const std::string& input)
{
    try
    {
        if (const auto path = zeq::test::ReadPointer<Bezier>(input))
            zeq::test::UseBezier(*path);
    }
    catch (const std::exception&)
    {
    }
    Bezier path(false);
    zeq::test::ReadObject(input, path);
    zeq::test::UseBezier(path);
}
} // namespace zeq::fuzz
