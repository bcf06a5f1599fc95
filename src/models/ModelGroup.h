// The instances of one base model ("James" or "Sally") with their uniforms and animations.
#pragma once

#include <wx/string.h>

class ModelGroup
{
public:
    // Dresses that instance in the uniform of that name.
    void SetUniformByName(int instance, const wxString& uniform);
    // Releases the instance; the later instances move down one place.
    void DeleteModelSetInstance(int index);
};
