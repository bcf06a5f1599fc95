// The show's productions: a list of segments and the current one.
#pragma once

class ProductionSegment;

class ProductionInfo
{
public:
    // -1 means the current segment; null when the index is out of range.
    ProductionSegment* GetSegment(int index);
};
