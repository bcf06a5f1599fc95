// Text boxes hold fonts and the status texts are windows, so these run with the toolkit's GUI side.
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/DrillTextCtrlObj.h"
#include "drill/Subset.h"
#include "platform/Archive.h"
#include "timeline/PanelTimeline.h"
#include "platform/CreatedByArchive.h"

namespace subset_gui_test
{
std::unique_ptr<DrillSet> RoundTrip(const DrillSet& set)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        const DrillSet* p = &set;
        *ar << p;
    }
    std::istringstream in(out.str());
    auto ar = zeq::archive::OpenForReading(in);
    return CreatedByArchive::ReadOwned<DrillSet>(*ar);
}

TEST(SubsetTextBoxes, LoadingAndImportingGiveNewConsecutiveIds)
{
    DrillSet set;
    Subset& subset = *set.GetSubset(0);
    DrillTextCtrlObj first(true);
    first.SetFontFieldSize(1.5f);
    first.SetDeviceRect(wxRect(1, 2, 30, 40));
    subset.AddTextCtrl(first);
    subset.AddTextCtrl(DrillTextCtrlObj(true)).SetFontFieldSize(2.5f);
    const int secondId = subset.GetTextCtrlList().back().GetId();
    EXPECT_NE(subset.GetTextCtrl(secondId), nullptr);

    auto back = RoundTrip(set);
    const auto& loaded = back->GetSubset(0)->GetTextCtrlList();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_FLOAT_EQ(loaded.front().GetFontFieldSize(), 1.5f);
    EXPECT_EQ(loaded.front().GetDeviceRect(), wxRect(1, 2, 30, 40));
    EXPECT_FLOAT_EQ(loaded.back().GetFontFieldSize(), 2.5f);
    EXPECT_GT(loaded.front().GetId(), secondId);
    EXPECT_EQ(loaded.back().GetId(), loaded.front().GetId() + 1);

    zeq::json::Document doc;
    doc.SetArray();
    subset.EmitJsonRapid(doc, 0, doc.GetAllocator());
    ASSERT_TRUE(doc[0].HasMember("textCtrls"));
    Subset imported;
    imported.ImportJsonRapid(doc[0]);
    const auto& boxes = imported.GetTextCtrlList();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_GT(boxes.front().GetId(), loaded.back().GetId());
    EXPECT_EQ(boxes.back().GetId(), boxes.front().GetId() + 1);
    EXPECT_FLOAT_EQ(boxes.back().GetFontFieldSize(), 2.5f);

    EXPECT_TRUE(subset.RemoveTextCtrl(secondId));
    EXPECT_FALSE(subset.RemoveTextCtrl(secondId));
    EXPECT_EQ(subset.GetTextCtrl(secondId), nullptr);

    Subset copy;
    copy.CopyFrom(*back->GetSubset(0));
    ASSERT_EQ(copy.GetTextCtrlList().size(), 2u);
    EXPECT_EQ(copy.GetTextCtrlList().front().GetId(), loaded.front().GetId());
}

// Shows the set-count and time texts in two labels, as the information panel does.
class StatusLabels : public SetListStatusTexts::Observer
{
public:
    explicit StatusLabels(wxWindow* parent)
        : setCount(new wxStaticText(parent, wxID_ANY, "")), time(new wxStaticText(parent, wxID_ANY, ""))
    {
    }
    void OnStatusTextChanged(SetListStatusTexts::Kind kind, const wxString& text) override
    {
        if (kind == SetListStatusTexts::kSetCount)
            setCount->SetLabel(text);
        else if (kind == SetListStatusTexts::kTime)
            time->SetLabel(text);
    }
    wxStaticText* setCount;
    wxStaticText* time;
};

TEST(SetListStatusTexts, SetCountAndTimeTextsHaveTheirFormats)
{
    wxFrame frame(nullptr, wxID_ANY, "status");
    StatusLabels labels(&frame);
    wxStaticText* setCount = labels.setCount;
    wxStaticText* time = labels.time;
    DrillSetListSingleton* dls = GetDLS();
    dls->ClearSetList();
    dls->AddNewSet(2, -1, false, true);
    dls->AddNewSet(8, -1, false, true);
    dls->GetDrillSetAt(1)->SetCounts(16);
    dls->GetDrillSetAt(1)->SplitSubsetAt(2);
    dls->SetStartingSet(12);
    dls->GetStatusTexts().SetObserver(&labels);

    // The time comes from the set list's time model, with or without a timeline window.
    dls->SetTempoForSet(100.0f, 1);
    dls->SetCurrentSetAndCount(1, 3);
    EXPECT_EQ(setCount->GetLabel(), "Set: 12A         Count: 3/16");
    EXPECT_TRUE(time->GetLabel().EndsWith("   Tempo: 100.0")) << time->GetLabel();

    auto* timeline = new PanelTimeline(&frame);
    PanelTimeline::SetShown(timeline);
    dls->SetCurrentSetAndCount(2, 0);
    EXPECT_EQ(setCount->GetLabel(), "Set: 13         Count: 0/8");
    // Count 0 of set 2 is count 16 of set 1: 15 counts of 600 ms after count 1.
    EXPECT_EQ(time->GetLabel(), "00:09:000   Tempo: 160.0");
    // A tempo changed where the location stands shows at once: the current set's own, and an earlier
    // set's, which moves the time of the current count.
    dls->SetTempoForSet(176.0f, -1);
    EXPECT_EQ(time->GetLabel(), "00:09:000   Tempo: 176.0");
    dls->SetTempoForSet(200.0f, 1);
    EXPECT_EQ(time->GetLabel(), "00:04:500   Tempo: 176.0");
    // Count 0 of set 1, a count before the time starts, where playback starts (and starts again
    // when it loops): the time's start, never a time before it.
    dls->SetCurrentSetAndCount(1, 0);
    EXPECT_EQ(time->GetLabel(), "00:00:000   Tempo: 200.0");

    PanelTimeline::SetShown(nullptr);
    dls->GetStatusTexts().SetObserver(nullptr);
    dls->SetStartingSet(1);
    dls->ClearSetList();
}
} // namespace subset_gui_test
