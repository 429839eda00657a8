#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;
class QWidget;
struct BibleScreenDeps;

// What the reader's chronology rail and dated headings ask of the reader around them: its
// services, the screen and the slot under the header the rail stands in, the chapter asked
// for and the verse at the top, and scrolling to a verse of the window. The reader's state
// implements it.
class BibleScreenChronologyHost
{
public:
    virtual void updateState(std::function<void()> change = {}) = 0;
    virtual bool mounted() const = 0;
    virtual QObject &lifetime() = 0;
    virtual const BibleScreenDeps &deps() const = 0;
    virtual QWidget &screenWidget() const = 0;
    // The slot under the header that holds the rail.
    virtual QWidget *chronologyRailSlot() const = 0;
    virtual const std::optional<QString> &requestedBookId() const = 0;
    virtual std::optional<int> requestedChapter() const = 0;
    // The verse the header shows for the chapter on line position `line`.
    virtual std::optional<int> headerVerse(int line) const = 0;
    virtual void scrollWindowToVerse(int chapter, int verse, int attempt = 0) = 0;

protected:
    ~BibleScreenChronologyHost() = default;
};
