// The command line: chooses the terminal or the headless backend and turns the
// ways a game can end into exit statuses.
#include <cstdio>

int main() {
    std::puts("pitchmore: not yet playable");
    return 0;
}
