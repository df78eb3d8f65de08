// The C library's heap returns the free memory at its top to the kernel as
// soon as that exceeds a trim threshold. The OpenGL driver allocates and frees
// buffers of several megabytes every frame when a large pattern is drawn; with
// the default threshold each frame then takes the memory from the kernel
// again, page by page, and zero-filled.
#pragma once

// Raises the trim threshold so that freed heap memory stays with the process.
// Call once at start-up, before any window exists. Does nothing with a C
// library that has no such setting.
void raiseHeapTrimThreshold();
