// The display-options panel: "Performance" (animation, textures, stands or stadium) and one
// section per view ("2D View Config", "3D View Config": performer style, canvas texture and the
// display layers). A radio button's id is the code it stores; each change is written to the
// settings at once and the view and the toggle toolbar follow.
#pragma once

#include <array>

#include "widgets/ToolPanel.h"

class DisplaySettings;
class mySkinCheckBox;
class mySkinRadioButton;

class ToolDOPanel : public ToolPanel
{
public:
    static constexpr int kViews = 2;
    static constexpr int kLayers = 8;

    // The controls of one view section.
    struct ViewControls
    {
        std::array<mySkinRadioButton*, 3> style {};
        std::array<mySkinRadioButton*, 2> texture {};
        // Grid, groups, labels, forms, paths from, paths to, all paths, scenery.
        std::array<mySkinCheckBox*, kLayers> layers {};
    };

    explicit ToolDOPanel(wxWindow* parent);
    ~ToolDOPanel() override;

    void UpdateToolDisplay() override;

    // Animation, canvas textures, performer, flag and prop textures.
    const std::array<mySkinCheckBox*, 5>& GetPerformanceChecks() const { return performance; }
    mySkinRadioButton* GetStands() const { return stands; }
    mySkinRadioButton* GetStadium() const { return stadium; }
    const ViewControls& GetView(int view) const { return views[static_cast<std::size_t>(view)]; }

private:
    void prv_BuildView(int view);
    void OnCheck(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);
    // The panel, the view, the toggle toolbar.
    void prv_AfterChange();

    std::array<mySkinCheckBox*, 5> performance {};
    mySkinRadioButton* stands = nullptr;
    mySkinRadioButton* stadium = nullptr;
    std::array<ViewControls, kViews> views {};
};
