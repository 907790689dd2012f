/*
 * Leaves the operation table as it got it, adding no handler.
 */
#include "operation_table.h"

namespace pantrova::engine::json {

void addOffersOperations(OperationTable&) {}

}  // namespace pantrova::engine::json
