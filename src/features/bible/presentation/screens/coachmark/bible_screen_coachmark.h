#pragma once

#include "shared/widgets/reader_row.h"

#include <QPointer>
#include <QRectF>
#include <QString>

#include <optional>

class BibleScreenCoachmarkHost;
class BibleWordVerseCoachmark;

// The reader's first-run coachmark over Genesis 1:1: due until the device has seen it,
// shown once the first verse is laid out between the header and a little past half the
// height (scrolled there first when it is not), following the verse as the window changes,
// and put away for good at the first word or verse interaction, a click on its card or Esc.
class BibleScreenCoachmark
{
public:
    explicit BibleScreenCoachmark(BibleScreenCoachmarkHost &reader);

    // Makes the coachmark due unless the device has seen it.
    void loadFlag();
    // The coachmark on screen, if any.
    BibleWordVerseCoachmark *view() const;
    // After a build that shows `bookId` `chapter` (at `verse`).
    void tick(const QString &bookId, int chapter, std::optional<int> verse);
    // Puts it away for good.
    void dismiss();
    // Puts it away for this visit only: it stays due.
    void remove();

private:
    bool interactionStarted() const;
    std::optional<double> anchorTop(int verse) const;
    double spotCeiling() const;
    std::optional<QRectF> verseRun() const;
    AnchorKey anchorKey(int verse) const;
    // The drop cap's numeral before verse 1, in the screen's coordinates, when it is built.
    std::optional<QRectF> numeralRect() const;
    // `run` grown up and down to the bounds of the lines its edges stand in.
    QRectF wholeLines(const QRectF &run) const;
    std::optional<QRectF> holeRect(double ceiling) const;
    bool scrollAnchorIntoView(double ceiling);
    void measureAndShow();
    void retry();
    void remeasureHole();

    BibleScreenCoachmarkHost &m_reader;
    bool m_due = false;
    bool m_pending = false;
    int m_retries = 0;
    QPointer<BibleWordVerseCoachmark> m_coachmark;
};
