/*
 * Builds the fixed records the tour slides display: a study card, a trivia question with its
 * options, and three path tiles. The study and the question are pure literals, while the tiles
 * take their titles and ranges from the catechism outline and only their states and progress are
 * set here. The answer verses come from a chapter the caller passes in, filtered by the question's
 * verse numbers.
 */
#include "features/onboarding/domain/feature_tour_samples.h"

#include <algorithm>

namespace {

// Used both as the id of the study's passage and as the source of each sample link, so the links
// start from the passage on the card.
const QString kStudyId = QStringLiteral("tour-romans-8-28");
const QString kCatechismId = QStringLiteral("westminster-shorter-catechism");

Topic sampleTopic(const QString &id, const QString &name, const QString &color)
{
    Topic topic;
    topic.id = id;
    topic.name = name;
    topic.color = color;
    topic.isCustom = false;
    return topic;
}

ReferenceLink sampleLink(const QString &id, const QString &to, ReferenceType type)
{
    ReferenceLink link;
    link.id = id;
    link.fromPassageId = kStudyId;
    link.toPassageId = to;
    link.type = type;
    // A constant time keeps two separately built studies equal under the defaulted operator==.
    link.createdAt = 0;
    return link;
}

} // namespace

FeatureTourSampleStudy featureTourSampleStudy()
{
    FeatureTourSampleStudy study;
    study.passage.id = kStudyId;
    study.passage.reference = BibleReference{QStringLiteral("Romans"), 8, 28, std::nullopt};
    study.passage.translationId = QStringLiteral("kjv");
    study.passage.text = QStringLiteral(
        "And we know that all things work together for good to them that love God, to them who are the called according to his purpose.");
    study.topics = {
        sampleTopic(QStringLiteral("providence"), QStringLiteral("Providence"), QStringLiteral("#0D47A1")),
        sampleTopic(QStringLiteral("love"), QStringLiteral("Love"), QStringLiteral("#E91E63")),
        sampleTopic(QStringLiteral("suffering"), QStringLiteral("Suffering"), QStringLiteral("#34495E")),
    };
    study.references = {
        sampleLink(QStringLiteral("tour-ref-genesis-50-20"), QStringLiteral("tour-genesis-50-20"), ReferenceType::example),
        sampleLink(QStringLiteral("tour-ref-ephesians-1-11"), QStringLiteral("tour-ephesians-1-11"), ReferenceType::parallel),
        sampleLink(QStringLiteral("tour-ref-2-corinthians-4-17"), QStringLiteral("tour-2-corinthians-4-17"), ReferenceType::support),
    };
    study.noteCount = 2;
    return study;
}

TriviaQuestion featureTourSampleQuestion()
{
    TriviaQuestion question;
    question.id = QStringLiteral("genesis.1.3");
    question.book = QStringLiteral("genesis");
    question.chapter = 1;
    question.question = QStringLiteral("On which day did God make the two great lights?");
    question.answer = QStringLiteral("The fourth day");
    question.wrong = {QStringLiteral("The first day"), QStringLiteral("The third day"), QStringLiteral("The fifth day")};
    question.verses = {14, 16, 19};
    question.difficulty = TriviaDifficulty::medium;
    question.explanation
        = QStringLiteral("The lights in the firmament are made before \"the evening and the morning were the fourth day\" (v. 19).");
    return question;
}

QStringList featureTourSampleOptions()
{
    // The answer and the three wrong answers of featureTourSampleQuestion, repeated here in day
    // order, which puts the right one at index 2. Wording changed in one function has to change in
    // the other too.
    return {QStringLiteral("The first day"), QStringLiteral("The third day"), QStringLiteral("The fourth day"),
        QStringLiteral("The fifth day")};
}

QString featureTourSampleBookLabel()
{
    return QStringLiteral("Genesis");
}

QList<std::pair<int, QString>> featureTourAnswerVerses(const QList<BibleVerseData> &chapter, const TriviaQuestion &question)
{
    QList<std::pair<int, QString>> verses;
    // For an empty list max_element returns the end iterator, which must not be dereferenced, so
    // this check has to come first.
    if (question.verses.isEmpty()) {
        return verses;
    }
    const int last = *std::max_element(question.verses.cbegin(), question.verses.cend());
    for (const BibleVerseData &verse : chapter) {
        // Keeps the whole range, not just the verses the question lists: 14, 16 and 19 give every
        // loaded verse from 14 to 19. A last verse below 14 gives an empty list.
        if (verse.number >= kFeatureTourFirstVerse && verse.number <= last) {
            verses.append({verse.number, verse.text});
        }
    }
    return verses;
}

QList<FeatureTourSamplePath> featureTourSamplePaths()
{
    // An absent outline becomes an empty one, so the loop adds nothing and the result is empty.
    const QList<StudyPathOutlineUnit> outline = pathOutlineFor(kCatechismId).value_or(QList<StudyPathOutlineUnit>());
    QList<FeatureTourSamplePath> samples;
    for (int i = 0; i < 3 && i < outline.size(); ++i) {
        const StudyPathOutlineUnit &unit = outline[i];
        FeatureTourSamplePath sample;
        sample.path.setId = kCatechismId;
        // Path indexes count from 1, list positions from 0.
        sample.path.index = i + 1;
        sample.path.title = unit.title;
        sample.path.rangeLabel = QStringLiteral("Q. %1\u2013%2").arg(unit.from).arg(unit.to);
        samples << sample;
    }
    // The lines below write to positions 0 to 2. A shorter outline returns here with its tiles
    // still in the default locked state.
    if (samples.size() < 3) {
        return samples;
    }
    samples[0].state = PathTileState::done;
    samples[0].progress.completed = true;
    samples[0].progress.correct = 5;
    samples[0].progress.total = 6;
    samples[0].isFirst = true;
    samples[1].state = PathTileState::active;
    samples[1].progress.question = 2;
    samples[1].progress.total = 6;
    // Mirrors the done state of the first tile. nextDone stays false on all three, since neither
    // the second nor the third is done.
    samples[1].previousDone = true;
    samples[2].state = PathTileState::locked;
    samples[2].isLast = true;
    return samples;
}
