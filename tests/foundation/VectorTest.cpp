/*
 * Checks the two-, three- and four-component vectors: conversion between sizes, arithmetic,
 * length, angles in degrees, and their forms as JSON and as colours. Written JSON is compared as
 * text through ToJson, and text to be read goes through Parse first. Results that come from exact
 * arithmetic are compared exactly, while lengths and angles get a tolerance.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "foundation/VECTOR4.h"

namespace
{
// The value sends itself to the writer, which adds no spaces, so the expected strings must have
// none either. Whole floating-point numbers keep their ".0".
std::string ToJson(const rapidjson::Value& v)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v.Accept(writer);
    return buffer.GetString();
}

rapidjson::Document Parse(const char* text)
{
    rapidjson::Document doc;
    doc.Parse(text);
    return doc;
}
} // namespace

TEST(Vector, ConversionsAndArithmetic)
{
    EXPECT_EQ(VECTOR3(), VECTOR3(0, 0, 0));
    EXPECT_EQ(VECTOR3(VECTOR2(2, 3)), VECTOR3(2, 3, 0));
    EXPECT_EQ(VECTOR2(VECTOR3(2, 3, 4)), VECTOR2(2, 3));
    // Adding a two-component vector drops z instead of keeping it: (1, 2) + (1, 1) gives (2, 3),
    // and widening that sets z to 0 and not to 5.
    EXPECT_EQ(VECTOR3(1, 2, 5) + VECTOR2(1, 1), VECTOR3(2, 3, 0));
    VECTOR3 a(1, 1, 1);
    // Assigning the shorter vector sets z to 0; the old 1 must not remain.
    a = VECTOR2(4, 5);
    EXPECT_EQ(a, VECTOR3(4, 5, 0));
    VECTOR2 b(9, 9);
    b = VECTOR3(7, 8, 9);
    EXPECT_EQ(b, VECTOR2(7, 8));
    EXPECT_EQ(VECTOR3(2, 4, 6) / 2.0f, VECTOR3(1, 2, 3));
    // The fourth component is scaled like the others, so 1 becomes 2.
    EXPECT_EQ(VECTOR4(0.5f, 0.5f, 0.5f, 1) * 2.0f, VECTOR4(1, 1, 1, 2));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Equality follows the float rule that NaN differs from itself. A comparison of the raw bytes
    // would call these vectors equal.
    EXPECT_FALSE(VECTOR2(nan, 0) == VECTOR2(nan, 0));
    EXPECT_FALSE(VECTOR3(1, nan, 0) == VECTOR3(1, nan, 0));
}

TEST(Vector, NormalizeAndLength)
{
    VECTOR2 zero2;
    // A vector of length zero has no direction and dividing by its length would give NaN, so the x
    // axis is the agreed result.
    zero2.Normalize();
    EXPECT_EQ(zero2, VECTOR2(1, 0));
    VECTOR3 zero3;
    zero3.Normalize();
    EXPECT_EQ(zero3, VECTOR3(1, 0, 0));
    VECTOR2 v(3, 4);
    EXPECT_FLOAT_EQ(v.Length(), 5.0f);
    v.Normalize();
    EXPECT_FLOAT_EQ(v[0], 0.6f);
    EXPECT_FLOAT_EQ(v[1], 0.8f);
    EXPECT_EQ(VECTOR2().Length(), 0.0f);
    EXPECT_EQ(VECTOR3().Length(), 0.0f);
}

TEST(Vector, GetAngleAndRotate)
{
    struct Case
    {
        VECTOR2 v;
        float angle;
    };
    // The zero vector is a special case with -90, where atan2 would give 0. The negative x axis
    // gives 180 and not -180.
    const Case cases[] = {{{1, 1}, 45},    {{-1, 1}, 135}, {{-1, -1}, -135}, {{0, 0}, -90},
                          {{-1, 0}, 180},  {{0, 1}, 90},   {{0, -1}, -90},   {{1, 0}, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.v.GetAngle(), c.angle, 1e-4) << c.v[0] << "," << c.v[1];
    // A positive angle turns from the x axis towards the y axis. The tolerance is needed because
    // the cosine of 90 degrees does not come out as exactly zero.
    const VECTOR2 r = VECTOR2(1, 0).Rotate(90);
    EXPECT_NEAR(r[0], 0.0f, 1e-6);
    EXPECT_NEAR(r[1], 1.0f, 1e-6);
}

TEST(Vector, JsonWrite)
{
    rapidjson::Document doc;
    rapidjson::Value v;
    // With false a z of zero is left out and the array has two numbers; true keeps it. A z other
    // than zero is written in either case, as the third call shows. Each call replaces what v held
    // before.
    VECTOR3(1, 2, 0).EmitJsonRapid(v, doc.GetAllocator(), false);
    EXPECT_EQ(ToJson(v), "[1.0,2.0]");
    VECTOR3(1, 2, 0).EmitJsonRapid(v, doc.GetAllocator(), true);
    EXPECT_EQ(ToJson(v), "[1.0,2.0,0.0]");
    VECTOR3(1, 2, 3).EmitJsonRapid(v, doc.GetAllocator(), false);
    EXPECT_EQ(ToJson(v), "[1.0,2.0,3.0]");
    VECTOR2(0.5f, -1).EmitJsonRapid(v, doc.GetAllocator());
    EXPECT_EQ(ToJson(v), "[0.5,-1.0]");
    VECTOR4(1, 0, 0, 1).EmitJsonRapid(v, doc.GetAllocator());
    EXPECT_EQ(ToJson(v), "[1.0,0.0,0.0,1.0]");
}

TEST(Vector, JsonReadIsLenient)
{
    struct Case
    {
        const char* json;
        VECTOR3 v3;
        VECTOR2 v2;
        VECTOR4 v4;
    };
    // An array that is too short gives zeros throughout rather than a partly filled vector:
    // "[1,2,3]" would not do for four components, and "[5]" does not do for two. Extra elements
    // are ignored. In an array that is long enough an unusable element becomes 0 by itself, and so
    // does 4294967295, which lies beyond a signed 32-bit integer.
    const Case cases[] = {
        {"[1,\"a\",3]", {1, 0, 3}, {1, 0}, {0, 0, 0, 0}},
        {"[5]", {0, 0, 0}, {0, 0}, {0, 0, 0, 0}},
        {"[1,2]", {1, 2, 0}, {1, 2}, {0, 0, 0, 0}},
        {"[0.5,0.5,0.5]", {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0, 0, 0}},
        {"[1,2,3,4,5]", {1, 2, 3}, {1, 2}, {1, 2, 3, 4}},
        {"{\"x\":1}", {0, 0, 0}, {0, 0}, {0, 0, 0, 0}},
        {"[null,4294967295,2.5,1]", {0, 0, 2.5f}, {0, 0}, {0, 0, 2.5f, 1}},
    };
    for (const auto& c : cases)
    {
        const auto doc = Parse(c.json);
        // Starting from 9 shows that reading overwrites each component, even when the input is
        // refused, instead of leaving old values in place.
        VECTOR3 v3(9, 9, 9);
        VECTOR2 v2(9, 9);
        VECTOR4 v4(9, 9, 9, 9);
        v3.ImportJsonRapid(doc);
        v2.ImportJsonRapid(doc);
        v4.ImportJsonRapid(doc);
        EXPECT_EQ(v3, c.v3) << c.json;
        EXPECT_EQ(v2, c.v2) << c.json;
        EXPECT_EQ(v4, c.v4) << c.json;
    }
}

TEST(Vector, ColourConversions)
{
    const wxColour c = VECTOR4(1, 0.5f, 0, 1).ToWxColour();
    EXPECT_EQ(c.Red(), 255);
    // 0.5 * 255 is 127.5, and the fraction is cut off rather than rounded up to 128.
    EXPECT_EQ(c.Green(), 127);
    EXPECT_EQ(c.Blue(), 0);
    EXPECT_EQ(c.Alpha(), 255);
    VECTOR4 v;
    v.FromWxColour(wxColour(255, 0, 0, 255));
    EXPECT_EQ(v, VECTOR4(1, 0, 0, 1));
    VECTOR4 parsed;
    // The text has no alpha, so the colour read from it is opaque with an alpha of 1. Writing an
    // opaque colour leaves the alpha out again.
    parsed.FromColourString("rgb(0, 255, 0)");
    EXPECT_EQ(parsed, VECTOR4(0, 1, 0, 1));
    EXPECT_EQ(VECTOR4(0, 0, 1, 1).ToColourString(), "rgb(0, 0, 255)");
}
