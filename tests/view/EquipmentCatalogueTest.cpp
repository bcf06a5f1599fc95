// The equipment catalogue file and its lookups.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "view/EquipmentCatalogue.h"
#include "view/EquipmentTexture.h"

namespace
{
// Writes small equipment files, reads them into an EquipmentCatalogue and checks what the
// catalogue then holds and finds. Entry makes the text of one entry with its height line last,
// because it is the height line, ended by LF, that completes an entry. A caller replaces the tail
// of scale, width and height to change or break the sizes. Summary turns the entries read into one
// string, so that a single comparison covers their count, order, ids, names and sizes.
std::string Entry(int id, const std::string& name,
                  const std::string& more = "scale = 1\nwidth = 1\nheight = 1\n")
{
    return "DrillEnum = " + std::to_string(id) + "\nname = " + name +
           "\npath = ignored\nmaterialPath = data/Male01/" + name +
           "_material.xrf\nroot1 = Winds\nroot2 = Brass\n" + more;
}

// Each entry as "id name width x height|".
std::string Summary(EquipmentCatalogue& catalogue)
{
    std::string out;
    // The %g format drops trailing zeros, so a width of 0.5 at scale 2 appears as "1" in the
    // expected strings.
    for (const EquipmentTexture* e : catalogue.GetEntries())
        out += std::to_string(e->GetId()) + " " + e->GetName().utf8_string() + " " +
               wxString::Format("%g x %g", e->GetWidth(), e->GetHeight()).utf8_string() + "|";
    return out;
}
} // namespace

// The sizes expected are those after scaling: scale 2 with width 0.5 and height 3 gives 1 x 6. A
// value that is not a number counts as 1, while a missing width leaves 0. A syntax error ends the
// reading but keeps the entries completed before it.
TEST(EquipmentCatalogue, FileEdgeCases)
{
    const struct
    {
        const char* name;
        std::string text;
        // The expected Summary, empty when no entry was completed before the reading stopped.
        const char* entries;
        // Entries lost without a syntax error, such as one without height, must leave this message
        // out of the log, so both outcomes are checked.
        bool syntaxError;
    } cases[] = {
        {"two entries", Entry(1901, "trumpet") + Entry(2005, "Flag"), "1901 trumpet 1 x 1|2005 Flag 1 x 1|",
         false},
        {"blank lines, comments and CR LF", "# equipment\n\n  \t\n" + Entry(1801, "snare") + "\r\n",
         "1801 snare 1 x 1|", false},
        {"scale 2 and width 0.5", Entry(1901, "trumpet", "scale = 2\nwidth = 0.5\nheight = 3\n"),
         "1901 trumpet 1 x 6|", false},
        {"a width of letters counts as 1", Entry(1901, "trumpet", "scale = 2\nwidth = wide\nheight = 1\n"),
         "1901 trumpet 2 x 2|", false},
        {"a value with a trailing blank is not a number",
         Entry(1901, "trumpet", "scale = 3 \nwidth = 2 \nheight = 1\n"), "1901 trumpet 1 x 1|", false},
        {"scale starts at 1 for every entry",
         Entry(1901, "trumpet", "scale = 2\nwidth = 1\nheight = 1\n") +
             Entry(1902, "mellophone", "width = 1\nheight = 1\n"),
         "1901 trumpet 2 x 2|1902 mellophone 1 x 1|", false},
        {"an entry without height is lost, the next is read",
         Entry(1901, "trumpet", "width = 1\n") + Entry(1902, "mellophone"), "1902 mellophone 1 x 1|", false},
        {"a last line without LF loses the last entry",
         Entry(1901, "trumpet") + Entry(1902, "mellophone", "width = 1\nheight = 1"), "1901 trumpet 1 x 1|",
         false},
        {"the id is the integer the value starts with",
         "DrillEnum = 1820cymbals\nname = cymbal\nheight = 1\n"
         "DrillEnum = none\nname = nothing\nheight = 1\n",
         "1820 cymbal 0 x 1|0 nothing 0 x 1|", false},
        {"an unknown key stops the reading",
         Entry(1901, "trumpet") + "colour = red\n" + Entry(1902, "mellophone"), "1901 trumpet 1 x 1|", true},
        {"a line without equals stops the reading", Entry(1901, "trumpet") + "DrillEnum 1902\n",
         "1901 trumpet 1 x 1|", true},
        {"a key before the first DrillEnum stops the reading", "name = trumpet\n" + Entry(1901, "trumpet"),
         "", true},
        {"an empty value stops the reading", Entry(1901, "trumpet") + "DrillEnum =\n", "1901 trumpet 1 x 1|",
         true},
    };
    zeq::test::TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder.File("Equipment.cfg");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Read opens the file. Binary mode keeps CR and LF exactly as the case gives them, and
        // opening truncates the previous case's text.
        std::ofstream(path.utf8_string(), std::ios::binary) << c.text;
        zeq::test::LogCapture log;
        // A new catalogue for each case keeps the entries of the case before out of the summary.
        EquipmentCatalogue catalogue;
        catalogue.Read(path);
        EXPECT_EQ(Summary(catalogue), c.entries);
        EXPECT_EQ(log.Contains("Invalid syntax."), c.syntaxError);
    }
}

// Id 1901 and the name Flag both occur twice, so the lookups have to choose between entries.
TEST(EquipmentCatalogue, Lookups)
{
    zeq::test::TempFolder folder;
    const wxString path = folder.File("Equipment.cfg");
    std::ofstream(path.utf8_string(), std::ios::binary) << Entry(1901, "trumpet") + Entry(2000, "Nobody") +
                                                               Entry(2005, "Flag") + Entry(1901, "cornet") +
                                                               Entry(1930, "Flag") + Entry(2040, "Saber");
    EquipmentCatalogue catalogue;
    catalogue.Read(path);
    // An assertion rather than an expectation, since the lines below index the entries up to 2.
    ASSERT_EQ(catalogue.GetEntries().size(), 6u);

    // The first entry in file order wins every lookup.
    EXPECT_EQ(catalogue.GetName(1901), "trumpet");
    // Flag stands in the file with id 2005 and later with 1930; the lower id does not win.
    EXPECT_EQ(catalogue.GetId("Flag"), 2005);
    EXPECT_EQ(catalogue.GetById(1901), catalogue.GetEntries()[0]);
    EXPECT_EQ(catalogue.GetByName("Flag"), catalogue.GetEntries()[2]);
    EXPECT_EQ(catalogue.GetByName("Flag")->GetMaterialPath(), "data/Male01/Flag_material.xrf");
    EXPECT_EQ(catalogue.GetByName("Flag")->GetRoot1(), "Winds");
    EXPECT_EQ(catalogue.GetByName("Flag")->GetRoot2(), "Brass");
    // Names are compared exactly.
    EXPECT_EQ(catalogue.GetId("flag"), 0);
    EXPECT_EQ(catalogue.GetByName("Trumpet"), nullptr);
    EXPECT_EQ(catalogue.GetName(1234), "None");
    EXPECT_EQ(catalogue.GetById(1234), nullptr);

    // Id 2000 belongs to neither figure.
    std::string james, sally;
    // James gets 1901, 1901 and 1930, Sally 2005 and 2040, each in file order. Both entries with
    // id 1901 are listed, unlike in a lookup by id.
    for (const EquipmentTexture* e : catalogue.GetForModel("James"))
        james += e->GetName().utf8_string() + " ";
    for (const EquipmentTexture* e : catalogue.GetForModel("Sally"))
        sally += e->GetName().utf8_string() + " ";
    EXPECT_EQ(james, "trumpet cornet Flag ");
    EXPECT_EQ(sally, "Flag Saber ");
    EXPECT_TRUE(catalogue.GetForModel("Bob").empty());

    catalogue.Clear();
    EXPECT_TRUE(catalogue.GetEntries().empty());
    EXPECT_EQ(catalogue.GetName(1901), "None");
}

TEST(EquipmentCatalogue, MissingFileAddsNothing)
{
    zeq::test::LogCapture log;
    EquipmentCatalogue catalogue;
    catalogue.Read("/nonexistent/Equipment.cfg");
    EXPECT_TRUE(catalogue.GetEntries().empty());
    // Only messages of error level are counted here; the test says nothing about lower levels.
    EXPECT_EQ(log.Count(wxLOG_Error), 0);
}
