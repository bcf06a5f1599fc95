// The Gui's drawing operations: the background, the field with the bull pen, the venue, the dot,
// marble and highlighter sprites, the focus marker, the printed selection circle and the model
// editors' preview room. Each runs with the field view's context current and restores the
// matrices it pushes.
#include <GL/gl.h>
#include <wx/dc.h>

#include "drill/BullPen.h"
#include "drill/DrillSetListSingleton.h"
#include "foundation/Billboard.h"
#include "foundation/GlobalSettings.h"
#include "platform/GlSprite.h"
#include "view/Camera.h"
#include "view/Gui.h"
#include "view/VenueScenery.h"

namespace
{
// A null camera counts as not orthographic, so a caller that goes on to read the camera must test
// for null itself.
bool IsOrthographic(const Camera* camera)
{
    return camera != nullptr &&
           (camera->GetViewType() == Camera::kTopView || camera->GetViewType() == Camera::kOrthographic);
}

struct SkyVertex
{
    // kSkyFaces fills these by position, texture coordinates first, so reordering the fields would
    // scramble the table.
    float s, t, x, y, z;
};

// The sky-box faces in texture order posz, negx, negz, posx, posy, negy.
constexpr SkyVertex kSkyFaces[6][4] = {
    {{0, 0, 0.5f, -0.5f, -0.5f}, {1, 0, -0.5f, -0.5f, -0.5f}, {1, 1, -0.5f, 0.5f, -0.5f}, {0, 1, 0.5f, 0.5f, -0.5f}},
    {{0, 0, 0.5f, -0.5f, 0.5f}, {1, 0, 0.5f, -0.5f, -0.5f}, {1, 1, 0.5f, 0.5f, -0.5f}, {0, 1, 0.5f, 0.5f, 0.5f}},
    {{0, 0, -0.5f, -0.5f, 0.5f}, {1, 0, 0.5f, -0.5f, 0.5f}, {1, 1, 0.5f, 0.5f, 0.5f}, {0, 1, -0.5f, 0.5f, 0.5f}},
    {{0, 0, -0.5f, -0.5f, -0.5f}, {1, 0, -0.5f, -0.5f, 0.5f}, {1, 1, -0.5f, 0.5f, 0.5f}, {0, 1, -0.5f, 0.5f, -0.5f}},
    {{1, 1, -0.5f, -0.5f, -0.5f}, {1, 0, -0.5f, -0.5f, 0.5f}, {0, 0, 0.5f, -0.5f, 0.5f}, {0, 1, 0.5f, -0.5f, -0.5f}},
    {{1, 0, -0.5f, 0.5f, -0.5f}, {1, 1, -0.5f, 0.5f, 0.5f}, {0, 1, 0.5f, 0.5f, 0.5f}, {0, 0, 0.5f, 0.5f, -0.5f}},
};
// Index of the last face in both kSkyFaces and _skybox. After DrawSkybox's rotation it is the face
// below the eye.
constexpr int kNegy = 5;

// Each call needs a glPopAttrib later. GL_ENABLE_BIT saves the enable flags but not the current
// colour, so white stays set after the pop.
void SkyAttributes()
{
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_TEXTURE_2D);
    // With the test off GL writes no depth either, so whatever is drawn later covers the sky
    // although the box is just one unit wide.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// A highlighter list without depth testing, which is left on.
void CallWithoutDepth(unsigned int list)
{
    glDisable(GL_DEPTH_TEST);
    if (list != 0)
        glCallList(list);
    glEnable(GL_DEPTH_TEST);
}
} // namespace

void Gui::DrawSkybox(int)
{
    // The perspective view gets all six faces around the eye. Any other view, or no camera, gets
    // the one face below as a flat backdrop.
    if (camera != nullptr && camera->GetViewType() == Camera::kPerspective)
    {
        const VECTOR3 eye = camera->GetLocation();
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(eye.v[0], eye.v[1], eye.v[2]);
        // Turns the box from y-up to z-up: a point at y = 0.5 lands at z = -0.5, which puts the
        // last face underneath.
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
        SkyAttributes();
        for (int face = 0; face < 6; ++face)
        {
            glBindTexture(GL_TEXTURE_2D, _skybox[face]);
            glBegin(GL_QUADS);
            for (const SkyVertex& v : kSkyFaces[face])
            {
                glTexCoord2f(v.s, v.t);
                glVertex3f(v.x, v.y, v.z);
            }
            glEnd();
        }
        glPopAttrib();
        glPopMatrix();
        return;
    }
    // Both matrices are replaced so that corners at -1 and 1 fill the viewport whatever the
    // camera. The pops run in reverse, and the mode must end on GL_MODELVIEW because the other
    // drawing methods push and move that matrix.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    SkyAttributes();
    glBindTexture(GL_TEXTURE_2D, _skybox[kNegy]);
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void Gui::DrawField()
{
    if (_fieldList != 0)
        glCallList(_fieldList);
    // The bull pen is drawn live, outside the compiled list, so it appears even when there is no
    // field list.
    prv_Field().GetBullPen()->Draw();
}

void Gui::DrawGrid()
{
    if (_gridList != 0)
        glCallList(_gridList);
}

void Gui::DrawVenue(int renderMode)
{
    if (!GetCurrentDisplaySettings().GetShowScenery())
        return;
    if (Camera* camera = GetCamera())
        _venue->SetView(camera->GetZoomFraction(), camera->GetLocation(), camera->GetViewType());
    _venue->Draw(renderMode, prv_Field().GetFieldType() == FieldGeometry::kCustom);
}

void Gui::DrawDot()
{
    // Fragments that fail the test write neither colour nor depth, so the clear part of the sprite
    // hides nothing behind it.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.01f);
    if (_dotList != 0)
        glCallList(_dotList);
    glDisable(GL_ALPHA_TEST);
}

float Gui::GetMarbleHalfSize(float size) const
{
    if (camera == nullptr)
        return size;
    if (IsOrthographic(camera))
        return size * camera->GetOrthoZoom() * 60.0f;
    return size * 0.08f * camera->GetZoom();
}

// Outside the perspective view point is not used, so the caller's matrix must already stand at the
// marble. Pair each call with prv_EndBillboard.
void Gui::prv_BeginBillboard(const VECTOR3& point)
{
    const bool orthographic = IsOrthographic(camera);
    const float zoom = camera == nullptr ? 1.0f : (orthographic ? camera->GetOrthoZoom() * 65.0f : 0.1f * camera->GetZoom());
    // Raises the sprite off the ground in step with its size: a perspective zoom of 10 makes zoom
    // 1 and the lift 0.1.
    const float lift = 0.1f * zoom;
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, lift);
    if (camera != nullptr && camera->GetViewType() == Camera::kPerspective)
    {
        const VECTOR3 eye = camera->GetLocation();
        FaceCameraSpherical(eye.v, point.v);
    }
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.7f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void Gui::prv_EndBillboard()
{
    // Pops the extra matrix of the turn towards the camera. The test must match the one in
    // prv_BeginBillboard, so the view type may not change between the two.
    if (camera != nullptr && camera->GetViewType() == Camera::kPerspective)
        glPopMatrix();
    glDisable(GL_ALPHA_TEST);
    glPopMatrix();
}

void Gui::DrawMarble(const VECTOR3& point, unsigned int texture, float size)
{
    prv_BeginBillboard(point);
    const float s = GetMarbleHalfSize(size);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    zeq::gl::SpriteQuad(s, s);
    glDisable(GL_TEXTURE_2D);
    prv_EndBillboard();
}

void Gui::DrawPivotMarble(const VECTOR3& point)
{
    // The marble sizes are factors for GetMarbleHalfSize: this one is twice the control and node
    // marbles' 0.09375.
    DrawMarble(point, GetMarbleTexture(kBlue, prv_Field().GetMarbleVariant()), 0.1875f);
}

void Gui::DrawHandleMarble(const VECTOR3& point)
{
    DrawMarble(point, GetMarbleTexture(kGreen, prv_Field().GetMarbleVariant()), 0.12375f);
}

void Gui::DrawWidgetMarble(const VECTOR3& point)
{
    DrawMarble(point, GetMarbleTexture(kOrange, prv_Field().GetMarbleVariant()), 0.253125f);
}

void Gui::DrawControlMarble(const VECTOR3& point)
{
    DrawMarble(point, GetMarbleTexture(kRed, prv_Field().GetMarbleVariant()), 0.09375f);
}

void Gui::DrawNodeMarble(const VECTOR3& point)
{
    DrawMarble(point, GetMarbleTexture(kYellow, prv_Field().GetMarbleVariant()), 0.09375f);
}

void Gui::DrawSelectionHighlight()
{
    CallWithoutDepth(_hiCircleList);
}

void Gui::DrawDiamondMarker()
{
    glPushMatrix();
    glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
    CallWithoutDepth(_hiSquareList);
    glPopMatrix();
}

void Gui::DrawTriangleMarker()
{
    glPushMatrix();
    glTranslatef(0.0f, -0.05f, 0.0f);
    CallWithoutDepth(_hiTriList);
    glPopMatrix();
}

void Gui::DrawFocusMarker()
{
    glPushMatrix();
    glTranslatef(0.0f, -0.05f, 0.0f);
    CallWithoutDepth(_focusList);
    glPopMatrix();
}

void Gui::DrawSelectionCircle(wxDC& dc, const wxPoint& point)
{
    // The shift of 26 centres a bitmap 52 pixels across on the point; another bitmap size needs
    // another shift.
    if (_selectionCircleBitmap.IsOk())
        dc.DrawBitmap(_selectionCircleBitmap, point.x - 26, point.y - 26, false);
}

void Gui::DrawPreviewRoom(int)
{
    glPushMatrix();
    for (int i = 0; i < 4; ++i)
    {
        // Starting from identity keeps the turns from adding up; the outer push saves the caller's
        // matrix.
        glLoadIdentity();
        glRotatef(90.0f * static_cast<float>(i), 0.0f, 0.0f, 1.0f);
        glTranslatef(0.0f, 2.9f, 1.5f);
        // Scaled and moved, the wall runs from z = -1 * 3 + 1.5 = -1.5 up to 0.5 * 3 + 1.5 = 3, so
        // it meets the ceiling and passes just below the floor at -1.3.
        glScalef(3.0f, 0.0f, 3.0f);
        glBegin(GL_QUADS);
        glColor3f(0.5f, 0.5f, 1.0f);
        glVertex3f(-1.0f, 0.0f, 0.5f);
        glVertex3f(1.0f, 0.0f, 0.5f);
        glColor3f(1.0f, 1.0f, 1.0f);
        glVertex3f(1.0f, 0.0f, -1.0f);
        glVertex3f(-1.0f, 0.0f, -1.0f);
        glEnd();
    }
    for (const float z : {3.0f, -1.3f})
    {
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, z);
        glScalef(3.0f, 3.0f, 0.0f);
        // The ceiling and floor take the colours of the walls' top and bottom edges, so the
        // shading runs on across the joins.
        if (z > 0.0f)
            glColor3f(0.5f, 0.5f, 1.0f);
        else
            glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_QUADS);
        glVertex3f(-1.0f, 1.0f, 0.0f);
        glVertex3f(1.0f, 1.0f, 0.0f);
        glVertex3f(1.0f, -1.0f, 0.0f);
        glVertex3f(-1.0f, -1.0f, 0.0f);
        glEnd();
    }
    glPopMatrix();
}
