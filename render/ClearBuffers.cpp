/*
 * Sets the stored colour as GL's clear colour, then clears colour and depth together.
 */
#include "render/ClearBuffers.h"

#include <GL/gl.h>

void ClearBuffers::clear() {
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ClearBuffers::setColour(Vec<float, 3> rgb) {
    colour = Vec<float, 4>(rgb[0], rgb[1], rgb[2], 0.0f);
}
