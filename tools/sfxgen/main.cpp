// sfxgen: renders the game's sound effects and music from a JSON description.
#include <iostream>

#include "tools/sfxgen/Tool.h"

int main(int argc, char** argv) {
    return sfx::RunTool(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
