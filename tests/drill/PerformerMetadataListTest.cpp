/*
 * Feeds small JSON documents to PerformerMetadataList::ParseRapid and checks the two maps it
 * fills, one of musicians and one of guards, each keyed by instrument name. A scripted prompt
 * service is set up before the list parses, so that error messages land in a list the test can
 * count. A log capture does the same for log text.
 */
#include <gtest/gtest.h>

#include "drill/PerformerMetadataList.h"
#include "platform/ScriptedPromptService.h"
#include "support/TestSupport.h"

namespace metadata_test
{
// Parse copies the strings into the document, so the text need not outlive the call. Parse errors
// are not reported here.
zeq::json::Document Parsed(const char* text)
{
    zeq::json::Document doc;
    doc.Parse(text);
    return doc;
}
} // namespace metadata_test

TEST(PerformerMetadataList, SectionsByInstrumentInKeyAndDocumentOrder)
{
    ScriptedPromptService prompts;
    // Ben's id and Cy's chair are numbers where strings are expected. The prop, the entry without
    // a type and the three values that are not objects must be skipped without a message.
    const auto doc = metadata_test::Parsed(R"({"type": "TremolanEnsemble", "performers": [
        {"type": "musician", "id": "1", "name": "Ann", "instrument": "Trumpet", "chair": "1st", "marker": "dot", "tag": "T1"},
        {"type": "musician", "id": 2, "name": "Ben", "instrument": "Alto Sax"},
        {"type": "musician", "id": "3", "name": "Cy", "instrument": "Trumpet", "chair": 2},
        {"type": "guard", "id": "4", "name": "Di"},
        {"type": "prop", "id": "5", "instrument": "Trumpet"},
        {"id": "6", "instrument": "Trumpet"},
        7, "text", null]})");
    PerformerMetadataList list;
    list.ParseRapid(doc);
    EXPECT_TRUE(prompts.Messages().empty());

    const auto& musicians = list.GetSections(true);
    ASSERT_EQ(musicians.size(), 2u);
    EXPECT_EQ(musicians.begin()->first, "Alto Sax");
    const auto* trumpets = list.GetSection("Trumpet");
    ASSERT_NE(trumpets, nullptr);
    ASSERT_EQ(trumpets->size(), 2u);
    const PerformerMetadata& ann = (*trumpets)[0];
    EXPECT_EQ(ann.id, "1");
    EXPECT_EQ(ann.name, "Ann");
    EXPECT_EQ(ann.tag, "T1");
    EXPECT_EQ(ann.chair, "1st");
    EXPECT_EQ(ann.marker, "dot");
    EXPECT_EQ((*trumpets)[1].name, "Cy");
    EXPECT_TRUE((*trumpets)[1].chair.empty());
    // A numeric id reads as empty instead of being converted, and the member is still kept.
    EXPECT_TRUE(list.GetSection("Alto Sax")->front().id.empty());

    // A guard member without an instrument is filed under the empty name.
    const auto& guards = list.GetSections(false);
    ASSERT_EQ(guards.size(), 1u);
    EXPECT_EQ(guards.begin()->first, "");
    EXPECT_EQ(guards.begin()->second.front().name, "Di");
    EXPECT_EQ(list.GetSection("Tuba"), nullptr);

    // A second parse appends; an instrument in both maps is found among the musicians first.
    list.ParseRapid(metadata_test::Parsed(R"({"performers": [{"type": "guard", "name": "Ed", "instrument": "Trumpet"}]})"));
    // The same address as before means that appending left the existing section in place, so
    // callers may hold the pointer across a second parse.
    EXPECT_EQ(list.GetSection("Trumpet"), trumpets);
    EXPECT_EQ(list.GetSections(false).size(), 2u);

    zeq::test::LogCapture log;
    list.Log();
    // Ann, Ben, Cy, Di and Ed make five members in four sections; the number after the title
    // reaches 4 but not 5.
    EXPECT_TRUE(log.Contains("Performer Metadata: 4"));
    EXPECT_FALSE(log.Contains("Performer Metadata: 5"));
    EXPECT_TRUE(log.Contains("name: Ann\ntag: T1\ninstrument: Trumpet"));
}

TEST(PerformerMetadataList, PerformersThatAreNotAnArrayAreReportedOnce)
{
    for (const char* text : {R"({"performers": {"type": "musician"}})", R"({"type": "TremolanEnsemble"})", "[1, 2]",
                             R"({"performers": []})"})
    {
        ScriptedPromptService prompts;
        zeq::test::LogCapture log;
        PerformerMetadataList list;
        list.ParseRapid(metadata_test::Parsed(text));
        EXPECT_TRUE(list.GetSections(true).empty());
        EXPECT_TRUE(list.GetSections(false).empty());
        // Only the last text contains "[]": an empty array is valid and stays silent, while an
        // object, a missing field and a root that is an array are errors.
        const bool emptyArray = std::string(text).find("[]") != std::string::npos;
        // Stops the test on a mismatch, because the first message is read below.
        ASSERT_EQ(prompts.Messages().size(), emptyArray ? 0u : 1u) << text;
        if (emptyArray)
            continue;
        EXPECT_EQ(prompts.Messages()[0].message, "Unable to parse file; 'performers' field must be an array.");
        EXPECT_EQ(prompts.Messages()[0].caption, "Message");
        EXPECT_EQ(log.Count(wxLOG_Error), 1);
        EXPECT_TRUE(log.Contains("PerformerMetadataList::ParseRapid: performers object must be an array"));
    }
}
