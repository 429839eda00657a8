/*
 * Turns a passage's reference links into the arguments of an AI run. Links become pairs of link
 * and target passage, resolved through the store and listed once per passage range. `planStudyRun`
 * then decides by the number of pairs: none gives nothing to run, one a reference weight, more a
 * synthesis. `pageTopicIds` stands apart and gathers topics from the passage and its linked
 * passages.
 */
#include "features/study/application/study_reference_launch.h"

#include "features/study/application/add_reference_rules.h"
#include "features/study/application/cross_reference_resolver.h"
#include "features/study/domain/reference_diagram_layout.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "services/study/verse_range_key.h"

#include <QSet>

#include <functional>

// Targets are compared by range key, not by passage id. The first pair for a range stays with its
// link, so a later link to the same range loses its type as well.
void addOncePerPassage(QList<StudyLaunchPair> &pairs, StudyLaunchPair pair)
{
    const QString key = passageRangeKey(pair.target);
    for (const StudyLaunchPair &listed : pairs) {
        if (passageRangeKey(listed.target) == key) {
            return;
        }
    }
    pairs.append(std::move(pair));
}

namespace {

QList<StudyLaunchPair> studyPairsWhere(const QString &passageId, const QList<ReferenceLink> &links, const BibleStudyStore &store,
    const std::function<bool(const ReferenceLink &)> &taken)
{
    QList<StudyLaunchPair> pairs;
    for (const ReferenceLink &link : links) {
        // Filtering comes before the duplicate check. If two links lead to the same range and just
        // the second is selected, the second is listed; the other order would lose it.
        if (!taken(link)) {
            continue;
        }
        // A link whose other passage is not in the store is skipped silently, so there can be
        // fewer pairs than links.
        if (std::optional<BiblePassage> target = store.getPassageById(referenceOtherPassageId(passageId, link))) {
            addOncePerPassage(pairs, StudyLaunchPair{link, std::move(*target)});
        }
    }
    return pairs;
}

} // namespace

QList<StudyLaunchPair> studyLaunchPairs(const QString &passageId, const QList<ReferenceLink> &links, const BibleStudyStore &store)
{
    return studyPairsWhere(passageId, links, store, [](const ReferenceLink &) { return true; });
}

// The result follows the order of `links`, not the order of selection, and selected ids without a
// link have no effect.
QList<StudyLaunchPair> studyRunPairs(
    const QString &passageId, const QList<ReferenceLink> &links, const QStringList &selectedIds, const BibleStudyStore &store)
{
    return studyPairsWhere(passageId, links, store, [&selectedIds](const ReferenceLink &link) { return selectedIds.contains(link.id); });
}

MultiReferenceWeightArgs studySynthesisArgs(const QList<StudyLaunchPair> &pairs, const QString &mode, const BiblePassage &source,
    const QString &translationId, const BibleTextSource *text)
{
    MultiReferenceWeightArgs args;
    // When the book name cannot be resolved to an id, the name itself is sent in its place.
    args.sourceBookId = resolveCrossRefBookId(source.reference.book, text).value_or(source.reference.book);
    args.sourceChapter = source.reference.chapter;
    args.sourceRef = formatReference(source);
    args.sourceVerse = source.reference.verseStart;
    args.translationId = translationId;
    args.mode = mode;
    // `first` must not be asked for more than the list holds, hence the minimum. Pairs beyond
    // `kStudySynthesisMaxRefs` are left out, so the order of `links` decides which ones are
    // weighed.
    for (const StudyLaunchPair &pair : pairs.first(std::min(pairs.size(), kStudySynthesisMaxRefs))) {
        const BibleReference &ref = pair.target.reference;
        MultiRefInput input;
        input.label = formatReference(pair.target);
        input.bookId = resolveCrossRefBookId(ref.book, text).value_or(ref.book);
        input.chapter = ref.chapter;
        input.verse = ref.verseStart;
        // A single verse gets its own number as the end, so John 3:16 is sent as 16 to 16.
        input.verseEnd = ref.verseEnd.value_or(ref.verseStart);
        input.type = pair.link.type;
        args.refs.append(input);
    }
    return args;
}

StudyRunPlan planStudyRun(const QString &passageId, const QList<ReferenceLink> &links, const QStringList &selectedIds,
    const BibleStudyStore &store, const QString &translationId, const BibleTextSource *text)
{
    const std::optional<BiblePassage> source = store.getPassageById(passageId);
    if (!source) {
        return StudyRunNothing{};
    }
    const QList<StudyLaunchPair> pairs = studyRunPairs(passageId, links, selectedIds, store);
    if (pairs.isEmpty()) {
        return StudyRunNothing{};
    }
    // The count is taken after duplicates and unresolved links are gone: two selected links to the
    // same range give a weight run, not a synthesis.
    if (pairs.size() == 1) {
        return referenceWeightArgs(pairs.first().link.type, *source, pairs.first().target, translationId, text);
    }
    return studySynthesisArgs(pairs, QStringLiteral("deep"), *source, translationId, text);
}

QStringList pageTopicIds(const QString &passageId, const QList<ReferenceLink> &links, const BibleStudyStore &store)
{
    // One snapshot serves the whole gathering, and keeping it in a local lets `addFrom` use
    // pointers into it.
    const BibleStudySnapshot data = store.currentSnapshot();
    QStringList ids;
    QSet<QString> seen;
    const auto addFrom = [&](const QString &id) {
        if (const QStringList *topics = data.passageTopics.find(id)) {
            for (const QString &topicId : *topics) {
                if (!seen.contains(topicId)) {
                    seen.insert(topicId);
                    ids.append(topicId);
                }
            }
        }
    };
    // The passage's own topics go first, then those of the linked passages in link order. `seen`
    // keeps the first occurrence of each id, and a passage without a topic entry adds nothing.
    addFrom(passageId);
    for (const ReferenceLink &link : links) {
        addFrom(referenceOtherPassageId(passageId, link));
    }
    return ids;
}
