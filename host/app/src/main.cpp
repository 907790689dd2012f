/*
 * Program entry: runHost's result becomes the exit status.
 */
#include "desktop/host_app.h"

int main(int argc, char** argv) { return pantrova::host::runHost(argc, argv); }
