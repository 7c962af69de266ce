// Writing the automation's screenshots: only to a regular file the run may create or
// replace, never through a NUL, a device or a FIFO (PNG bytes must never reach the answers
// on standard output), and with every step of the write checked, so a full disk is an error
// and never a truncated picture left looking finished.
#pragma once

#include <string>

namespace pk {

class DisplayObject;
class Renderer;

// Renders `root` and writes it as PNG at `path`. Returns an empty string on success, else
// why it failed (nothing is left at `path` by a failed write).
std::string writeScreenshot(Renderer& renderer, DisplayObject& root, const std::string& path);

}  // namespace pk
