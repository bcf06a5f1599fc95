/*
 * Makes a view from two given points, or by default from an eye 21 units along z from the origin.
 */
#include "foundation/CameraView.h"

CameraView::CameraView() : eye(0.0f, -0.1f, 21.0f), target(0.0f, 0.0f, 0.0f) {}

CameraView::CameraView(const VECTOR3& eye, const VECTOR3& target) : eye(eye), target(target) {}
