// The instances of one base model ("James" or "Sally") with their uniforms and animations.
#pragma once

#include <wx/string.h>

class Uniform;

class ModelGroup
{
public:
    // Dresses that instance in the uniform of that name.
    void SetUniformByName(int instance, const wxString& uniform);
    // Releases the instance; the later instances move down one place.
    void DeleteModelSetInstance(int index);
    // The uniform whose profile has that file name, loaded when needed; null when it cannot be.
    Uniform* GetUniformByFileName(const wxString& fileName);
    // The uniform of that name, loaded from its profile when needed; null when there is none.
    Uniform* GetUniformByName(const wxString& name);
};
