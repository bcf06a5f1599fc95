// What a test does to one dialog that the scripted prompt service shows: steps run in order once
// the dialog is on screen, each as the toolkit would deliver a user's action (a click on a button
// found by its label, a tick in a check list, the window's close box, the Escape key), or test
// code that looks at the dialog while it is shown.
#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

class wxDialog;
class wxWindow;

class DialogScript
{
public:
    enum class Action
    {
        Press,
        Tick,
        CloseBox,
        Escape,
        Run
    };

    struct Step
    {
        Action action = Action::Run;
        wxString label;
        int row = 0;
        std::function<void(wxDialog&)> code;
    };

    // Clicks the button whose label (without mnemonics) is label.
    DialogScript& Press(const wxString& label);
    // Toggles a row of the dialog's first check list and reports it as the user's tick.
    DialogScript& Tick(int row);
    // Closes the dialog as its window's close box does.
    DialogScript& CloseBox();
    // Presses Escape in the dialog.
    DialogScript& Escape();
    // Runs test code on the shown dialog.
    DialogScript& Run(std::function<void(wxDialog&)> code);

    const std::vector<Step>& Steps() const { return steps; }

    // Performs the step on the dialog; false, with the reason, when it cannot be done.
    static bool Perform(const Step& step, wxDialog& dialog, wxString& reason);

    // The texts and the button labels of the dialog's windows, in window-tree order. Buttons are
    // the toolkit's buttons and skinned buttons; texts are static texts and skinned labels.
    static std::vector<wxString> Texts(wxWindow& dialog);
    static std::vector<wxString> Buttons(wxWindow& dialog);
    // The first button of the tree labelled so; null when there is none.
    static wxWindow* FindButton(wxWindow& dialog, const wxString& label);

private:
    std::vector<Step> steps;
};
