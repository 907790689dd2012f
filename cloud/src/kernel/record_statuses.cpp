/*
 * Derives the code check and the SQL condition from one list of closed statuses, so the two agree;
 * a status outside that list, even an unknown one, counts as open.
 */
#include "kernel/record_statuses.h"

#include <algorithm>
#include <array>

namespace pantrova::cloud {
namespace {

constexpr std::array<std::string_view, 2> kClosedOrderStatuses = {order_status::kSettled, order_status::kCancelled};

}  // namespace

bool isOpenOrderStatus(std::string_view status) {
  return std::find(kClosedOrderStatuses.begin(), kClosedOrderStatuses.end(), status) == kClosedOrderStatuses.end();
}

const std::string& openOrderSql() {
  static const std::string sql = [] {
    std::string list;
    // Quoted without escaping, so a status must not contain a quote.
    for (auto status : kClosedOrderStatuses) list += (list.empty() ? "'" : ", '") + std::string(status) + "'";
    return "status NOT IN (" + list + ")";
  }();
  return sql;
}

}  // namespace pantrova::cloud
