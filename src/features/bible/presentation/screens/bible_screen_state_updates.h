#pragma once

#include <functional>

// What a concern of the reader needs to change the reader: its change applied and the
// reader rebuilt (BibleScreenState::updateState, which the state implements), without the
// whole state.
class BibleScreenStateUpdates
{
public:
    // Applies `change` and rebuilds; while a layout runs, both wait for the end of the
    // frame, and nothing happens if the reader is gone by then.
    virtual void updateState(std::function<void()> change = {}) = 0;

protected:
    ~BibleScreenStateUpdates() = default;
};
