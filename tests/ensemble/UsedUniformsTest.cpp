// The uniforms the roster wears: every performer's base uniform and every uniform change at any
// count of any set, per figure model, as .uni file names; names the figure does not know add
// nothing.
#include <map>

#include "ensemble/CEUniformChange.h"
#include "ensemble/CountControl.h"
#include "ensemble/MotionControl.h"
#include "ensemble/RosterTestSupport.h"
#include "foundation/FigureServices.h"

namespace useduniforms_test
{
// Knows "Tremolan" and "Red" for "James" and "Guard" for "Sally"; file names are the name + ".uni".
class KnownUniforms : public FigureServices
{
public:
    KnownUniforms() : previous(FigureServices::Install(this)) {}
    ~KnownUniforms() override { FigureServices::Install(previous); }
    wxString GetUniformFileName(const wxString& model, const wxString& uniform) override
    {
        const std::multimap<wxString, wxString> known = {
            {"James", "Tremolan"}, {"James", "Red"}, {"Sally", "Guard"}, {"Sally", "Tremolan"}};
        for (auto [it, end] = known.equal_range(model); it != end; ++it)
            if (it->second == uniform)
                return uniform + ".uni";
        return wxString();
    }

private:
    FigureServices* previous;
};

class UsedUniforms : public roster_test::Roster
{
};

TEST_F(UsedUniforms, BaseUniformsAndChangesPerFigureModel)
{
    KnownUniforms known;
    std::shared_ptr<Performer> james = Add(0, 0);
    james->SetBaseUniform("Red");
    std::shared_ptr<Performer> guard = pls->CreatePerformer(1, 0, wxS("Sally"));
    guard->SetBaseUniform("Unknown");
    // A change in set 3 at count 5 to a Sally uniform; one to a name James does not know.
    guard->GetSetData(3)->GetMotionControl()->GetCountControl().AddEvent(5, new CEUniformChange("Guard"));
    james->GetSetData(2)->GetMotionControl()->GetCountControl().AddEvent(1, new CEUniformChange("Guard"));

    std::unique_ptr<PerformerListSingleton::UniformSet> used(pls->GetUsedUniforms());
    using Entry = PerformerListSingleton::UniformEntry;
    EXPECT_EQ(used->count(Entry{"Red.uni", "James"}), 1u);
    EXPECT_EQ(used->count(Entry{"Guard.uni", "Sally"}), 1u);
    // Per figure: "Guard" is no uniform of James, "Red" none of Sally, "Unknown" none at all.
    EXPECT_EQ(used->count(Entry{"Guard.uni", "James"}), 0u);
    EXPECT_EQ(used->count(Entry{"Red.uni", "Sally"}), 0u);
    for (const Entry& entry : *used)
        EXPECT_TRUE(entry.fileName.EndsWith(".uni")) << entry.fileName;
}

TEST_F(UsedUniforms, AnEmptyRosterWearsNothing)
{
    KnownUniforms known;
    std::unique_ptr<PerformerListSingleton::UniformSet> used(pls->GetUsedUniforms());
    EXPECT_TRUE(used->empty());
}
} // namespace useduniforms_test
