#pragma once
// Rupees of a record and back, as bills, payments and accounts carry them.
// They live with the order lines the engine works on (orders family).
#include "orders/engine_lines.h"

namespace pantrova::cloud::billing {

using orders::paiseOf;
using orders::rupeesOf;

}  // namespace pantrova::cloud::billing
