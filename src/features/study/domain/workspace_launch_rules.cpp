/*
 * Works out what a study workspace starts with from the passages, topics and notes passed in,
 * touching no widgets and keeping no state between calls. For a weighing, the list from
 * weighableTopics can go to topicWeightRequest, which gets its book from workspaceBookId. The
 * picker's list and colour functions stand apart from that path.
 */
#include "features/study/domain/workspace_launch_rules.h"

#include "features/study/application/analysis/stored_analysis.h"
#include "features/study/application/cross_reference_resolver.h"
#include "features/study/application/study_card_text.h"
#include "services/bible/reference_format.h"

#include <algorithm>

QList<NoteBlock> savedWorkspaceAnalyses(const std::optional<StudyNote> &note)
{
    if (!note || note->content.trimmed().isEmpty()) {
        return {};
    }
    QList<NoteBlock> kept;
    for (const NoteBlock &block : NoteDocument::decode(note->content).blocks) {
        const std::optional<StoredAnalysis> analysis = StoredAnalysis::fromBlock(block);
        // Testing the optional first drops blocks that hold no analysis and guards the dereference
        // that follows.
        if (analysis && analysis->kind != StoredAnalysisKind::interpretive) {
            kept.append(block);
        }
    }
    return kept;
}

QList<Topic> weighableTopics(const QList<Topic> &passageTopics, const QList<Topic> &storeTopics, const QSet<QString> &backboneIds)
{
    QList<Topic> topics;
    QSet<QString> listed;
    // The id set spans both loops, so a store topic already listed for the passage keeps its
    // earlier place and is not added again.
    const auto add = [&](const Topic &topic) {
        if (!listed.contains(topic.id)) {
            listed.insert(topic.id);
            topics.append(topic);
        }
    };
    for (const Topic &topic : passageTopics) {
        add(topic);
    }
    if (!backboneIds.isEmpty()) {
        for (const Topic &topic : storeTopics) {
            if (backboneIds.contains(topic.id)) {
                add(topic);
            }
        }
    }
    // first() needs a count no larger than the list, hence the min: 4 topics give 4, 9 give 6.
    return topics.first(std::min(topics.size(), kMaxWeighableTopics));
}

QString workspaceBookId(const BiblePassage &passage, const BibleTextSource *text)
{
    return resolveCrossRefBookId(passage.reference.book, text).value_or(passage.reference.book);
}

TopicVerseWeightRequest topicWeightRequest(
    const BiblePassage &passage, const QList<Topic> &topics, const QString &translationId, const BibleTextSource *text)
{
    TopicVerseWeightRequest request;
    request.bookId = workspaceBookId(passage, text);
    request.chapter = passage.reference.chapter;
    request.verseLabel = formatReference(passage);
    request.translationId = translationId;
    request.firstVerse = passage.reference.verseStart;
    for (const Topic &topic : topics) {
        request.topics.append(TopicWeightInput{topic.id, topic.name, topic.description.value_or(QString())});
    }
    return request;
}

QList<Topic> passageTopicPickerTopics(const QList<Topic> &topics, const QString &query)
{
    QList<Topic> sorted = topics;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const Topic &a, const Topic &b) { return QString::compare(a.name, b.name, Qt::CaseSensitive) < 0; });
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty()) {
        return sorted;
    }
    QList<Topic> matches;
    for (const Topic &topic : std::as_const(sorted)) {
        if (topic.name.toLower().contains(wanted)) {
            matches.append(topic);
        }
    }
    return matches;
}

Color workspaceTopicColor(const QString &colorText, Color fallback)
{
    // "#80FF0000" has 9 characters and falls back here, while "#12345G" passes this test and is
    // left to topicColor, where an empty result gives the fallback too.
    if (colorText.size() != 7 || !colorText.startsWith(QLatin1Char('#'))) {
        return fallback;
    }
    return topicColor(colorText).value_or(fallback);
}
