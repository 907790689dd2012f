#pragma once
// The fields of a Printer as the outlet sets it up: checked and completed.
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/request_body.h"

namespace pantrova::cloud::printing {

// VALIDATION_FAILED naming each wrong field; the result has every member of
// a Printer (defaults filled) except `id` and `version`.
nlohmann::json checkedPrinterFields(const kernel::RequestBody& body);

bool isIpv4Address(const std::string& text);

}  // namespace pantrova::cloud::printing
