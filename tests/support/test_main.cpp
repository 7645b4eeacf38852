#include <SDL.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Tests never open a real display or sound device.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
