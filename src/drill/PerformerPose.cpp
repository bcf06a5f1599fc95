/*
 * Works out one frame's pose by first resolving facings that follow the path, then blending the
 * upper body towards the next facing, and lastly choosing a walk code from the resulting twist.
 * The lower angle is never blended. The next path angle matters only through the facing derived
 * from it.
 */
#include "drill/PerformerPose.h"

float PerformerPose::FollowFacing(int facingType, float lower, float own)
{
    switch (facingType)
    {
    case 20:
        return lower - 90.0f;
    case 21:
        return lower + 90.0f;
    case 1703:
        return lower;
    case 1704:
        return lower - 180.0f;
    default:
        return own;
    }
}

PerformerPose::Result PerformerPose::Compute(const Input& in)
{
    float lowerA = in.lowerFrom;
    const float lowerB = in.lowerTo;
    float upperA = in.upperFrom;
    float upperB = in.upperTo;
    if (in.movingFrom)
        upperA = FollowFacing(in.facingFrom, lowerA, upperA);
    if (in.movingTo)
        upperB = FollowFacing(in.facingTo, lowerB, upperB);

    // The shorter way round between the two facings.
    float diff = upperB - upperA;
    // From 350 to 10 the difference is -340, which becomes 20, so halfway the upper angle is 360
    // rather than 180.
    if (diff > 180.0f)
        diff -= 360.0f;
    else if (diff < -180.0f)
        diff += 360.0f;
    const float t = in.countFraction < 0.0f ? 0.0f : in.countFraction;
    if (in.interpolate)
        upperA += t * diff;

    float twist = lowerA - upperA;
    if (twist >= 360.0f)
        twist -= 360.0f;
    else if (twist < 0.0f)
        twist += 360.0f;

    int code = in.code;
    if (in.movingFrom)
    {
        // A twist of exactly 180 fails this test and takes the backward branch below.
        if (in.technique == kCrabTechnique && twist != 0.0f && twist != 180.0f && twist != 360.0f)
        {
            if (twist > 0.0f && twist <= 90.0f)
                code += 6;
            else if (twist > 90.0f && twist < 180.0f)
                code += 16;
            else if (twist > 180.0f && twist < 270.0f)
                code += 13;
            else if (twist >= 270.0f && twist < 360.0f)
                code += 3;
        }
        else if (twist > 90.0f && twist < 270.0f)
        {
            // The twist keeps its value from before this half turn: lower 180 and upper 0 return
            // lower 0, twist 180, and code 1610 becomes 1620.
            lowerA -= 180.0f;
            if (code >= kStraightCodeBase && code <= kStraightCodeBase + 2)
                code += kBackwardCodeBase - kStraightCodeBase;
        }
    }
    else if (twist > 90.0f && twist < 270.0f)
        lowerA -= 180.0f;

    Result result;
    result.lower = lowerA;
    result.upper = upperA;
    result.twist = twist;
    result.code = code;
    return result;
}
