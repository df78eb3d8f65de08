// The swap-interval pass against a scripted GLX: this file defines the GLX
// entry points the pass uses (the test links no libGL), so each case can
// choose what is current and what the server advertises, and see every
// lookup and swap-interval call the pass makes.
#include "render/VSyncHack.h"

// gtest before the X headers, whose macros (None, Bool) clash with it.
// clang-format off
#include <gtest/gtest.h>
#include <GL/glx.h>
// clang-format on

#include <string>
#include <vector>

namespace {

struct FakeGLX {
    bool hasDisplay = true;
    bool hasContext = true;
    GLXDrawable drawable = 42;
    int screen = 0;
    const char* extensions = "";
    bool procsAvailable = true;
};
FakeGLX fake;
std::vector<std::string> calls;  // what the pass asked GLX for, in order

char displayStandIn;
char contextStandIn;

void swapIntervalEXT(Display* display, GLXDrawable drawable, int interval) {
    calls.push_back("glXSwapIntervalEXT(" +
                    std::string(display == reinterpret_cast<Display*>(&displayStandIn)
                                    ? "current display"
                                    : "other display") +
                    ", " + std::to_string(drawable) + ", " + std::to_string(interval) + ")");
}

int swapIntervalMESA(unsigned interval) {
    calls.push_back("glXSwapIntervalMESA(" + std::to_string(interval) + ")");
    return 0;
}

}  // namespace

extern "C" {

Display* glXGetCurrentDisplay() {
    return fake.hasDisplay ? reinterpret_cast<Display*>(&displayStandIn) : nullptr;
}

GLXContext glXGetCurrentContext() {
    return fake.hasContext ? reinterpret_cast<GLXContext>(&contextStandIn) : nullptr;
}

GLXDrawable glXGetCurrentDrawable() {
    return fake.drawable;
}

int glXQueryContext(Display*, GLXContext context, int attribute, int* value) {
    if (context != reinterpret_cast<GLXContext>(&contextStandIn) || attribute != GLX_SCREEN)
        return GLX_BAD_ATTRIBUTE;
    *value = fake.screen;
    return Success;
}

const char* glXQueryExtensionsString(Display*, int screen) {
    calls.push_back("glXQueryExtensionsString(" + std::to_string(screen) + ")");
    return fake.extensions;
}

__GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name) {
    const std::string n(reinterpret_cast<const char*>(name));
    calls.push_back("glXGetProcAddressARB(" + n + ")");
    if (!fake.procsAvailable) return nullptr;
    if (n == "glXSwapIntervalEXT") return reinterpret_cast<__GLXextFuncPtr>(&swapIntervalEXT);
    if (n == "glXSwapIntervalMESA") return reinterpret_cast<__GLXextFuncPtr>(&swapIntervalMESA);
    // A real libGL answers unknown names with a stub as well; the pass must
    // never get here.
    ADD_FAILURE() << "looked up " << n;
    return nullptr;
}

}  // extern "C"

namespace {

// What Mesa's server-side list looks like under Xvfb: no swap control.
constexpr const char* kXvfbList =
    "GLX_ARB_create_context GLX_ARB_get_proc_address GLX_EXT_visual_info "
    "GLX_MESA_copy_sub_buffer GLX_OML_swap_method GLX_SGI_make_current_read";

class VSyncHackTest : public ::testing::Test {
  protected:
    // Each case plays the first frame of a fresh process.
    void SetUp() override {
        fake = FakeGLX{};
        calls.clear();
        VSyncHack::swapIntervalPending = true;
    }
};

struct Case {
    const char* name;
    FakeGLX setup;
    std::vector<std::string> expected;
};

TEST_F(VSyncHackTest, FirstFrameCallsOnlyWhatIsAdvertised) {
    const std::string query0 = "glXQueryExtensionsString(0)";
    const std::vector<Case> cases = {
        {"no current display", {.hasDisplay = false}, {}},
        {"no current context", {.hasContext = false}, {}},
        {"no current drawable", {.drawable = None}, {}},
        {"nothing advertised (Xvfb)", {.extensions = kXvfbList}, {query0}},
        {"null extension string", {.extensions = nullptr}, {query0}},
        {"only longer names with the same prefix",
         {.extensions = "GLX_EXT_swap_control_tear GLX_MESA_swap_control2 XGLX_EXT_swap_control"},
         {query0}},
        {"EXT advertised",
         {.extensions = "GLX_ARB_multisample GLX_EXT_swap_control GLX_SGIX_pbuffer"},
         {query0, "glXGetProcAddressARB(glXSwapIntervalEXT)",
          "glXSwapIntervalEXT(current display, 42, 1)"}},
        {"EXT as the only token",
         {.drawable = 7, .extensions = "GLX_EXT_swap_control"},
         {query0, "glXGetProcAddressARB(glXSwapIntervalEXT)",
          "glXSwapIntervalEXT(current display, 7, 1)"}},
        {"MESA only, last in the list",
         {.extensions = "GLX_EXT_swap_control_tear GLX_MESA_swap_control"},
         {query0, "glXGetProcAddressARB(glXSwapIntervalMESA)", "glXSwapIntervalMESA(1)"}},
        {"both: EXT is preferred",
         {.extensions = "GLX_MESA_swap_control GLX_EXT_swap_control"},
         {query0, "glXGetProcAddressARB(glXSwapIntervalEXT)",
          "glXSwapIntervalEXT(current display, 42, 1)"}},
        {"advertised but the lookup fails",
         {.extensions = "GLX_EXT_swap_control", .procsAvailable = false},
         {query0, "glXGetProcAddressARB(glXSwapIntervalEXT)"}},
        {"context on the second screen",
         {.screen = 1, .extensions = "GLX_MESA_swap_control"},
         {"glXQueryExtensionsString(1)", "glXGetProcAddressARB(glXSwapIntervalMESA)",
          "glXSwapIntervalMESA(1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake = c.setup;
        calls.clear();
        VSyncHack::swapIntervalPending = true;
        VSyncHack().apply();
        EXPECT_EQ(calls, c.expected);
        EXPECT_FALSE(VSyncHack::swapIntervalPending);
    }
}

TEST_F(VSyncHackTest, LaterFramesNeverTryAgain) {
    fake.extensions = "GLX_EXT_swap_control";
    VSyncHack hack;
    hack.apply();
    ASSERT_EQ(calls.size(), 3u);

    calls.clear();
    hack.apply();
    VSyncHack().apply();  // the flag is process-wide, not per object
    EXPECT_TRUE(calls.empty());
}

TEST_F(VSyncHackTest, AFirstFrameWithoutContextUsesUpTheAttempt) {
    fake.hasDisplay = false;
    VSyncHack hack;
    hack.apply();

    // A context that turns up later is not tried: the attempt is once only.
    fake.hasDisplay = true;
    fake.extensions = "GLX_EXT_swap_control";
    hack.apply();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
