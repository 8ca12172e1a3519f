// What the tests need of the toolkit beyond the application object that
// main() makes.
#pragma once

// Registers the archive file-system handler and the image handlers as the
// program's start-up does; once per process.
void RegisterStartupHandlers();

// Whether the application object is a GUI one (a display was there), which
// drawing into bitmaps and top windows need.
bool HasGuiApp();
