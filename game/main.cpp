// The program's entry. The window, the engine object and the frame loop arrive with the
// engine's start-up code; until then the program only identifies itself.
#include <cstdio>

int main() {
    std::puts("RaxVesperil: the engine's start-up is not built yet.");
    return 0;
}
