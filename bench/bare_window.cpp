// The floor the game is measured against under Xvfb: a bare SDL2 window that draws one line of
// text with SDL2_ttf, presents one frame and quits. bench/xvfb_compare runs both.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    const char* font_path = argc > 1 ? argv[1] : "assets/Fonts/NotoSansSC-CaseNotes.otf";
    // The || stops at the first failure, so TTF_Init runs only once SDL_Init has returned 0.
    // SDL2_ttf reports through SDL's error string, so SDL_GetError covers both.
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    // Falls back to the software renderer where no accelerated one with vsync can be made, as on a
    // display without a GPU.
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    TTF_Font* font = TTF_OpenFont(font_path, 48);
    if (!renderer || !font) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "谜案笔记 Case Notes", SDL_Color{240, 230, 210, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 13, 10, 10, 255);
    SDL_RenderClear(renderer);
    // Takes the size of the rendered surface, so the copy is drawn at 1:1 with no scaling.
    const SDL_Rect where{40, 40, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_RenderPresent(renderer);
    // Logged after the present and before the teardown, so a reader of stderr can time the first
    // frame without the clean-up.
    std::fprintf(stderr, "bare_window: first frame done\n");
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
