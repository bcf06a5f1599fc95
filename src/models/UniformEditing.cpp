/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "models/UniformEditing.h"

UniformEditing::~UniformEditing() = default;
