// The alignment type carried by an entry of the canvas editor's alignment lists; the list owns it.
#pragma once

#include <wx/clntdata.h>

class GridAlignData : public wxClientData
{
public:
    explicit GridAlignData(int type) : type(type) {}
    int GetType() const { return type; }

private:
    int type;
};
