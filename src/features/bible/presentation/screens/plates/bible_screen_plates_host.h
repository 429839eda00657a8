#pragma once

#include <functional>

class QObject;
class ReaderScrollView;
struct BibleScreenDeps;

// What the reader's inline artwork asks of the reader around it: its services, the verse
// list it scrolls and tips over, rebuilds and frames, and the reader as the object its
// deferred calls are tied to. The reader's state implements it.
class BibleScreenPlatesHost
{
public:
    virtual void updateState(std::function<void()> change = {}) = 0;
    // After the next frame of the reader's ticker, while the reader is mounted.
    virtual void scheduleRetryFrame(std::function<void()> work) = 0;
    virtual bool mounted() const = 0;
    virtual QObject &lifetime() = 0;
    virtual const BibleScreenDeps &deps() const = 0;
    virtual ReaderScrollView *list() const = 0;

protected:
    ~BibleScreenPlatesHost() = default;
};
