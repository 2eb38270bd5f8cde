#pragma once

namespace tessaro {

// What a reader does beyond the window's reading, for the front ends that
// ask for it. The defaults are the window's.
struct ReadRules {
  // A file of 0 bytes, or picture data that ends before its headers say it
  // does, is an error ("the file is empty", "the pixel data ends early: X of
  // Y bytes", "the PNG data ends early: ...") instead of an empty picture or
  // one whose missing pixels keep the colour a picture starts as.
  bool refuseShort = false;
  // Pixels keep their own transparency (a PNG's alpha, a BMP's alpha mask)
  // instead of a PNG being laid over white and a BMP's alpha mask ignored.
  bool keepTransparency = false;
};

}  // namespace tessaro
