#include "phyllotaxis/HeadLight.h"

#include <algorithm>

Vec<float, 3> HeadLight::litColour(const Vec<float, 3>& ambient, const Vec<float, 3>& diffuse,
                                   const Vec<double, 3>& eyeNormal) {
    constexpr float kSceneAmbient = 0.2f;  // GL_LIGHT_MODEL_AMBIENT; light 0 adds none
    // Light 0's default position (0, 0, 1, 0): from +z in eye space, wherever
    // the camera looks.
    const float diffuseFactor = std::max(0.0f, static_cast<float>(eyeNormal[2]));
    Vec<float, 3> c;
    for (int i = 0; i < 3; ++i)
        c[i] = std::clamp(kSceneAmbient * ambient[i] + diffuseFactor * diffuse[i], 0.0f, 1.0f);
    return c;
}
