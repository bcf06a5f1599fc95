// The figure's text files without a GL context: "ModelParts.cfg", the animation XML files, the
// uniform profiles with their renaming, and the weights of the motion blend.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "foundation/MiscFiles.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "support/TestSupport.h"

namespace
{
// Creates the folders above the file first, since opening a stream never creates them. Binary mode
// keeps \r\n line ends exactly as the tests spell them.
void WriteModelFile(const wxString& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path.utf8_string()).parent_path());
    std::ofstream(path.utf8_string(), std::ios::binary) << text;
}

// Reads in binary so that line ends can be compared byte for byte. A file that can't be opened
// gives an empty string.
std::string ReadModelFile(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(ModelParts, AnUnknownKeyFailsAtItsLineAndKeepsThePartsAbove)
{
    zeq::test::ScopedUserFolders users;
    zeq::test::TempFolder folder;
    WriteModelFile(folder.File("ModelParts.cfg"),
          "# parts\nName = Jacket\nId = 1010x\nAccessory = No\n\nName = trumpet\n"
          "Animations = a.xml\nAnimations = b.xml\nColour = red\nName = late\n");
    WriteModelFile(folder.File("a.xml"),
          "<EQUIPMENT><ANIMATION NAME=\"Play\"><ANIMATION_FILENAME>p.xaf</ANIMATION_FILENAME>"
          "<REPEAT>True</REPEAT><FADEIN>0,25</FADEIN></ANIMATION></EQUIPMENT>");
    WriteModelFile(folder.File("b.xml"),
          "<EQUIPMENT><ANIMATION NAME=\"Pop\"><REPEAT>true</REPEAT><FADEIN>0.25</FADEIN>"
          "</ANIMATION><OTHER/><ANIMATION/></EQUIPMENT>");
    ModelGroup group("Tester");
    zeq::test::LogCapture log;
    EXPECT_FALSE(group.LoadUniformParts(folder.Path()));
    EXPECT_TRUE(log.Contains("ModelParts.cfg(9): Invalid syntax."));
    EXPECT_TRUE(log.Contains("couldn't be converted to double. FADEIN=0,25"));
    ASSERT_EQ(group.GetParts().size(), 2u);
    // The digits in front of the x are taken, so "1010x" reads as 1010.
    EXPECT_EQ(group.GetParts()[0]->Id, 1010);
    EXPECT_EQ(group.GetParts()[0]->materialSet, 0);
    ModelPart* trumpet = group.GetPartByName("trumpet");
    ASSERT_NE(trumpet, nullptr);
    // One comes from a.xml and two from b.xml: the OTHER element is skipped, while the empty
    // ANIMATION still makes an entry.
    ASSERT_EQ(trumpet->animations.size(), 3u);
    EXPECT_EQ(trumpet->animations[0].NAME, "Play");
    EXPECT_EQ(trumpet->animations[0].fileName, "p.xaf");
    // "True" with a capital doesn't count as true; the lower-case "true" in b.xml does.
    EXPECT_FALSE(trumpet->animations[0].repeat);
    // The text 0,25 can't be converted, so the fade-in stays at 0.5.
    EXPECT_FLOAT_EQ(trumpet->animations[0].fadeIn, 0.5f);
    EXPECT_TRUE(trumpet->animations[1].repeat);
    EXPECT_FLOAT_EQ(trumpet->animations[1].fadeIn, 0.25f);
    // Comparing addresses shows that the search returns the stored entry itself, not a copy.
    EXPECT_EQ(trumpet->FindAnimation("Pop"), &trumpet->animations[1]);
    // The root must be the one asked for.
    EXPECT_EQ(ModelGroup::LoadAnimationXML(folder.File("a.xml"), "REGION"), nullptr);
    EXPECT_EQ(ModelGroup::LoadAnimationXML(folder.File("missing.xml"), "EQUIPMENT"), nullptr);
}

// Three files share the name Blue, so one keeps it and the other two become Blue(1) and Blue(2),
// in memory and on disk. Which file keeps the name isn't fixed, so the checks accept either number
// in either file.
TEST(UniformProfiles, SameNamesAreNumberedAndOnlyTheirNameLinesRewritten)
{
    zeq::test::ScopedUserFolders users;
    const wxString dir = zeq::misc::GetUniformsDir(true) + "Tester/";
    // The name also occurs in the comment, the folder, the Creator value and the logo, so a plain
    // text replacement would damage those lines.
    const std::string body = "# Blue uniform\r\nDirectory = Blue/\r\nName = Blue\r\nCreator = Name = Blue\r\n"
                             "Logo = Blue Two.jpg\r\n";
    for (const char* file : {"a.uni", "b.uni", "c.uni"})
        WriteModelFile(dir + file, body);
    WriteModelFile(dir + "Blue/Jacket_material.xrf",
          "<MATERIAL VERSION=\"1000\" NUMMAPS=\"2\"><MAP>J.tga</MAP><MAP>JAlpha.tga</MAP></MATERIAL>");
    WriteModelFile(dir + "d.uni",
          "Directory = Blue/\nName = Blue Two\n1010 = Jacket_material.xrf\n2000 = Missing.xrf\n");
    WriteModelFile(dir + "e.uniform", body);
    WriteModelFile(dir + "f.uni", "Directory = Blue/\nName Blue\n");

    zeq::test::LogCapture log;
    ModelGroup group("Tester");
    std::vector<std::string> names;
    for (const Uniform* profile : group.GetEquipmentList())
        names.push_back(profile->GetName().utf8_string());
    // Sorting removes the dependence on load order. A space sorts before a parenthesis, which puts
    // Blue Two ahead of Blue(1).
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Blue", "Blue Two", "Blue(1)", "Blue(2)"}));
    EXPECT_TRUE(log.Contains("uniform f.uni doesn't exist"));

    int renamed = 0;
    for (const char* file : {"a.uni", "b.uni", "c.uni"})
    {
        const std::string text = ReadModelFile(dir + file);
        if (text == body)
            continue;
        ++renamed;
        // Only the whole Name line changed; the Creator line that holds "Name = Blue" did not.
        EXPECT_TRUE(
            text == "# Blue uniform\r\nDirectory = Blue/\r\nName = Blue(1)\r\nCreator = Name = Blue\r\n"
                    "Logo = Blue Two.jpg\r\n" ||
            text == "# Blue uniform\r\nDirectory = Blue/\r\nName = Blue(2)\r\nCreator = Name = Blue\r\n"
                    "Logo = Blue Two.jpg\r\n")
            << text;
    }
    EXPECT_EQ(renamed, 2);
    EXPECT_NE(ReadModelFile(dir + "d.uni").find("Name = Blue Two\n"), std::string::npos);

    // The profile reads its region's texture and shape from the material document.
    const Uniform* two = group.GetUniformProfile("Blue Two");
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->HasMaterial(1010));
    EXPECT_FALSE(two->HasMaterial(2000));
    const UniformMaterial& jacket = two->GetMaterials().at(1010);
    EXPECT_EQ(jacket.textureFile.GetFullName(), "J.tga");
    EXPECT_EQ(jacket.shapeFile.GetFullName(), "JAlpha.tga");
    EXPECT_EQ(group.GetUniformIdByName("Blue Two"), -1);
    // This file's name is Blue Two; beginning with the old name isn't enough for a rename.
    EXPECT_FALSE(ModelGroup::RenameUniformInFile(dir + "d.uni", "Blue", "Green"));
}

// The blend factor is 0.25, so each pair splits 0.75 to 0.25 before scaling. For 1616, 1613 and
// 1626 the scale of a pair fits the distance to the nearest angle where it vanishes, divided by 45
// and capped at 1: 170 is 10 away from 180, so the first pair gets 10/45, and 300 is 30 away from
// 270, so the second starts with 0.75 * 30/45 = 0.5. For 1610 the second pair is zero even at 77
// degrees.
TEST(ModelControl, MotionWeightsFollowTheAngle)
{
    const struct
    {
        int code;
        float angle;
        float w[4];
    } rows[] = {
        {1616, 0, {0, 0, 0.75f, 0.25f}},
        {1616, 45, {0.75f, 0.25f, 0.75f, 0.25f}},
        {1616, 90, {0.75f, 0.25f, 0, 0}},
        {1610, 77, {0.75f, 0.25f, 0, 0}},
        {1613, 300, {0.75f, 0.25f, 0.5f, 1.0f / 6}},
        {1626, 170, {0.75f * 10 / 45, 0.25f * 10 / 45, 0.75f, 0.25f}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.code);
        SCOPED_TRACE(row.angle);
        float w[4];
        ModelControl::MotionWeights(row.code, 0.25f, row.angle, w);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(w[i], row.w[i], 1e-5) << i;
    }
}
