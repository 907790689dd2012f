#pragma once
// The documents that are no bill or KOT: the printer's test page and the
// drawer pulse, built with the engine's document builder.
#include <string>

#include <nlohmann/json.hpp>

namespace pantrova::cloud::printing {

nlohmann::json testPageDocument(const nlohmann::json& printer, const std::string& outletName,
                                const std::string& localTime);
// No lines: the printer only opens the cash drawer.
nlohmann::json drawerPulseDocument(int paperWidthMm);

}  // namespace pantrova::cloud::printing
