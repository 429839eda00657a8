#pragma once

#include "services/bible/verse_mark_table.h"

#include "models/bible_mark_models.h"
#include "utils/json.h"

#include <QHash>
#include <QString>

// Runs of characters inside words that the reader sets in small capitals ("LORD"), per
// translation, book, chapter and verse. Runs come with online chapters and licensed books
// (chapter by chapter) and from a translation's paragraph sidecar (all at once).
class BibleSmallCapsService
{
public:
    // book id → chapter → verse → runs
    using EditionRuns = VerseMarkTable<SmallCapsRun>::EditionMarks;

    static BibleSmallCapsService &instance();

    // Replaces the runs of one chapter; other chapters keep theirs.
    void setOnlineChapter(const QString &bookId, int chapter, const VerseSmallCaps &runs, const QString &translationId);
    // Replaces every run of the translation.
    void setEdition(const QString &translationId, const EditionRuns &runs);
    QList<SmallCapsRun> runsFor(const QString &bookId, int chapter, const QString &translationId, int verse) const;

    // The wire form: an object from verse number (as text) to a list of [word, start, end].
    // Keeps triples with word >= 0, start >= 0 and end > start (compared before the
    // numbers are cut to integers); verses without a kept run are left out.
    static VerseSmallCaps parseWire(const Json &value);

private:
    VerseMarkTable<SmallCapsRun> m_runs;
};
