// The shape and contents of one form in one subset, with the labels of the performers on its
// dots (the form lays them out again whenever it changes). A swap: each HandleUndo exchanges the
// stored clone with the live form of that name, and the stored labels with the live ones. Once told
// the edit is done (StepDone), a label turned since the edit, its undo or its redo stays.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/VECTOR2.h"
#include "undo/UndoAction.h"

class Form;

class UAChangeForm : public UndoAction
{
public:
    // Records a clone of the form, in the current set and subset.
    explicit UAChangeForm(const std::shared_ptr<Form>& form);
    ~UAChangeForm() override;
    void HandleUndo() override;
    // Records the labels the edit left on the form.
    void StepDone() override;

    const std::string& GetFormName() const { return formName; }
    const std::shared_ptr<Form>& GetStoredForm() const { return storedForm; }

private:
    struct Label
    {
        VECTOR2 direction;
        float length = 0.0f;
    };
    // The labels at the form's location of the performers on the form's dots.
    std::map<std::string, Label> prv_LabelsOn(Form& form) const;

    std::map<std::string, Label> labels;
    // The labels the edit, its undo or its redo left (when leftKnown): one found otherwise was
    // turned since.
    std::map<std::string, Label> left;
    bool leftKnown = false;
    std::string formName;
    std::shared_ptr<Form> storedForm;
    int set = 1;
    int subset = 0;
};
