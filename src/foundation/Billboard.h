// Matrix operations that turn flat sprites towards the camera. They work on the current modelview
// matrix M through GlCalls (16 floats in column order; m[12], m[13], m[14] is the translation);
// points are three floats. The field view uses FaceCameraSpherical for its marbles in 3D.
#pragma once

// Pushes the matrix and turns a sprite at position to face the camera: first about the up axis
// (y) within the x-z plane, then about x. The caller pops the matrix after drawing.
void FaceCameraSpherical(const float camera[3], const float position[3]);
// Pushes the matrix and applies only the first rotation of FaceCameraSpherical.
void FaceCameraCylindrical(const float camera[3], const float position[3]);
// Pushes the matrix and loads M with its upper-left 3 x 3 block replaced by the identity.
void ClearViewRotation();
// Pushes the matrix and loads M with columns 0 and 2 of the upper-left block made unit vectors
// (column 1 kept).
void ClearViewRotationKeepUp();
// right = (m[0], m[4], m[8]).
void GetViewRightVector(float right[3]);
// right = (m[0], m[4], m[8]), up = (m[1], m[5], m[9]).
void GetViewUpRightVectors(float up[3], float right[3]);
// result[i] = point[i] + m[12] m[4i] + m[13] m[4i + 1] + m[14] m[4i + 2].
void OffsetByViewTranslation(const float point[3], float result[3]);
// Divides v by its length; a zero vector becomes (1, 1, 1).
void NormalizeOrOnes(float v[3]);
