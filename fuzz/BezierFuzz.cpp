// A path, read through its pointer (as subsets and motion objects hold it) and as an object.
#include "FuzzTarget.h"

#include "foundation/Bezier.h"
#include "support/ArchiveSamples.h"

namespace zeq::fuzz
{
namespace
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
        InputArchive ar(input);
        Bezier* raw = nullptr;
        *ar >> raw;
        const std::unique_ptr<Bezier> path(raw);
        if (path)
            zeq::test::UseBezier(*path);
    }
    catch (const std::exception&)
    {
    }
    InputArchive ar(input);
    Bezier path(false);
    *ar >> path;
    zeq::test::UseBezier(path);
}
} // namespace

const Target& ThisTarget()
{
    static const Target target {Seeds, Read};
    return target;
}
} // namespace zeq::fuzz
