// A form record of any kind, as set lists of older drills hold them.
#include "FuzzTarget.h"

#include "forms/Form.h"

namespace zeq::fuzz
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
    KeepFormPointsAsPlaced();
    std::istringstream in(input);
    auto ar = zeq::archive::OpenForReading(in);
    if (const auto form = Form::LoadThisForm(*ar))
        zeq::test::UseForm(*form);
}
} // namespace zeq::fuzz
