#pragma once

#include "features/journal/domain/journal_entry.h"
#include "features/journal/domain/journal_references.h"
#include "utils/task.h"

#include <QList>

#include <chrono>
#include <functional>

class QWidget;

// What a sermon's reference opens: the reader at it, its preview sheet, its analyses and
// the recording from the moment it was mentioned. Each takes the view it is started from.

// Replaces the location with the reader at the book, chapter and first verse, with the
// landing flash; the last verse of a range is not passed.
void openJournalRefInBible(QWidget *context, const JournalReference &reference);
// The preview sheet of the passage in the reader's current translation.
Task<> previewJournalRef(QWidget *context, JournalReference reference);
// The interpretive weighing of the passage.
Task<> interpretiveWeightForRef(QWidget *context, JournalReference reference);
// The thematic weight of the link from `source` to `target`.
Task<> referenceWeightForRef(QWidget *context, JournalReference source, JournalReference target);
// At most the first six: two open a thematic pair analysis, three to six a thematic
// synthesis with the first as the anchor; fewer than two do nothing.
Task<> analyzeJournalRefs(QWidget *context, QList<JournalReference> references);

// The calls the references tab makes, so that a test can record them.
struct JournalRefLaunchers
{
    std::function<void(QWidget *context, const JournalReference &reference)> openInBible;
    std::function<void(QWidget *context, const JournalReference &reference)> preview;
    std::function<void(QWidget *context, const JournalReference &reference)> interpretive;
    std::function<void(QWidget *context, const JournalReference &source, const JournalReference &target)> referenceWeight;
    std::function<void(QWidget *context, const QList<JournalReference> &references)> analyze;
    // Plays the entry's recording from the position; false when it could not.
    std::function<Task<bool>(JournalEntry entry, std::chrono::milliseconds position)> playRecording;
    // Pushes a route above the current screen (a letter, an author, a topic, a lexeme).
    std::function<void(QWidget *context, const QString &route)> push;

    // The functions above, the app-wide player and the router of the view.
    static JournalRefLaunchers app();
    // Each missing one taken from `app()`.
    JournalRefLaunchers withDefaults() const;
};

// Plays the entry's recording from the reference's moment; when that fails and the view is
// still shown, "Couldn't play the recording." shows for 4 seconds.
Task<> _listenFrom(QWidget *context, JournalRefLaunchers launchers, JournalEntry entry, JournalReference reference);
