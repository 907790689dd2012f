#pragma once
// The kitchen order ticket: its data and the layout that turns it into a document.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pantrova/engine/clock.h"
#include "pantrova/engine/receipts/print_document.h"
#include "pantrova/engine/receipts/receipt_template.h"
#include "pantrova/engine/units.h"

namespace pantrova::engine::receipts {

// Texts are empty when absent.
struct KotItem {
  MilliQty quantity = MilliQty::units(1);
  std::string name, regionalName, variantName;
  std::vector<std::string> modifiers;
  std::string instructions;
  std::string seatNumber;
  std::int64_t courseNumber = 1;
  bool allergy = false;
  std::vector<std::string> allergens;
  bool cancelled = false;
  std::optional<Paise> price;  // the line's amount, when the ticket may show it
};

struct KotPrintData {
  std::string stationName, kotNumber, orderNumber, orderType;
  std::string tableCode, tokenNumber, roomNumber;
  std::int64_t pax = 0;
  std::string waiterName, firedByName;
  std::optional<std::int64_t> firedAtMs;
  std::string zone;  // empty: "Asia/Kolkata"
  bool nc = false, reprint = false, cancelled = false;
  std::string notes;
  std::vector<KotItem> items;
};

struct KotPrintOptions {
  std::int64_t paperWidthMm = 80;
  CutMode cut = CutMode::None;
  bool beep = false;
};

// The ticket's document; `openDrawer` is always false.
PrintDocument kotLayout(const KotPrintData& kot, const ReceiptTemplate& settings,
                        const KotPrintOptions& options, const TimeZones& zones);

}  // namespace pantrova::engine::receipts
