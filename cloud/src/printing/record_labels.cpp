/*
 * Turns stored order types and payment modes into the words that people read. Both functions
 * search a fixed table of their own through one helper.
 */
#include "printing/record_labels.h"

#include <map>

namespace pantrova::cloud::printing {
namespace {

// The match is exact and an unknown value comes back unchanged: "CASH" gives "Cash", but "cash"
// stays "cash". A code without an entry therefore shows as its raw text and raises no error.
std::string labelOf(const std::map<std::string, std::string>& labels, const std::string& value) {
  auto it = labels.find(value);
  return it == labels.end() ? value : it->second;
}

}  // namespace

std::string orderTypeLabel(const std::string& orderType) {
  static const std::map<std::string, std::string> kLabels = {
      {"DINE_IN", "Dine-In"},       {"TAKEAWAY", "Takeaway"}, {"DIRECT_DELIVERY", "Delivery"},
      {"ROOM_SERVICE", "Room Service"}, {"AGGREGATOR", "Online"}, {"QR_ORDER", "QR Order"},
      {"KIOSK", "Kiosk"},           {"BANQUET", "Banquet"}};
  return labelOf(kLabels, orderType);
}

std::string paymentModeLabel(const std::string& mode) {
  static const std::map<std::string, std::string> kLabels = {
      {"CASH", "Cash"},
      {"UPI_DYNAMIC", "UPI (QR)"},
      {"UPI_STATIC", "UPI (Static)"},
      {"CARD_EDC", "Card"},
      {"ROOM_POST", "Room Post"},
      {"CORPORATE_CREDIT", "Corporate Credit"},
      {"LOYALTY_WALLET", "Loyalty Wallet"},
      {"GIFT_VOUCHER", "Gift Voucher"},
      {"AGGREGATOR_PREPAID", "Aggregator Prepaid"},
      {"ONLINE", "Paid Online"}};
  return labelOf(kLabels, mode);
}

}  // namespace pantrova::cloud::printing
