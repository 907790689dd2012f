#pragma once
// Regional dish names the raster tests draw.
#include <string>

namespace testing_raster {

inline const std::string kPaneerTikka = "पनीर टिक्का";

}  // namespace testing_raster
