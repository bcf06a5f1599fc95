// The shape and contents of one form in one subset. A swap: each HandleUndo exchanges the stored
// clone with the live form of that name.
#pragma once

#include <memory>
#include <string>

#include "undo/UndoAction.h"

class Form;

class UAChangeForm : public UndoAction
{
public:
    // Records a clone of the form, in the current set and subset.
    explicit UAChangeForm(const std::shared_ptr<Form>& form);
    ~UAChangeForm() override;
    void HandleUndo() override;

    const std::string& GetFormName() const { return formName; }
    const std::shared_ptr<Form>& GetStoredForm() const { return storedForm; }

private:
    std::string formName;
    std::shared_ptr<Form> storedForm;
    int set = 1;
    int subset = 0;
};
