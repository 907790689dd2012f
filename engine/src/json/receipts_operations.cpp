#include "operation_table.h"

namespace pantrova::engine::json {

void addReceiptsOperations(OperationTable&) {}

}  // namespace pantrova::engine::json
