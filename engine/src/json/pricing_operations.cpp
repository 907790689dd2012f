/*
 * Registers nothing: the table passed in comes back unchanged.
 */
#include "operation_table.h"

namespace pantrova::engine::json {

void addPricingOperations(OperationTable&) {}

}  // namespace pantrova::engine::json
