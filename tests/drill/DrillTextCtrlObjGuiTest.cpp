// Text boxes hold a font, so they are tested in the executable that has the toolkit's GUI side.
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "drill/DrillTextCtrlObj.h"
#include "platform/Archive.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"

namespace text_box_test
{
std::string SaveBox(const DrillTextCtrlObj& box)
{
    std::ostringstream out;
    {
        // The archive must be gone before the text is taken, so that nothing it writes on closing
        // is lost.
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << box;
    }
    return out.str();
}

DrillTextCtrlObj LoadBox(const std::string& text)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    // The box is made without an id of its own, and the archive then fills it in place.
    DrillTextCtrlObj box(false);
    *ar >> box;
    return box;
}

std::string JsonOf(const zeq::json::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// The two corners are compared in the order in which they are stored, so a box with its corners
// exchanged does not pass: (6, 2) to (2, 3) differs from (2, 3) to (6, 2).
void ExpectCorners(const DrillTextCtrlObj& box, float ax, float ay, float bx, float by)
{
    EXPECT_FLOAT_EQ(box.GetExpandWidget().GetX1(), ax);
    EXPECT_FLOAT_EQ(box.GetExpandWidget().GetY1(), ay);
    EXPECT_FLOAT_EQ(box.GetExpandWidget().GetX2(), bx);
    EXPECT_FLOAT_EQ(box.GetExpandWidget().GetY2(), by);
}

TEST(DrillTextCtrlObj, IdsComeFromOneCounter)
{
    DrillTextCtrlObj first(true);
    DrillTextCtrlObj second(true);
    DrillTextCtrlObj third(true);
    // Other tests in the same run may already have taken ids, so the first one has only a lower
    // bound and the rest are measured from it.
    EXPECT_GE(first.GetId(), 1);
    EXPECT_EQ(second.GetId(), first.GetId() + 1);
    EXPECT_EQ(third.GetId(), first.GetId() + 2);
    // A box made with false has id 0 and takes nothing from the counter, which is why its later
    // AssignNewId gives the number right after the third box.
    DrillTextCtrlObj plain(false);
    EXPECT_EQ(plain.GetId(), 0);
    plain.AssignNewId();
    EXPECT_EQ(plain.GetId(), first.GetId() + 3);
}

TEST(DrillTextCtrlObj, DefaultsAndCopies)
{
    DrillTextCtrlObj box(true);
    ExpectCorners(box, 1, 1, -1, -1);
    EXPECT_EQ(box.GetFont().GetPixelSize().GetHeight(), 12);
    EXPECT_EQ(box.GetFont().GetFamily(), wxFONTFAMILY_ROMAN);
    EXPECT_EQ(box.GetEditor(), nullptr) << "no print-layout page to hold a control";
    box.SetText("note");
    box.SetSelected(true);
    box.SetFontFieldSize(2.5f);

    // Copy construction takes the text, the selection and even the id, so both boxes then answer
    // to the same id.
    DrillTextCtrlObj copy(box);
    EXPECT_EQ(copy.GetText(), "note");
    EXPECT_TRUE(copy.IsSelected());
    EXPECT_EQ(copy.GetId(), box.GetId());

    // Assignment differs from copy construction: the target keeps its own text and selection but
    // takes the id and the font field size.
    DrillTextCtrlObj target(false);
    target.SetText("mine");
    target = box;
    EXPECT_EQ(target.GetText(), "mine");
    EXPECT_FALSE(target.IsSelected());
    EXPECT_EQ(target.GetId(), box.GetId());
    EXPECT_FLOAT_EQ(target.GetFontFieldSize(), 2.5f);

    // The second argument of CopyFrom decides whether the text comes along; with false the text
    // stays empty and the id stays 0.
    DrillTextCtrlObj edited(false);
    edited.CopyFrom(box, false);
    EXPECT_TRUE(edited.GetText().empty());
    EXPECT_EQ(edited.GetId(), 0);
    edited.CopyFrom(box, true);
    EXPECT_EQ(edited.GetText(), "note");
    DrillTextCtrlObj blank(false);
    edited.CopyFrom(blank, true);
    EXPECT_EQ(edited.GetText(), "note") << "an empty source text does not wipe the box";
}

TEST(DrillTextCtrlObj, JsonRoundTripWithLineFeedsAndRectangle)
{
    DrillTextCtrlObj box(true);
    box.SetText("a\nb");
    // The first corner lies to the right of the second on purpose. The rectangle is written from
    // the second corner, with width 6 - 2 = 4 and height 2 - 3 = -1. Keeping the signs lets the
    // import rebuild the corners in their order: 2 + 4 = 6 and 3 - 1 = 2.
    box.GetExpandWidget().SetFirstCorner(6, 2);
    box.GetExpandWidget().SetSecondCorner(2, 3);
    box.SetFontFieldSize(0.75f);
    zeq::json::Document doc;
    zeq::json::Value object(rapidjson::kObjectType);
    box.EmitJsonRapid(object, doc.GetAllocator());
    // A line feed is stored as the character 0x0F. The literal is in two pieces because a b right
    // after \x0F would be read as another hexadecimal digit.
    EXPECT_EQ(std::string(object["content"].GetString(), object["content"].GetStringLength()), "a\x0F" "b");
    EXPECT_EQ(JsonOf(object["textRect"]), R"({"position":[2.0,3.0],"width":4.0,"height":-1.0})");
    EXPECT_TRUE(object["font"].IsObject());
    std::vector<std::string> keys;
    for (const auto& member : object.GetObject())
        keys.emplace_back(member.name.GetString());
    EXPECT_EQ(keys, (std::vector<std::string>{"content", "font", "textRect", "fontFieldSize"}));

    DrillTextCtrlObj back(false);
    back.ImportJsonRapid(object);
    EXPECT_EQ(back.GetText(), "a\nb");
    ExpectCorners(back, 6, 2, 2, 3);
    EXPECT_FLOAT_EQ(back.GetFontFieldSize(), 0.75f);
}

TEST(DrillTextCtrlObj, TextRectangleConversion)
{
    zeq::json::Document doc;
    doc.Parse(R"({"position":[2,3,0],"width":4,"height":-1})");
    DrillTextCtrlObj box(false);
    // The position here has a third number, which the import accepts and which is not written back
    // below.
    box.ImportTextRectFromJsonRapid(doc);
    ExpectCorners(box, 6, 2, 2, 3);
    VECTOR2 centre;
    // The rotate widget follows the imported rectangle and sits at its middle: (6 + 2) / 2 = 4 and
    // (2 + 3) / 2 = 2.5.
    box.GetRotateWidget().GetCentre(centre);
    EXPECT_FLOAT_EQ(centre.v[0], 4.0f);
    EXPECT_FLOAT_EQ(centre.v[1], 2.5f);

    zeq::json::Value object(rapidjson::kObjectType);
    box.EmitJsonRapid(object, doc.GetAllocator());
    EXPECT_EQ(JsonOf(object["textRect"]), R"({"position":[2.0,3.0],"width":4.0,"height":-1.0})");

    struct Case
    {
        const char* json;
        const char* warning;
        float ax, ay, bx, by;
    };
    // A part that is missing or has the wrong type counts as 0 and the rest is still used. Without
    // a width, position (1, 1) and height 2 give the first corner (1 + 0, 1 + 2) = (1, 3).
    const Case cases[] = {
        {R"({"position":[1,1],"height":2})", "Missing width property", 1, 3, 1, 1},
        {R"({"position":[1,1],"width":2})", "Missing height property", 3, 1, 1, 1},
        {R"({"width":2,"height":3})", "Missing position array", 2, 3, 0, 0},
        {R"({"position":"x","width":"2","height":3})", "Missing width property", 0, 3, 0, 0},
    };
    for (const Case& test : cases)
    {
        zeq::json::Document rect;
        rect.Parse(test.json);
        // Each case has its own capture, so a warning from an earlier case cannot satisfy this
        // one.
        zeq::test::LogCapture capture;
        DrillTextCtrlObj damaged(false);
        damaged.ImportTextRectFromJsonRapid(rect);
        EXPECT_TRUE(capture.Contains(std::string("ImportTextRectFromJsonRapid: ") + test.warning)) << capture.Text();
        ExpectCorners(damaged, test.ax, test.ay, test.bx, test.by);
    }
}

TEST(DrillTextCtrlObj, JsonImportKeepsDefaultsForMissingMembers)
{
    zeq::json::Document doc;
    // Both members have the wrong type, so the box keeps what it had, and with no textRect the
    // corners stay at their defaults.
    doc.Parse(R"({"content":7,"fontFieldSize":"big"})");
    DrillTextCtrlObj box(false);
    box.SetText("kept");
    box.SetFontFieldSize(1.5f);
    box.ImportJsonRapid(doc);
    EXPECT_EQ(box.GetText(), "kept");
    EXPECT_FLOAT_EQ(box.GetFontFieldSize(), 1.5f);
    ExpectCorners(box, 1, 1, -1, -1);
    doc.Parse(R"({"fontFieldSize":3})");
    box.ImportJsonRapid(doc);
    EXPECT_FLOAT_EQ(box.GetFontFieldSize(), 3.0f);
}

TEST(DrillTextCtrlObj, ArchiveRoundTripKeepsTheTextWithoutAControl)
{
    DrillTextCtrlObj box(true);
    // The text holds both a line feed and a letter of two UTF-8 bytes, so the stored form has to
    // deal with each of them.
    box.SetText(wxString::FromUTF8("a\nb \xC3\xA9"));
    box.SetDeviceRect(wxRect(10, 20, 300, 40));
    box.SetFontFieldSize(0.5f);
    box.GetExpandWidget().SetFirstCorner(5, 4);
    box.GetExpandWidget().SetSecondCorner(-3, 2);
    zeq::test::LogCapture capture;
    const std::string text = SaveBox(box);
    EXPECT_NE(text.find("a\x0F" "b"), std::string::npos) << text;
    EXPECT_TRUE(capture.Contains("saving wxFont"));

    DrillTextCtrlObj back = LoadBox(text);
    EXPECT_EQ(back.GetText(), wxString::FromUTF8("a\nb \xC3\xA9"));
    EXPECT_EQ(back.GetDeviceRect(), wxRect(10, 20, 300, 40));
    EXPECT_FLOAT_EQ(back.GetFontFieldSize(), 0.5f);
    ExpectCorners(back, 5, 4, -3, 2);
    VECTOR2 centre;
    back.GetRotateWidget().GetCentre(centre);
    // The middle comes from the loaded corners: (5 - 3) / 2 = 1 and (4 + 2) / 2 = 3.
    EXPECT_FLOAT_EQ(centre.v[0], 1.0f);
    EXPECT_FLOAT_EQ(centre.v[1], 3.0f);
    EXPECT_TRUE(capture.Contains("loading wxFont"));
    EXPECT_EQ(back.GetFont().GetFamily(), box.GetFont().GetFamily());
}

namespace text_box_test
{
// An editor that stands for the page's control; the page can destroy it.
class FakeEditor : public TextBoxEditor
{
public:
    // Setting this to false plays the page destroying its control. The object itself lives on
    // through its shared pointers, so a test can still look at its last value.
    bool alive = true;
    wxString value;
    int hidden = 0;
    bool IsAlive() const override { return alive; }
    wxString GetValue() const override { return value; }
    void SetValue(const wxString& text) override { value = text; }
    // In wxWidgets SetValue sends a text event and ChangeValue does not; without events here, both
    // just store the text.
    void ChangeValue(const wxString& text) override { value = text; }
    wxFont GetFont() const override { return *wxNORMAL_FONT; }
    void Hide() override { ++hidden; }
};

class PageWithEditors : public zeq::test::FakeWindowServices
{
public:
    // Holding the editors here lets a test type into one and read it after the box has let go of
    // it.
    std::vector<std::shared_ptr<FakeEditor>> made;
    bool HasPrintPage() override { return true; }
    std::shared_ptr<TextBoxEditor> CreateTextBoxEditor(const wxRect&, const wxFont&) override
    {
        made.push_back(std::make_shared<FakeEditor>());
        return made.back();
    }
};
} // namespace text_box_test

// A box made while the page is open is edited in the page's control; its copies share it, and
// when the page destroys the control the box keeps the text last typed.
TEST(DrillTextCtrlObj, CopiesShareThePagesEditorAndKeepTheTextWhenItGoes)
{
    // The page is never passed to the box: making it is enough to put it in use. It is declared
    // first so that it outlives the boxes. The qualifier finds the inner namespace, which has the
    // same name as the outer one.
    text_box_test::PageWithEditors page;
    DrillTextCtrlObj box(true);
    box.CreateTextCtrl();
    ASSERT_EQ(page.made.size(), 1u);
    EXPECT_EQ(box.GetFont(), *wxNORMAL_FONT) << "the box takes the font the control shows";
    DrillTextCtrlObj copy(box);
    EXPECT_EQ(copy.GetEditor(), box.GetEditor());

    // Writing to the control directly plays the user typing, and the copy sees it because both
    // boxes read the same control.
    page.made[0]->value = "typed";
    EXPECT_EQ(copy.GetText(), "typed");
    box.SetText("set");
    EXPECT_EQ(page.made[0]->value, "set");
    EXPECT_EQ(copy.GetText(), "set");

    page.made[0]->alive = false;
    EXPECT_EQ(box.GetEditor(), nullptr);
    // The box still has the text although its control is gone, so it must hold a copy of its own;
    // from here on SetText changes that copy alone.
    EXPECT_EQ(box.GetText(), "set");
    box.SetText("after");
    EXPECT_EQ(box.GetText(), "after");
    EXPECT_EQ(page.made[0]->value, "set") << "a destroyed control is never written";
}

TEST(DrillTextCtrlObj, OlderRecordsConvertTheirCorners)
{
    // Version 0: font text, old corners A0 (1, 2) and B0 (3, 4), device rectangle, font field size,
    // text.
    const std::string v0 = "22 serialization::archive 20 0 0 0 0 0 0 0 1 2 3 4 5 6 7 8 0.25 3 x\x0Fy";
    // The old corners are crossed in x while y stays: A0 (1, 2) and B0 (3, 4) become (3, 2) and
    // (1, 4). The 3 before the text is its length, with the 0x0F counted as one character.
    DrillTextCtrlObj old = LoadBox(v0);
    ExpectCorners(old, 3, 2, 1, 4);
    EXPECT_EQ(old.GetDeviceRect(), wxRect(5, 6, 7, 8));
    EXPECT_FLOAT_EQ(old.GetFontFieldSize(), 0.25f);
    EXPECT_EQ(old.GetText(), "x\ny");
    VECTOR2 centre;
    old.GetRotateWidget().GetCentre(centre);
    EXPECT_FLOAT_EQ(centre.v[0], 2.0f);
    EXPECT_FLOAT_EQ(centre.v[1], 3.0f);

    // Version 2: font record, old corners (ignored), rectangle, size, expand record, text.
    const std::string v2 =
        "22 serialization::archive 20 0 2 0 0 0 0 0 0 0 1 2 3 4 5 6 7 8 0.25 0 0 9 8 -1 -2 1 z";
    // Converting the old corners would give (3, 2) and (1, 4) again, so the result (9, 8) and (-1,
    // -2) shows that the expand record wins.
    DrillTextCtrlObj newer = LoadBox(v2);
    ExpectCorners(newer, 9, 8, -1, -2);
    EXPECT_EQ(newer.GetText(), "z");
}

TEST(DrillTextCtrlObj, DamagedRecordThrowsInsteadOfCrashing)
{
    DrillTextCtrlObj box(true);
    box.SetText("text");
    const std::string text = SaveBox(box);
    for (size_t cut : {text.size() / 4, text.size() / 2})
    {
        EXPECT_ANY_THROW(LoadBox(text.substr(0, cut))) << cut;
    }
}

} // namespace text_box_test
