// The status texts the set list writes: the set and count, the time and tempo, the performer
// information, the selection, the field position and the largest step. Each text is kept here; the
// window that shows them observes the texts and is told of every change.
#pragma once

#include <wx/string.h>

class SetListStatusTexts
{
public:
    enum Kind
    {
        kSetCount,
        kTime,
        kPerformerInfo,
        kSelection,
        kFieldPositionX,
        kFieldPositionY,
        kLargestStep,
        kKinds
    };

    // What shows the texts (the main window's information panel).
    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void OnStatusTextChanged(Kind kind, const wxString& text) = 0;
    };

    // The observer told of every change (not owned); null detaches it.
    void SetObserver(Observer* value) { observer = value; }
    Observer* GetObserver() const { return observer; }

    // Keeps the text and tells the observer.
    void SetText(Kind kind, const wxString& text);
    const wxString& GetText(Kind kind) const { return texts[kind]; }

private:
    wxString texts[kKinds];
    Observer* observer = nullptr;
};
