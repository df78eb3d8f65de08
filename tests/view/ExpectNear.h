// Element-wise closeness of two vectors; a failure names the element.
#pragma once

#include <gtest/gtest.h>

#include "view/Angles.h"

inline void expectNear(const Vec3& a, const Vec3& b, double tol = 1e-12) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], tol) << "element " << i;
}
