#include <cstdio>

int main() {
    std::puts("mivane: the game is not assembled yet");
    return 0;
}
