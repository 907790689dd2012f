#pragma once
// The lines of a bill's print data: a long bill has hundreds, so they are
// read in one pass over each line's members, and by the field checks of
// Reader (which name the fault) whenever a line holds anything unexpected.
#include <vector>

#include "pantrova/engine/receipts/bill_layout.h"
#include "json/reader.h"

namespace pantrova::engine::json {

// The list under "lines" of the bill (missing or null: none).
std::vector<receipts::BillLine> readBillLines(const Reader& bill);

}  // namespace pantrova::engine::json
