// The field's display lists: the ground surface in up to three texture passes, the grid (called
// from inside the field list) and the football markings with the yard numbers. The lists are
// compiled from the field model whenever it changes and replayed every frame.
#include <cmath>
#include <cstdlib>

#include <GL/gl.h>
#include <wx/image.h>

#include "drill/DrillSetListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/GreyMipmaps.h"
#include "platform/Log.h"
#include "view/Gui.h"

namespace
{
// glGenLists creates empty lists, so a reserved name passes here before anything has been compiled
// into it.
bool IsList(unsigned int list)
{
    return list != 0 && glIsList(list) == GL_TRUE;
}

void Colour(const VECTOR4& c)
{
    glColor4f(c.v[0], c.v[1], c.v[2], c.v[3]);
}

// An axis-aligned quad at z = 0 from (x0, y0) to (x1, y1), texture coordinates s0..s1 along x and
// t0..t1 along y, or swapped (s along y) when sAlongY.
void Quad(float x0, float y0, float x1, float y1, float s0, float s1, float t0, float t1, bool sAlongY = false)
{
    // With s along y the second and fourth corners trade their texture coordinates.
    glBegin(GL_QUADS);
    // The winding follows the arguments: with y0 above y1, as the yard lines pass them, the
    // corners run clockwise, so culling back faces would drop those quads.
    glTexCoord2f(s0, t0);
    glVertex3f(x0, y0, 0.0f);
    sAlongY ? glTexCoord2f(s0, t1) : glTexCoord2f(s1, t0);
    glVertex3f(x1, y0, 0.0f);
    glTexCoord2f(s1, t1);
    glVertex3f(x1, y1, 0.0f);
    sAlongY ? glTexCoord2f(s1, t0) : glTexCoord2f(s0, t1);
    glVertex3f(x0, y1, 0.0f);
    glEnd();
}

// The surface quad with the corners in the order (-w, +d), (-w, -d), (+w, -d), (+w, +d).
void Surface(float w, float d, float s, float t)
{
    // s and t are the texture repeats across the whole surface; w and d are half sizes. An
    // untextured caller can pass 0 for both.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-w, d, 0.0f);
    glTexCoord2f(0.0f, t);
    glVertex3f(-w, -d, 0.0f);
    glTexCoord2f(s, t);
    glVertex3f(w, -d, 0.0f);
    glTexCoord2f(s, 0.0f);
    glVertex3f(w, d, 0.0f);
    glEnd();
}

// The field spans 36 units for 360 feet, so one unit is ten feet.
constexpr float kEndLine = 18.0f;
constexpr float kLineHalfWidth = 0.025f;
} // namespace

std::vector<Gui::YardNumber> Gui::GetYardNumbers()
{
    std::vector<YardNumber> numbers;
    for (int i = -5; i <= 5; ++i)
    {
        const float x = 3.0f * static_cast<float>(i);
        // The tens digit also picks the number list, so it must stay within 0 to 5. For i = -4, x
        // is -12 and the digit is (15 - 12) / 3 = 1; for i = 0 it is 5.
        numbers.push_back({x, (15 - std::abs(3 * i)) / 3, 0});
    }
    return numbers;
}

// Compiles the tick list and then the field list. Both names must be reserved beforehand,
// otherwise it returns without a message. An unknown canvas kind is logged and leaves the old
// lists as they were.
void Gui::CreateField()
{
    FieldGeometry& field = prv_Field();
    const int kind = GetCurrentDisplaySettings().GetCanvasTexture();
    if (kind != CANVAS_TEXTURE_FIELD && kind != CANVAS_TEXTURE_PAPER)
    {
        ZLOG_ERROR("Gui::CreateField", "Gui::CreateField Canvas texture display is neither grass nor Paper");
        return;
    }
    if (!IsList(_fieldList) || !IsList(_tickList))
        return;
    const bool grass = kind == CANVAS_TEXTURE_FIELD;
    // Must come before the texture names are read below, since those values are copied and then
    // recorded in the lists.
    prv_EnsureCanvasTextures(grass);
    const unsigned int baseTexture = grass ? _greenGrass : _paper;
    const unsigned int lineTexture = grass ? _whiteGrass : _blackPaper;
    const unsigned int detailTexture = grass ? _grassDiffuse : _paperDiffuse;
    // First of six consecutive lists, one per digit. If it is still 0 here the numbers are left
    // out, and the field has to be compiled again once they exist.
    const unsigned int numbers = _numberLists[grass ? 0 : 1];
    const CanvasColourSet& colours = grass ? field.GetCanvasColours() : field.GetPaperColours();
    const bool textured = GlobalSettings::Instance()->GetCanvasTexturesEnabled();
    const VECTOR2 size = field.GetFieldSize();
    const float w = size.v[0];
    const float d = size.v[1];

    // GL cannot open one list inside another, so the tick is finished before the field list
    // starts, which then just records calls to it.
    glNewList(_tickList, GL_COMPILE);
    if (textured)
    {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, lineTexture);
    }
    Colour(colours.hashColor);
    glBegin(GL_QUADS);
    // The tick hangs 0.2 below its origin and is 0.05 wide. Its coordinates give one repeat per
    // 0.4 units both ways (0.05 / 0.125 and 0.2 / 0.5), so the texture is not stretched.
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-0.025f, 0.0f, 0.0f);
    glTexCoord2f(0.125f, 0.0f);
    glVertex3f(0.025f, 0.0f, 0.0f);
    glTexCoord2f(0.125f, 0.5f);
    glVertex3f(0.025f, -0.2f, 0.0f);
    glTexCoord2f(0.0f, 0.5f);
    glVertex3f(-0.025f, -0.2f, 0.0f);
    glEnd();
    if (textured)
        glDisable(GL_TEXTURE_2D);
    glEndList();

    // A floor image whose texture did not load leaves the canvas surface in its place.
    const bool floorImage = field.IsUsingTexture() && textured && floorTexture != 0;
    // A custom field is plain even with textures on, but a floor image is tested first and wins
    // over this.
    const bool plain = !textured || field.GetFieldType() == FieldGeometry::kCustom;
    const VECTOR2 extent = field.GetTextureExtent();
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glNewList(_fieldList, GL_COMPILE);
    for (int pass = 0; pass < 3; ++pass)
    {
        glPushMatrix();
        glEnable(GL_BLEND);
        if (floorImage)
        {
            glEnable(GL_TEXTURE_2D);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
            glBindTexture(GL_TEXTURE_2D, floorTexture);
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            Surface(w, d, extent.v[0], extent.v[1]);
            glDisable(GL_TEXTURE_2D);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        }
        else if (plain)
        {
            Colour(colours.canvasColor);
            Surface(w, d, 0.0f, 0.0f);
        }
        else
        {
            glEnable(GL_TEXTURE_2D);
            if (pass == 0)
            {
                // GL_DECAL lets the canvas colour show just where the texture's alpha is below 1.
                glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
                glBindTexture(GL_TEXTURE_2D, baseTexture);
                Colour(colours.canvasColor);
                // With w = 18 and d = 8 a repeat is 36 / 96 = 0.375 by 16 / 42.67 = 0.375, so the
                // tiles are square. The counts are fixed, so other proportions stretch them.
                Surface(w, d, 96.0f, 42.67f);
            }
            else
            {
                glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
                glBindTexture(GL_TEXTURE_2D, pass == 1 ? detailTexture : _cloudsDiffuse);
                glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
                // Multiplies what is already drawn by the texture: 0.8 under a texel of 0.5
                // becomes 0.4. The pass can darken the surface but not brighten it.
                glBlendFunc(GL_ZERO, GL_SRC_COLOR);
                glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
                Surface(w, d, 1.0f, 1.0f);
            }
            glDisable(GL_TEXTURE_2D);
            // The markings need GL_MODULATE to take their tint from the current colour, and the
            // normal blending below, or they would multiply into the ground.
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
            glMaterialfv(GL_FRONT, GL_SPECULAR, white);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        // The grid and markings go in after the detail pass and before the clouds, so in the
        // textured case the clouds shade them together with the ground.
        if (pass == 1)
        {
            // Records a call to the grid list, not its contents, so CreateGrid can recompile the
            // grid under the same name without a new field list. If _gridList is 0 now, no call is
            // recorded.
            DrawGrid();
            if (field.GetFieldType() != FieldGeometry::kCustom)
                prv_CompileMarkings(w, d, textured, lineTexture, numbers);
        }
        glPopMatrix();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glEndList();
}

// Runs while the field list is open, so its GL calls are recorded. Colours and sizes are fixed at
// that moment, and a change to them needs CreateField again.
void Gui::prv_CompileMarkings(float w, float d, bool textured, unsigned int lineTexture, unsigned int numbers)
{
    const FieldGeometry& field = prv_Field();
    const CanvasColourSet& colours = GetCurrentDisplaySettings().GetCanvasTexture() == CANVAS_TEXTURE_FIELD
                                         ? field.GetCanvasColours()
                                         : field.GetPaperColours();
    const float hash = field.GetHashOffset();
    const float e = kLineHalfWidth;
    auto texturing = [&](bool on)
    {
        if (!textured)
            return;
        if (on)
        {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, lineTexture);
        }
        else
            glDisable(GL_TEXTURE_2D);
    };

    texturing(true);
    Colour(colours.majorColor);
    // End lines stay at the 360-foot goal-line ends whatever the width.
    for (const float x : {-kEndLine, kEndLine})
        Quad(x - e, d, x + e, -d, 0.0f, 0.125f, 0.0f, 42.67f);
    // The extra e at each end closes the corners: with w = 18 the side lines reach 18.025, the
    // outer edge of the end lines.
    for (const float y : {-d, d})
        Quad(-w - e, y - e, w + e, y + e, 0.0f, 96.0f, 0.0f, 0.125f);
    texturing(false);

    for (int line = 0; line <= 20; ++line)
    {
        const float x = -15.0f + 1.5f * static_cast<float>(line);
        // Has to be repeated for each line, because the tick list called at the end of the
        // previous round switches texturing off.
        texturing(true);
        Colour(colours.majorColor);
        Quad(x - e, d, x + e, -d, 0.0f, 0.125f, 0.0f, 42.67f);
        Colour(colours.hashColor);
        for (const float y : {hash, -hash})
            Quad(x - 0.2f, y - 0.05f, x + 0.2f, y + 0.05f, 0.0f, 1.0f, 0.0f, 0.25f);
        // No gap follows the last line, so it gets no ticks. This also leaves texturing on for the
        // centre mark after the loop.
        if (line == 20)
            continue;
        // Four ticks at steps of 0.3 split the 1.5 gap into five equal parts.
        for (int j = 1; j <= 4; ++j)
        {
            const float xj = x + 0.3f * static_cast<float>(j);
            // Ticks hang 0.2 down from y, hence the uneven offsets: the outer rows cover d - 0.05
            // to d - 0.25 and -d + 0.25 to -d + 0.05, so both stay 0.05 inside the edge. The hash
            // rows mirror each other in the same way.
            for (const float y : {d - 0.05f, hash + 0.15f, -hash + 0.05f, -d + 0.25f})
            {
                glPushMatrix();
                glTranslatef(xj, y, 0.0f);
                glCallList(_tickList);
                glPopMatrix();
            }
        }
    }

    // The centre mark: an X of two strokes.
    Colour(colours.majorColor);
    for (const float angle : {45.0f, -45.0f})
    {
        glPushMatrix();
        glRotatef(angle, 0.0f, 0.0f, 1.0f);
        Quad(-e, -0.4f, e, 0.4f, 0.0f, 0.125f, 0.0f, 2.0f);
        glPopMatrix();
    }
    texturing(false);

    if (numbers == 0)
        return;
    for (const YardNumber& number : GetYardNumbers())
    {
        // The half turn numbers the far side, readable from there. It sends x to -x, which still
        // fits because the digits are symmetric: the 1 at -12 lands at 12, where the digit is also
        // 1.
        for (const float turn : {0.0f, 180.0f})
        {
            glPushMatrix();
            glRotatef(turn, 0.0f, 0.0f, 1.0f);
            // A digit's quad reaches 0.3 to the left of its origin. The units digit covers x + 0.1
            // to x + 0.4 and, after the shift of -0.48, the tens digit x - 0.38 to x - 0.08, so
            // the yard line runs between them.
            glTranslatef(number.x + 0.4f, -5.9f, 0.0f);
            glCallList(numbers + number.units);
            glTranslatef(-0.48f, 0.0f, 0.0f);
            glCallList(numbers + number.tens);
            glPopMatrix();
        }
    }
}

wxString Gui::FieldNumberPath(int set, int k)
{
    // For k = 3, set 0 gives bitmaps/FieldNumbers/3_1024.png and any other set 3_1024B.png.
    return wxString("bitmaps/FieldNumbers/") << k << "_1024" << (set == 0 ? ".png" : "B.png");
}

void Gui::CreateFieldNumbersTextures(int set)
{
    // The six names are consecutive, so digit k is at the base plus k. They start as empty lists,
    // so calling a digit whose image fails to load does no harm.
    _numberLists[set] = glGenLists(6);
    // The images read ahead when the view was made, when they are of this set.
    std::vector<wxImage> ahead;
    if (numberImagesAhead.valid())
    {
        // Waits here if the images are still being read. Those of another set are dropped, and the
        // loop then reads each file itself.
        std::vector<wxImage> images = numberImagesAhead.get();
        if (numberImagesAheadSet == set)
            ahead = std::move(images);
        numberImagesAheadSet = -1;
    }
    for (int k = 0; k < 6; ++k)
    {
        wxImage image;
        if (k < static_cast<int>(ahead.size()) && ahead[k].IsOk())
        {
            image = ahead[k];
            ++textureLoadCount;
        }
        else if (!prv_LoadImage(image, FieldNumberPath(set, k), wxBITMAP_TYPE_ANY))
            continue; // that number draws nothing
        prv_NewTexture(_numberTextures[set][k], GL_REPEAT, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        // A grey image is drawn the same from grey and alpha as from its four channels, in half the
        // memory, and its mipmap levels are made here; any other image keeps its colours and GL
        // makes its levels.
        const std::vector<zeq::texture::GreyLevel> levels = zeq::texture::GreyMipmapLevels(image);
        for (std::size_t level = 0; level < levels.size(); ++level)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_LUMINANCE_ALPHA, levels[level].width,
                         levels[level].height, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, levels[level].texels.data());
        // No levels means the image was not grey.
        if (levels.empty())
        {
            const std::vector<unsigned char> rgba = prv_Rgba(image);
            // Must be set before the upload, since GL builds the smaller levels when level 0
            // arrives. Without them the mipmap filter would leave the texture incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.GetWidth(), image.GetHeight(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, rgba.data());
        }
        // The list sets no colour, so the number takes the caller's current one, the major colour
        // in prv_CompileMarkings. The origin is the digit's lower right corner.
        glNewList(_numberLists[set] + k, GL_COMPILE);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, _numberTextures[set][k]);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-0.3f, 0.6f, 0.0f);
        glTexCoord2f(0.0f, 0.8f);
        glVertex3f(-0.3f, 0.0f, 0.0f);
        glTexCoord2f(0.8f, 0.8f);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glTexCoord2f(0.8f, 0.0f);
        glVertex3f(0.0f, 0.6f, 0.0f);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glEndList();
    }
}

void Gui::CreateGrid()
{
    if (!IsList(_gridList))
    {
        // Before GL is set up the list is made with the others when the view comes on screen.
        if (_glReady)
            ZLOG_WARNING("Gui::CreateGrid", "Gui::CreateGrid: _gridList is NOT valid.");
        return;
    }
    const int kind = GetCurrentDisplaySettings().GetCanvasTexture();
    if (kind != CANVAS_TEXTURE_FIELD && kind != CANVAS_TEXTURE_PAPER)
    {
        ZLOG_ERROR("Gui::CreateGrid", "Gui::CreateGrid Canvas texture display is neither grass nor Paper");
        return;
    }
    ZLOG_STATUS("Gui::CreateGrid", "Gui::CreateGrid: _gridList is valid.");
    FieldGeometry& field = prv_Field();
    const CanvasColourSet& colours = kind == CANVAS_TEXTURE_FIELD ? field.GetCanvasColours() : field.GetPaperColours();
    const VECTOR2 size = field.GetFieldSize();
    const float w = size.v[0];
    const float d = size.v[1];
    const float majorX = field.GetMajorGridDistance(FieldGeometry::kWidth) * 0.1f;
    const float majorY = field.GetMajorGridDistance(FieldGeometry::kDepth) * 0.1f;
    // Grid lines run one major step past the surface on each side. With w = 18 and majorX = 1.5
    // they end at 19.5, and a custom field's labels sit mid-margin at 18.75.
    const float ex = w + majorX;
    const float ey = d + majorY;
    const bool custom = field.GetFieldType() == FieldGeometry::kCustom;
    CanvasGridIterator& depth = field.GetDepthIterator();
    CanvasGridIterator& width = field.GetWidthIterator();
    // glColor3f sets alpha to 1, so the grid lines ignore the alpha stored in the colour set.
    auto rgb = [](const VECTOR4& c) { glColor3f(c.v[0], c.v[1], c.v[2]); };

    glNewList(_gridList, GL_COMPILE);
    glPushMatrix();
    // The iterators belong to the field and keep their position, so without a reset a second
    // compile would start where the last one stopped.
    depth.Reset();
    width.Reset();
    // With the grid off the list is still compiled, but without lines, which clears the earlier
    // grid.
    if (GetCurrentDisplaySettings().GetShowGrid())
    {
        glLineWidth(1.0f);
        rgb(colours.stepColor);
        glBegin(GL_LINES);
        while (depth.HasNextSmall())
        {
            const float v = depth.GetNextSmall();
            glVertex3f(ex, v, 0.0f);
            glVertex3f(-ex, v, 0.0f);
        }
        while (width.HasNextSmall())
        {
            const float v = width.GetNextSmall();
            glVertex3f(v, ey, 0.0f);
            glVertex3f(v, -ey, 0.0f);
        }
        glEnd();
        // GL does not allow a width change between glBegin and glEnd, so the thin lines are closed
        // first. The wider lines then go over them.
        glLineWidth(2.0f);
        auto label = [this](const CanvasGridIterator& iterator, float x, float y)
        {
            wxString text;
            // Reads the text for the iterator's current line, so label must be called after
            // GetNext and before the next step.
            iterator.GetGridMarkerPruned(text);
            if (text.empty())
                return;
            glColor3f(1.0f, 1.0f, 1.0f);
            glPushMatrix();
            glTranslatef(x, y, 0.0f);
            DrawGLChars(text);
            glPopMatrix();
        };
        while (depth.HasNext())
        {
            const float v = depth.GetNext();
            // Set again for each line because label leaves the colour white.
            rgb(colours.minorColor);
            // One batch per line, since the matrix calls in label are not allowed between glBegin
            // and glEnd.
            glBegin(GL_LINES);
            glVertex3f(ex, v, 0.0f);
            glVertex3f(-ex, v, 0.0f);
            glEnd();
            if (custom)
            {
                const float lx = w + majorX / 2.0f;
                label(depth, lx, v);
                label(depth, -lx, v);
            }
        }
        while (width.HasNext())
        {
            const float v = width.GetNext();
            rgb(colours.minorColor);
            glBegin(GL_LINES);
            glVertex3f(v, ey, 0.0f);
            glVertex3f(v, -ey, 0.0f);
            glEnd();
            if (custom)
            {
                const float ly = d + majorY / 2.0f;
                label(width, v, ly);
                label(width, v, -ly);
            }
        }
    }
    glPopMatrix();
    glEndList();
}
