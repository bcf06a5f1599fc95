// The canvas editor panel's presets, canvas size, canvas files, unsaved-changes prompt and close.
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/spinctrl.h>
#include <wx/translation.h>

#include "drill/FieldGeometry.h"
#include "foundation/Header.h"
#include "foundation/MiscFiles.h"
#include "tools/host/ToolHost.h"
#include "platform/PromptService.h"
#include "tools/editors/ToolCEPanel.h"
#include "widgets/mySpinCtrl.h"
#include "undo/UAChangeFieldType.h"
#include "undo/UndoSingleton.h"
#include "view/Gui.h"

// Does nothing when no tool host exists, so the handlers can call it after an edit without
// checking first.
void ToolCEPanel::prv_RefreshDrillView()
{
    if (ToolHost* frame = ToolHost::Get())
        frame->RefreshDrillView();
}

// Switches the field to the chosen preset as one undo step. The action is built while the field
// still has its old type and handed to the history at the end, once the new type is in place.
void ToolCEPanel::OnChoicePreset(wxCommandEvent&)
{
    FieldGeometry& field = prv_Field();
    // Taken first: saving from the prompt refreshes the list.
    const wxString chosen = _presetChoice->GetStringSelection();
    // Only a custom canvas asks about saving; leaving a preset goes straight on. PromptSaveChanges
    // returns false for Cancel, and by then the list already shows the new entry, so it has to be
    // set back from the field.
    if (field.GetFieldType() == FieldGeometry::kCustom && !PromptSaveChanges(nullptr))
    {
        // The list shows the canvas that stays.
        UpdatePresetChoice();
        return;
    }
    // The floor image is dropped for every choice that gets this far, "Custom" included.
    _gui->ClearFloorTexture();
    _gui->SetUsingTexture(false);
    auto* action = new UAChangeFieldType(&field);

    // The texts are the untranslated entries. The list holds translated text, so each one is
    // translated before it is compared with the choice.
    const std::pair<const char*, int> presets[] = {{"College Football", FieldGeometry::kCollegeFootball},
                                                   {"High School Football", FieldGeometry::kHighSchoolFootball},
                                                   {"Perfect College", FieldGeometry::kPerfectCollegeFootball},
                                                   {"Perfect HS", FieldGeometry::kPerfectHighSchoolFootball},
                                                   {"Pro Football", FieldGeometry::kNflFootball},
                                                   {"Custom", FieldGeometry::kCustom}};
    for (const auto& [text, type] : presets)
    {
        if (chosen == wxGetTranslation(text))
        {
            _gui->SetFieldType(type, true);
            break;
        }
    }
    // The depth alignment list depends on the field type: a custom canvas has no hash entries. It
    // is rebuilt before UpdateToolDisplay, which selects an entry in it.
    UpdateGridAlignDepthChoice();
    UpdateToolDisplay();
    prv_RefreshDrillView();
    _undoHistory->AddUndo(action);
}

void ToolCEPanel::OnSpinCanvasWidthFeet(wxSpinEvent&)
{
    UpdateFieldDimensions(kWidthAxis, JoinFeetInches(_widthFeetSpin->GetValue(), _widthInchesSpin->GetValue()), 0.0f);
}

void ToolCEPanel::OnSpinCanvasWidthInches(wxSpinEvent&)
{
    UpdateFieldDimensions(kWidthAxis, JoinFeetInches(_widthFeetSpin->GetValue(), _widthInchesSpin->GetValue()), 0.0f);
}

void ToolCEPanel::OnSpinCanvasDepthFeet(wxSpinEvent&)
{
    UpdateFieldDimensions(kDepthAxis, JoinFeetInches(_depthFeetSpin->GetValue(), _depthInchesSpin->GetValue()), 0.0f);
}

void ToolCEPanel::OnSpinCanvasDepthInches(wxSpinEvent&)
{
    UpdateFieldDimensions(kDepthAxis, JoinFeetInches(_depthFeetSpin->GetValue(), _depthInchesSpin->GetValue()), 0.0f);
}

// Changes the canvas size along one axis or both and turns the canvas into a custom one. The value
// -1 marks an axis that is not being edited, and b is read for kBothAxes alone. A width of 160
// feet 6 inches arrives as a = 160.5 and gives width 160.5, depth -1.
void ToolCEPanel::UpdateFieldDimensions(int which, float a, float b)
{
    FieldGeometry& field = prv_Field();
    float width = -1.0f;
    float depth = -1.0f;
    switch (which)
    {
    case kWidthAxis:
        width = a;
        break;
    case kDepthAxis:
        depth = a;
        break;
    case kBothAxes:
        width = a;
        depth = b;
        break;
    default:
        DebugStream() << "ToolCEPanel::UpdateFieldDimensions DEFAULTED\n";
        break;
    }
    // A size the field refuses (no extent, or a grid too dense for it) is no edit at all.
    if (!field.CanSetFieldSize(width, depth))
    {
        // Puts the field's real size back into the spin controls. No action has been created yet,
        // so there is nothing to free.
        UpdateToolDisplay();
        return;
    }
    // Built before both the type change and the size change, so a single history step covers the
    // two.
    auto* action = new UAChangeFieldType(&field);
    _gui->SetFieldType(FieldGeometry::kCustom, true);
    // The lists are rebuilt after the switch to custom because the depth list reads the field
    // type. Rebuilding clears their selection, which UpdateToolDisplay sets again below.
    UpdateGridAlignWidthChoice();
    UpdateGridAlignDepthChoice();
    _gui->SetFieldSize(width, depth);
    prv_RefreshDrillView();
    UpdateToolDisplay();
    _undoHistory->AddUndo(action);
}

void ToolCEPanel::OnButtonLoadCustomCanvas(wxCommandEvent&)
{
    if (!PromptSaveChanges(nullptr))
        return;
    {
        PromptBusyScope busy;
        // The history is cleared only when a canvas was really loaded, since its steps belong to
        // the canvas just replaced. After a failed or abandoned load they stay usable.
        if (_gui->LoadField())
            _undoHistory->ClearAll();
    }
    UpdateGridAlignDepthChoice();
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

void ToolCEPanel::OnButtonSaveCustomCanvas(wxCommandEvent&)
{
    {
        PromptBusyScope busy;
        // A failed save is shown by the field's save and leaves the history unsaved.
        if (_gui->SaveFieldAs())
            _undoHistory->SetSaved(true);
    }
    UpdateToolDisplay();
}

bool ToolCEPanel::HasUnsavedChanges()
{
    return HasUnsavedChanges(prv_Field().GetFieldPath(), *_undoHistory);
}

// A path of "NONE" means there is no file behind the canvas, and that counts as nothing to save
// whatever the history says. Otherwise two things are needed to be clean: a saved history and a
// file that still exists. A canvas whose file was deleted therefore counts as unsaved even without
// new edits.
bool ToolCEPanel::HasUnsavedChanges(const wxString& fieldPath, const UndoSingleton& history)
{
    if (fieldPath == "NONE")
        return false;
    return !(history.IsSaved() && wxFileName::FileExists(fieldPath));
}

// Returns true when the caller may go on and false on Cancel. The answer is written only if the
// question was really asked, so a caller that reads it must give it a starting value.
bool ToolCEPanel::PromptSaveChanges(int* answer)
{
    if (!HasUnsavedChanges())
        return true;
    const wxString text = _("Warning: Some changes have not been saved,") + "\n" + _("would you like to save them now?");
    const int reply = PromptService::Instance().ShowMessage(
        text, zeq::misc::GetProductTitle(), wxYES_NO | wxCANCEL | wxICON_EXCLAMATION | wxCENTRE | wxSTAY_ON_TOP, this);
    // Any reply other than Yes or No counts as Cancel.
    const int button = reply == wxYES ? kAnswerYes : reply == wxNO ? kAnswerNo : kAnswerCancel;
    if (answer != nullptr)
        *answer = button;
    if (button == kAnswerYes)
    {
        // The save handler ignores its event, so an empty one is enough to run the same path as
        // the button.
        wxCommandEvent save(wxEVT_BUTTON);
        OnButtonSaveCustomCanvas(save);
        return true;
    }
    if (button == kAnswerCancel)
        return false;
    // Declining marks the history as saved, so the same changes do not raise the question again
    // while the file exists.
    _undoHistory->SetSaved(true);
    return true;
}

void ToolCEPanel::OnClose(wxCloseEvent& event)
{
    int answer = 0;
    // Cancel keeps the panel open only if the close can be vetoed; a forced close goes on
    // regardless.
    if (!PromptSaveChanges(&answer) && event.CanVeto())
    {
        event.Veto();
        return;
    }
    // The canvas no longer stands for the file it was not saved to.
    if (answer == kAnswerNo)
        prv_Field().SetFieldPath("NONE");
    // Passes the event on so that the normal close handling still runs.
    event.Skip();
}
