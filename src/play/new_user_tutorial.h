#pragma once
// The first-case tutorial, run beside play: registers the screen's targets, shows the guide
// keys one after the other (waiting for guide_hidden after each), then the picture pages, then
// marks the tutorial completed, saves and removes the targets. A step that cannot be shown (no
// element for its key) is skipped after the service's warning, so the sequence always ends.
// It lives as a child of the phase machine and ends with the scene.

#include <cstddef>

#include "engine/node.h"
#include "engine/signal.h"

class GameUi;

class NewUserTutorial : public eng::Node {
public:
    explicit NewUserTutorial(GameUi* game_ui) : eng::Node("NewUserTutorial"), game_ui_(game_ui) {}
    ENG_CLASS_INFO()

    void start();
    bool is_running() const { return running_; }

    // The tutorial is completed and saved.
    eng::Signal<> finished;

    void exit_tree() override;

private:
    // Shows step `index` or the first later one that can be shown; finishes past the pages.
    void show_from(size_t index);
    void _on_guide_hidden();
    // Turns the evidence book to a page, so a step that reads it out shows it.
    void show_evidence_page(int index);
    void finish();

    GameUi* game_ui_ = nullptr;
    std::weak_ptr<void> game_ui_life_;
    size_t step_ = 0;
    bool running_ = false;
};
