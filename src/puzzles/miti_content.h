#pragma once
// The content area of a puzzle popup: it holds the kind's board and carries the content-finished
// event "miti_finished" that the kind raises when its board is solved.

#include "engine/control.h"
#include "engine/signal.h"

class MitiContent : public eng::Control {
public:
    MitiContent() : eng::Control("MitiContent") {}
    ENG_CLASS_INFO_NAMED_ONLY(MitiContent, eng::Control)

    eng::Signal<> miti_finished;
};
