// The palette's and the About window's images, in the toolkit's compressed
// colour-map pixmap form; built before main() runs, shared by every widget
// that shows them, never owned by a widget.
#pragma once

#include <FL/Fl_Pixmap.H>

extern Fl_Pixmap planeIcon;            // 32 x 32, 114 colours
extern Fl_Pixmap sphereIcon;           // 32 x 32, 255
extern Fl_Pixmap sqrtIcon;             // 32 x 32, 2
extern Fl_Pixmap linearIcon;           // 32 x 32, 2
extern Fl_Pixmap squareIcon;           // 32 x 32, 2
extern Fl_Pixmap adaptiveSpiralsIcon;  // 32 x 32, 256
extern Fl_Pixmap fixedSpiralsIcon;     // 32 x 32, 256
extern Fl_Pixmap linesIcon;            // 32 x 32, 2
extern Fl_Pixmap polygonsIcon;         // 32 x 32, 8
extern Fl_Pixmap pointsIcon;           // 32 x 32, 3
extern Fl_Pixmap flowOffsetStrip;      // 42 x 12, 73
extern Fl_Pixmap colourFlowIcon;       // 32 x 32, 255
extern Fl_Pixmap pointSizeWedge;       // 84 x 12, 2
extern Fl_Pixmap markerColourIcon;     // 32 x 32, 122
extern Fl_Pixmap lineWidthWedge;       // 84 x 12, 2
extern Fl_Pixmap flatSmoothIcon;       // 32 x 32, 30
extern Fl_Pixmap bulbOnIcon;           // 32 x 32, 230
extern Fl_Pixmap bulbOffIcon;          // 32 x 32, 216
extern Fl_Pixmap aboutLogo;            // 192 x 64, 64, opaque
