#include "undo/UndoTestSupport.h"

#include <wx/image.h>

#include "models/props/Prop.h"
#include "models/props/PropMulti.h"
#include "platform/GlRecorder.h"
#include "undo/UAChangeProp.h"
#include "undo/UANewProp.h"
#include "foundation/WindowServices.h"

namespace undo_test
{
class PropUndo : public UndoDrill
{
protected:
    // Declared first: the props' textures are released into it when the roster goes.
    GlRecorder gl;
};

TEST_F(PropUndo, ChangeOfABoxToACutoutUndoesToTheOldImage)
{
    auto carrier = AddPerformers(1).front();
    auto* box = new Prop();
    box->SetFaceImage(wxImage(4, 4), Prop::kFront);
    box->SetFaceEnabled(Prop::kFront, true);
    carrier->SetProp(box);
    const unsigned image = box->GetFace(Prop::kFront).GetTextureId();
    ASSERT_NE(image, 0u);

    // Recorded before the type changes, because the action has to capture the box while it still
    // has its front image.
    history->AddUndo(new UAChangeProp(wxString::FromUTF8(carrier->GetName()), box));
    box->SetType(kPropCutout, false);
    EXPECT_EQ(box->GetFace(Prop::kFront).GetTextureId(), 0u);
    // The stored copy still names the texture: it was not deleted.
    EXPECT_EQ(gl.Count("DeleteTexture"), 0);

    history->Undo();
    // Fetched through the carrier again, since the undo may have put another object in place of
    // the one `box` points to.
    auto* live = dynamic_cast<Prop*>(carrier->GetProp());
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->GetType(), kPropBox);
    EXPECT_EQ(live->GetFace(Prop::kFront).GetTextureId(), image);
    // Clears the earlier calls so that the count below covers this one draw.
    gl.Reset();
    live->DrawGL(GlCalls::kRenderMode, false, nullptr, 1.0f);
    EXPECT_EQ(gl.Count("BeginTexture(" + std::to_string(image) + ")"), 1);

    history->Redo();
    EXPECT_EQ(dynamic_cast<Prop*>(carrier->GetProp())->GetType(), kPropCutout);
}

TEST_F(PropUndo, ChangeOfACombinedPropLeavesASinglePropAlone)
{
    auto carrier = AddPerformers(1).front();
    PropMulti multi;
    multi.AddPart(new Prop(), 0.0f, VECTOR3());
    auto* single = new Prop();
    single->SetAngle(12.0f);
    carrier->SetProp(single);
    UAChangeProp change(wxString::FromUTF8(carrier->GetName()), &multi);
    change.HandleUndo();
    // Compares pointers: the carrier must keep the very same object, not an equal copy.
    ASSERT_EQ(carrier->GetProp(), single);
    EXPECT_FLOAT_EQ(single->GetAngle(), 12.0f);
}

TEST_F(PropUndo, NewPropIsRemovedByUndoAndComesBackRenumberedByRedo)
{
    auto carrier = pls->CreatePerformer(0.0f, 0.0f, wxS("James"));
    auto* prop = new Prop();
    prop->SetAngle(33.0f);
    carrier->SetProp(prop);
    const std::string first = carrier->GetName();
    history->AddUndo(new UANewProp(prop, first));
    // Taken with the prop performer already in the roster, so an undo must give `before - 1` and a
    // redo `before`.
    const std::size_t before = PerformerListSingleton::GetPerformers().size();

    history->Undo();
    EXPECT_EQ(pls->GetPerformerByName(first), nullptr);
    EXPECT_EQ(PerformerListSingleton::GetPerformers().size(), before - 1);

    history->Redo();
    ASSERT_EQ(PerformerListSingleton::GetPerformers().size(), before);
    // Taken from the end of the roster rather than looked up by `first`, as the redo may name the
    // performer anew.
    std::shared_ptr<Performer> again = PerformerListSingleton::GetPerformers().back();
    ASSERT_TRUE(again->IsProp());
    EXPECT_FLOAT_EQ(dynamic_cast<Prop*>(again->GetProp())->GetAngle(), 33.0f);

    // This undo must find the performer under its present name; with a stale one the roster would
    // stay at `before`.
    history->Undo();
    EXPECT_EQ(pls->GetPerformerByName(again->GetName()), nullptr);
    EXPECT_EQ(PerformerListSingleton::GetPerformers().size(), before - 1);
}
// Answers as the props tool would: open, with one current prop performer; records the questions.
class PropsToolServices : public WindowServices
{
public:
    int GetToolId() override { return toolId; }
    bool IsCurrentPropOfTool(const std::string& name) override
    {
        asked.push_back(name);
        return name == current;
    }
    int toolId = 823;
    std::string current;
    std::vector<std::string> asked;
};

TEST_F(PropUndo, NewPropAsksThePropsToolWhetherItsPerformerIsCurrent)
{
    PropsToolServices services;
    // `services` lives on this test's stack, so the previous services are put back at the end. The
    // checks in between are all EXPECT, which do not return early on failure.
    WindowServices* previous = WindowServices::Install(&services);
    auto carrier = pls->CreatePerformer(0.0f, 0.0f, wxS("James"));
    carrier->SetProp(new Prop());
    const std::string name = carrier->GetName();
    services.current = name;
    pls->AddToSelection(name, true);
    history->AddUndo(new UANewProp(carrier->GetProp(), name));

    history->Undo();
    EXPECT_EQ(services.asked, std::vector<std::string>{name});
    EXPECT_EQ(pls->GetPerformerByName(name), nullptr);
    EXPECT_TRUE(pls->GetSelection(true)->IsEmpty());

    // Another tool is not asked.
    history->Redo();
    services.toolId = 802;
    history->Undo();
    // Still the one question from the first undo: neither the redo nor the undo under tool 802
    // added another.
    EXPECT_EQ(services.asked.size(), 1u);
    WindowServices::Install(previous);
}
} // namespace undo_test
