// Long work tells how far it got and learns whether to go on.
#pragma once

class Progress {
public:
    virtual ~Progress() = default;
    // Called after each item: `done` of `total` are through. False when the user
    // asked to stop; the work then ends after the item just done.
    virtual bool Step(int done, int total) = 0;
};

// Shows nothing and never stops.
Progress& NoProgress();
