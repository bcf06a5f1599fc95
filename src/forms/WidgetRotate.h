// A pivot with a rotation handle on a circle about it. Dragging the pivot carries a list of points
// along; dragging the handle turns them about the pivot.
#pragma once

#include <memory>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "foundation/VECTOR2.h"
#include "foundation/PickNames.h"
#include "foundation/VECTOR3.h"

class PrintPageMapping;
class wxDC;

class WidgetRotate
{
public:
    // Pick names: the holder's name for its rotate handles, the pivot and the rotation handle.
    static constexpr int kPickName = zeq::pick_name::kRotateWidget;
    static constexpr int kHandleCentre = zeq::pick_name::kRotateCentre;
    static constexpr int kHandleTurn = zeq::pick_name::kRotateTurn;

    explicit WidgetRotate(double angle = 0.0);
    WidgetRotate(const WidgetRotate& other) = default;
    WidgetRotate& operator=(const WidgetRotate& other) = default;
    virtual ~WidgetRotate();
    // 903 moves the pivot to the point and the points with it (the points stay when Ctrl alone is
    // held); any other handle turns the handle towards the point and the points by the change of
    // angle. Returns the change of angle (0 for a pivot drag). points may be null.
    virtual double Drag(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points);
    // Stores the angle, places the handle in the direction angle - 90 from the centre at a distance
    // that looks the same at every zoom, and returns the change of angle.
    virtual double SetAngle(double newAngle);
    // Drag with the modifier state given instead of read from the keyboard.
    double DragWithKeys(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points, bool onlyCtrl);

    double GetAngle() const { return angle; }
    void GetCentre(VECTOR2& out) const { out = centre; }
    VECTOR2 GetCentre() const { return centre; }
    const VECTOR2& GetHandle() const { return handle; }
    void SetCentre(const VECTOR3& point);
    void MoveBy(const VECTOR3& delta);
    // Turns the points about the centre by the angle (z becomes 0) and adds the angle to this one.
    void RotateBy(double degrees, std::vector<VECTOR3*>* points);
    void RotateBy(double degrees, const std::shared_ptr<std::vector<VECTOR3*>>& points) { RotateBy(degrees, points.get()); }
    // Mirrors centre and handle about the line through the pivot (the centre when null) and
    // reflects the angle.
    void Flip(int axis, const VECTOR3* pivot);
    // "Rotate: %4.2f" with the angle.
    void GetAngleText(wxString& out) const;
    // Angle 0, centre (0, 0), the handle one unit below the centre.
    void Reset();

    // Draws the pivot (name 903) and, with the handle, the rotation handle (904); nothing while Z
    // is held.
    void Draw(int glMode, bool withHandle);
    // The print page's variants: black squares at the pivot and the handle, and their hit test
    // (903 or 904 in handleOut).
    void DrawOnDC(wxDC& dc, const PrintPageMapping* page, bool withHandle) const;
    bool HitTestOnDC(const wxPoint& devicePoint, int* handleOut, const PrintPageMapping* page,
                     bool withHandle) const;

    // A direction snapped to the nearest multiple of 45 degrees; a direction exactly midway stays.
    static double SnapDirection(double direction);
    // The handle's distance from the centre in a view of that type with those zooms.
    static double HandleDistance(int viewType, float orthoZoom, float zoom);

private:
    double angle;
    VECTOR2 centre;
    VECTOR2 handle;

    double prv_DragRotateHandle(const VECTOR2& p, std::vector<VECTOR3*>* points, bool onlyCtrl);
    // The handle distance for the field view's camera now; 0.75 without a camera.
    static double prv_CurrentHandleDistance();

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & angle & centre & handle;
    }
};

BOOST_CLASS_VERSION(WidgetRotate, 0)
BOOST_CLASS_TRACKING(WidgetRotate, boost::serialization::track_never)
