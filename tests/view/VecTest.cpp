/*
 * Tests for the fixed-size vector type and the heading, pitch and roll helpers of view/Angles.h.
 * They check Vec's layout and arithmetic, rotatePair, and the axes hprAxes gives, both from a
 * table and against closed forms. They also check that hprDirection ignores roll and that
 * directionHpr inverts it for unit vectors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/view/ExpectNear.h"
#include "view/Angles.h"
#include "view/Coord.h"
#include "view/DragEvent.h"

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

TEST(Vec, DefaultsAreZeroAndLayoutIsPlain) {
    // Vec must hold exactly its components, with no padding or extra members.
    static_assert(sizeof(Vec<double, 3>) == 3 * sizeof(double));
    static_assert(sizeof(Vec<float, 3>) == 3 * sizeof(float));
    const Coord c;
    const DragEvent d;
    EXPECT_EQ(c.pos, Vec3());
    EXPECT_EQ(c.hpr, Vec3());
    EXPECT_FALSE(d.start);
    EXPECT_FALSE(d.end);
    EXPECT_EQ(d.x + d.y + d.xp + d.yp + d.xi + d.yi, 0);
}

TEST(Vec, Arithmetic) {
    const Vec3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(a + b, Vec3(5, -3, 9));
    EXPECT_EQ(a - b, Vec3(-3, 7, -3));
    EXPECT_EQ(a * 2.0, Vec3(2, 4, 6));
    EXPECT_EQ(2.0 * a, Vec3(2, 4, 6));
    EXPECT_EQ(b / 2.0, Vec3(2, -2.5, 3));
    EXPECT_DOUBLE_EQ(dot(a, b), 4 - 10 + 18);
    EXPECT_DOUBLE_EQ(length(Vec3(3, 4, 12)), 13);
    expectNear(normalised(Vec3(0, 3, 4)), Vec3(0, 0.6, 0.8));
}

TEST(Angles, RotatePairUsesOldValues) {
    Vec3 a(1, 0, 0), b(0, 1, 0);
    // With a=(1,0,0), b=(0,1,0) and a quarter turn, the old values give a=(0,1,0), b=(-1,0,0);
    // updating b from the new a would instead give b=(0,-1,0).
    rotatePair(a, b, kPi / 2);
    expectNear(a, Vec3(0, 1, 0));
    expectNear(b, Vec3(-1, 0, 0));
}

TEST(Angles, HprAxesTable) {
    struct Case {
        Vec3 hpr, right, forward, up;
    };
    // Each row turns by a quarter turn about one angle alone: heading swings forward to -x, pitch
    // lifts forward to +z, roll tips up toward +x.
    const Case cases[] = {
        {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)},
        {Vec3(kPi / 2, 0, 0), Vec3(0, 1, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1)},
        {Vec3(0, kPi / 2, 0), Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(0, -1, 0)},
        {Vec3(0, 0, kPi / 2), Vec3(0, 0, -1), Vec3(0, 1, 0), Vec3(1, 0, 0)},
    };
    for (const auto& c : cases) {
        Vec3 r, f, u;
        hprAxes(c.hpr, r, f, u);
        expectNear(r, c.right);
        expectNear(f, c.forward);
        expectNear(u, c.up);
    }
}

TEST(Angles, ClosedFormsAgreeWithRotations) {
    for (double h : {-2.0, 0.3, 1.7})
        for (double p : {-1.2, 0.0, 0.9})
            for (double r : {-0.5, 0.0, 2.5}) {
                Vec3 right, forward, up;
                hprAxes(Vec3(h, p, r), right, forward, up);
                // These are the up and right axes after heading and pitch only; roll r then turns
                // up and right within their shared plane.
                const Vec3 upNoRoll(std::sin(p) * std::sin(h), -std::sin(p) * std::cos(h),
                                    std::cos(p));
                const Vec3 side(std::cos(h), std::sin(h), 0);
                expectNear(forward, hprDirection(Vec3(h, p, r)));
                expectNear(up, std::cos(r) * upNoRoll + std::sin(r) * side);
                expectNear(right, std::cos(r) * side - std::sin(r) * upNoRoll);
            }
}

TEST(Angles, DirectionIgnoresRoll) {
    EXPECT_EQ(hprDirection(Vec3(0.4, -0.2, 1.0)), hprDirection(Vec3(0.4, -0.2, 0.0)));
}

TEST(Angles, DirectionHprTable) {
    const Vec3 down = directionHpr(Vec3(0, 0, -3));
    EXPECT_EQ(down[0], 0.0);  // either sign of zero
    EXPECT_DOUBLE_EQ(down[1], -kPi / 2);
    EXPECT_EQ(down[2], 0.0);
    const Vec3 east = directionHpr(Vec3(1, 0, 0));
    // A heading of +pi/2 points forward along -x, so +x needs -pi/2.
    EXPECT_DOUBLE_EQ(east[0], -kPi / 2);
    EXPECT_DOUBLE_EQ(east[1], 0.0);
}

TEST(Angles, DirectionRoundTrip) {
    // The cases include vectors with zero x and y components and one on the negative y axis.
    for (const Vec3& v : {Vec3(1, 2, 3), Vec3(-4, 0.5, -1), Vec3(0, -2, 0), Vec3(0.1, 0, 7)})
        expectNear(hprDirection(directionHpr(v)), v / length(v));
}
