#pragma once

#include "features/study/application/analysis/multi_reference_weight_args.h"
#include "features/study/application/analysis/reference_weight_args.h"
#include "models/bible_models.h"
#include "models/study_records.h"
#include "utils/color.h"

#include <QList>
#include <QString>
#include <QStringList>

// How the passages linked to a verse are labelled on their cards and handed to the
// reference analyses.

// One linked passage of the verse: the stored link and the passage at its other end.
struct ReferenceWeightTarget
{
    ReferenceLink link;
    BiblePassage passage;

    bool operator==(const ReferenceWeightTarget &) const = default;
};

// A synthesis of several linked passages, in the order the list shows them.
struct MultiReferenceTarget
{
    QList<ReferenceWeightTarget> targets;
    // The verse sheet always synthesises in depth.
    QString mode = QStringLiteral("deep");

    bool operator==(const MultiReferenceTarget &) const = default;
};

// The verse sheet's source verse of an analysis.
struct ReferenceSource
{
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    QString translationId;

    // "John 3:16".
    QString label() const;
};

// A book id as a label: every run of "-", "_" or blanks becomes one blank and each piece
// starts upper-case ("1-john" → "1 John", "song_of_solomon" → "Song Of Solomon").
QString capRefBook(const QString &bookId);
// A link kind's card label from its name: "causeEffect" → "Cause effect".
QString humanizeRefType(ReferenceType type);
// A link kind's colour from the shared kind table; `fallback` for a kind without one.
Color refTypeColorOf(ReferenceType type, Color fallback);
// The text up to the first ".", "!" or "?" followed by white space, trimmed.
QString firstSentence(const QString &text);
// "16" for one verse (no last verse, or the last equal to the first), else "16-18".
QString passageVerseText(const BiblePassage &passage);
// "John 3:16-18": the passage's book through capRefBook, its chapter and verse text.
QString passageCardLabel(const BiblePassage &passage);
// The passage's last verse, its first when it has none.
int passageLastVerse(const BiblePassage &passage);

MultiRefInput toMultiRefInput(const ReferenceWeightTarget &target);

// The linked passages whose link is selected, in the list's order.
QList<ReferenceWeightTarget> selectedTargets(const QList<ReferenceWeightTarget> &linked, const QStringList &selectedIds);
// "Analyze" for one selected passage, "Synthesize" for more.
QString selectionActionLabel(int count);

// What the weight view of one link is opened with; the verse sheet's source has no end
// verse.
ReferenceWeightArgs referenceWeightArgsFor(const ReferenceWeightTarget &target, const ReferenceSource &source);
MultiReferenceWeightArgs multiReferenceArgsFor(const MultiReferenceTarget &target, const ReferenceSource &source);
// "rw:john:3:16:romans_8_28" and "mrw:john:3:16:deep:2": each target is a view of its own.
QString referenceWeightKey(const ReferenceSource &source, const ReferenceWeightTarget &target);
QString multiReferenceKey(const ReferenceSource &source, const MultiReferenceTarget &target);
