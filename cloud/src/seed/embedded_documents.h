#pragma once
// The texts that embed_text.cmake generates, one function per seed document.
#include <string_view>

namespace pantrova::cloud::seed {

std::string_view demoSeedText();

}  // namespace pantrova::cloud::seed
