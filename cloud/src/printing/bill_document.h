#pragma once
// The bill as printed: BillPrintData from the invoice, its order and the
// outlet data, laid out by the engine.
#include <string>

#include <nlohmann/json.hpp>

#include "pantrova/engine/clock.h"

namespace pantrova::cloud::printing {

struct BillFacts {
  bool duplicate = false;
  bool reprint = false;
};

// `settings` is the outlet's settings record (its `upiVpa` makes the QR).
nlohmann::json billPrintData(const nlohmann::json& bootstrap, const nlohmann::json& settings,
                             const nlohmann::json& order, const nlohmann::json& invoice, const BillFacts& facts,
                             const engine::TimeZones& zones);

// The engine's UPI link for the bill's balance to the outlet's UPI ID; empty
// without an ID or a balance. `outlet` is the outlet record of the outlet data.
std::string upiPaymentLink(const nlohmann::json& outlet, const nlohmann::json& settings, const nlohmann::json& invoice,
                           const engine::TimeZones& zones);

// The engine's layout of a bill or KOT for a paper width and cut mode.
struct PaperFormat {
  int widthMm = 80;
  std::string cut = "PARTIAL";
  bool openDrawer = false;
};
nlohmann::json billDocument(const nlohmann::json& bootstrap, const nlohmann::json& printData,
                            const PaperFormat& paper, const engine::TimeZones& zones);
nlohmann::json kotDocument(const nlohmann::json& bootstrap, const nlohmann::json& printData,
                           const PaperFormat& paper, const engine::TimeZones& zones);
// The paper of a printer, else of the outlet's receipt template.
PaperFormat paperOf(const nlohmann::json& bootstrap, const nlohmann::json& printer);

}  // namespace pantrova::cloud::printing
