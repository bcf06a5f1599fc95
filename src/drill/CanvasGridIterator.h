// Lists the major ("big") and minor ("small") grid lines of one axis of the field, gives each big
// line its label and describes a coordinate in words relative to the nearest big line. A walk is
// Reset (or Rewind), then GetNextSmall while HasNextSmall, then GetNext while HasNext.
#pragma once

#include <vector>

#include <wx/string.h>

class CanvasGridNumberingSide;
class FieldGeometry;

class CanvasGridIterator
{
public:
    // Axis 0: the depth axis (y values, lines of constant y); 1: the width axis (x values).
    static constexpr int kDepthAxis = 0;
    static constexpr int kWidthAxis = 1;

    CanvasGridIterator(const FieldGeometry* field, int axis);

    // Recomputes the spacings and both line lists from the field, then rewinds. A grid without a
    // positive, finite spacing, or with too many lines, gives no lines (with a message).
    void Reset();
    void Rewind();
    bool HasNext() const;
    // The next big line; 0, with a message, past the end.
    float GetNext();
    bool HasNextSmall() const;
    // The next small line; 0, with a message, past the end.
    float GetNextSmall();
    // The same lines as pixels of the printed canvas (100 per field unit, image y downwards).
    float GetNextPixel();
    float GetNextSmallPixel();
    // Appends the label of the current big line; nothing for the lines at the grid's edge.
    void GetGridMarkerPruned(wxString& text) const;
    // Appends the label text of a label index.
    void GetLabel(long long index, wxString& text) const;
    // Appends the readable text of a coordinate: the distance in steps to the nearest big line
    // with its direction, the line's label and, for a centred numbering, the side.
    void GetHumanReadable(float value, wxString& text, bool shortNames) const;
    // The axis's alignment origin (field units).
    float GetAlignment() const;

    int GetAxis() const { return _axis; }
    float GetFirstBig() const { return _firstBig; }
    int GetLabelOffset() const { return _labelOffset; }
    float GetMajorSpacing() const { return _majorSpacing; }
    float GetMinorSpacing() const { return _minorSpacing; }
    float GetExtent() const { return _extent; }
    const std::vector<float>& GetBigLines() const { return _bigLines; }
    const std::vector<float>& GetSmallLines() const { return _smallLines; }

private:
    void prv_CalculateFirstBig(float origin);
    void prv_CalculateBigValues();
    void prv_CalculateSmallValues();
    float prv_ToPixel(float value) const;
    // The numbering side of this axis.
    const CanvasGridNumberingSide& prv_Side() const;

    const FieldGeometry* field;
    int _axis;
    // Which of the field's (width, depth) values belongs to this axis.
    int pairIndex;
    int _currentBig = 0;
    int _currentSmall = 0;
    std::vector<float> _bigLines;
    std::vector<float> _smallLines;
    float _majorSpacing = 0.0f;
    float _minorSpacing = 0.0f;
    float _extent = 0.0f;
    float _firstBig = 0.0f;
    bool _firstSmall = true;
    int _labelOffset = 0;
};
