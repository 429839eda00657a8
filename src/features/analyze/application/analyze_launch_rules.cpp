/*
 * Turns the hub's selection into the argument records of the three analyses. The functions keep no
 * state: each works from its parameters, and only the topic candidates also read the store. The
 * reference and synthesis builders share analyzeLinkType() for the link and analyzeLastVerse() for
 * the range ends, so both treat a passage without an end verse alike.
 */
#include "features/analyze/application/analyze_launch_rules.h"

#include "services/study/bible_study_store.h"

ReferenceType analyzeLinkType(AnalyzeHub::ReferenceType type)
{
    switch (type) {
    case AnalyzeHub::ReferenceType::samePerson:
        return ReferenceType::samePerson;
    case AnalyzeHub::ReferenceType::typology:
        return ReferenceType::typology;
    case AnalyzeHub::ReferenceType::quotation:
        return ReferenceType::quotation;
    case AnalyzeHub::ReferenceType::prophecy:
        return ReferenceType::fulfillment;
    // Thematic leaves the switch for the shared return below, which also catches a value that
    // matches no enumerator.
    case AnalyzeHub::ReferenceType::thematic:
        break;
    }
    return ReferenceType::related;
}

int analyzeLastVerse(const PassageRef &passage)
{
    return passage.verseEnd.value_or(passage.verseStart);
}

QList<TopicWeightInput> analyzeTopicCandidates(
    const BibleStudyStore &store, const QString &bookId, int chapter, int verse, const QSet<QString> &verseTopicIds)
{
    QList<TopicWeightInput> candidates;
    QSet<QString> seen;
    // Both loops add through this one check, so a topic picked by id and also attached to a stored
    // passage keeps its earlier place from the first loop.
    const auto take = [&](const Topic &topic) {
        if (seen.contains(topic.id)) {
            return;
        }
        seen.insert(topic.id);
        candidates.append(TopicWeightInput{topic.id, topic.name, topic.description.value_or(QString())});
    };
    for (const Topic &topic : store.currentSnapshot().topics) {
        if (verseTopicIds.contains(topic.id)) {
            take(topic);
        }
    }
    for (const BiblePassage &passage : store.getPassagesContainingVerse(bookId, chapter, verse)) {
        for (const Topic &topic : store.getTopicsForPassage(passage.id)) {
            take(topic);
        }
    }
    // The cut comes after duplicates are dropped. With four topics picked by id and five from
    // passages, two of them repeats, seven remain and the last one is cut; a shorter list passes
    // unchanged.
    return candidates.mid(0, kAnalyzeMaxTopics);
}

ReferenceWeightArgs analyzeReferenceArgs(const PassageRef &first, const PassageRef &second, const QString &secondText,
    AnalyzeHub::ReferenceType type, const QString &translationId)
{
    ReferenceWeightArgs args;
    args.type = analyzeLinkType(type);
    args.sourceBookId = first.bookId;
    args.sourceChapter = first.chapter;
    args.sourceRef = first.label();
    args.sourceVerse = first.verseStart;
    args.targetBookId = second.bookId;
    args.targetChapter = second.chapter;
    args.targetRef = second.label();
    args.targetText = secondText;
    args.targetVerseEnd = analyzeLastVerse(second);
    args.targetVerse = second.verseStart;
    args.translationId = translationId;
    args.sourceVerseEnd = analyzeLastVerse(first);
    return args;
}

MultiReferenceWeightArgs analyzeSynthesisArgs(
    const QList<PassageRef> &passages, AnalyzeHub::ReferenceType type, const QString &translationId)
{
    MultiReferenceWeightArgs args;
    // Without an anchor there is nothing to fill in, and first() must not be called on an empty
    // list.
    if (passages.isEmpty()) {
        return args;
    }
    const PassageRef &anchor = passages.first();
    const ReferenceType link = analyzeLinkType(type);
    // Starts at 1 because position 0 is the anchor. Passages A, B and C give references for B and
    // C, both with the same link type; a single passage gives none.
    for (qsizetype i = 1; i < passages.size(); ++i) {
        const PassageRef &ref = passages.at(i);
        args.refs.append(MultiRefInput{ref.label(), ref.bookId, ref.chapter, ref.verseStart, analyzeLastVerse(ref), link, QString()});
    }
    args.sourceBookId = anchor.bookId;
    args.sourceChapter = anchor.chapter;
    args.sourceRef = anchor.label();
    args.sourceVerse = anchor.verseStart;
    args.translationId = translationId;
    args.sourceVerseEnd = analyzeLastVerse(anchor);
    return args;
}
