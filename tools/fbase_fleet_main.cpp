#include "CommandLine.h"

int main(int argc, char** argv) { return fbase::fleetMain(argc, argv); }
