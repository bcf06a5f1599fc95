// The check every Cal3D file passes before Cal3D reads it: each damaged file that would crash
// Cal3D is refused with a clear error and Cal3D is never called; the generated figures pass.
#include <clocale>
#include <filesystem>
#include <string>

#include <cal3d/cal3d.h>
#include <gtest/gtest.h>

#include "content/ContentFolder.h"
#include "models/CalCoreModelLoader.h"
#include "models/CalFileCheck.h"
#include "models/CalXmlDocument.h"
#include "support/AllocationLimit.h"
#include "support/TestSupport.h"

namespace
{
using Kind = CalFileCheck::Kind;

wxString Fixture(const std::string& name)
{
    return wxString::FromUTF8(zeq::test::FixturePath("models/cal3d/" + name));
}

// A core model holding the generated figure skeleton (ten bones).
struct SkeletonCore
{
    // The relative path is used while the folder object is in scope, so the load has to finish
    // inside the constructor. A constructor cannot return a result, so it is kept in loaded for
    // the tests to assert on.
    SkeletonCore()
    {
        zeq::test::ContentFolder folder;
        loaded = CalCoreModelLoader::LoadSkeleton(core, "data/Male01/Male01_skeleton.xsf");
    }
    // The destructor body runs before the members are destroyed, so the tracks are released while
    // core is still whole.
    ~SkeletonCore() { CalCoreModelLoader::FreeAnimationTracks(&core); }
    CalCoreModel core{"test"};
    bool loaded = false;
};
} // namespace

TEST(CalFileCheck, EachFileThatWouldCrashCal3DIsRefusedFirst)
{
    SkeletonCore skeleton;
    ASSERT_TRUE(skeleton.loaded);
    // The bone count of 10 is also the limit passed to CheckFile below, and it is where the "0 to
    // 9" in the expected messages comes from.
    ASSERT_EQ(CalCoreModelLoader::GetBoneCount(skeleton.core), 10);
    // Each reason is a fragment that must occur in the error, not the whole message. For example,
    // bone 40 of a mesh and bone 50 of an animation both fall outside 0 to 9 for the ten-bone
    // skeleton.
    const struct
    {
        const char* file;
        Kind kind;
        const char* reason;
    } cases[] = {
        {"missing-magic.xsf", Kind::Skeleton, "MAGIC is missing"},
        {"missing-version.xsf", Kind::Skeleton, "VERSION is missing"},
        {"lower-case-attributes.xsf", Kind::Skeleton, "MAGIC is missing"},
        {"version-too-old.xsf", Kind::Skeleton, "VERSION = 600"},
        {"bones-in-a-cycle.xsf", Kind::Skeleton, "form a cycle"},
        {"missing-numsubmesh.xmf", Kind::Mesh, "NUMSUBMESH is missing"},
        {"missing-numinfluences.xmf", Kind::Mesh, "NUMINFLUENCES is missing"},
        {"face-index-past-vertices.xmf", Kind::Mesh, "names vertex 7 of a submesh of 1"},
        {"bone-id-outside-skeleton.xmf", Kind::Mesh, "ID = 40 is outside 0 to 9"},
        {"missing-duration.xaf", Kind::Animation, "DURATION is missing"},
        {"bone-id-outside-skeleton.xaf", Kind::Animation, "BONEID = 50 is outside 0 to 9"},
        {"byte-order-mark.xrf", Kind::Material, "byte-order mark"},
        {"map-leaves-folder.xrf", Kind::Material, "leaves the material's folder"},
        {"empty-map.xrf", Kind::Material, "names no file"},
        // Cal3D's reader would step past the end of its text over a cut-short UTF-8 sequence.
        {"utf8-sequence-cut-short-by-a-nul.xrf", Kind::Material, "NUL byte"},
        {"latin1-byte-in-a-map.xrf", Kind::Material, "not UTF-8"},
        {"binary-form.csf", Kind::Skeleton, "only the XML form"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        std::string error;
        // The check is first called on its own, with the bone count given by hand, so a wrong
        // reason shows up apart from any fault in the loader.
        EXPECT_FALSE(CalFileCheck::CheckFile(c.kind, Fixture(c.file), 10, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;

        // Through the loader: refused and logged before Cal3D sees the file.
        zeq::test::LogCapture log;
        // Only the skeleton case uses this fresh core, because the null skeleton check would mean
        // nothing on a core that already has one. The other kinds go to the shared core, whose
        // skeleton meshes and animations need.
        CalCoreModel core("refused");
        int result = 0;
        switch (c.kind)
        {
        case Kind::Skeleton:
            // LoadSkeleton returns a bool while the other loaders return a number, so false is
            // mapped to kRefused and one comparison after the switch serves all four kinds.
            result =
                CalCoreModelLoader::LoadSkeleton(core, Fixture(c.file)) ? 0 : CalCoreModelLoader::kRefused;
            EXPECT_EQ(core.getCoreSkeleton(), nullptr);
            break;
        case Kind::Mesh:
            result = CalCoreModelLoader::LoadMesh(skeleton.core, Fixture(c.file), "m");
            break;
        case Kind::Animation:
            result = CalCoreModelLoader::LoadAnimation(skeleton.core, Fixture(c.file), "a");
            break;
        case Kind::Material:
            result = CalCoreModelLoader::LoadMaterial(skeleton.core, Fixture(c.file));
            break;
        }
        EXPECT_EQ(result, CalCoreModelLoader::kRefused);
        EXPECT_TRUE(log.Contains("is refused")) << log.Text();
    }
    // Nothing refused reached the core model.
    EXPECT_EQ(skeleton.core.getCoreMeshCount(), 0);
    EXPECT_EQ(skeleton.core.getCoreAnimationCount(), 0);
    EXPECT_EQ(skeleton.core.getCoreMaterialCount(), 0);
}

TEST(CalFileCheck, MeshesAndAnimationsNeedASkeletonFirst)
{
    zeq::test::ContentFolder folder;
    CalCoreModel core("none");
    zeq::test::LogCapture log;
    // The path names a mesh among the generated figures, and the logged reason shows that the
    // refusal is about the absent skeleton and not about the file.
    EXPECT_EQ(CalCoreModelLoader::LoadMesh(core, "data/Male01/Male01Body_mesh.xmf", "m"),
              CalCoreModelLoader::kRefused);
    EXPECT_TRUE(log.Contains("no skeleton is loaded"));
}

TEST(CalFileCheck, EveryGeneratedFigureFilePasses)
{
    int checked = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(zeq::test::ContentFolder::Path() + "/data"))
    {
        // The comparison is case-sensitive and keeps the leading dot. Files with another extension
        // are skipped before kind is read, so kind is set whenever CheckFile gets it.
        const std::string extension = entry.path().extension().string();
        Kind kind;
        if (extension == ".xsf")
            kind = Kind::Skeleton;
        else if (extension == ".xmf")
            kind = Kind::Mesh;
        else if (extension == ".xaf")
            kind = Kind::Animation;
        else if (extension == ".xrf")
            kind = Kind::Material;
        else
            continue;
        std::string error;
        // Meshes and animations are held to the same ten bones as the generated skeleton.
        EXPECT_TRUE(CalFileCheck::CheckFile(kind, wxString::FromUTF8(entry.path().string()), 10, error))
            << entry.path() << ": " << error;
        ++checked;
    }
    // Without a lower bound the test would also pass on an empty folder, where the loop checks
    // nothing.
    EXPECT_GT(checked, 200);
}

TEST(CalXmlDocument, KeepsSeveralTopElementsAndRefusesWhatCal3DWouldReadOtherwise)
{
    CalXmlDocument document;
    std::string error;
    ASSERT_TRUE(document.Parse(
        "<?xml version=\"1.0\"?>\n<!-- c -->\n<HEADER A='1'/>\n<ROOT B=\"&lt;&#65;\">x &amp; y</ROOT>",
        error))
        << error;
    ASSERT_EQ(document.GetTopElements().size(), 2u);
    EXPECT_EQ(*document.GetTopElements()[1].Attribute("B"), "<A");
    EXPECT_EQ(document.GetTopElements()[1].text, "x & y");
    EXPECT_EQ(document.GetTopElements()[1].line, 4);

    // The last text is split in the middle of a closing tag, and the compiler joins the two
    // literals. Its tags are balanced, so only the depth is left as a reason to refuse it.
    const struct
    {
        const char* text;
        const char* reason;
    } bad[] = {
        {"<A><B></A></B>", "closed by"},
        {"<A x='1' x='2'/>", "given twice"},
        {"<!DOCTYPE a><A/>", "document types"},
        {"<A><![CDATA[x]]></A>", "CDATA"},
        {"<A>&unknown;</A>", "unknown entity"},
        {"<A>text<B/></A>", "mixes text"},
        {"<A", "ends inside a tag"},
        {"", "holds no element"},
        {"<A><A><A><A><A><A><A><A><A><A><A><A><A><A><A><A><A></A></A></A></A></A></A></A></A></A></A></A></"
         "A></A></A></A></A></A>",
         "nested too deeply"},
    };
    for (const auto& b : bad)
    {
        SCOPED_TRACE(b.text);
        // The same document and error string serve every row, so each Parse has to leave its own
        // reason whatever the previous one left behind.
        EXPECT_FALSE(document.Parse(b.text, error));
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
}

TEST(CalFileCheck, NumbersReadTheSameUnderADecimalCommaLocale)
{
    // A locale with a decimal comma, made by scripts/install-deps (localedef).
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The earlier name is held in a std::string because the buffer returned by setlocale may be
    // overwritten by the next call.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is missing";
    SkeletonCore skeleton;
    {
        zeq::test::ContentFolder folder;
        const int id =
            CalCoreModelLoader::LoadAnimation(skeleton.core, "data/LowerBody/forward1_animation.xaf", "f");
        ASSERT_GE(id, 0);
        // Under this locale the C library's number reading stops at a point, which would turn 0.75
        // into 0.
        EXPECT_FLOAT_EQ(skeleton.core.getCoreAnimation(id)->getDuration(), 0.75f);
    }
    // The bone compared below was parsed while the comma locale was active, so restoring the old
    // one here does not weaken that check.
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_TRUE(skeleton.loaded);
    EXPECT_FLOAT_EQ(skeleton.core.getCoreSkeleton()->getCoreBone(0)->getTranslation().z, 95.0f);
}

TEST(CalFileCheck, ACoreModelGoesWithTheTracksAndKeyframesOfItsAnimations)
{
    zeq::test::ContentFolder folder;
    // A core model with the skeleton and two animations, deleted as the figures delete theirs.
    auto loadAndDelete = []
    {
        auto* core = new CalCoreModel("tracks");
        EXPECT_TRUE(CalCoreModelLoader::LoadSkeleton(*core, "data/Male01/Male01_skeleton.xsf"));
        EXPECT_GE(CalCoreModelLoader::LoadAnimation(*core, "data/LowerBody/forward1_animation.xaf", "f"), 0);
        EXPECT_GE(CalCoreModelLoader::LoadAnimation(*core, "data/LowerBody/backward1_animation.xaf", "b"), 0);
        // With no tracks there would be nothing to leak, so this keeps the allocation comparison
        // meaningful.
        EXPECT_GT(core->getCoreAnimation(0)->getTrackCount(), 0u);
        CalCoreModelLoader::DeleteCoreModel(core);
    };
    // The first round makes what the loaders keep for good.
    loadAndDelete();
    // The baseline is taken after one full round. A second identical round must then free exactly
    // as much as it allocates, and a single keyframe left behind would raise the count.
    const long live = zeq::test::LiveAllocationCount();
    loadAndDelete();
    EXPECT_EQ(zeq::test::LiveAllocationCount(), live);
}
