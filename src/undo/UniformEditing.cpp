/*
 * Defines the defaulted destructor out of line, in one place.
 */
#include "undo/UniformEditing.h"

UniformEditing::~UniformEditing() = default;
