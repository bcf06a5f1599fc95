/*
 * Builds the display controls, fills them from the global settings and writes user changes back.
 * The constructor creates the sections first, then their controls, then fills them and binds one
 * check box and one radio button handler on the panel itself. Each handler finds the control that
 * sent the event, calls the matching setter and ends in a common step that reloads the panel and
 * updates the views that depend on the settings. The settings stay the single source of truth; the
 * panel keeps only pointers to its controls.
 */
#include "tools/show/ToolDOPanel.h"

#include <wx/sizer.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/WindowServices.h"
#include "tools/host/ToolHost.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"

namespace tooldopanel_detail
{
using Getter = bool (DisplaySettings::*)() const;
using Setter = void (DisplaySettings::*)(bool);

// Ties a layer's label to its getter and setter as member pointers, so that building, refreshing
// and event handling can loop over the layers by index.
struct Layer
{
    const char* label;
    Getter get;
    Setter set;
};

// The row number is also the index into ViewControls::layers, so the order here must match the
// order documented there. The labels are only marked for translation here and are translated when
// the check boxes are built.
const Layer kLayerTable[ToolDOPanel::kLayers] = {
    {wxTRANSLATE("Grid"), &DisplaySettings::GetShowGrid, &DisplaySettings::SetShowGrid},
    {wxTRANSLATE("Groups"), &DisplaySettings::GetShowGroups, &DisplaySettings::SetShowGroups},
    {wxTRANSLATE("Labels"), &DisplaySettings::GetShowLabels, &DisplaySettings::SetShowLabels},
    {wxTRANSLATE("Forms"), &DisplaySettings::GetShowForms, &DisplaySettings::SetShowForms},
    {wxTRANSLATE("Paths From"), &DisplaySettings::GetShowPathsFrom, &DisplaySettings::SetShowPathsFrom},
    {wxTRANSLATE("Paths To"), &DisplaySettings::GetShowPathsTo, &DisplaySettings::SetShowPathsTo},
    {wxTRANSLATE("All Paths"), &DisplaySettings::GetShowAllPaths, &DisplaySettings::SetShowAllPaths},
    {wxTRANSLATE("Scenery (Stands)"), &DisplaySettings::GetShowScenery, &DisplaySettings::SetShowScenery},
};

// A group's label, then its controls in a centred column.
class ControlGroup
{
public:
    // The section takes over the column sizer, so a ControlGroup can be a local helper that goes
    // out of scope once its controls are added.
    ControlGroup(wxWindow* panel, wxSizer* section, const wxString& label) : column(new wxBoxSizer(wxVERTICAL))
    {
        section->Add(new myStaticText(panel, wxID_ANY, label), 0, wxTOP | wxRIGHT | wxBOTTOM, 5);
        section->Add(column, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    }
    void Add(wxSizer* control)
    {
        // Only the first control gets a top border. Later ones rely on the bottom border of the
        // one above, which keeps the gap at 5 pixels instead of 10.
        column->Add(control, 0, first ? wxALL : (wxLEFT | wxRIGHT | wxBOTTOM), 5);
        first = false;
    }

private:
    wxBoxSizer* column;
    bool first = true;
};

GlobalSettings& Settings()
{
    return *GlobalSettings::Instance();
}
} // namespace tooldopanel_detail

ToolDOPanel::ToolDOPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    using namespace tooldopanel_detail;
    // The sections must exist before the groups below, which add to sectionSizer[0] and, for the
    // views, to sectionSizer[1] and [2].
    CreateSection0(_("Performance"));
    CreateSection1(_("2D View Config"));
    CreateSection2(_("3D View Config"));

    ControlGroup enable(this, sectionSizer[0], _("Enable:"));
    // These labels, the values in UpdateToolDisplay and the setters in OnCheck are parallel lists
    // indexed like the performance array. Reordering one alone would make a box show or change
    // another setting.
    const wxString performanceLabels[5] = {_("Animation"), _("Canvas Textures"), _("Performer Textures"),
                                           _("Flag Textures"), _("Prop Textures")};
    for (std::size_t i = 0; i < performance.size(); ++i)
    {
        performance[i] = new mySkinCheckBox(this, wxID_ANY, performanceLabels[i]);
        enable.Add(performance[i]);
    }
    ControlGroup scenery(this, sectionSizer[0], _("Display Stands or Stadium:"));
    // The ids 1 and 2 are the scenery type codes that OnRadio stores. wxRB_GROUP starts a new
    // group, so a choice here leaves the other radio groups alone.
    stands = new mySkinRadioButton(this, 1, _("Stands"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    stadium = new mySkinRadioButton(this, 2, _("Stadium"));
    scenery.Add(stands);
    scenery.Add(stadium);
    for (int view = 0; view < kViews; ++view)
        prv_BuildView(view);
    LayoutSections();
    Layout();
    UpdateToolDisplay();
    // Command events travel up from the child controls to the panel, so one binding for each event
    // type covers all the sections.
    Bind(wxEVT_CHECKBOX, &ToolDOPanel::OnCheck, this);
    Bind(wxEVT_RADIOBUTTON, &ToolDOPanel::OnRadio, this);
}

ToolDOPanel::~ToolDOPanel()
{
    // Unbinds while the object is still a ToolDOPanel, before the base class destructors run.
    Unbind(wxEVT_CHECKBOX, &ToolDOPanel::OnCheck, this);
    Unbind(wxEVT_RADIOBUTTON, &ToolDOPanel::OnRadio, this);
}

void ToolDOPanel::prv_BuildView(int view)
{
    using namespace tooldopanel_detail;
    // Section 0 holds the performance controls, so view 0 (2D) uses section 1 and view 1 (3D) uses
    // section 2.
    wxSizer* section = sectionSizer[view + 1];
    ViewControls& controls = views[static_cast<std::size_t>(view)];
    ControlGroup style(this, section, _("Performer Style:"));
    // Each button's id is its enum value: UpdateToolDisplay compares it with the stored style and
    // OnRadio casts it back. Both views use the same ids.
    controls.style = {new mySkinRadioButton(this, PERFORMER_STYLE_FULL, _("Full Performer"), wxDefaultPosition,
                                            wxDefaultSize, wxRB_GROUP),
                      new mySkinRadioButton(this, PERFORMER_STYLE_SIMPLE_3D, _("Simple 3D")),
                      new mySkinRadioButton(this, PERFORMER_STYLE_MARQUEE_2D, _("2D Marquee"))};
    for (mySkinRadioButton* button : controls.style)
        style.Add(button);
    ControlGroup texture(this, section, _("Canvas Texture:"));
    controls.texture = {new mySkinRadioButton(this, CANVAS_TEXTURE_FIELD, _("Field / Floor"), wxDefaultPosition,
                                              wxDefaultSize, wxRB_GROUP),
                        new mySkinRadioButton(this, CANVAS_TEXTURE_PAPER, _("Paper"))};
    for (mySkinRadioButton* button : controls.texture)
        texture.Add(button);
    ControlGroup display(this, section, _("Display:"));
    for (int i = 0; i < kLayers; ++i)
    {
        // Translation happens here, at run time, because the table holds plain untranslated
        // strings.
        controls.layers[static_cast<std::size_t>(i)] = new mySkinCheckBox(this, wxID_ANY, wxGetTranslation(kLayerTable[i].label));
        display.Add(controls.layers[static_cast<std::size_t>(i)]);
    }
}

void ToolDOPanel::UpdateToolDisplay()
{
    using namespace tooldopanel_detail;
    // Holds back repainting until the function returns, so that the many value changes don't show
    // one by one.
    wxWindowUpdateLocker frozen(this);
    GlobalSettings& settings = Settings();
    const bool switches[5] = {settings.GetAnimationEnabled(), settings.GetCanvasTexturesEnabled(),
                              settings.GetPerformerTexturesEnabled(), settings.GetFlagTexturesEnabled(),
                              settings.GetPropTexturesEnabled()};
    for (std::size_t i = 0; i < performance.size(); ++i)
        performance[i]->SetValue(switches[i]);
    // Type 1 means stands and every other value shows as stadium, so exactly one of the two is
    // set.
    stands->SetValue(settings.GetSceneryType() == 1);
    stadium->SetValue(settings.GetSceneryType() != 1);
    for (int view = 0; view < kViews; ++view)
    {
        const DisplaySettings& display = settings.GetDisplaySettings(view);
        const ViewControls& controls = views[static_cast<std::size_t>(view)];
        // Sets the button whose id equals the stored code and clears the others. A stored code
        // without a button would leave the group with none selected.
        for (mySkinRadioButton* button : controls.style)
            button->SetValue(button->GetControl()->GetId() == display.GetPerformerStyle());
        for (mySkinRadioButton* button : controls.texture)
            button->SetValue(button->GetControl()->GetId() == display.GetCanvasTexture());
        for (int i = 0; i < kLayers; ++i)
            controls.layers[static_cast<std::size_t>(i)]->SetValue((display.*kLayerTable[i].get)());
    }
    Refresh(false);
    Update();
}

void ToolDOPanel::OnCheck(wxCommandEvent& event)
{
    using namespace tooldopanel_detail;
    GlobalSettings& settings = Settings();
    const bool on = event.IsChecked();
    // Events carry the inner control, not the mySkinCheckBox wrapper around it, so the comparisons
    // below go through GetControl().
    const wxObject* source = event.GetEventObject();
    using SwitchSetter = void (GlobalSettings::*)(bool);
    const SwitchSetter setters[5] = {&GlobalSettings::SetAnimationEnabled, &GlobalSettings::SetCanvasTexturesEnabled,
                                     &GlobalSettings::SetPerformerTexturesEnabled,
                                     &GlobalSettings::SetFlagTexturesEnabled, &GlobalSettings::SetPropTexturesEnabled};
    for (std::size_t i = 0; i < performance.size(); ++i)
        if (source == performance[i]->GetControl())
        {
            (settings.*setters[i])(on);
            prv_AfterChange();
            return;
        }
    // The position found gives both parts of the target: view picks the DisplaySettings and i the
    // setter. For example, view 1 and layer 0 switch the grid of the 3D view. A source that
    // matches nothing changes no setting.
    for (int view = 0; view < kViews; ++view)
        for (int i = 0; i < kLayers; ++i)
            if (source == views[static_cast<std::size_t>(view)].layers[static_cast<std::size_t>(i)]->GetControl())
            {
                (settings.GetDisplaySettings(view).*kLayerTable[i].set)(on);
                prv_AfterChange();
                return;
            }
}

void ToolDOPanel::OnRadio(wxCommandEvent& event)
{
    GlobalSettings& settings = *GlobalSettings::Instance();
    const wxObject* source = event.GetEventObject();
    // The id tells which value was chosen but not where: the same style and texture ids occur in
    // both views. The source pointer decides which setting receives it.
    const int code = event.GetId();
    // Scenery type belongs to the whole program, so it is handled before the search through the
    // views.
    if (source == stands->GetControl() || source == stadium->GetControl())
    {
        settings.SetSceneryType(code);
        prv_AfterChange();
        return;
    }
    for (int view = 0; view < kViews; ++view)
    {
        const ViewControls& controls = views[static_cast<std::size_t>(view)];
        DisplaySettings& display = settings.GetDisplaySettings(view);
        for (mySkinRadioButton* button : controls.style)
            if (source == button->GetControl())
            {
                // The cast is valid because the matched button was created with a PerformerStyle
                // value as its id.
                display.SetPerformerStyle(static_cast<PerformerStyle>(code));
                prv_AfterChange();
                return;
            }
        for (mySkinRadioButton* button : controls.texture)
            if (source == button->GetControl())
            {
                display.SetCanvasTexture(static_cast<CanvasTexture>(code));
                prv_AfterChange();
                return;
            }
    }
}

void ToolDOPanel::prv_AfterChange()
{
    // Runs after the setter, since the panel reloads its controls from the settings. The toolbar
    // is skipped when there is no tool host.
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
    if (ToolHost* frame = ToolHost::Get())
        frame->UpdateToggleToolbar();
}
