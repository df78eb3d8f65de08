/*
 * The scene draws last, after the clear, camera and light passes have set GL state.
 */
#include "render/Channel.h"

void Channel::run() {
    timePass.emit();
    clearPass.emit();
    postClearPass.emit();
    projectionPass.emit();
    postProjectionPass.emit();
    viewPass.emit();
    lightPass.emit();
    scenePass.emit();
}
