/*
 * Plain data with no logic: every switch starts false and every text and list empty, so a reader
 * that sets only what it finds leaves the rest off.
 */
#pragma once
// The outlet's layout settings for printed bills and KOTs (its `receiptTemplate`).
#include <string>
#include <vector>

namespace pantrova::engine::receipts {

struct ReceiptTemplate {
  bool showLogo = false;
  std::string logoUrl;
  std::vector<std::string> headerLines;
  std::vector<std::string> footerLines;
  bool showPhone = false;
  bool showGstin = false;
  bool showFssai = false;
  bool printDuplicateBillWatermark = false;
  bool showOrderTypeAndTable = false;
  bool showWaiterName = false;
  bool showCustomerDetails = false;
  bool showHsnCode = false;
  bool showItemDiscount = false;
  bool showTaxBreakup = false;
  bool showDynamicUpiQr = false;
  bool showFeedbackQr = false;
  // Holds only whether the size is "LARGE"; any other size is the same as none given.
  bool kotLargeFont = false;  // `kotFontSize` "LARGE"
  bool kotShowPrice = false;
  bool kotRegionalNames = false;
};

}  // namespace pantrova::engine::receipts
