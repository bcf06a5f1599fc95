// The forms file (.frm): a holder of forms.
#include "FuzzTarget.h"

#include "forms/FormPod.h"

namespace zeq::fuzz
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
    KeepFormPointsAsPlaced();
    FormPod pod;
    zeq::test::ReadObject(input, pod);
    zeq::test::UseFormPod(pod);
}
} // namespace zeq::fuzz
