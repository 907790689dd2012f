#pragma once
// Running numbers of an outlet: order numbers for good, KOT numbers and the
// pickup tokens of counter orders afresh each business day.
#include <string>

#include "store/database.h"

namespace pantrova::cloud::orders {

enum class Counter { Order, Kot, Token };

// The next number (1, 2, …) inside the caller's transaction.
long long nextNumber(store::Transaction& tx, const std::string& outletId, Counter counter,
                     const std::string& businessDate);

extern const char* const kCountersSchemaSql;

}  // namespace pantrova::cloud::orders
