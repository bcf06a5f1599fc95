// One performer's record: a marcher with moves and count events, and carriers of a single and of a
// combined prop whose face pictures are missing, so that the record's reading reaches the search
// for a missing file with the paths it read.
#include "FuzzTarget.h"

#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MotionControl.h"
#include "models/props/Prop.h"
#include "models/props/PropMulti.h"

namespace zeq::fuzz
{
namespace
{
// A box whose faces name pictures that are not there: one beside the drill, one by a full path.
Prop* PropWithMissingFaces()
{
    auto* prop = new Prop();
    prop->SetSize(VECTOR3(2.0f, 1.0f, 0.5f));
    prop->SetFacePath(Prop::kFront, "Props/missing front.png");
    prop->SetFaceEnabled(Prop::kFront, true);
    prop->SetFacePath(Prop::kTop, "/nowhere/at all/missing top.png");
    prop->SetFaceEnabled(Prop::kTop, true);
    return prop;
}
} // namespace

std::vector<std::string> Seeds()
{
    auto performer = zeq::test::MakeRichPerformer();
    performer->GetSetData(2)->GetMotionControl()->AddSubsetAtCount(1, 4);
    std::vector<std::string> seeds {zeq::test::WriteObject(*performer)};

    auto single = zeq::test::MakeRichPerformer();
    single->SetProp(PropWithMissingFaces());
    seeds.push_back(zeq::test::WriteObject(*single));

    auto combined = zeq::test::MakeRichPerformer();
    auto* multi = new PropMulti();
    multi->AddPart(PropWithMissingFaces(), 0.0f, VECTOR3(0, 0, 0));
    multi->AddPart(PropWithMissingFaces(), 90.0f, VECTOR3(3, 0, 0));
    combined->SetProp(multi);
    seeds.push_back(zeq::test::WriteObject(*combined));
    return seeds;
}

void Read(const std::string& input)
{
    auto performer = std::make_shared<Performer>();
    zeq::test::ReadObject(input, *performer);
    zeq::test::UsePerformer(*performer);
}
} // namespace zeq::fuzz
