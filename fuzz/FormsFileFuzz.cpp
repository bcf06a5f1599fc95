// The forms file (.frm): a holder of forms.
#include "FuzzTarget.h"

#include "forms/Form.h"
#include "forms/FormPod.h"
#include "support/ArchiveSamples.h"

namespace zeq::fuzz
{
namespace
{
std::vector<std::string> Seeds()
{
    FormPod pod;
    zeq::test::FillFormPod(pod);
    FormPod empty;
    return {zeq::test::WriteObject(pod), zeq::test::WriteObject(empty)};
}

void Read(const std::string& input)
{
    // As the drill's forms are read: points stay where they were placed.
    static const bool placed = (Form::SetSnapFunction([](const VECTOR3& p) { return p; }), true);
    (void)placed;
    InputArchive ar(input);
    FormPod pod;
    *ar >> pod;
    zeq::test::UseFormPod(pod);
}
} // namespace

const Target& ThisTarget()
{
    static const Target target {Seeds, Read};
    return target;
}
} // namespace zeq::fuzz
