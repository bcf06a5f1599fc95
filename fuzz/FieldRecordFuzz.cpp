// A canvas file (.cnv): the field record, read whole and then applied to a field, as the program
// opens a canvas.
#include "FuzzTarget.h"

#include "drill/FieldGeometry.h"
#include "drill/FieldRecord.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds()
{
    ResetDrill();
    std::vector<std::string> seeds;
    FieldGeometry plain;
    std::ostringstream plainText;
    FieldRecord::Write(plainText, plain);
    seeds.push_back(plainText.str());
    FieldGeometry rich;
    zeq::test::FillField(rich);
    std::ostringstream richText;
    FieldRecord::Write(richText, rich);
    seeds.push_back(richText.str());
    return seeds;
}

void Read(const std::string& input)
{
    ResetDrill();
    FieldGeometry field;
    FieldRecord record(field);
    std::istringstream in(input);
    record.Read(in);
    record.ApplyTo(field);
    zeq::test::UseField(field);
}
} // namespace zeq::fuzz
