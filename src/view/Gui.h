// The field view's resource and field manager: textures, field types, grid, numbers, scenery,
// the model control and the equipment table. Created on first use by its instance accessor.
#pragma once

#include <array>
#include <future>
#include <map>
#include <set>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

#include "drill/Selection.h"
#include "foundation/Json.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"
#include "models/ModelControl.h"
#include "view/EquipmentCatalogue.h"

class BullPen;
class Camera;
class EquipmentTexture;
class FieldGeometry;
class ModelControl;
class PerformerMarker;
class VenueScenery;
class wxDC;
class wxFont;
class wxWindow;

class Gui
{
public:
    // Marble colours (rows of the marble table) and variants (its columns).
    enum MarbleColour
    {
        kBlue,
        kGreen,
        kOrange,
        kRed,
        kYellow,
        kMarbleColours
    };
    // The lighting type that draws the figures lit.
    static constexpr int kLit = 40;
    // Floor images larger than this on a side are refused; the printing copy is kept at most this
    // long on its long side.
    static constexpr int kMaxFloorImageSide = 16384;
    static constexpr int kMaxCanvasBitmapSide = 8192;

    // ---- Lifecycle (Gui.cpp) ----
    static Gui* GetInstance();
    // The instance if it exists; never creates it.
    static Gui* Existing();
    // Deletes the instance; the next GetInstance makes a new one, which loads every texture again.
    static void DestroyInstance();
    // Waits for the images the instance reads on a thread of its own (the toolkit's shutdown calls
    // it before it takes down the image handlers that thread uses).
    static void FinishBackgroundReads();
    ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;
    // The GL set-up, with the field view's context current: the multitexture entry points, the
    // fonts, the textures (once per instance), the display-list names and the default field.
    void Initialize();
    // True once Initialize ran with a context current: before that the GL resources are not made
    // (the field view sets them up when it comes on screen) and asking for them does nothing.
    bool IsGLReady() const { return _glReady; }
    // The field back to its defaults (lists and fonts made again, no texture reloaded).
    void ResetField();
    // Image files read by the texture loaders since the program started.
    static int GetTextureLoadCount() { return textureLoadCount; }
    // The multitexture entry points looked up by Initialize; null before it or where GL lacks them.
    using ActiveTextureProc = void (*)(unsigned int);
    static ActiveTextureProc GetActiveTextureProc() { return activeTexture; }
    static ActiveTextureProc GetClientActiveTextureProc() { return clientActiveTexture; }
    // The display-list names of the field, its grid and its one-yard tick; 0 before Initialize.
    unsigned int GetFieldList() const { return _fieldList; }
    unsigned int GetGridList() const { return _gridList; }
    unsigned int GetTickList() const { return _tickList; }
    // The fonts of the printed canvas (80 and 28 pixels); null before Initialize.
    wxFont* GetBigFont() { return _bigFont.get(); }
    wxFont* GetSmallFont() { return _smallFont.get(); }
    VenueScenery* GetVenueScenery() { return _venue.get(); }

    // ---- Textures (GuiTextures.cpp) ----
    // Builds every texture and sprite list of the catalogue.
    void CreateTextures();
    // An RGB texture (clamped, nearest) from the file; false, with an error, when it does not load.
    bool CreateRGBGLTexture(unsigned int& texture, const wxString& path, wxBitmapType type);
    // An alpha texture from the file's alpha channel (opaque where the image has none) and a
    // display list of a quad of that half size drawing it in the current colour.
    bool CreateSelectionTexture(wxImage& image, const wxString& path, unsigned int& texture, unsigned int& list,
                                float halfSize);
    // An RGBA texture from the file (opaque where the image has no alpha); 0 when it does not load.
    void CreateMarbleTexture(const wxString& path, unsigned int& texture);
    void CreateSelectionTextures();
    void CreateDotTexture();
    void CreateMarbleTextures();
    // The clouds laid over either canvas kind.
    void CreateCloudTexture();
    // The detail image and the base and line mipmap chains of the grass or of the paper.
    void CreateGrassTextures(bool grass);
    // The six field-number images of a set (0 grass, 1 paper) and their lists.
    void CreateFieldNumbersTextures(int set);
    // The file of field-number image k (0 to 5) of a set.
    static wxString FieldNumberPath(int set, int k);
    // The sky-box folder of a canvas kind (40 grass, 41 paper) and field type.
    static wxString GetSkyboxFolder(int canvasKind, int fieldType);
    // A yard number of the field: its position on the x axis and the number images of its two
    // figures (k of "k0").
    struct YardNumber
    {
        float x;
        int tens;
        int units;
    };
    static std::vector<YardNumber> GetYardNumbers();
    unsigned int GetSkyboxTexture(int face) const { return face >= 0 && face < 6 ? _skybox[face] : 0; }
    unsigned int GetMarbleTexture(int colour, int variant) const;
    unsigned int GetFloorTexture() const { return floorTexture; }
    // The sprite lists of the highlighters, the focus marker and the dot; 0 when not loaded.
    unsigned int GetHiCircleList() const { return _hiCircleList; }
    unsigned int GetHiSquareList() const { return _hiSquareList; }
    unsigned int GetHiTriList() const { return _hiTriList; }
    unsigned int GetFocusList() const { return _focusList; }
    unsigned int GetDotList() const { return _dotList; }
    // The floor image at its own size, for printing; empty when none is loaded.
    const wxBitmap& GetCanvasBitmap() const { return canvasBitmap; }
    // The red selection circle of printed performers; empty when HiCircle did not load.
    const wxBitmap& GetSelectionCircleBitmap() const { return _selectionCircleBitmap; }

    // The equipment catalogue, "bitmaps/Equipment/Equipment.cfg" (read with the textures).
    void CreateEquipmentTextures();
    void ClearEquipmentTextures();
    // Every entry in file order.
    std::vector<EquipmentTexture*>& GetEquipmentTextures();
    // The first entry with that id / exactly that name, or null.
    EquipmentTexture* GetEquipmentTexture(int id);
    EquipmentTexture* GetEquipmentTextureByName(const wxString& name);
    // The id of the equipment-table entry with that name; 0 when there is none.
    int GetEquipmentTextureId(const wxString& name);
    // The name of the equipment-table entry with that id; "None" when there is none.
    wxString GetEquipmentTextureName(int id);
    // The entries of a figure: ids below 2000 for "James", above 2000 for "Sally".
    std::vector<EquipmentTexture*> GetEquipmentTexturesForModel(const wxString& model);
    // Draws the sprite of the entry with that id in black with an alpha test.
    void DrawEquipmentTexture(int id);

    // Loads an image file and pads it to power-of-two sides (rescaling it to 2048 x 2048 when a
    // side is larger); extent receives the texture coordinates at which the picture ends. False,
    // with an error in the log, when the file is missing or does not load.
    static bool LoadAndSizeTextureForGL(const wxString& path, wxImage& image, VECTOR2& extent);
    // The sizing step of LoadAndSizeTextureForGL.
    static void SizeImageForGL(wxImage& image, VECTOR2& extent);

    // The field view's camera, which the view hands in when it is made; null until then.
    Camera* GetCamera();
    void SetCamera(Camera* camera);

    // ---- The field model ----
    // The field's values live in the set list's FieldGeometry; these forward to it.
    FieldGeometry& GetFieldGeometry();
    // The bull pen; never empty.
    std::shared_ptr<BullPen> GetBullPen();
    void SetFieldType(int type, bool resetGrid);
    void SetFieldSize(float widthFeet, float depthFeet);
    float GetCanvasWidthFeet();
    float GetCanvasDepthFeet();
    // The field's half extents {width, depth} in field units.
    VECTOR2 GetFieldSize();
    float GetHashOffset();
    void SetHashOffset(float offset);
    wxString GetFieldTypeName();
    void SetGridDistanceBetweenMajorLines(float feet, int axisId);
    void SetGridDistanceBetweenMajorLinesByDivisions(int count, int axisId);
    void SerGridDivisionsBetweenMajorLines(int count, int axisId);
    void SetGridAlignWidthType(int type, bool rebuild);
    void SetGridAlignDepthType(int type, bool rebuild);
    void CalculateGridAlignX();
    void SetGridAlignX(float feet, bool rebuild);
    void SetGridAlignY(float feet, bool rebuild);
    int GetGridAlignWidthType();
    int GetGridAlignDepthType();
    float GetGridAlignXFeet();
    float GetGridAlignYFeet();
    int GetMinorWidthDivisions();
    int GetMinorDepthDivisions();
    // The field's major distance over its minor divisions, in feet (axis 0 width, 1 depth).
    float GetMinorGridSpacing(int axis);
    void SetSnapType(int type);
    int GetSnapType();
    bool GetSnapEnabled();
    void SetSnapEnabled(bool enabled);
    // The point on the nearest grid point when snapping is on, else the point itself.
    VECTOR3 SnapToGrid(const VECTOR3& point);
    // The side-to-side text of the point; the front-to-back text is appended to frontBack.
    wxString GetHumanReadablePosition(const VECTOR3& point, wxString& frontBack, bool shortNames);
    wxColour GetCanvasColour(int id);
    void SetCanvasColour(int id, const wxColour& colour);
    void SetCanvasColourValue(int id, const VECTOR4& colour);
    void ResetCanvasColours();
    void ResetPaperColours();
    void ResetPrintColours();
    int* GetCanvasImageOrigin();
    void SetUsingTexture(bool on);
    void ReadJson(const zeq::json::Value& canvas, const wxString& drillPath);
    void WriteJson(zeq::json::Value& value, const wxString& drillPath, zeq::json::Allocator& allocator);
    bool LoadField(const wxString& path);
    bool LoadField();
    bool SaveFieldAs();
    bool SaveField(const wxString& path);
    // The lighting value the view draws with (40 on, 0 off), kept in ViewLighting.
    int GetLightingType() const;
    void SetLightingType(int value);

    // The rubber-band gesture: 1150 rectangle, 1151 lasso, 1152 dot.
    void SetSelectionType(int type);
    int GetSelectionType() const { return selectionType; }
    Selection* GetSelection() { return selection.get(); }

    // Rebuild the field's drawing (GuiField.cpp), its grid (GuiGrid.cpp), or the sky box after a
    // display switch changed.
    void CreateField();
    void CreateGrid();
    void CreateSkyboxTextures();
    // The floor image: loads it into a texture (its path and extent go to the field model) and
    // drops it. A missing file is looked up by name in the Canvases folder, then asked for; a file
    // that cannot be read, or is larger than kMaxFloorImageSide, changes nothing.
    bool LoadFloorTexture(const wxString& path);
    void ClearFloorTexture();

    // ---- Performer markers and GL text (GuiMarkers.cpp) ----
    // The marker folders in search order; the user's own folder comes last, so its pictures
    // replace the built-in ones of the same name.
    static std::vector<wxString> GetPerformerMarkerFolders();
    // The marker picture coloured for a performer: an exact copy in black, else the picture's
    // dark pixels in the colour and every other pixel masked. An unknown marker logs an error and
    // uses the first marker by name.
    wxBitmap CreatePerformerMarkerBitmap(const wxString& markerFile, const wxColour& colour);
    // Fills the marker registry with the names of the marker pictures (nothing is read).
    void RegisterPerformerMarkers();
    // Loads the named picture from every marker folder that has it. Only bare file names are
    // looked up: a name with a folder part or ".." is a missing marker.
    bool LoadPerformerMarker(const wxString& markerFile);
    // The loaded marker of that name, loading it on first use; null when there is none.
    PerformerMarker* GetPerformerMarker(const wxString& markerFile);
    // The file name of a character's glyph marker ("A.png", "qq.png", "pnd.png", "ast.png").
    static wxString GetCharacterMarkerName(wxChar character);
    // The glyph marker of a character; null when there is none.
    PerformerMarker* GetCharacterMarker(wxChar character);
    // Draws the marker's sprite at the current origin (lowered when the picture is taller than
    // 64 pixels); point is not used.
    void DrawPerformerMarker(const wxString& markerFile, const VECTOR3& point);
    // The glyph markers that draw the text, in order; characters without one are skipped.
    std::vector<PerformerMarker*> GetGLCharMarkers(const wxString& text);
    // Draws the text in glyph markers centred on the current origin.
    void DrawGLChars(const wxString& text);
    // Keeps the text, laid out as DrawGLChars lays it out but centred on (x, y, 0), for
    // DrawQueuedGLChars, which draws every kept text in the current colour and matrix: one texture
    // binding and one run of quads per glyph picture, however many texts there are.
    void QueueGLChars(const wxString& text, float x, float y);
    void DrawQueuedGLChars();
    // The registry's names in order, loaded or not.
    std::vector<wxString> GetPerformerMarkerNames() const;
    // ---- Performer markers drawn together (GuiMarkerBatch.cpp) ----
    // Keeps the marker's sprite in the colour at (x, y, z) of the current matrix, lowered as
    // DrawPerformerMarker lowers it; a marker that does not exist gets DrawPerformerMarker's
    // warning and is left out. Queuing makes no GL call.
    void QueuePerformerMarker(const wxString& markerFile, float x, float y, float z, const float rgba[4]);
    // Draws the queued markers in the current matrix as DrawPerformerMarker would have drawn them
    // one by one in queue order: one texture binding and one run of quads per marker picture,
    // except that markers overlapping on screen keep their queue order. The current colour is left
    // at the last marker's, as drawing them one by one leaves it.
    void DrawQueuedPerformerMarkers();
    // ---- The performers' figures (GuiModels.cpp): forwards to the model control ----
    ModelControl* GetModelControl();
    bool HasModelControl() const { return _modelControl != nullptr; }
    // Makes that base model's instance the current figure.
    void SetCurrentModel(const wxString& model, int instance);
    // A new instance of the base model; its index.
    int NewModelInstance(const wxString& model);
    // The current figure becomes that instance and carries the equipment of that catalogue id.
    void SetModelEquipment(const wxString& model, int instance, int equipmentId);
    // The drum set ("James") or flag ("Sally") of that name on the instance.
    void SetModelEquipmentTexture(const wxString& model, int instance, const wxString& name);
    // The time factor of both mixers of the current figure.
    void SetAnimationSpeed(float factor);
    // Advances the current model's animation when animation is on (part 15: both halves).
    void UpdateModelAnimation(double elapsed, int part);
    // Draws the current figure's upper body (912) or lower body (any other part).
    void RenderCurrentModel(int part);
    void RenderLowPolyMarker();
    // The low-poly figure in the colour (diffuse and specular, ambient at 0.8 of it) at the current
    // matrix.
    void DrawSimpleFigure(const wxColour& colour);
    // The equipment's 2-D icon at the current matrix.
    void DrawEquipmentIcon(int equipmentId) { DrawEquipmentTexture(equipmentId); }

    // ---- Drawing (GuiDrawing.cpp); the field view's context is current ----
    // The background: in 701 a sky box around the eye, in the other views the negy face over the
    // whole view.
    void DrawSkybox(int renderMode);
    // The field list, then the bull pen.
    void DrawField();
    // The grid list (called from inside the field list).
    void DrawGrid();
    // The venue scenery when the current view shows scenery; only the arena on a custom canvas.
    void DrawVenue(int renderMode);
    // Draws the dot sprite at the current origin.
    void DrawDot();
    // A marble sprite of that texture at the current origin, facing the eye in 701 and keeping its
    // size on screen; point only turns the sprite.
    void DrawMarble(const VECTOR3& point, unsigned int texture, float size);
    void DrawPivotMarble(const VECTOR3& point);
    void DrawHandleMarble(const VECTOR3& point);
    void DrawWidgetMarble(const VECTOR3& point);
    void DrawControlMarble(const VECTOR3& point);
    void DrawNodeMarble(const VECTOR3& point);
    // The highlighter sprites in the current colour, without depth testing.
    void DrawSelectionHighlight();
    void DrawDiamondMarker();
    void DrawTriangleMarker();
    // Draws the focus-marker display list at the current matrix, lowered by 0.05, without depth
    // testing.
    void DrawFocusMarker();
    // The red 52 x 52 selection circle centred on the point (printing).
    void DrawSelectionCircle(wxDC& dc, const wxPoint& point);
    void DrawSelectionMark(wxDC& dc, const wxPoint& point) { DrawSelectionCircle(dc, point); }
    // The model editors' preview room.
    void DrawPreviewRoom(int renderMode);

    // ---- The canvas on paper (GuiPrint.cpp) ----
    // Draws the field in the print colours onto dc in canvas pixels (100 per field unit, the
    // field's top-left corner at (0, major depth spacing)): the floor image, the grid with its
    // labels, the football markings and numbers, the outline and the words "Front" and "Back".
    // The caller sets dc's mapping to its device. Fixes the canvas image origin (the field centre
    // in canvas pixels). isPdf is true for a page of the PDF layer: the floor image is stored in
    // the file once per document, the numbers are larger and text is placed at its baseline.
    void DrawCanvasOnDC(wxDC& dc, bool isPdf);
    // The half size a marble of that size is drawn at in the current view.
    float GetMarbleHalfSize(float size) const;

private:
    // The glyph marker of a character through the ASCII cache; null when there is none.
    PerformerMarker* prv_Glyph(wxChar character);
    // Draws a loaded marker's sprite at the current origin (see DrawPerformerMarker).
    static void prv_DrawMarkerSprite(const PerformerMarker& marker);
    Gui();

    // The field model the Gui draws.
    static FieldGeometry& prv_Field();
    // The printed canvas's bold Swiss font of that pixel height.
    static std::unique_ptr<wxFont> prv_CanvasFont(int pixels);
    void prv_BeginBillboard(const VECTOR3& point);
    void prv_EndBillboard();
    // Compiles the field list's markings (pass 1, football types only).
    void prv_CompileMarkings(float w, float d, bool textured, unsigned int lineTexture, unsigned int numberLists);
    // Deletes a display list or texture when it is one and sets the name to 0.
    static void prv_DeleteList(unsigned int& list);
    static void prv_DeleteTexture(unsigned int& texture);
    // A new texture name, bound, with that wrapping and filter (unpack alignment 1).
    static void prv_NewTexture(unsigned int& texture, int wrap, int filter);
    // The image's pixels as RGBA bytes, opaque where the image has no alpha channel.
    static std::vector<unsigned char> prv_Rgba(const wxImage& image);
    // The quad of a sprite of half size h at z = 0, the image's top row at +y.
    // Loads an image for a texture, counting the load; false (quietly) when it does not load.
    static bool prv_LoadImage(wxImage& image, const wxString& path, wxBitmapType type);
    // The ground textures of the grass or the paper, made the first time a field of that kind is built.
    void prv_EnsureCanvasTextures(bool grass);

    // Constructed first and destroyed last.
    std::unique_ptr<ModelControl> _modelControl;

    EquipmentCatalogue _equipmentTextures;
    Camera* camera = nullptr;
    int selectionType = 1150;
    std::unique_ptr<Selection> selection;

    std::unique_ptr<wxFont> _bigFont;
    std::unique_ptr<wxFont> _smallFont;
    unsigned int _tickList = 0;
    unsigned int _gridList = 0;
    unsigned int _fieldList = 0;
    // Field ground: numbers (grass, paper; six textures and a base of six consecutive lists each),
    // the floor image and the ground textures.
    unsigned int _numberTextures[2][6] = {};
    unsigned int _numberLists[2] = {};
    // The field-number images of the canvas kind current when the view was made (the largest images
    // of the first frame), read on a thread of their own while the window is built; the set they
    // are of, or -1.
    std::future<std::vector<wxImage>> numberImagesAhead;
    int numberImagesAheadSet = -1;
    unsigned int floorTexture = 0;
    unsigned int _grassDiffuse = 0;
    unsigned int _paperDiffuse = 0;
    unsigned int _cloudsDiffuse = 0;
    unsigned int _whiteGrass = 0;
    unsigned int _greenGrass = 0;
    unsigned int _paper = 0;
    unsigned int _blackPaper = 0;
    // The ground textures of a canvas kind (grass, paper) are made when a field of that kind is
    // first built: a start on grass reads none of the paper's images.
    bool _canvasTexturesMade[2] = {};
    wxBitmap canvasBitmap;
    // Sky box faces in the order posz, negx, negz, posx, posy, negy.
    unsigned int _skybox[6] = {};
    std::unique_ptr<VenueScenery> _venue;
    unsigned int _hiCircleTexture = 0;
    unsigned int _hiCircleList = 0;
    wxBitmap _selectionCircleBitmap;
    wxImage _hiSquareImage;
    unsigned int _hiSquareTexture = 0;
    unsigned int _hiSquareList = 0;
    wxImage _hiTriImage;
    unsigned int _hiTriTexture = 0;
    unsigned int _hiTriList = 0;
    unsigned int _focusList = 0;
    wxImage _dotImage;
    unsigned int _dotTexture = 0;
    unsigned int _dotList = 0;
    unsigned int _marbles[kMarbleColours][3] = {};
    // Marker registry by file name; an entry may wait for its picture to be loaded.
    std::map<wxString, std::unique_ptr<PerformerMarker>> _performerMarkers;
    // Marker pictures whose loading failed with GL set up: not tried again on every frame.
    std::set<wxString> _failedMarkers;
    bool _glReady = false;
    // The glyph markers of the ASCII characters as last looked up, so that the labels of a frame
    // cost no look-up by name; forgotten whenever the registry loads or registers pictures.
    std::array<PerformerMarker*, 128> _glyphs{};
    std::array<bool, 128> _glyphKnown{};
    // The glyph sprites of the queued texts, in field units; the storage is kept between frames.
    struct QueuedGlyph
    {
        const PerformerMarker* marker;
        float x, y, halfWidth, halfHeight;
    };
    std::vector<QueuedGlyph> _queuedGlyphs;
    // The queued performer markers and what drawing them needs; the storage is kept between
    // frames, so a frame allocates nothing here once it has grown.
    struct QueuedMarker
    {
        const PerformerMarker* marker;
        float x, y, z;
        float rgba[4];
    };
    struct MarkerBatchStorage
    {
        std::vector<QueuedMarker> queued;
        // Per queued marker, in drawing order: its texture in the high half, its index in the low.
        std::vector<unsigned long long> order;
        // Screen cells: the stretch of the queue that last marked the cell and the texture it holds
        // there; a stretch never holds two textures in one cell.
        unsigned stretch = 0;
        std::vector<unsigned> cellStretch;
        std::vector<int> cellTexture;
        std::vector<float> vertices;
        std::vector<float> texCoords;
        std::vector<float> colours;
        // The last marker looked up by name, so that a roster of one marker costs no map search.
        wxString lastName;
        PerformerMarker* lastMarker = nullptr;
    };
    MarkerBatchStorage _markerBatch;

    static inline Gui* instance = nullptr;
    static inline bool texturesPending = true;
    static inline int textureLoadCount = 0;
    static inline ActiveTextureProc activeTexture = nullptr;
    static inline ActiveTextureProc clientActiveTexture = nullptr;
};

// The one Gui, created on first use.
inline Gui* GetGui()
{
    return Gui::GetInstance();
}
