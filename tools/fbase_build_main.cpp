#include "CommandLine.h"

int main(int argc, char** argv) { return fbase::buildMain(argc, argv); }
