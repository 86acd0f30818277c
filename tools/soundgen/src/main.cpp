/*
 * Passes the arguments after the program name to runSoundgen and returns its exit code.
 */
#include "soundgen/cli.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return soundgen::runSoundgen(arguments, std::cout, std::cerr);
}
