// A small band of full figures in the field view's 3-D view during playback, drawn as the running
// program draws it: the picture with the figures' skins shared between figures in one pose is the
// picture of every figure skinned on its own, frame after frame across counts, with performers
// hidden, a guard in the band and a musician in another uniform, also from inside a figure.
#include <cstdint>
#include <vector>

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/image.h>

#include "content/FigureContent.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/DisplaySettings.h"
#include "foundation/FigureServices.h"
#include "foundation/GlobalSettings.h"
#include "models/FigureSkinCache.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "support/BandDrill.h"
#include "support/TestSupport.h"
#include "view/FieldViewGl.h"
#include "view/GL_Window.h"
#include "view/Gui.h"
#include "view/GuiFigureServices.h"

namespace figure_band_test
{
constexpr int kWidth = 640;
constexpr int kHeight = 480;

std::vector<unsigned char> Frame(GL_Window* window)
{
    EXPECT_TRUE(window->RenderWithoutShowing());
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.size(); i += 3)
        count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
    return count;
}

TEST(FigureBand, SharedSkinsDrawTheBandAsFiguresSkinnedAlone)
{
    zeq::test::ScopedUserFolders users;
    zeq::test::FieldViewWindow view(kWidth, kHeight);
    zeq::test::InstallFigureContent();
    GuiFigureServices services;
    FigureServices* previous = FigureServices::Install(&services);
    GL_Window* window = view.window;
    ASSERT_TRUE(window->SetCurrentContext());
    ModelControl* control = Gui::GetInstance()->GetModelControl();
    view.panel->SetViewMode(Camera::kPerspective);
    // Full figures, and a camera that stays where it is put rather than following the band.
    DisplaySettings& display = GetCurrentDisplaySettings();
    const auto styleBefore = static_cast<PerformerStyle>(display.GetPerformerStyle());
    const bool autoFitBefore = display.GetAutoFitPerformers();
    display.SetPerformerStyle(PERFORMER_STYLE_FULL);
    display.SetAutoFitPerformers(false);

    // Two blocks of musicians and a few guards, one musician in a uniform of its own, three hidden.
    zeq::test::BuildMarchingBand(6, 50, 160.0f);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (int i = 0; i < 5; ++i)
    {
        auto guard = roster->CreatePerformer(0.0f, 0.0f, wxS("Sally"));
        for (int set = 1; set <= 6; ++set)
            guard->SetPositionFromVector(VECTOR3(-19.0f + 0.45f * static_cast<float>(i), -9.0f, 0.0f), set, 0);
    }
    ModelGroup* james = control->GetModelGroup("James");
    ASSERT_NE(james, nullptr);
    Uniform* other = james->LoadUniform(wxFileName(james->GetUniformsDirectory(false), "Tremolan.uni"));
    ASSERT_NE(other, nullptr);
    james->AddUniform(other);
    const std::vector<std::shared_ptr<Performer>>& performers = roster->GetPerformers();
    james->SetUniformById(performers[7]->GetModelInstance(), other->GetId());
    for (int hidden : {2, 11, 30})
        performers[static_cast<std::size_t>(hidden)]->SetVisible(false);
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
    window->SetViewType(Camera::kPerspective);
    window->GetCamera().SetLocationAndFocus(VECTOR3(-17.5f, -10.0f, 0.9f), VECTOR3(-17.8f, -7.0f, 0.1f));

    std::int64_t clock = 1000000;
    PerformerListSingleton::SetWallClock([&clock] { return clock; });
    roster->StartPlayback();
    int compared = 0;
    std::vector<unsigned char> first;
    // Frames of about a count each, across the first set and into the second.
    for (int step = 0; step < 12; ++step)
    {
        clock += 190;
        roster->update(clock, false);
        control->SetSkinSharing(false);
        const std::vector<unsigned char> alone = Frame(window);
        control->SetSkinSharing(true);
        const std::vector<unsigned char> shared = Frame(window);
        EXPECT_EQ(Differing(alone, shared), 0) << "frame " << step;
        if (first.empty())
            first = alone;
        else
            compared += Differing(first, alone) > 200 ? 1 : 0;
        EXPECT_LT(control->GetSkinCache().GetMisses(), 2 * 40) << "the band shares its poses";
    }
    EXPECT_GT(compared, 5) << "the band marches";
    // From inside a guard, the near plane cutting its body.
    window->GetCamera().SetLocationAndFocus(VECTOR3(-18.1f, -9.0f, 1.0f), VECTOR3(-18.1f, -5.0f, 0.8f));
    control->SetSkinSharing(false);
    const std::vector<unsigned char> insideAlone = Frame(window);
    control->SetSkinSharing(true);
    EXPECT_EQ(Differing(insideAlone, Frame(window)), 0) << "from inside a guard";
    if (::testing::Test::HasFailure())
        wxImage(kWidth, kHeight, first.data(), true)
            .Mirror(false)
            .SaveFile(wxString::FromUTF8(zeq::test::ContentFolder::Path() + "/../figure-band.png"), wxBITMAP_TYPE_PNG);

    roster->StopPlayback();
    PerformerListSingleton::SetWallClock(nullptr);
    roster->Reset();
    DrillSetListSingleton::Instance()->ClearSetList();
    display.SetPerformerStyle(styleBefore);
    display.SetAutoFitPerformers(autoFitBefore);
    FigureServices::Install(previous);
}
} // namespace figure_band_test
