/*
 * Checks a camera against a live off-screen GL context. It covers the projection loaded as the
 * viewport changes, what happens on an empty viewport, the modelview matrix loaded for various
 * frames, and the clipping distances. It also checks that the camera's GL-free matrix functions
 * equal what it loads. Matrices are read back with glGetDoublev and compared either with a
 * closed-form perspective or by mapping axes and points through them. Tests that set no viewport
 * expect the fixture context's 1128x666 shape.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "offscreen/OffscreenGL.h"
#include "tests/view/ExpectNear.h"
#include "view/Angles.h"
#include "view/Cam3d.h"

namespace {

// GL keeps its matrices in single precision.
constexpr double kFloatTol = 1e-5;

using Matrix = std::array<double, 16>;  // column-major, as GL returns it

// Returns the current matrix named by `which`, such as GL_PROJECTION_MATRIX, in GL's column-major
// order.
Matrix read(GLenum which) {
    Matrix m{};
    glGetDoublev(which, m.data());
    return m;
}

// m · (v, w): w = 1 for a point, 0 for a direction.
Vec3 apply(const Matrix& m, const Vec3& v, double w) {
    // Row i of a column-major matrix is elements i, 4+i, 8+i and 12+i. The last column is the
    // translation, so w = 0 drops it for directions.
    Vec3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = m[i] * v[0] + m[4 + i] * v[1] + m[8 + i] * v[2] + m[12 + i] * w;
    return r;
}

// gluPerspective in closed form.
Matrix perspective(double fovy, double aspect, double zNear, double zFar) {
    // f is the cotangent of half the vertical angle, taken in radians. For fovy 90 it gives f =
    // 1/tan(45°) = 1.
    const double f = 1.0 / std::tan(fovy / 2.0 * std::numbers::pi / 180.0);
    Matrix m{};
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (zFar + zNear) / (zNear - zFar);
    m[11] = -1.0;
    m[14] = 2.0 * zFar * zNear / (zNear - zFar);
    return m;
}

void expectMatrix(const Matrix& got, const Matrix& want) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5 * std::max(1.0, std::abs(want[i]))) << "element " << i;
}

GLint matrixMode() {
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    return mode;
}

// Members are built in declaration order, so the GL context exists before the camera does.
class CameraGL : public ::testing::Test {
  protected:
    OffscreenGL gl{1128, 666};
    Cam3d cam;
};

}  // namespace

TEST_F(CameraGL, ProjectionHoldsOneAngleAndFollowsTheViewportWithTheOther) {
    const struct {
        int width, height;
        float setV;  // 0: leave the settings alone; else setVFov first
        double hfov, vfov;
    } steps[] = {
        {1128, 666, 0, 60, 60.0 * 666 / 1128},  // the main window's view
        {1600, 666, 0, 60, 60.0 * 666 / 1600},  // wider: vertical angle shrinks
        {1600, 666, 45, 45.0 * 1600 / 666, 45},
        {800, 666, 0, 45.0 * 800 / 666, 45},
    };
    // Steps run in order on one camera, so each starts from the angles the previous step left. The
    // held angle stays fixed and the other scales linearly with the aspect: 60° across 1128x666
    // gives 60*666/1128 ≈ 35.4° vertically. Once setVFov(45) is called, the vertical angle is the
    // one held, as the 800-wide step shows.
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " setV " << s.setV);
        glViewport(0, 0, s.width, s.height);
        if (s.setV != 0) cam.setVFov(s.setV);
        cam.applyProjection();
        EXPECT_NEAR(cam.getHFov(), s.hfov, 1e-4);
        EXPECT_NEAR(cam.getVFov(), s.vfov, 1e-4);
        const double aspect = static_cast<double>(s.width) / s.height;
        expectMatrix(read(GL_PROJECTION_MATRIX), perspective(s.vfov, aspect, 0.1, 1000));
        // The camera leaves the modelview matrix current after loading the projection, in every
        // step.
        EXPECT_EQ(matrixMode(), GL_MODELVIEW);
    }
}

TEST_F(CameraGL, EmptyViewportKeepsTheLastProjectionAndAngles) {
    cam.applyProjection();
    const Matrix before = read(GL_PROJECTION_MATRIX);
    const float vfov = cam.getVFov();
    // A zero width or a zero height leaves the matrix, the vertical angle and the default 60°
    // horizontal angle untouched. The camera still ends in modelview mode even though projection
    // mode was selected just before.
    for (const auto& [w, h] : {std::array{1128, 0}, std::array{0, 666}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        glViewport(0, 0, w, h);
        glMatrixMode(GL_PROJECTION);
        cam.applyProjection();
        EXPECT_EQ(read(GL_PROJECTION_MATRIX), before);
        EXPECT_EQ(cam.getVFov(), vfov);
        EXPECT_EQ(cam.getHFov(), 60.0f);
        EXPECT_EQ(matrixMode(), GL_MODELVIEW);
    }
}

TEST_F(CameraGL, FrameAboveTheOriginLooksDownWithYUp) {
    // A pitch of -pi/2 points the line of sight straight down from 3 above the origin. The origin
    // therefore lies 3 ahead, on the eye's -z axis.
    cam.setCoord({Vec3(0, 0, 3), Vec3(0, -std::numbers::pi / 2, 0)});
    cam.applyView();
    const Matrix m = read(GL_MODELVIEW_MATRIX);
    expectNear(apply(m, Vec3(0, 0, 0), 1), Vec3(0, 0, -3), kFloatTol);  // straight ahead, 3 away
    expectNear(apply(m, Vec3(0, 1, 0), 0), Vec3(0, 1, 0), kFloatTol);   // world +y up on screen
    expectNear(apply(m, Vec3(1, 0, 0), 0), Vec3(1, 0, 0), kFloatTol);   // world +x to the right
}

TEST_F(CameraGL, ZeroFrameLooksAlongYWithZUp) {
    cam.setCoord(Coord());
    cam.applyView();
    const Matrix m = read(GL_MODELVIEW_MATRIX);
    expectNear(apply(m, Vec3(0, 1, 0), 0), Vec3(0, 0, -1), kFloatTol);
    expectNear(apply(m, Vec3(0, 0, 1), 0), Vec3(0, 1, 0), kFloatTol);
    expectNear(apply(m, Vec3(1, 0, 0), 0), Vec3(1, 0, 0), kFloatTol);
}

TEST_F(CameraGL, ViewMapsTheFramesAxesToEyeAxes) {
    const Coord frames[] = {
        {Vec3(1, -2, 0.5), Vec3(0.7, 0, 0)},      {Vec3(-3, 4, 2), Vec3(0, 0.4, 0)},
        {Vec3(0.25, 0, -1), Vec3(0, 0, 0.9)},     {Vec3(2, 2, 2), Vec3(-2.5, 1.1, -0.6)},
        {Vec3(-1, 0.5, 7), Vec3(9.0, -1.4, 3.0)},  // unnormalised angles
    };
    for (const Coord& c : frames) {
        SCOPED_TRACE(testing::Message() << c.hpr[0] << "," << c.hpr[1] << "," << c.hpr[2]);
        // getCoord returns a reference, and here the frame is assigned through it instead of
        // through setCoord.
        cam.getCoord() = c;
        cam.applyView();
        EXPECT_EQ(matrixMode(), GL_MODELVIEW);
        const Matrix m = read(GL_MODELVIEW_MATRIX);
        Vec3 right, forward, up;
        // hprAxes gives the frame's world axes. The view must send right, up and forward to eye
        // +x, +y and -z, and the frame's position to the eye origin. This holds even for the last
        // frame, whose angles lie outside ±pi.
        hprAxes(c.hpr, right, forward, up);
        expectNear(apply(m, right, 0), Vec3(1, 0, 0), kFloatTol);
        expectNear(apply(m, up, 0), Vec3(0, 1, 0), kFloatTol);
        expectNear(apply(m, forward, 0), Vec3(0, 0, -1), kFloatTol);
        expectNear(apply(m, c.pos, 1), Vec3(0, 0, 0), kFloatTol);
        expectNear(apply(m, c.pos + 2.0 * forward, 1), Vec3(0, 0, -2), kFloatTol);
    }
}

TEST_F(CameraGL, ClippingDistancesReachThePerspective) {
    // The defaults are compared exactly as floats. The perspective that follows keeps the default
    // 60° horizontal angle on the 1128x666 viewport the context starts with.
    EXPECT_EQ(cam.getZNear(), 0.1f);
    EXPECT_EQ(cam.getZFar(), 1000.0f);
    cam.setZNear(0.5f);
    cam.setZFar(20.0f);
    cam.applyProjection();
    expectMatrix(read(GL_PROJECTION_MATRIX), perspective(60.0 * 666 / 1128, 1128.0 / 666, 0.5, 20));
}

// The matrices computed without GL (for the export's vector pictures) are
// the ones the passes load, for every kind of frame and viewport shape.
TEST_F(CameraGL, MatricesWithoutGLEqualTheLoadedOnes) {
    // The first case's pitch is the same value the trackball tests use as their pitch limit, just
    // short of -pi/2.
    const struct {
        Vec3 pos, hpr;
        int width, height;
    } cases[] = {
        {{0.0, 0.0, 3.0}, {0.0, -1.5707806188316287, 0.0}, 1128, 666},
        {{1.2, -2.0, 0.7}, {0.4, -0.3, 0.25}, 640, 480},
        {{-0.5, 3.0, -1.0}, {-2.9, 0.8, -1.1}, 300, 900},
    };
    for (const auto& c : cases) {
        Coord frame;
        frame.pos = c.pos;
        frame.hpr = c.hpr;
        cam.setCoord(frame);
        glViewport(0, 0, c.width, c.height);
        cam.applyProjection();
        cam.applyView();
        // projectionMatrix takes the viewport size as arguments, while applyProjection works from
        // the GL viewport set just above. The two must agree element by element.
        const Mat4 projection = cam.projectionMatrix(c.width, c.height);
        const Mat4 view = cam.viewMatrix();
        // std::to_array turns Mat4::m into the same 16-element column-major layout that GL
        // returns.
        expectMatrix(read(GL_PROJECTION_MATRIX), Matrix(std::to_array(projection.m)));
        expectMatrix(read(GL_MODELVIEW_MATRIX), Matrix(std::to_array(view.m)));
    }
}
