#include "models/ModelAnimation.h"
