/*
 * The light pass only enables GL_LIGHT0 and sets none of its parameters.
 */
#include "render/MyLight.h"

#include <GL/gl.h>

void MyLight::apply() {
    glEnable(GL_LIGHT0);
}
