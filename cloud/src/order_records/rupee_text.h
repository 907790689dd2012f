#pragma once
// Amounts as messages to the staff name them: "₹1,234.50".
#include <string>

#include "pantrova/engine/units.h"

namespace pantrova::cloud::billing {

std::string rupeeText(engine::Paise amount);

}  // namespace pantrova::cloud::billing
