// A 4 x 4 matrix of doubles as OpenGL keeps it (column-major: element
// (row, column) at m[column * 4 + row]), with the few transforms the camera
// loads, built by the formulas OpenGL and GLU document for them.
#pragma once

#include <cmath>
#include <numbers>

#include "view/Angles.h"
#include "view/Vec.h"

struct Mat4 {
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // identity

    double& at(int row, int column) { return m[column * 4 + row]; }
    double at(int row, int column) const { return m[column * 4 + row]; }

    friend Mat4 operator*(const Mat4& a, const Mat4& b) {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                double s = 0.0;
                for (int k = 0; k < 4; ++k) s += a.at(i, k) * b.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }

    // The matrix times (v, w).
    Vec<double, 4> apply(const Vec<double, 3>& v, double w) const {
        Vec<double, 4> r;
        for (int i = 0; i < 4; ++i)
            r[i] = at(i, 0) * v[0] + at(i, 1) * v[1] + at(i, 2) * v[2] + at(i, 3) * w;
        return r;
    }

    // glRotate: degrees about the axis (x, y, z), normalised here as GL does.
    static Mat4 rotation(double degrees, double x, double y, double z) {
        const double len = std::sqrt(x * x + y * y + z * z);
        x /= len;
        y /= len;
        z /= len;
        const double a = degrees * kRadiansPerDegree;
        const double c = std::cos(a), s = std::sin(a), t = 1.0 - c;
        Mat4 r;
        r.at(0, 0) = x * x * t + c;
        r.at(0, 1) = x * y * t - z * s;
        r.at(0, 2) = x * z * t + y * s;
        r.at(1, 0) = y * x * t + z * s;
        r.at(1, 1) = y * y * t + c;
        r.at(1, 2) = y * z * t - x * s;
        r.at(2, 0) = x * z * t - y * s;
        r.at(2, 1) = y * z * t + x * s;
        r.at(2, 2) = z * z * t + c;
        return r;
    }

    // glTranslate.
    static Mat4 translation(double x, double y, double z) {
        Mat4 r;
        r.at(0, 3) = x;
        r.at(1, 3) = y;
        r.at(2, 3) = z;
        return r;
    }

    // gluPerspective: vertical field of view in degrees.
    static Mat4 perspective(double fovy, double aspect, double zNear, double zFar) {
        const double f = 1.0 / std::tan(fovy * (std::numbers::pi / 360.0));
        Mat4 r;
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = f;
        r.at(2, 2) = (zFar + zNear) / (zNear - zFar);
        r.at(2, 3) = 2.0 * zFar * zNear / (zNear - zFar);
        r.at(3, 2) = -1.0;
        r.at(3, 3) = 0.0;
        return r;
    }
};
