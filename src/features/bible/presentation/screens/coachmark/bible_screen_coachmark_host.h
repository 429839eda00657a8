#pragma once

#include "shared/widgets/reader_row.h"

#include <functional>
#include <optional>

class BibleScreenWordStudy;
class QWidget;
class ReaderScrollView;
struct BibleScreenDeps;

// What the first-run coachmark asks of the reader around it: its services, the screen and
// the verse list it measures over, the first verse's anchors, whether the user has begun
// with words or verses, and the reader's frames. The reader's state implements it.
class BibleScreenCoachmarkHost
{
public:
    virtual void updateState(std::function<void()> change = {}) = 0;
    // After the next frame, while the reader is mounted.
    virtual void scheduleAfterFrame(std::function<void()> work) = 0;
    // After the next frame of the reader's ticker, while the reader is mounted.
    virtual void scheduleRetryFrame(std::function<void()> work) = 0;
    virtual bool mounted() const = 0;
    virtual const BibleScreenDeps &deps() const = 0;
    virtual QWidget &screenWidget() const = 0;
    virtual ReaderScrollView *list() const = 0;

    // The anchor of the row that shows `verse` of the chapter on line position `line`,
    // made by a build; none where no build made one.
    virtual AnchorKey builtVerseAnchorKey(int line, int verse) const = 0;
    virtual std::optional<int> routeVerse() const = 0;
    virtual const AnchorKey &targetVerseKey() const = 0;

    virtual bool hasActiveWordSelection() const = 0;
    virtual bool sourcesSheetOpen() const = 0;
    virtual bool isWordStudySurfaceOpen() const = 0;
    virtual BibleScreenWordStudy &wordStudy() const = 0;

protected:
    ~BibleScreenCoachmarkHost() = default;
};
