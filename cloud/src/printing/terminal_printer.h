#pragma once
// The bill printer chosen for the calling counter (its terminal's
// `assignedPrinterId`), when it has one.
#include <optional>
#include <string>

#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::printing {

std::optional<std::string> assignedPrinterOf(const kernel::Call& call, store::Transaction& tx);

}  // namespace pantrova::cloud::printing
