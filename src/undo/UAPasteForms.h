// Forms added to a subset (pasted, drawn, loaded from a forms file) or deleted from it. A flag
// action: present says that the stored forms are in the subset now. The stored forms are clones
// held in a form holder whose group never writes its name into the forms. A form that comes back
// takes its old place in the subset's list, and the performers on its dots stand on it again.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "undo/UndoAction.h"

class FormPod;

class UAPasteForms : public UndoAction
{
public:
    UAPasteForms(int set, int subset, const FormPod* pod, bool present);
    ~UAPasteForms() override;
    // The stored forms become clones of the pod's forms, in its order.
    void SetForms(const FormPod* pod);
    // Clones of the pod's forms are added after the stored ones (a paste joined to this step).
    void AddForms(const FormPod* pod);
    void HandleUndo() override;

    const FormPod* GetStoredForms() const { return stored.get(); }

private:
    // Records where each stored form stands in its subset's list of forms now.
    void prv_RecordPlaces();

    int set;
    int subset;
    bool present;
    std::unique_ptr<FormPod> stored;
    // Where each form stood in its subset's list when it was taken out (by name): a deleted form
    // comes back to its place.
    std::map<std::string, int> places;
};
