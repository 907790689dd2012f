#pragma once

namespace pantrova::host {

// The whole desktop program: single instance, commands, configuration and
// asset table, then the "main" window and its event loop. The exit status.
int runHost(int argc, char** argv);

}  // namespace pantrova::host
