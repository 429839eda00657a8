#pragma once

#include "features/study/application/analysis/multi_reference_weight_args.h"
#include "features/study/application/analysis/reference_weight_args.h"
#include "models/bible_models.h"
#include "models/study_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

class BibleStudyStore;
class BibleTextSource;

// What the study passage workspace opens for its ticked references, apart from the views:
// the pairs a run compares, the arguments of the pair analysis and of the synthesis, and
// the topics its statistics count.

// How many references one synthesis weighs.
inline constexpr qsizetype kStudySynthesisMaxRefs = 6;

// A link and the stored passage at its other end.
struct StudyLaunchPair
{
    ReferenceLink link;
    BiblePassage target;
};

// Appends the pair unless a listed pair's target covers the same verses (the same
// passageRangeKey): the first link to a range wins.
void addOncePerPassage(QList<StudyLaunchPair> &pairs, StudyLaunchPair pair);

// Every link in its order whose other end is stored, once per verse range: what the
// synthesis mode weighs.
QList<StudyLaunchPair> studyLaunchPairs(const QString &passageId, const QList<ReferenceLink> &links, const BibleStudyStore &store);
// The ticked links in link order (not tick order) whose other end is stored, once per
// verse range.
QList<StudyLaunchPair> studyRunPairs(
    const QString &passageId, const QList<ReferenceLink> &links, const QStringList &selectedIds, const BibleStudyStore &store);

// The synthesis over the first six pairs: each target with its formatted reference, its
// book resolved to an id (its stored book when that finds none), its verses, the link's
// type and no text; the source's formatted reference, resolved book, chapter and first
// verse, without an end verse.
MultiReferenceWeightArgs studySynthesisArgs(const QList<StudyLaunchPair> &pairs, const QString &mode, const BiblePassage &source,
    const QString &translationId, const BibleTextSource *text = nullptr);

// What a run opens: nothing (the source or every ticked target is gone: the selection
// stays), the pair analysis of one range, or the synthesis of several.
struct StudyRunNothing
{ };
using StudyRunPlan = std::variant<StudyRunNothing, ReferenceWeightArgs, MultiReferenceWeightArgs>;
StudyRunPlan planStudyRun(const QString &passageId, const QList<ReferenceLink> &links, const QStringList &selectedIds,
    const BibleStudyStore &store, const QString &translationId, const BibleTextSource *text = nullptr);

// The topics the workspace's statistics count: the passage's own topic ids, then, link by
// link, those of each link's other end; each once, at its first place.
QStringList pageTopicIds(const QString &passageId, const QList<ReferenceLink> &links, const BibleStudyStore &store);
