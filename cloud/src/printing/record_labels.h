#pragma once
// Display labels of the shared enumerations, as printed on tickets and bills.
#include <string>

namespace pantrova::cloud::printing {

std::string orderTypeLabel(const std::string& orderType);
std::string paymentModeLabel(const std::string& mode);

}  // namespace pantrova::cloud::printing
