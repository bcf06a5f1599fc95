// The performer figures on a real (software) GL context: both base figures build once with their
// default uniform, every catalogue equipment loads, the motion blends and equipment changes reach
// the Cal3D mixer, uniforms load and unload safely, and a screenshot shows the figures marching;
// which submeshes are closed solids, whose hidden faces the shared drawing leaves out.
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <GL/glu.h>
#include <cal3d/cal3d.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/image.h>

#include "content/ContentFolder.h"
#include "content/FigureContent.h"
#include "foundation/MiscFiles.h"
#include "models/CalCoreModelLoader.h"
#include "models/CallyFemale.h"
#include "models/CallyMale.h"
#include "models/DrumSetSingleton.h"
#include "models/FigureSkinCache.h"
#include "models/FlagSingleton.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "models/UniformArchive.h"
#include "models/UniformDescriptionFile.h"
#include "models/UniformMaterialFile.h"
#include "frame/PumpUntil.h"
#include "support/TestSupport.h"
#include "view/EquipmentCatalogue.h"
#include "view/EquipmentTexture.h"

namespace figures_test
{
namespace fs = std::filesystem;

// Clears a size x size picture to grass and looks from the eye at the figures' middle height,
// lit from the front left.
void BeginFigurePicture(int size, double eyeX, double eyeY, double eyeZ, double centreZ)
{
    glViewport(0, 0, size, size);
    glClearColor(0.45f, 0.5f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40, 1, 0.1, 20);
    gluLookAt(eyeX, eyeY, eyeZ, 0, 0, centreZ, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat light[4] = {0.3f, -1.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
}

// One GL window for the whole suite, the content folder as working directory and user folders
// holding the generated default uniforms.
class Figures : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "figures", wxDefaultPosition, wxSize(kSize, kSize));
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
        canvas = new wxGLCanvas(frame, attributes, wxID_ANY, wxDefaultPosition, wxSize(kSize, kSize));
        ASSERT_TRUE(zeq::test::ShowOnScreenAtSize(canvas, wxSize(kSize, kSize)));
        context = new wxGLContext(canvas);
    }
    static void TearDownTestSuite()
    {
        delete context;
        frame->Destroy();
    }
    void SetUp() override
    {
        ASSERT_TRUE(canvas->SetCurrent(*context));
        // The default drum set and flag, as start-up copies them; the registries read them afresh.
        zeq::test::InstallFigureContent();
        catalogue.Read("bitmaps/Equipment/Equipment.cfg");
        control.SetEquipmentLookup(
            [this](const wxString& name, wxString& textureName, wxString& materialPath)
            {
                const EquipmentTexture* texture = catalogue.GetByName(name);
                if (texture == nullptr)
                    return false;
                textureName = texture->GetName();
                materialPath = texture->GetMaterialPath();
                return true;
            });
    }

    static constexpr int kSize = 320;
    // The canvas's picture once everything drawn has finished: rows of RGB bytes, bottom row first.
    static std::vector<unsigned char> ReadCanvas()
    {
        glFinish();
        std::vector<unsigned char> pixels(kSize * kSize * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    static inline wxFrame* frame = nullptr;
    static inline wxGLCanvas* canvas = nullptr;
    static inline wxGLContext* context = nullptr;

    void TearDown() override
    {
        FlagSingleton::DestroyInstance();
        DrumSetSingleton::DestroyInstance();
    }

    zeq::test::ScopedUserFolders users;
    zeq::test::ContentFolder content;
    EquipmentCatalogue catalogue;
    ModelControl control;
};

// The mixer's weight of an animation that runs as a cycle; -1 when it runs as none.
float CycleWeight(CallyModel& model, int animationId)
{
    for (CalAnimationCycle* cycle : model.GetCalModel()->getMixer()->getAnimationCycle())
        if (cycle->getCoreAnimation() == model.GetCoreModel()->getCoreAnimation(animationId))
            return cycle->getWeight();
    return -1.0f;
}

bool Attached(CallyModel& model, const char* mesh)
{
    const int id = model.GetCoreModel()->getCoreMeshId(mesh);
    return id >= 0 && model.GetCalModel()->getMesh(id) != nullptr;
}

// A mesh of one submesh with the given number of triangles, skinned to bone 0.
std::string BigMesh(int triangles)
{
    std::string x =
        "<HEADER MAGIC=\"XMF\" VERSION=\"1000\"/>\n<MESH NUMSUBMESH=\"1\"><SUBMESH NUMVERTICES=\"" +
        std::to_string(triangles + 2) + "\" NUMFACES=\"" + std::to_string(triangles) +
        "\" MATERIAL=\"0\" NUMLODSTEPS=\"0\" NUMSPRINGS=\"0\" NUMTEXCOORDS=\"0\">\n";
    for (int v = 0; v < triangles + 2; ++v)
        x += "<VERTEX NUMINFLUENCES=\"1\"><POS>" + std::to_string(v % 2) + " 0 " + std::to_string(v) +
             "</POS><NORM>0 -1 0</NORM><INFLUENCE ID=\"0\">1</INFLUENCE></VERTEX>\n";
    for (int f = 0; f < triangles; ++f)
        x += "<FACE VERTEXID=\"" + std::to_string(f) + " " + std::to_string(f + 1) + " " +
             std::to_string(f + 2) + "\"/>\n";
    return x + "</SUBMESH></MESH>\n";
}

TEST_F(Figures, BothFiguresBuildOnceWithTheirDefaultUniformAndNoError)
{
    zeq::test::LogCapture log;
    ModelGroup* james = control.GetModelGroup("James");
    ModelGroup* sally = control.GetModelGroup("Sally");
    ASSERT_NE(james, nullptr);
    ASSERT_NE(sally, nullptr);
    EXPECT_EQ(control.GetModelGroup("James"), james);
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    EXPECT_EQ(log.Count(wxLOG_Warning), 0) << log.Text();
    for (ModelGroup* group : {james, sally})
    {
        SCOPED_TRACE(group->GetName().utf8_string());
        ASSERT_EQ(group->GetLoadedUniforms().size(), 1u);
        const Uniform* uniform = group->GetLoadedUniforms()[0];
        EXPECT_EQ(uniform->GetName(), "Tremolan");
        EXPECT_EQ(uniform->GetId(), 1);
        EXPECT_GE(uniform->GetMaterialId(4000), 0);
        EXPECT_EQ(group->GetLowerBodyAnimations().size(), 3u);
        EXPECT_GE(group->GetLowerCoreModel()->getCoreAnimationCount(), 24 + 3);
        for (const auto& part : group->GetParts())
            if (part->Accessory != "No" && part->Name != "guardFlagDown") // its threads are the flag's
                EXPECT_GE(part->meshIndex, 0) << part->Name;
    }
    EXPECT_NE(control.GetMarker(), nullptr);
}

TEST_F(Figures, EveryCatalogueMaterialAndEquipmentAnimationLoads)
{
    zeq::test::LogCapture log;
    for (EquipmentTexture* texture : catalogue.GetEntries())
    {
        SCOPED_TRACE(texture->GetName().utf8_string());
        const wxString model = texture->GetId() < 2000 ? "James" : "Sally";
        ASSERT_GE(control.NewModelInstance(model), 0);
        control.SetEquipment(texture->GetName());
        ModelPart* part = control.GetCurrentModelGroup()->GetPartByName(texture->GetName());
        ASSERT_NE(part, nullptr);
        EXPECT_GE(part->equipmentMaterialId, 0);
        EXPECT_FALSE(part->animations.empty());
        for (const ModelAnimation& animation : part->animations)
            EXPECT_GE(animation.animationId, 0) << animation.fileName.utf8_string();
        EXPECT_EQ(control.GetCurrentModelSet()->equipment, texture->GetName());
    }
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
}

TEST_F(Figures, MotionBlendsReadBackFromTheMixer)
{
    ModelGroup* james = control.GetModelGroup("James");
    ASSERT_NE(james, nullptr);
    ASSERT_EQ(james->NewModelSetInstance(), 0);
    CallyModel& lower = *james->GetCurrentModelSet()->lower;
    const float w[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const struct
    {
        int code;
        std::vector<std::pair<int, float>> slots;
    } table[] = {
        {0, {{0, 1.0f}}},
        {1610, {{1, 0.1f}, {2, 0.2f}}},
        {1612, {{4, 0.1f}, {5, 0.2f}}},
        {1614, {{9, 0.1f}, {10, 0.2f}, {6, 0.3f}, {7, 0.4f}}},
        {1616, {{1, 0.1f}, {12, 0.2f}, {6, 0.4f}}},
        {1622, {{16, 0.1f}, {17, 0.2f}}},
        {1628, {{22, 0.1f}, {23, 0.2f}, {16, 0.3f}, {17, 0.4f}}},
        {1619, {}},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.code);
        lower.setMotionBlend(w, row.code, 0.0f);
        lower.GetCalModel()->update(0.01f);
        int running = 0;
        for (int slot = 0; slot < CallyModel::kLowerBodySlots; ++slot)
            running += CycleWeight(lower, slot) > 0.0f ? 1 : 0;
        EXPECT_EQ(running, static_cast<int>(row.slots.size()));
        for (const auto& [slot, weight] : row.slots)
            EXPECT_NEAR(CycleWeight(lower, slot), weight, 1e-4) << "slot " << slot;
    }
    // The same code again only retargets the running cycles.
    lower.setMotionBlend(w, 1610, 0.0f);
    lower.GetCalModel()->update(0.01f);
    CalAnimation* before = lower.GetCalModel()->getMixer()->getAnimationVector()[1];
    const float again[4] = {0.5f, 0.5f, 0, 0};
    lower.setMotionBlend(again, 1610, 0.5f);
    EXPECT_EQ(lower.GetCalModel()->getMixer()->getAnimationVector()[1], before);
    EXPECT_EQ(lower.GetMotionCode(), 1610);
}

TEST_F(Figures, LeavingTheCymbalsDetachesBothMeshes)
{
    ModelGroup* james = control.GetModelGroup("James");
    ASSERT_GE(james->NewModelSetInstance(), 0);
    CallyModel& upper = *james->GetCurrentModelSet()->upper;
    EXPECT_TRUE(Attached(upper, "trumpet_mesh.xmf"));
    james->SetEquipment("cymbal");
    EXPECT_TRUE(Attached(upper, "cymbal_mesh.xmf"));
    EXPECT_TRUE(Attached(upper, "cymbalLeft18_mesh.xmf"));
    EXPECT_FALSE(Attached(upper, "trumpet_mesh.xmf"));
    EXPECT_GE(upper.GetAnimationId(0), 0);
    james->SetEquipment("snare");
    EXPECT_FALSE(Attached(upper, "cymbal_mesh.xmf"));
    EXPECT_FALSE(Attached(upper, "cymbalLeft18_mesh.xmf"));
    EXPECT_TRUE(Attached(upper, "snare_mesh.xmf"));
    // "None" takes the instrument away and poses with animation 0.
    upper.SetEquipment("None", -1);
    EXPECT_FALSE(Attached(upper, "snare_mesh.xmf"));
    EXPECT_EQ(upper.GetAnimationId(1), 0);
}

TEST_F(Figures, ManyAnimationsAndALargeSubmeshAreSafe)
{
    CalCoreModel* core = new CalCoreModel("big");
    ASSERT_TRUE(CalCoreModelLoader::LoadSkeleton(*core, "data/Male01/Male01_skeleton.xsf"));
    for (int i = 0; i < 101; ++i)
        ASSERT_GE(CalCoreModelLoader::LoadAnimation(*core, "data/LowerBody/forward1_animation.xaf",
                                                    wxString::Format("a%d", i)),
                  0);
    zeq::test::TempFolder folder;
    const wxString meshPath = folder.File("big.xmf");
    std::ofstream(meshPath.utf8_string()) << BigMesh(20000);
    ASSERT_GE(CalCoreModelLoader::LoadMesh(*core, meshPath, "big"), 0);
    {
        CallyFemale model(core, wxString());
        const float w[4] = {0.5f, 0.5f, 0, 0};
        model.setMotionBlend(w, 1610, 0.1f);
        model.setMotionBlend(w, 0, 0.1f); // clears all 100 slots of 101 animations
        model.GetCalModel()->update(0.2f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        model.Render(false);
        EXPECT_EQ(model.Skin(), 20002);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    CalCoreModelLoader::DeleteCoreModel(core);
}

TEST_F(Figures, InstancesStartWithTheirDefaultsAndABadIndexIsRefused)
{
    ASSERT_GE(control.NewModelInstance("James"), 0);
    ModelSet* james = control.GetCurrentModelSet();
    EXPECT_EQ(james->equipment, "trumpet");
    EXPECT_EQ(james->drumSetName, "Orlo Blue");
    EXPECT_EQ(james->lowerAnimation, "None");
    EXPECT_EQ(james->uniformId, -1);
    ASSERT_EQ(control.NewModelInstance("Sally"), 0);
    EXPECT_EQ(control.GetCurrentModelSet()->equipment, "Saber");
    EXPECT_EQ(control.GetCurrentModelSet()->flagName, "Flag1");
    // A name that is no figure puts the instance in the first group.
    EXPECT_EQ(control.NewModelInstance("Nobody"), 1);
    EXPECT_EQ(control.GetCurrentModelGroup()->GetName(), "James");

    ModelGroup* group = control.GetCurrentModelGroup();
    group->SetUniformByName(1, "Tremolan");
    EXPECT_EQ(group->GetModelSet(1)->uniformId, 1);
    // Deleting the current last instance: the next draw and every figure call log, nothing crashes.
    group->DeleteModelSetInstance(1);
    zeq::test::LogCapture log;
    control.RenderCurrentModelTop(true);
    control.RenderCurrentModelBottom(true);
    control.SetMotionBlend(1610, 0.5f, 0.25f, 0);
    control.SetEquipment("trumpet");
    control.SetAnimationLower("Kneel", 0.5f);
    control.UpdateCurrentModel(0.1, 15);
    EXPECT_TRUE(log.Contains("currentModel is not in range! '1'"));
    EXPECT_TRUE(log.Contains("the instance 1 of James is not one of its 1 instances"));
}

TEST_F(Figures, AFigureThatFailsIsNotReloadedAndLeavesNoCurrentGroup)
{
    const fs::path elsewhere = fs::temp_directory_path();
    fs::current_path(elsewhere);
    zeq::test::LogCapture log;
    EXPECT_EQ(control.GetModelGroup("James"), nullptr);
    EXPECT_EQ(control.GetCurrentModelGroup(), nullptr);
    const std::string first = log.Text();
    EXPECT_EQ(control.GetModelGroup("James"), nullptr);
    EXPECT_EQ(log.Text(), first);
    EXPECT_EQ(control.NewModelInstance("James"), -1);
}

TEST_F(Figures, UniformsLoadWithConsecutiveIdsAndSharedMaterialZeroSurvives)
{
    ModelGroup* james = control.GetModelGroup("James");
    ASSERT_NE(james, nullptr);
    const wxFileName tremolan(james->GetUniformsDirectory(false), "Tremolan.uni");
    Uniform* second = james->LoadUniform(tremolan);
    Uniform* third = james->LoadUniform(tremolan);
    ASSERT_TRUE(second && third);
    EXPECT_EQ(second->GetId(), 2);
    EXPECT_EQ(third->GetId(), 3);
    james->AddUniform(second);
    james->AddUniform(third);
    james->AddUniform(third);
    EXPECT_EQ(james->GetLoadedUniforms().size(), 3u);

    // A uniform whose Head material is refused and whose Hat file is missing: the head falls back
    // to material 0, which the default uniform owns, and the missing file is skipped.
    const wxString dir = james->GetUniformsDirectory(true);
    fs::create_directories((dir + "Broken").utf8_string());
    std::ofstream((dir + "Broken/Head_material.xrf").utf8_string())
        << "<MATERIAL><AMBIENT>1</AMBIENT></MATERIAL>\n";
    std::ofstream((dir + "Broken.uni").utf8_string())
        << "Directory = Broken/\nName = Broken\n1000 = Head_material.xrf\n1100 = Missing_material.xrf\n";
    zeq::test::LogCapture log;
    Uniform* broken = james->LoadUniform(wxFileName(dir + "Broken.uni"));
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(log.Contains("is refused"));
    EXPECT_EQ(broken->GetMaterialId(1000), -1);
    EXPECT_FALSE(broken->GetMaterials().count(1100));
    james->AddUniform(broken);
    CalCoreModel* upper = james->GetUpperCoreModel();
    EXPECT_EQ(upper->getCoreMaterialId(1000, broken->GetId()), 0);
    ASSERT_EQ(james->GetLoadedUniforms()[0]->GetMaterialId(1000), 0);

    EXPECT_TRUE(james->DeleteUniform(broken->GetId()));
    EXPECT_NE(upper->getCoreMaterial(0), nullptr);
    // The default uniform owns material 0, but the other uniforms' sets do not use it: it goes.
    const int secondHead = second->GetMaterialId(1000);
    EXPECT_TRUE(james->DeleteUniform(2));
    EXPECT_EQ(upper->getCoreMaterial(secondHead), nullptr);
    EXPECT_NE(upper->getCoreMaterial(third->GetMaterialId(1000)), nullptr);
    EXPECT_FALSE(james->DeleteUniform(99));

    // A Directory that leaves the uniforms folder is refused.
    std::ofstream((dir + "Escape.uni").utf8_string()) << "Directory = ../../\nName = Escape\n";
    EXPECT_EQ(james->LoadUniform(wxFileName(dir + "Escape.uni")), nullptr);
    EXPECT_EQ(james->LoadUniformProfile(wxFileName(dir + "Escape.uni")), nullptr);
}

TEST_F(Figures, ASavedUniformLoadsBackEqualAndTravelsInItsArchive)
{
    ModelGroup* james = control.GetModelGroup("James");
    ASSERT_NE(james, nullptr);
    ASSERT_FALSE(james->GetLoadedUniforms().empty());
    const Uniform* tremolan = james->GetLoadedUniforms()[0];
    auto coreOf = [&](int region) {
        return region < ModelGroup::kFirstLowerRegion ? james->GetUpperCoreModel()
                                                      : james->GetLowerCoreModel();
    };

    // The default uniform saved again as "Copy": every region of the figure's own model that wears
    // a material, with the core material's colours and images.
    Uniform copy;
    copy.SetName("Copy");
    copy.SetCreator("Tester");
    copy.SetPreview("Preview.jpg");
    std::vector<UniformDescriptionFile::Region> regions;
    const wxString folder = james->GetUniformsDirectory(false);
    const wxString sub = folder + "/Copy/";
    ASSERT_TRUE(wxFileName::Mkdir(sub, 0777));
    for (const auto& part : james->GetParts())
    {
        const int material = tremolan->GetMaterialId(part->Id);
        if (part->Accessory != "No" || material < 0)
            continue;
        regions.push_back({part->Name, part->Id});
        CalCoreMaterial* core = coreOf(part->Id)->getCoreMaterial(material);
        ASSERT_NE(core, nullptr);
        ASSERT_TRUE(UniformMaterialFile::Write(part->Name, sub, UniformMaterialFile::FileNameFor(part->Name),
                                               core, tremolan->GetMaterials().at(part->Id)));
    }
    ASSERT_GE(regions.size(), 3u);
    ASSERT_TRUE(
        UniformDescriptionFile::Write(folder, "Copy.uni", "James", copy, {"shako_mesh.xmf"}, regions));
    std::ofstream((sub + "Banner.jpg").utf8_string()) << "banner";
    std::ofstream((sub + "Preview.jpg").utf8_string()) << "preview";

    zeq::test::LogCapture log;
    std::unique_ptr<Uniform> loaded(james->LoadUniform(wxFileName(folder, "Copy.uni")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), "Copy");
    EXPECT_EQ(loaded->GetCreator(), "Tester");
    EXPECT_EQ(loaded->GetLogo(), "Banner.jpg");
    EXPECT_EQ(loaded->GetAccessories(), std::vector<wxString>{"shako_mesh.xmf"});
    for (const auto& region : regions)
    {
        SCOPED_TRACE(region.name.utf8_string());
        const int id = loaded->GetMaterialId(region.id);
        ASSERT_GE(id, 0);
        CalCoreMaterial* back = coreOf(region.id)->getCoreMaterial(id);
        CalCoreMaterial* source = coreOf(region.id)->getCoreMaterial(tremolan->GetMaterialId(region.id));
        EXPECT_EQ(back->getAmbientColor().red, source->getAmbientColor().red);
        EXPECT_EQ(back->getSpecularColor().green, source->getSpecularColor().green);
        EXPECT_FLOAT_EQ(back->getShininess(), source->getShininess());
        ASSERT_EQ(back->getMapCount(), source->getMapCount());
        EXPECT_NE(CalCoreModelLoader::GetMapTexture(*back, 0), 0u);
        EXPECT_EQ(loaded->GetMaterials().at(region.id).textureFile.GetFullName(),
                  region.name + "." + wxFileName(wxString(source->getMapFilename(0))).GetExt());
    }
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();

    // Exported and extracted under another root, it loads there the same.
    zeq::test::TempFolder other;
    ASSERT_TRUE(loaded->ExportUniform(wxFileName(other.File("Copy.uniform")), "James"));
    const UniformArchive::Result result =
        UniformArchive::Extract(other.File("Copy.uniform"), other.Path(), nullptr);
    ASSERT_TRUE(result.ok);
    std::unique_ptr<Uniform> travelled(james->LoadUniform(wxFileName(result.description)));
    ASSERT_NE(travelled, nullptr);
    EXPECT_EQ(travelled->GetMaterials().size(), regions.size());
    for (const auto& region : regions)
        EXPECT_GE(travelled->GetMaterialId(region.id), 0);
    james->AddUniform(loaded.release());
    james->AddUniform(travelled.release());
}

TEST_F(Figures, AScreenshotShowsBothFiguresMarching)
{
    ASSERT_GE(control.NewModelInstance("James"), 0);
    control.GetCurrentModelGroup()->SetUniformByName(0, "Tremolan");
    control.SetEquipment("trumpet");
    control.SetEquipmentPose(1711, 0);
    ASSERT_GE(control.NewModelInstance("Sally"), 0);
    control.GetCurrentModelGroup()->SetUniformByName(0, "Tremolan");
    control.SetEquipment("Flag");
    control.SetEquipmentAction("Spin", 0); // the flag raised
    for (const char* model : {"James", "Sally"})
    {
        control.SetCurrentModel(model, 0);
        control.SetMotionBlend(1611, 0.5f, 0.0f, 0.0f);
    }

    // Draws both figures after t seconds of marching and reads the picture back.
    auto picture = [&](double t)
    {
        BeginFigurePicture(kSize, 1.1, -1.5, 0.7, 0.35);
        float x = -0.25f;
        for (const char* model : {"James", "Sally"})
        {
            control.SetCurrentModel(model, 0);
            control.SetAnimationTime(static_cast<float>(t));
            control.UpdateCurrentModel(0.0, 15);
            glPushMatrix();
            glTranslatef(x, 0, 0);
            glEnable(GL_ALPHA_TEST);
            control.RenderCurrentModelBottom(true);
            control.RenderCurrentModelTop(true);
            glPopMatrix();
            x += 0.5f;
        }
        std::vector<unsigned char> pixels = ReadCanvas();
        return wxImage(kSize, kSize, pixels.data(), true).Mirror(false);
    };
    const wxImage first = picture(0.0);
    const wxImage later = picture(0.19);
    const std::string shots = zeq::test::ContentFolder::Path() + "/../figures-marching.png";
    first.SaveFile(wxString::FromUTF8(shots), wxBITMAP_TYPE_PNG);
    later.SaveFile(wxString::FromUTF8(zeq::test::ContentFolder::Path() + "/../figures-marching-later.png"),
                   wxBITMAP_TYPE_PNG);

    // Something other than the ground is drawn, and the legs (the lower third) move.
    auto differing = [&](int fromRow, int toRow)
    {
        int count = 0;
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < kSize; ++x)
                count +=
                    first.GetRed(x, y) != later.GetRed(x, y) || first.GetGreen(x, y) != later.GetGreen(x, y);
        return count;
    };
    int figurePixels = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            figurePixels += first.GetGreen(x, y) != 127 ? 1 : 0;
    EXPECT_GT(figurePixels, 2000);
    EXPECT_GT(differing(kSize * 2 / 3, kSize), 50);
}

} // namespace figures_test

namespace figures_test
{
// A small band drawn with its figures' skins shared gives the picture of every figure skinned on
// its own, and figures share a skin only where their pose, meshes and materials all agree: a
// figure at another count, in another uniform or with another instrument gets its own.
TEST_F(Figures, FiguresInOnePoseShareASkinAndDrawAsTheyDidAlone)
{
    ModelGroup* james = control.GetModelGroup("James");
    ASSERT_NE(james, nullptr);
    Uniform* other = james->LoadUniform(wxFileName(james->GetUniformsDirectory(false), "Tremolan.uni"));
    ASSERT_NE(other, nullptr);
    james->AddUniform(other);
    // The band: what each figure wears, carries and when it stands in its march.
    struct Member
    {
        const char* model;
        const char* uniform;
        const char* equipment;
        float time;
    };
    const Member band[] = {
        {"James", "Tremolan", "trumpet", 0.2f}, {"James", "Tremolan", "trumpet", 0.2f},
        {"James", "Tremolan", "trumpet", 0.2f}, {"James", nullptr, "trumpet", 0.2f}, // the other uniform
        {"James", "Tremolan", "snare", 0.2f},   {"James", "Tremolan", "trumpet", 0.45f}, // a later count
        {"Sally", "Tremolan", "Flag", 0.2f},    {"Sally", "Tremolan", "Flag", 0.2f},
    };
    std::vector<std::pair<wxString, int>> figures;
    for (const Member& member : band)
    {
        const int instance = control.NewModelInstance(member.model);
        ASSERT_GE(instance, 0);
        ModelGroup* group = control.GetCurrentModelGroup();
        if (member.uniform != nullptr)
            group->SetUniformByName(instance, member.uniform);
        else
            group->SetUniformById(instance, other->GetId());
        control.SetEquipment(member.equipment);
        control.SetMotionBlend(1611, 0.5f, 0.0f, 0.0f);
        control.SetAnimationTime(member.time);
        control.UpdateCurrentModel(0.0, ModelGroup::kBothHalves);
        figures.emplace_back(member.model, instance);
    }

    // Queued, the figures are drawn together after the last one; a figure placed outside the
    // view (the last of a queued picture) is left out.
    auto picture = [&](bool queued = false)
    {
        BeginFigurePicture(kSize, 0.0, -2.6, 0.9, 0.3);
        // As in the field view, which smooths its lines.
        glEnable(GL_LINE_SMOOTH);
        FigureSkinCache& cache = control.GetSkinCache();
        if (queued)
            cache.BeginQueue();
        float x = -0.9f;
        for (std::size_t i = 0; i < figures.size() + (queued ? 1 : 0); ++i)
        {
            const auto& [model, instance] = figures[std::min(i, figures.size() - 1)];
            control.SetCurrentModel(model, instance);
            glPushMatrix();
            glTranslatef(i < figures.size() ? x : 40.0f, 0, 0);
            glRotatef(x * 40.0f, 0, 0, 1);
            glEnable(GL_ALPHA_TEST);
            control.RenderCurrentModelBottom(true);
            control.RenderCurrentModelTop(true);
            glPopMatrix();
            x += 0.26f;
        }
        if (queued)
        {
            glEnable(GL_ALPHA_TEST);
            cache.DrawQueued();
            EXPECT_FALSE(cache.IsQueuing());
            EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH)) << "the lines drawn after the figures are smoothed";
        }
        glDisable(GL_LINE_SMOOTH);
        return ReadCanvas();
    };
    auto differing = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        int count = 0;
        for (std::size_t i = 0; i < a.size(); i += 3)
            count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
        return count;
    };

    control.SetSkinSharing(false);
    const std::vector<unsigned char> alone = picture();
    control.SetSkinSharing(true);
    const std::vector<unsigned char> shared = picture();
    const FigureSkinCache& skins = control.GetSkinCache();
    // Lower bodies: one per count (the uniform's lower regions differ too, so the other uniform
    // has its own), and the guard's. Upper bodies: the trumpets, the other uniform, the snare,
    // the later count and the guard.
    EXPECT_EQ(skins.GetMisses(), 4 + 5);
    EXPECT_EQ(skins.GetHits(), 2 * 8 - (4 + 5));
    const std::vector<unsigned char> again = picture();
    EXPECT_EQ(skins.GetMisses(), 4 + 5) << "a kept skin serves the next frame of a figure standing still";
    EXPECT_EQ(differing(alone, shared), 0);
    EXPECT_EQ(differing(alone, again), 0);
    int drawn = 0;
    for (std::size_t i = 0; i < alone.size(); i += 3)
        drawn += alone[i + 1] != 127 ? 1 : 0;
    EXPECT_GT(drawn, 3000) << "the band is in the picture";

    // The figures step on: the skins of the old pose are not drawn for the new one.
    for (const auto& [model, instance] : figures)
    {
        control.SetCurrentModel(model, instance);
        control.UpdateCurrentModel(0.1, ModelGroup::kBothHalves);
    }
    control.SetSkinSharing(false);
    const std::vector<unsigned char> steppedAlone = picture();
    control.SetSkinSharing(true);
    EXPECT_EQ(differing(steppedAlone, picture()), 0);
    EXPECT_GT(differing(steppedAlone, alone), 100) << "the band moved";

    // Drawn together, grouped by pose, the band looks as drawn one by one; the figure outside
    // the view is not drawn.
    EXPECT_EQ(differing(steppedAlone, picture(true)), 0);
    EXPECT_EQ(control.GetSkinCache().GetCulled(), 2);
    // With room for fewer skins than the band's poses, the skins queued are kept until drawn
    // and the figures that find no room are drawn at once.
    control.GetSkinCache().NextFrame();
    control.GetSkinCache().Clear();
    control.GetSkinCache().SetCapacity(3);
    EXPECT_EQ(differing(steppedAlone, picture(true)), 0);
    EXPECT_EQ(control.GetSkinCache().GetSkinCount(), 3);
    control.GetSkinCache().SetCapacity(FigureSkinCache::kCapacity);

    // Forgetting the skins (as when the figures go) leaves nothing to find.
    control.GetSkinCache().Clear();
    EXPECT_EQ(control.GetSkinCache().GetHits(), 0);
    EXPECT_EQ(differing(steppedAlone, picture()), 0);
}

// The field view keeps the current colour as the lit material's ambient and diffuse colour (colour
// material): a figure is drawn in its own materials' colours whatever colour was drawn before it,
// alone or queued with others, and a colour put into a region's material shows on the figure.
TEST_F(Figures, AFigureShowsItsMaterialsWhateverColourWasDrawnBeforeIt)
{
    ASSERT_GE(control.NewModelInstance("James"), 0);
    ModelGroup* james = control.GetCurrentModelGroup();
    james->SetUniformByName(0, "Tremolan");
    control.UpdateCurrentModel(0.0, ModelGroup::kBothHalves);
    auto picture = [&](float red, float green, float blue, bool queued)
    {
        BeginFigurePicture(kSize, 0.0, -1.6, 1.1, 0.9);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        glColor4f(red, green, blue, 1.0f);
        FigureSkinCache& cache = control.GetSkinCache();
        if (queued)
            cache.BeginQueue();
        control.SetCurrentModel("James", 0);
        glEnable(GL_ALPHA_TEST);
        control.RenderCurrentModelBottom(true);
        control.RenderCurrentModelTop(true);
        if (queued)
            cache.DrawQueued();
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_COLOR_MATERIAL);
        return ReadCanvas();
    };
    // Pixels of the figure (not the grass) that are near black, and those that are plainly red.
    auto count = [](const std::vector<unsigned char>& pixels, auto&& test)
    {
        int counted = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 3)
            counted += test(pixels[i], pixels[i + 1], pixels[i + 2]) ? 1 : 0;
        return counted;
    };
    auto red = [](int r, int g, int b) { return r > 120 && g < 60 && b < 60; };
    auto differing = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        int count = 0;
        for (std::size_t i = 0; i < a.size(); i += 3)
            count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
        return count;
    };

    for (bool queued : {false, true})
    {
        SCOPED_TRACE(queued ? "queued" : "alone");
        const std::vector<unsigned char> afterWhite = picture(1, 1, 1, queued);
        const std::vector<unsigned char> afterBlack = picture(0, 0, 0, queued);
        const std::vector<unsigned char> afterGreen = picture(0.2f, 0.6f, 0.2f, queued);
        EXPECT_EQ(differing(afterWhite, afterBlack), 0) << "after black";
        EXPECT_EQ(differing(afterWhite, afterGreen), 0) << "after green";
        EXPECT_EQ(count(afterWhite, red), 0);
    }

    // Red in the shirt front's material (as the uniform editor's overlay puts it there) shows.
    const ModelPart* shirt = james->GetPartByName("ShirtFront");
    ASSERT_NE(shirt, nullptr);
    const int materialId = james->GetUniformByName("Tremolan")->GetMaterialId(shirt->Id);
    CalCoreMaterial* material = james->GetUpperCoreModel()->getCoreMaterial(materialId);
    ASSERT_NE(material, nullptr);
    const CalCoreMaterial::Color ownAmbient = material->getAmbientColor();
    const CalCoreMaterial::Color ownDiffuse = material->getDiffuseColor();
    const CalCoreMaterial::Color redColour = {255, 0, 0, 255};
    material->setAmbientColor(redColour);
    material->setDiffuseColor(redColour);
    const std::vector<unsigned char> tinted = picture(1, 1, 1, false);
    material->setAmbientColor(ownAmbient);
    material->setDiffuseColor(ownDiffuse);
    EXPECT_GT(count(tinted, red), 100) << "the red shirt front";
}
// Which submeshes count as closed solids, built in code as the figure generator builds them: boxes
// whose faces have corners of their own (so closedness needs corners joined by place and bones),
// flat two-sided cloth and shapes that are open, inside out, flat or torn apart by their bones.
struct Corner
{
    float x, y, z;
    int bone;
};

// Faces of four corners each (two triangles, counter-clockwise seen from outside), corners not
// shared between faces.
struct Shape
{
    std::vector<std::array<Corner, 4>> faces;

    void Quad(Corner a, Corner b, Corner c, Corner d) { faces.push_back({a, b, c, d}); }

    // The six faces of a box from lo to hi, every corner on the bone; the top's corners on top.
    void Box(Corner lo, Corner hi, int top = -1)
    {
        const int b = lo.bone;
        const int t = top < 0 ? b : top;
        const float l[3] = {lo.x, lo.y, lo.z};
        const float h[3] = {hi.x, hi.y, hi.z};
        auto at = [&](float x, float y, float z, int bone) { return Corner{x, y, z, bone}; };
        Quad(at(l[0], l[1], l[2], b), at(h[0], l[1], l[2], b), at(h[0], l[1], h[2], b), at(l[0], l[1], h[2], b));
        Quad(at(h[0], h[1], l[2], b), at(l[0], h[1], l[2], b), at(l[0], h[1], h[2], b), at(h[0], h[1], h[2], b));
        Quad(at(l[0], h[1], l[2], b), at(l[0], l[1], l[2], b), at(l[0], l[1], h[2], b), at(l[0], h[1], h[2], b));
        Quad(at(h[0], l[1], l[2], b), at(h[0], h[1], l[2], b), at(h[0], h[1], h[2], b), at(h[0], l[1], h[2], b));
        Quad(at(l[0], l[1], h[2], t), at(h[0], l[1], h[2], t), at(h[0], h[1], h[2], t), at(l[0], h[1], h[2], t));
        Quad(at(l[0], h[1], l[2], b), at(h[0], h[1], l[2], b), at(h[0], l[1], l[2], b), at(l[0], l[1], l[2], b));
    }

    void TurnInsideOut()
    {
        for (auto& face : faces)
            face = {face[3], face[2], face[1], face[0]};
    }

    bool Closed() const
    {
        CalCoreSubmesh submesh;
        submesh.reserve(static_cast<int>(faces.size()) * 4, 0, static_cast<int>(faces.size()) * 2, 0);
        int v = 0;
        int f = 0;
        for (const auto& face : faces)
        {
            for (const Corner& corner : face)
            {
                CalCoreSubmesh::Vertex vertex;
                vertex.position = CalVector(corner.x, corner.y, corner.z);
                vertex.normal = CalVector(0, 0, 1);
                vertex.collapseId = -1;
                vertex.faceCollapseCount = 0;
                vertex.vectorInfluence.push_back({corner.bone, 1.0f});
                submesh.setVertex(v++, vertex);
            }
            const auto first = static_cast<CalIndex>(v - 4);
            submesh.setFace(f++, {{first, static_cast<CalIndex>(first + 1), static_cast<CalIndex>(first + 2)}});
            submesh.setFace(f++, {{first, static_cast<CalIndex>(first + 2), static_cast<CalIndex>(first + 3)}});
        }
        return FigureSkinCache::IsClosedSolid(submesh);
    }
};

TEST(FigureSkinCacheSolids, SolidsAreClosedAndClothOpenShellsAndLooseOrFlatPiecesAreNot)
{
    const Corner lo{-1, -2, 0, 3};
    const Corner hi{1, 2, 5, 3};
    struct Case
    {
        std::string name;
        std::function<void(Shape&)> build;
        bool closed;
    };
    const std::vector<Case> cases = {
        {"a box", [&](Shape& s) { s.Box(lo, hi); }, true},
        {"two boxes on different bones, one through the other",
         [&](Shape& s)
         {
             s.Box(lo, hi);
             s.Box({0, 0, 1, 4}, {3, 3, 7, 4});
         },
         true},
        {"a box without its top",
         [&](Shape& s)
         {
             s.Box(lo, hi);
             s.faces.erase(s.faces.begin() + 4);
         },
         false},
        {"a box turned inside out",
         [&](Shape& s)
         {
             s.Box(lo, hi);
             s.TurnInsideOut();
         },
         false},
        {"a box whose top follows another bone", [&](Shape& s) { s.Box(lo, hi, 7); }, false},
        {"a box beside one turned inside out",
         [&](Shape& s)
         {
             s.Box({5, 5, 5, 1}, {6, 6, 6, 1});
             s.TurnInsideOut();
             s.Box(lo, hi);
         },
         false},
        {"flat two-sided cloth",
         [&](Shape& s)
         {
             s.Quad({0, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 0, 1, 1});
             s.Quad({0, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 0, 1}, {0, 0, 0, 1});
         },
         false},
        {"a flat box", [&](Shape& s) { s.Box({0, 0, 0, 1}, {1, 1, 0, 1}); }, false},
        {"a box with its top twice",
         [&](Shape& s)
         {
             s.Box(lo, hi);
             s.faces.push_back(s.faces[4]);
         },
         false},
    };
    for (const Case& c : cases)
    {
        Shape shape;
        c.build(shape);
        EXPECT_EQ(shape.Closed(), c.closed) << c.name;
    }
    EXPECT_FALSE(Shape().Closed()) << "no faces";
}
} // namespace figures_test
