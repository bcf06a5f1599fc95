// The performer markers of a frame drawn together: each performer's marker sprite is queued with
// its place and colour, and the queue is drawn as runs of textured quads from vertex arrays, one
// texture binding per marker picture. Markers that overlap on screen keep their queue order, so
// the pixels are those of drawing the sprites one by one.
#include <algorithm>
#include <cmath>

#include <GL/gl.h>

#include "drill/PerformerMarker.h"
#include "platform/GlMatrix.h"
#include "platform/Log.h"
#include "view/Gui.h"

namespace gui_marker_batch
{
// A marker picture taller than a standard one is drawn this much lower (as its display list is).
constexpr float kTallMarkerLift = -150.0f * 0.0009375f;
// The side of the screen cells in which overlaps are looked for, in pixels.
constexpr int kCellPixels = 16;

struct CellBox
{
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0 || y1 < y0; }
};

// The screen cells that the rectangle (x0, y0)-(x1, y1) at height z may touch, a pixel added on
// every side; every cell when a corner lies behind the eye, none when it lies outside the view.
CellBox Cells(const float pm[16], const GLint viewport[4], int columns, int rows, float x0, float y0, float x1,
              float y1, float z)
{
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    const float corners[4][2] = {{x0, y0}, {x0, y1}, {x1, y0}, {x1, y1}};
    for (const auto& corner : corners)
    {
        const float cx = pm[0] * corner[0] + pm[4] * corner[1] + pm[8] * z + pm[12];
        const float cy = pm[1] * corner[0] + pm[5] * corner[1] + pm[9] * z + pm[13];
        const float cw = pm[3] * corner[0] + pm[7] * corner[1] + pm[11] * z + pm[15];
        if (!(cw > 1e-6f))
            return CellBox{0, 0, columns - 1, rows - 1};
        const float wx = (cx / cw + 1.0f) * 0.5f * static_cast<float>(viewport[2]);
        const float wy = (cy / cw + 1.0f) * 0.5f * static_cast<float>(viewport[3]);
        left = std::min(left, wx);
        right = std::max(right, wx);
        bottom = std::min(bottom, wy);
        top = std::max(top, wy);
    }
    const float width = static_cast<float>(viewport[2]);
    const float height = static_cast<float>(viewport[3]);
    if (!(right >= -1.0f && left <= width + 1.0f && top >= -1.0f && bottom <= height + 1.0f))
        return CellBox{};
    auto cell = [](float pixel, int cells)
    { return std::clamp(static_cast<int>(std::floor(pixel / kCellPixels)), 0, cells - 1); };
    return CellBox{cell(left - 1.0f, columns), cell(bottom - 1.0f, rows), cell(right + 1.0f, columns),
                   cell(top + 1.0f, rows)};
}
} // namespace gui_marker_batch

void Gui::QueuePerformerMarker(const wxString& markerFile, float x, float y, float z, const float rgba[4])
{
    MarkerBatchStorage& batch = _markerBatch;
    if (batch.lastMarker == nullptr || batch.lastName != markerFile)
    {
        batch.lastMarker = GetPerformerMarker(markerFile);
        batch.lastName = markerFile;
    }
    if (batch.lastMarker == nullptr)
    {
        ZLOG_WARNING("Gui::DrawPerformerMarker", "DrawPerformerMarker failed.  Marker does not exist!");
        return;
    }
    batch.queued.push_back(QueuedMarker{batch.lastMarker, x, y, z, {rgba[0], rgba[1], rgba[2], rgba[3]}});
}

void Gui::DrawQueuedPerformerMarkers()
{
    using namespace gui_marker_batch;
    MarkerBatchStorage& batch = _markerBatch;
    if (batch.queued.empty())
        return;
    const std::size_t count = batch.queued.size();

    // The drawing order: the queue cut into stretches in which no two markers of different
    // pictures share a screen cell, each stretch sorted by texture. Markers that may overlap thus
    // keep their order, and the others may change theirs without a pixel showing it.
    float modelview[16];
    float projection[16];
    float pm[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    zeq::gl::MultiplyMatrices(projection, modelview, pm);
    const int columns = std::max(1, (viewport[2] + kCellPixels - 1) / kCellPixels);
    const int rows = std::max(1, (viewport[3] + kCellPixels - 1) / kCellPixels);
    const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    if (batch.cellStretch.size() != cells)
    {
        batch.cellStretch.assign(cells, 0);
        batch.cellTexture.assign(cells, 0);
    }
    auto newStretch = [&batch]
    {
        if (++batch.stretch == 0)
        {
            std::fill(batch.cellStretch.begin(), batch.cellStretch.end(), 0u);
            batch.stretch = 1;
        }
    };
    batch.order.clear();
    auto closeStretch = [&batch](std::size_t begin, std::size_t end)
    {
        const std::size_t first = batch.order.size();
        for (std::size_t i = begin; i < end; ++i)
            batch.order.push_back(
                (static_cast<unsigned long long>(static_cast<unsigned>(batch.queued[i].marker->GetTextureId())) << 32) |
                i);
        std::sort(batch.order.begin() + static_cast<std::ptrdiff_t>(first), batch.order.end());
    };
    newStretch();
    std::size_t stretchBegin = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const QueuedMarker& q = batch.queued[i];
        const int texture = q.marker->GetTextureId();
        const float halfWidth = q.marker->GetHalfWidth();
        const float halfHeight = q.marker->GetHalfHeight();
        const float y = q.y + (q.marker->IsTall() ? kTallMarkerLift : 0.0f);
        const CellBox box =
            Cells(pm, viewport, columns, rows, q.x - halfWidth, y - halfHeight, q.x + halfWidth, y + halfHeight, q.z);
        if (box.Empty())
            continue;
        bool overlaps = false;
        for (int cy = box.y0; cy <= box.y1 && !overlaps; ++cy)
            for (int cx = box.x0; cx <= box.x1; ++cx)
            {
                const std::size_t c = static_cast<std::size_t>(cy) * static_cast<std::size_t>(columns) +
                                      static_cast<std::size_t>(cx);
                if (batch.cellStretch[c] == batch.stretch && batch.cellTexture[c] != texture)
                {
                    overlaps = true;
                    break;
                }
            }
        if (overlaps)
        {
            closeStretch(stretchBegin, i);
            stretchBegin = i;
            newStretch();
        }
        for (int cy = box.y0; cy <= box.y1; ++cy)
            for (int cx = box.x0; cx <= box.x1; ++cx)
            {
                const std::size_t c = static_cast<std::size_t>(cy) * static_cast<std::size_t>(columns) +
                                      static_cast<std::size_t>(cx);
                batch.cellStretch[c] = batch.stretch;
                batch.cellTexture[c] = texture;
            }
    }
    closeStretch(stretchBegin, count);

    // The sprites' quads (as in the markers' display lists) moved to their places, in that order.
    batch.vertices.resize(count * 12);
    batch.texCoords.resize(count * 8);
    batch.colours.resize(count * 16);
    static constexpr float kTexCoords[8] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};
    for (std::size_t n = 0; n < count; ++n)
    {
        const QueuedMarker& q = batch.queued[batch.order[n] & 0xffffffffULL];
        const float w = q.marker->GetHalfWidth();
        const float h = q.marker->GetHalfHeight();
        const float y = q.y + (q.marker->IsTall() ? kTallMarkerLift : 0.0f);
        const float corners[4][2] = {{-w, h}, {-w, -h}, {w, -h}, {w, h}};
        float* v = &batch.vertices[n * 12];
        float* c = &batch.colours[n * 16];
        for (int k = 0; k < 4; ++k)
        {
            v[k * 3] = q.x + corners[k][0];
            v[k * 3 + 1] = y + corners[k][1];
            v[k * 3 + 2] = q.z;
            std::copy(q.rgba, q.rgba + 4, c + k * 4);
        }
        std::copy(kTexCoords, kTexCoords + 8, &batch.texCoords[n * 8]);
    }

    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, batch.vertices.data());
    glTexCoordPointer(2, GL_FLOAT, 0, batch.texCoords.data());
    glColorPointer(4, GL_FLOAT, 0, batch.colours.data());
    for (std::size_t first = 0; first < count;)
    {
        const unsigned long long texture = batch.order[first] >> 32;
        std::size_t end = first + 1;
        while (end < count && (batch.order[end] >> 32) == texture)
            ++end;
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glDrawArrays(GL_QUADS, static_cast<GLint>(first * 4), static_cast<GLsizei>((end - first) * 4));
        first = end;
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // The state that drawing the last marker on its own leaves behind.
    const QueuedMarker& last = batch.queued.back();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(last.marker->GetTextureId()));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glColor4fv(last.rgba);
    batch.queued.clear();
}
