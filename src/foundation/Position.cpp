/*
 * Defines the abstract class's virtual destructor outside its header.
 */
#include "foundation/Position.h"

Position::~Position() = default;
