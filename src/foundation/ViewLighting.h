// The field view's lighting value: 40 while lighting is on (as the program starts), 0 while it is
// off. The view reads it when it draws; the main window's lighting toggle and the undo records
// change it.
#pragma once

class ViewLighting
{
public:
    static constexpr int kOn = 40;
    static constexpr int kOff = 0;

    // The one value of the process.
    static ViewLighting& Instance();

    int GetLightingType() const { return lighting; }
    void SetLightingType(int value) { lighting = value; }

private:
    ViewLighting() = default;

    int lighting = kOn;
};
