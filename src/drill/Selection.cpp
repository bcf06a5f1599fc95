#include "drill/Selection.h"

Selection::~Selection() = default;
