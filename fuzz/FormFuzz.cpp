// A form record of any kind, as set lists of older drills hold them.
#include "FuzzTarget.h"

#include "forms/Form.h"
#include "support/ArchiveSamples.h"

namespace zeq::fuzz
{
namespace
{
std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    for (const auto& form : zeq::test::MakeForms())
    {
        std::ostringstream out;
        {
            auto ar = zeq::archive::OpenForWriting(out);
            form->SaveThisForm(*ar);
        }
        seeds.push_back(out.str());
    }
    return seeds;
}

void Read(const std::string& input)
{
    // As the drill's forms are read: points stay where they were placed.
    static const bool placed = (Form::SetSnapFunction([](const VECTOR3& p) { return p; }), true);
    (void)placed;
    InputArchive ar(input);
    const auto form = Form::LoadThisForm(*ar);
    if (form)
        zeq::test::UseForm(*form);
}
} // namespace

const Target& ThisTarget()
{
    static const Target target {Seeds, Read};
    return target;
}
} // namespace zeq::fuzz
