#pragma once
// orders/engine_lines.cpp still names this path; it goes with that file.
#include "kernel/time_text.h"
