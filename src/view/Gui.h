// The field view's resource and field manager. Only what other parts already call is declared so far.
#pragma once

class Camera;

class Gui
{
public:
    static Gui* GetInstance();

    Camera* GetCamera();
    // Rebuild the field's drawing, its grid, or the sky box after a display switch changed.
    void CreateField();
    void CreateGrid();
    void CreateSkyboxTextures();
};

// The one Gui, created on first use.
Gui* GetGui();
