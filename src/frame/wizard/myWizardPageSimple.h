// The base of every page of the new drill wizard: a simple wizard page that paints the shared
// wizard background stretched over its client area, shows its step instructions at the bottom
// left and carries its own skinned "< Back", "Next >" and "Cancel" buttons at the bottom right.
// The buttons' clicks travel up to the wizard, which turns them into the toolkit's navigation.
#pragma once

#include <wx/wizard.h>

#include "widgets/SkinBackground.h"

class NewDrillWizardSelections;
class myPropertiesButtonHalf;
class myStaticText;
class wxDC;
class wxSizer;
class wxSkinButton;

class myWizardPageSimple : public wxWizardPageSimple, public SkinBackground
{
public:
    // The text colour of the pages' labels, light on the dark wizard picture.
    static inline const wxColour kTextColour {255, 255, 255};

    static constexpr int kNextId = 5120;
    static constexpr int kBackId = 5121;
    static constexpr int kCancelId = 5124;

    myWizardPageSimple(wxWindow* parent, wxWizardPage* prev, wxWizardPage* next, const wxBitmap& bitmap,
                       bool withInstructions);
    ~myWizardPageSimple() override;

    // Appends the instruction text and the three buttons below the page's content; called once,
    // before the sizer is given to the page.
    void AddNavigationRow(wxSizer* pageSizer);

    virtual void DrawBackground(wxDC& dc);
    virtual void OnPaint(wxPaintEvent& event);
    // The page's picture under its skinned labels, which draw transparent over it.
    bool DrawSkinBackground(wxDC& dc) override;

    // The button Return presses on this page (shown in its selected look), and the control that
    // takes the keyboard when the page is shown: its first stop in the Tab order (a control inside
    // a panel or scrolled area counts where that holder stands).
    virtual wxSkinButton* GetDefaultButton() const;
    virtual wxWindow* GetFirstFocus() const;

    myPropertiesButtonHalf* GetBackButton() const { return backButton; }
    myPropertiesButtonHalf* GetNextButton() const { return nextButton; }
    myPropertiesButtonHalf* GetCancelButton() const { return cancelButton; }
    myStaticText* GetInstructionText() const { return instructionText; }

protected:
    // The wizard's choices record, reached through the parent wizard; null when the parent is
    // no wizard.
    NewDrillWizardSelections* GetWizardSelections() const;

    myPropertiesButtonHalf* backButton = nullptr;
    myPropertiesButtonHalf* nextButton = nullptr;
    myPropertiesButtonHalf* cancelButton = nullptr;
    myStaticText* instructionText = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
