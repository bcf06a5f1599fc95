/*
 * Creates, sets up and tears down the single Gui, and passes field and lighting calls on to the
 * objects that hold those values. The constructor only starts reading the number images on a
 * thread. GL work waits for Initialize, which returns early until a context is current and
 * otherwise makes fonts, textures, display lists and the default field. ResetField drops the
 * lists, fonts and floor image and runs Initialize again. The static texturesPending flag links
 * these steps: the destructor raises it so that the next instance builds its textures, and
 * Initialize lowers it.
 */
#include "view/Gui.h"

#include <GL/gl.h>
#include <wx/font.h>
#include <wx/log.h>
#include <wx/module.h>

#include "drill/BullPen.h"
#include "drill/PerformerMarker.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/SelectionBez.h"
#include "drill/SelectionDot.h"
#include "drill/SelectionRect.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ViewLighting.h"
#include "platform/GlCalls.h"
#include "platform/GlProcAddress.h"
#include "platform/Log.h"
#include "view/VenueScenery.h"

std::unique_ptr<wxFont> Gui::prv_CanvasFont(int pixels)
{
    // A width of 0 leaves the character width to the toolkit, so only the pixel height is fixed;
    // the last argument turns underlining off.
    return std::make_unique<wxFont>(wxSize(0, pixels), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                                    false);
}

FieldGeometry& Gui::prv_Field()
{
    // Fetched anew on each call instead of being kept in a member. The geometry belongs to the set
    // list, so deleting the Gui does not delete the field's values.
    return DrillSetListSingleton::Instance()->GetFieldGeometry();
}

Gui* Gui::GetInstance()
{
    // The pointer is set only after the constructor has returned, so nothing the constructor runs
    // may call GetInstance: it would still find null and construct a second Gui.
    if (instance == nullptr)
        instance = new Gui();
    return instance;
}

Gui* Gui::Existing()
{
    return instance;
}

void Gui::DestroyInstance()
{
    // Deleting null does nothing, so a call without an instance is harmless. The pointer is
    // cleared only after the destructor has run, so code called from there still sees the old
    // object.
    delete instance;
    instance = nullptr;
}

void Gui::FinishBackgroundReads()
{
    // Reads the pointer directly because GetInstance could create a Gui during shutdown and start
    // a new read. The valid() test is needed since waiting on a future without a result is
    // undefined; wait() leaves the images in place for whoever takes them later.
    if (instance != nullptr && instance->numberImagesAhead.valid())
        instance->numberImagesAhead.wait();
}

// The field numbers are read on a thread the Gui starts: a process that ends before the Gui is
// deleted (a test, an early quit) must not take down the image handlers while that thread reads.
class GuiBackgroundReadsModule : public wxModule
{
public:
    // The toolkit starts a module after those it depends on and shuts them down in reverse, so
    // OnExit runs while the image handlers still exist.
    GuiBackgroundReadsModule() { AddDependency("wxImageModule"); }
    // Nothing needs setting up, but the result must be true: false would make the toolkit's
    // start-up fail.
    bool OnInit() override { return true; }
    void OnExit() override { Gui::FinishBackgroundReads(); }

private:
    wxDECLARE_DYNAMIC_CLASS(GuiBackgroundReadsModule);
};
// Registers the class with the toolkit's run-time type information, through which modules are
// found and created; without it OnExit would never run.
wxIMPLEMENT_DYNAMIC_CLASS(GuiBackgroundReadsModule, wxModule);

Gui::Gui()
    : selection(std::make_unique<SelectionRect>()), _venue(std::make_unique<VenueScenery>())
{
    ZLOG_STATUS("Gui::Gui", "Gui::Gui()");
    // The field numbers of the current canvas kind are read while the rest of the window is built;
    // the GL textures are made from them once the view is on screen (CreateFieldNumbersTextures).
    numberImagesAheadSet = GetCurrentDisplaySettings().GetCanvasTexture() == CANVAS_TEXTURE_PAPER ? 1 : 0;
    // The async policy forces a real thread; the default could put the reading off until someone
    // waits. The set is captured by value, so the thread touches no member. A future from
    // std::async also blocks when destroyed, so deleting the Gui waits for the read.
    numberImagesAhead = std::async(std::launch::async, [set = numberImagesAheadSet] {
        // Slot k stands for image k whatever happens: a failed load leaves an empty wxImage there,
        // so the other images keep their index.
        std::vector<wxImage> images(6);
        wxLogNull quiet; // a missing image is read again, and reported, when it is needed
        for (int k = 0; k < 6; ++k)
            if (!images[k].LoadFile(FieldNumberPath(set, k), wxBITMAP_TYPE_ANY))
                images[k] = wxImage();
        return images;
    });
}

Gui::~Gui()
{
    ZLOG_STATUS("Gui::~Gui", "Gui::~Gui()");
    // Static, so it outlives this object and tells the next instance's Initialize to call
    // CreateTextures.
    texturesPending = true;
    prv_DeleteList(_fieldList);
    prv_DeleteList(_gridList);
    prv_DeleteList(_tickList);
    prv_DeleteList(_hiCircleList);
    ClearEquipmentTextures();
    for (unsigned int& face : _skybox)
        prv_DeleteTexture(face);
    // The drawer calls GetInstance, so a marble drawn after this point would otherwise create a
    // new Gui.
    GlCalls::SetMarbleDrawer(nullptr);
}

void Gui::Initialize()
{
    // Without a current context no GL name can be made: the field view calls again once it is on
    // screen.
    if (glGetString(GL_VERSION) == nullptr)
    {
        ZLOG_STATUS("Gui::Initialize", "Gui::Initialize: no GL context yet; the field view sets up later");
        return;
    }
    _glReady = true;
    // Pictures that failed earlier get another try after each set-up.
    _failedMarkers.clear();
    activeTexture = reinterpret_cast<ActiveTextureProc>(zeq::platform::GetGlProcAddress("glActiveTextureARB"));
    clientActiveTexture =
        reinterpret_cast<ActiveTextureProc>(zeq::platform::GetGlProcAddress("glClientActiveTextureARB"));
    // Only logged: set-up goes on with a null pointer, so callers of the two getters must check
    // for null before calling.
    if (activeTexture == nullptr || clientActiveTexture == nullptr)
        ZLOG_ERROR("Gui::Initialize", "Gui::Initialize: the multitexture entry points are missing");
    // Replacing the fonts frees the old ones, so a pointer from GetBigFont or GetSmallFont must
    // not be kept across a set-up.
    _bigFont = prv_CanvasFont(80);
    _smallFont = prv_CanvasFont(28);
    if (texturesPending)
    {
        texturesPending = false;
        CreateTextures();
    }
    // The marbles of paths, forms and handles drawn through GlCalls are this Gui's sprites.
    GlCalls::SetMarbleDrawer(
        [](GlCalls::Marble kind, float x, float y, float z)
        {
            // Looked up at each call instead of capturing this, so the drawer holds no pointer to
            // a particular Gui.
            Gui* gui = Gui::GetInstance();
            const VECTOR3 point(x, y, z);
            switch (kind)
            {
            case GlCalls::Marble::Control:
                gui->DrawControlMarble(point);
                break;
            case GlCalls::Marble::Node:
                gui->DrawNodeMarble(point);
                break;
            case GlCalls::Marble::Widget:
                gui->DrawWidgetMarble(point);
                break;
            case GlCalls::Marble::Pivot:
                gui->DrawPivotMarble(point);
                break;
            case GlCalls::Marble::RotateHandle:
                gui->DrawHandleMarble(point);
                break;
            }
        });
    // All three names must exist before the field model's Initialize, whose rebuilds can come back
    // here, and before the field list is compiled, since it calls the grid list. Old names are
    // overwritten without being freed, so ResetField deletes them first.
    _tickList = glGenLists(1);
    _gridList = glGenLists(1);
    _fieldList = glGenLists(1);
    // The field model's defaults; its rebuilds reach this Gui through the window services, and the
    // lists are built here once more so that they hold the defaults whichever services are installed.
    prv_Field().Initialize();
    CreateGrid();
    CreateField();
    ViewLighting::Instance().SetLightingType(kLit);
    _venue->CreateProps();
}

void Gui::ResetField()
{
    prv_DeleteList(_fieldList);
    prv_DeleteList(_gridList);
    prv_DeleteList(_tickList);
    _bigFont.reset();
    _smallFont.reset();
    ClearFloorTexture();
    canvasBitmap = wxBitmap();
    // Path and extent describe the floor image just dropped, so they are cleared with it. The
    // extent is where the picture ends in the texture: a 600-pixel side padded to 1024 ends at
    // about 0.59, while 1 means the whole texture.
    prv_Field().SetTexturePath(wxString());
    prv_Field().SetTextureExtent(VECTOR2(1.0f, 1.0f));
    // texturesPending is already false after a first full set-up, so no texture is read again.
    // Without a current context this returns early, leaving the fonts null and the lists at 0
    // until a later call.
    Initialize();
}

void Gui::prv_DeleteList(unsigned int& list)
{
    // The test for 0 comes first, so no GL call is made for a list that never existed, as when a
    // Gui is deleted before its set-up.
    if (list != 0 && glIsList(list))
        glDeleteLists(list, 1);
    // The name is taken by reference, so this clears the caller's member and a second deletion
    // does nothing.
    list = 0;
}

void Gui::prv_DeleteTexture(unsigned int& texture)
{
    if (texture != 0)
        glDeleteTextures(1, &texture);
    texture = 0;
}

Camera* Gui::GetCamera()
{
    return camera;
}

void Gui::SetCamera(Camera* view)
{
    // A plain pointer that the destructor does not delete: the camera stays owned by the caller
    // and must outlive its use here.
    camera = view;
}

void Gui::SetSelectionType(int type)
{
    selectionType = type;
    // Each known type installs a fresh object, even if the type is unchanged, and destroys the
    // previous one; a pointer from GetSelection is invalid afterwards.
    switch (type)
    {
    case 1150:
        selection = std::make_unique<SelectionRect>();
        break;
    case 1151:
        selection = std::make_unique<SelectionBez>();
        break;
    case 1152:
        selection = std::make_unique<SelectionDot>();
        break;
    default:
        ZLOG_ERROR("Gui::SetSelectionType", "Gui::SetSelectionType: Switch Defaulted");
        break;
    }
}

// ---- The field model: forwards ----

FieldGeometry& Gui::GetFieldGeometry()
{
    return prv_Field();
}

std::shared_ptr<BullPen> Gui::GetBullPen()
{
    // Returned by value, so the caller shares ownership and may hold the bull pen beyond this
    // call.
    return prv_Field().GetBullPen();
}

void Gui::SetFieldType(int type, bool resetGrid)
{
    prv_Field().SetFieldType(type, resetGrid);
}

void Gui::SetFieldSize(float widthFeet, float depthFeet)
{
    prv_Field().SetFieldSize(widthFeet, depthFeet);
}

float Gui::GetCanvasWidthFeet()
{
    return prv_Field().GetCanvasWidthFeet();
}

float Gui::GetCanvasDepthFeet()
{
    return prv_Field().GetCanvasDepthFeet();
}

VECTOR2 Gui::GetFieldSize()
{
    return prv_Field().GetFieldSize();
}

float Gui::GetHashOffset()
{
    return prv_Field().GetHashOffset();
}

void Gui::SetHashOffset(float offset)
{
    prv_Field().SetHashOffset(offset);
}

wxString Gui::GetFieldTypeName()
{
    return prv_Field().GetFieldTypeName();
}

void Gui::SetGridDistanceBetweenMajorLines(float feet, int axisId)
{
    prv_Field().SetGridDistanceBetweenMajorLines(feet, axisId);
}

void Gui::SetGridDistanceBetweenMajorLinesByDivisions(int count, int axisId)
{
    prv_Field().SetGridDistanceBetweenMajorLinesByDivisions(count, axisId);
}

void Gui::SerGridDivisionsBetweenMajorLines(int count, int axisId)
{
    prv_Field().SerGridDivisionsBetweenMajorLines(count, axisId);
}

void Gui::SetGridAlignWidthType(int type, bool rebuild)
{
    prv_Field().SetGridAlignWidthType(type, rebuild);
}

void Gui::SetGridAlignDepthType(int type, bool rebuild)
{
    prv_Field().SetGridAlignDepthType(type, rebuild);
}

void Gui::CalculateGridAlignX()
{
    prv_Field().CalculateGridAlignX();
}

void Gui::SetGridAlignX(float feet, bool rebuild)
{
    prv_Field().SetGridAlignX(feet, rebuild);
}

void Gui::SetGridAlignY(float feet, bool rebuild)
{
    prv_Field().SetGridAlignY(feet, rebuild);
}

int Gui::GetGridAlignWidthType()
{
    return prv_Field().GetGridAlignWidthType();
}

int Gui::GetGridAlignDepthType()
{
    return prv_Field().GetGridAlignDepthType();
}

float Gui::GetGridAlignXFeet()
{
    return prv_Field().GetGridAlignXFeet();
}

float Gui::GetGridAlignYFeet()
{
    return prv_Field().GetGridAlignYFeet();
}

int Gui::GetMinorWidthDivisions()
{
    return prv_Field().GetMinorWidthDivisions();
}

int Gui::GetMinorDepthDivisions()
{
    return prv_Field().GetMinorDepthDivisions();
}

float Gui::GetMinorGridSpacing(int axis)
{
    return prv_Field().GetMinorGridSpacing(axis);
}

void Gui::SetSnapType(int type)
{
    prv_Field().SetSnapType(type);
}

int Gui::GetSnapType()
{
    return prv_Field().GetSnapType();
}

bool Gui::GetSnapEnabled()
{
    return prv_Field().GetSnapEnabled();
}

void Gui::SetSnapEnabled(bool enabled)
{
    prv_Field().SetSnapEnabled(enabled);
}

VECTOR3 Gui::SnapToGrid(const VECTOR3& point)
{
    return prv_Field().SnapToGrid(point);
}

wxString Gui::GetHumanReadablePosition(const VECTOR3& point, wxString& frontBack, bool shortNames)
{
    return prv_Field().GetHumanReadablePosition(point, frontBack, shortNames);
}

wxColour Gui::GetCanvasColour(int id)
{
    return prv_Field().GetCanvasColour(id);
}

void Gui::SetCanvasColour(int id, const wxColour& colour)
{
    prv_Field().SetCanvasColour(id, colour);
}

void Gui::SetCanvasColourValue(int id, const VECTOR4& colour)
{
    prv_Field().SetCanvasColourValue(id, colour);
}

void Gui::ResetCanvasColours()
{
    prv_Field().ResetCanvasColours();
}

void Gui::ResetPaperColours()
{
    prv_Field().ResetPaperColours();
}

void Gui::ResetPrintColours()
{
    prv_Field().ResetPrintColours();
}

int* Gui::GetCanvasImageOrigin()
{
    return prv_Field().GetCanvasImageOrigin();
}

void Gui::SetUsingTexture(bool on)
{
    prv_Field().SetUsingTexture(on);
}

void Gui::ReadJson(const zeq::json::Value& canvas, const wxString& drillPath)
{
    prv_Field().ReadJson(canvas, drillPath);
}

void Gui::WriteJson(zeq::json::Value& value, const wxString& drillPath, zeq::json::Allocator& allocator)
{
    prv_Field().WriteJson(value, drillPath, allocator);
}

bool Gui::LoadField(const wxString& path)
{
    return prv_Field().LoadField(path);
}

bool Gui::LoadField()
{
    return prv_Field().LoadField();
}

bool Gui::SaveFieldAs()
{
    return prv_Field().SaveFieldAs();
}

bool Gui::SaveField(const wxString& path)
{
    return prv_Field().SaveField(path);
}

int Gui::GetLightingType() const
{
    return ViewLighting::Instance().GetLightingType();
}

void Gui::SetLightingType(int value)
{
    // Kept outside the Gui, so the value survives DestroyInstance, but the next Initialize with a
    // context current, including ResetField's, sets it back to kLit.
    ViewLighting::Instance().SetLightingType(value);
}
