/*
 * Adds no operations: the function leaves the given table unchanged.
 */
#include "operation_table.h"

namespace pantrova::engine::json {

void addTotalsOperations(OperationTable&) {}

}  // namespace pantrova::engine::json
