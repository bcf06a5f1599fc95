// How a performer's figure stands for one frame: the lower body along its path, the upper body
// turned to its facing, the twist between them and the walk cycle sent to the figure. Pure
// arithmetic, kept apart from the drawing so that each case can be checked on its own.
#pragma once

class PerformerPose
{
public:
    // Walk-blend codes of the figure.
    static constexpr int kStraightCodeBase = 1610;
    static constexpr int kBackwardCodeBase = 1620;
    static constexpr int kCrabTechnique = 1721;
    // A path shorter than this is a hold.
    static constexpr float kHoldLength = 0.01f;

    struct Input
    {
        float lowerFrom = 0.0f;
        float lowerTo = 0.0f;
        float upperFrom = 0.0f;
        float upperTo = 0.0f;
        int facingFrom = 0;
        int facingTo = 0;
        bool movingFrom = false;
        bool movingTo = false;
        int technique = 0;
        int code = kStraightCodeBase;
        float countFraction = 0.0f;
        bool interpolate = true;
    };

    struct Result
    {
        float lower = 0.0f;
        float upper = 0.0f;
        float twist = 0.0f;
        int code = kStraightCodeBase;
    };

    static Result Compute(const Input& input);
    // The upper body's angle of a facing type relative to the lower body (0: the event's own).
    static float FollowFacing(int facingType, float lower, float own);
    // Path lengths above 0 and under kHoldLength count as 0.
    static bool IsMoving(float length) { return !(length <= 0.0f || length < kHoldLength); }
};
