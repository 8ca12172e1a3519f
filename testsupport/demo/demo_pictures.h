// Pictures for the demo's photo libraries, painted from a few motifs
// (sunsets, hills, mountains, night skies, lights, flowers, waves, posters,
// skylines, dunes) and a phone's home screen; the same number always gives
// the same picture.
#pragma once

#include "testsupport/pixel_image.h"

namespace demo {

// One of the motifs, chosen and varied by `number`.
testsupport::PixelImage PaintPhoto(unsigned number, int width, int height);

// A home screen as a phone captures it: wallpaper, status bar, app icons.
testsupport::PixelImage PaintHomeScreen(unsigned number, int width, int height);

}  // namespace demo
