#include <cstdio>

int main()
{
    std::puts("tarn: the game's scene is not built yet; this build holds the libraries and their tests.");
    return 0;
}
