#pragma once
// The service's clock: the wall clock, or for contract tests the wall clock
// moved by a fixed offset (--clock-offset), so their bills fall at a chosen
// hour and never on either side of the 05:00 turn of the business day. Every
// process on one data folder (the server, pair-code) takes the same offset.
#include "kernel/time_text.h"

namespace pantrova::cloud::kernel {

TimePoint serviceNow();
void setServiceClockOffset(std::chrono::seconds offset);

}  // namespace pantrova::cloud::kernel
