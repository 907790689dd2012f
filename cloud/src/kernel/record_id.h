#pragma once
// Identifiers of the records this service creates: time-ordered (UUID
// version 7 layout) so that they sort by creation, random in the rest.
#include <string>

#include "kernel/time_text.h"

namespace pantrova::cloud::kernel {

std::string newRecordId(TimePoint at);

}  // namespace pantrova::cloud::kernel
