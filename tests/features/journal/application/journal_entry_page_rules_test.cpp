// An entry page's rules: the progress lines, the failed and refused messages, the tabs and
// the transcript button, the quiz tab's states and errors, and the quiz player's rounds.

#include "features/journal/application/journal_entry_page_rules.h"

#include "features/journal/application/journal_ingest_service.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks the rules an entry page draws from, as functions over JournalEntry, JournalIngestProgress
// and JournalQuiz, with no page and no backend. The message and tab tests change one field at a
// time and ask again, so the order of the steps within a test matters. The quiz tests drive
// JournalQuizPlayerState as a reader would: pick a tile, go on to the next question, and retake at
// the end. Tiles are shown in a shuffled order, so the tests look up the right one instead of
// assuming its place.
JournalEntry entryOf(JournalEntryKind kind, std::optional<QString> source = std::nullopt)
{
    JournalEntry entry;
    entry.id = QStringLiteral("journal-1");
    entry.kind = kind;
    entry.title = QStringLiteral("Sunday");
    entry.sourceUrl = std::move(source);
    return entry;
}

// The right answer is option 0, Grace, in every question, so its tile is found by looking for 0 in
// the shown order.
JournalQuiz quizOf(int questions)
{
    JournalQuiz quiz;
    for (int i = 0; i < questions; ++i) {
        quiz.questions.append({QStringLiteral("Question %1").arg(i), {"Grace", "Law", "Works", "Merit"}, 0, QString(), QString()});
    }
    return quiz;
}

// Plays a round, answering right on the first `right` questions.
JournalQuizPlayerState played(int questions, int right)
{
    JournalQuizPlayerState player(quizOf(questions));
    for (int i = 0; i < questions; ++i) {
        // Read again for each question, since the order belongs to the question being shown.
        const QList<int> &order = player.shownOrder();
        const int answerPlace = int(order.indexOf(0));
        // A wrong pick is the tile after the right one, wrapping at the end: with four tiles and
        // the answer at place 3 it is place 0. It can't hit the right answer by chance.
        player.pick(i < right ? answerPlace : (answerPlace + 1) % int(order.size()));
        player.next();
    }
    return player;
}

} // namespace

TEST(JournalEntryPageRules, ProgressLabelsAndCounts)
{
    JournalIngestProgress progress;
    EXPECT_EQ(label(progress), QStringLiteral("Starting…"));
    // copyWith replaces just the fields named, so the lines below that set only a source keep the
    // transcript phase.
    progress = progress.copyWith({.phase = JournalIngestPhase::transcript});
    EXPECT_EQ(label(progress), QStringLiteral("Transcribing the audio…"));
    EXPECT_EQ(label(progress.copyWith({.source = QStringLiteral("youtube")})), QStringLiteral("Fetching the transcript…"));
    // In this phase only a youtube source is worded as fetching; an upload reads the same as a
    // source not yet known.
    EXPECT_EQ(label(progress.copyWith({.source = QStringLiteral("upload")})), QStringLiteral("Transcribing the audio…"));
    EXPECT_EQ(label(progress.copyWith({.phase = JournalIngestPhase::cached})), QStringLiteral("Already summarized — loading…"));
    EXPECT_EQ(label(progress.copyWith({.phase = JournalIngestPhase::gate})), QStringLiteral("Checking the content…"));
    EXPECT_EQ(label(progress.copyWith({.phase = JournalIngestPhase::summary})), QStringLiteral("Writing the summary…"));

    // A piece of the transcript isn't a summary yet. Key points or an overview, either one alone,
    // are.
    EXPECT_FALSE(hasSummary(progress.copyWith({.transcriptPreview = QStringLiteral("In the beginning")})));
    EXPECT_TRUE(hasSummary(progress.copyWith({.keyPoints = QStringList{"Grace"}})));
    EXPECT_TRUE(hasSummary(progress.copyWith({.overview = QStringLiteral("About love")})));

    // Zero gives no text at all, so a page doesn't show a count before there is something to
    // count.
    EXPECT_EQ(journalWordsTranscribedText(0), std::nullopt);
    EXPECT_EQ(journalWordsTranscribedText(2500), QStringLiteral("2500 words transcribed"));
    EXPECT_EQ(journalReferencesFoundText(0), std::nullopt);
    EXPECT_EQ(journalReferencesFoundText(1), QStringLiteral("1 Scripture reference found"));
    EXPECT_EQ(journalReferencesFoundText(2), QStringLiteral("2 Scripture references found"));
}

TEST(JournalEntryPageRules, FailedAndRefusedMessages)
{
    struct Row
    {
        const char *name;
        JournalEntry entry;
        std::optional<QString> reason;
        JournalMessage failed;
        JournalMessage rejected;
    };
    const QString notSaved = QStringLiteral(" The audio wasn't saved — please record or upload it again.");
    const QString offTopic = QStringLiteral("This didn't look like Christian teaching or theological content.");
    // An upload or recording whose source is unset or empty was never stored, so its failure adds
    // that the audio is lost, and both flags are false. Once there is a source the first flag is
    // true; the second is true only for the failed video. A missing reason falls back to Upload
    // failed or Something went wrong for a failure, and to the off-topic text for a refusal.
    const Row rows[] = {
        {"upload never stored, with a reason", entryOf(JournalEntryKind::uploadAudio), QStringLiteral("Sign in to upload audio."),
            {kJournalFailedTitle, QStringLiteral("Sign in to upload audio.") + notSaved, false, false},
            {kJournalRejectedTitle, QStringLiteral("Sign in to upload audio."), false, false}},
        {"recording never stored", entryOf(JournalEntryKind::recordAudio, QString()), std::nullopt,
            {kJournalFailedTitle, QStringLiteral("Upload failed.") + notSaved, false, false},
            {kJournalRejectedTitle, offTopic, false, false}},
        {"video without a reason", entryOf(JournalEntryKind::youtube, QStringLiteral("https://youtu.be/abcdefghijk")), std::nullopt,
            {kJournalFailedTitle, QStringLiteral("Something went wrong."), true, true}, {kJournalRejectedTitle, offTopic, true, false}},
        {"stored recording with a reason", entryOf(JournalEntryKind::recordAudio, QStringLiteral("u/1/a.m4a")), QStringLiteral("Too quiet"),
            {kJournalFailedTitle, QStringLiteral("Too quiet"), true, false},
            {kJournalRejectedTitle, QStringLiteral("Too quiet"), true, false}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        JournalEntry entry = row.entry;
        // One reason feeds both messages, so each row shows how the same text is worded as a
        // failure and as a refusal.
        entry.moderationReason = row.reason;
        EXPECT_EQ(journalFailedMessage(entry), row.failed);
        EXPECT_EQ(journalRejectedMessage(entry), row.rejected);
    }
}

TEST(JournalEntryPageRules, TabsAndTheTranscriptButton)
{
    const JournalReferenceSet none;
    JournalReferenceSet some;
    some.items.append(JournalReference{});

    JournalEntry recording = entryOf(JournalEntryKind::recordAudio, QStringLiteral("u/1/a.m4a"));
    recording.transcript = QStringLiteral("For God so loved the world");
    EXPECT_TRUE(_isTabbed(recording, none));
    EXPECT_FALSE(journalShowsTranscriptHeaderAction(recording));
    EXPECT_TRUE(journalEntryHasAudio(recording));
    // A transcript of blanks counts as none, so the tabs go away until there are references to
    // show.
    recording.transcript = QStringLiteral("  \n ");
    EXPECT_FALSE(_isTabbed(recording, none));
    EXPECT_TRUE(_isTabbed(recording, some));

    JournalEntry note = entryOf(JournalEntryKind::note);
    note.transcript = QStringLiteral("Spoken words");
    // A note gets no tabs even with a transcript and references. Its transcript is reached through
    // the header button instead, and that only once processing is over.
    EXPECT_FALSE(_isTabbed(note, some));
    EXPECT_TRUE(journalShowsTranscriptHeaderAction(note));
    note.status = JournalIngestStatus::processing;
    EXPECT_FALSE(journalShowsTranscriptHeaderAction(note));
    // An empty source is treated like a missing one: there is nothing to play.
    EXPECT_FALSE(journalEntryHasAudio(entryOf(JournalEntryKind::uploadAudio, QString())));
}

TEST(JournalEntryPageRules, AVideoEntryAnswersItsTrimmedLinkAndNoOtherKindDoes)
{
    const struct
    {
        JournalEntryKind kind;
        std::optional<QString> source;
        std::optional<QString> link;
    } cases[] = {
        {JournalEntryKind::youtube, QStringLiteral("  https://youtu.be/abcdefghijk \n"), QStringLiteral("https://youtu.be/abcdefghijk")},
        {JournalEntryKind::youtube, QStringLiteral("   "), std::nullopt},
        {JournalEntryKind::youtube, std::nullopt, std::nullopt},
        {JournalEntryKind::uploadAudio, QStringLiteral("https://youtu.be/abcdefghijk"), std::nullopt},
    };
    for (const auto &c : cases) {
        // The kind is decided before the link: an upload holding a perfectly good video address
        // still answers none. Blanks alone are no link either.
        EXPECT_EQ(journalEntryVideoLink(entryOf(c.kind, c.source)), c.link) << c.source.value_or(QStringLiteral("(none)")).toStdString();
    }
}

TEST(JournalEntryPageRules, QuizTabStatesAndErrors)
{
    JournalEntry entry = entryOf(JournalEntryKind::youtube, QStringLiteral("https://youtu.be/abcdefghijk"));
    EXPECT_EQ(journalQuizTabState(entry, false), JournalQuizTabState::unavailable);
    entry.transcript = QStringLiteral("   ");
    // The true says a quiz is being generated, but a missing transcript comes first, since there
    // is nothing to make a quiz from.
    EXPECT_EQ(journalQuizTabState(entry, true), JournalQuizTabState::unavailable);
    EXPECT_EQ(journalQuizTabMessage(JournalQuizTabState::unavailable).title, QStringLiteral("Quiz unavailable here"));
    entry.transcript = QStringLiteral("For God so loved the world");
    EXPECT_EQ(journalQuizTabState(entry, true), JournalQuizTabState::generating);
    // An empty action means no button, so a second generation can't be started from here.
    EXPECT_EQ(journalQuizTabMessage(JournalQuizTabState::generating).action, QString());
    // A stored quiz whose questions are all invalid is no quiz: the offer again.
    entry.quiz = QStringLiteral(R"({"questions":[{"question":"Who?","options":["Only one"],"answer":0},{"question":""}]})");
    EXPECT_EQ(journalQuizTabState(entry, false), JournalQuizTabState::offer);
    EXPECT_EQ(journalQuizTabMessage(JournalQuizTabState::offer).action, QStringLiteral("Generate quiz"));
    // The entry keeps its quiz as encoded text, which the state check has to decode to find the
    // valid questions.
    entry.quiz = quizOf(2).encode();
    EXPECT_EQ(journalQuizTabState(entry, false), JournalQuizTabState::player);
    EXPECT_EQ(journalQuizPlayerKey(entry.id), QStringLiteral("journal-quiz-journal-1"));

    // Rejections and state errors carry a text meant for the reader and are shown as they are. Any
    // other exception gives the general sentence, so a technical word like socket never reaches
    // the page.
    EXPECT_EQ(journalQuizErrorText(std::make_exception_ptr(JournalContentRejected(QStringLiteral("Too short to quiz")))),
        QStringLiteral("Too short to quiz"));
    EXPECT_EQ(journalQuizErrorText(std::make_exception_ptr(StateError(QStringLiteral("Sign in first")))), QStringLiteral("Sign in first"));
    EXPECT_EQ(journalQuizErrorText(std::make_exception_ptr(std::runtime_error("socket"))),
        QStringLiteral("Something went wrong. Please try again."));
}

TEST(JournalEntryPageRules, PlayerRoundsVerdictsAndSeededOrders)
{
    // Three of five right, 60 percent, still counts as solid; two of five, 40 percent, doesn't.
    EXPECT_EQ(journalQuizVerdict(played(5, 3).score(), 5), QStringLiteral("Solid recall. Review the ones you missed."));
    EXPECT_EQ(journalQuizVerdict(played(5, 2).score(), 5), QStringLiteral("Worth another listen — then try again."));
    EXPECT_EQ(journalQuizVerdict(played(5, 5).score(), 5), QStringLiteral("Perfect — well remembered."));
    // The round ends with the next() after the last question, not with the last pick.
    EXPECT_TRUE(played(5, 3).finished());

    JournalQuizPlayerState one(quizOf(1));
    EXPECT_EQ(one.header(), QStringLiteral("Question 1 of 1"));
    // The only question is also the last, so the button leads to the results.
    EXPECT_EQ(one.nextText(), QStringLiteral("See results"));
    const int answerPlace = int(one.shownOrder().indexOf(0));
    // Tiles are numbered from 1 by place and not by option: with Grace at place 2 the text is "3.
    // Grace".
    EXPECT_EQ(one.tileText(answerPlace), QStringLiteral("%1.  Grace").arg(answerPlace + 1));
    EXPECT_TRUE(one.pick(answerPlace));
    // A second tile after the pick changes nothing.
    EXPECT_FALSE(one.pick((answerPlace + 1) % 4));
    // picked() answers the option's index, not the tile's place, so it is 0 wherever Grace was
    // shown.
    EXPECT_EQ(one.picked(), 0);
    EXPECT_TRUE(one.pickedRight());
    EXPECT_EQ(one.score(), 1);

    // Orders are a permutation drawn only from position and retake count.
    JournalQuizPlayerState player(quizOf(5));
    QList<QList<int>> first;
    for (int i = 0; i < 5; ++i) {
        // The arguments are the number of options, the question's position and the retake count.
        QList<int> order = journalQuizOptionOrder(4, i, 0);
        // Kept before sorting, because the sort below destroys the order that is compared later.
        first.append(order);
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (QList<int>{0, 1, 2, 3}));
    }
    EXPECT_EQ(player.shownOrder(), first[0]);
    // Moves the player off the first question, so the retake has something to reset.
    player.pick(0);
    player.next();
    player.retake();
    EXPECT_EQ(player.retakes(), 1);
    EXPECT_EQ(player.index(), 0);
    EXPECT_EQ(player.score(), 0);
    EXPECT_EQ(player.picked(), std::nullopt);
    // The question is the first again, but the retake count is now 1 and goes into the order.
    EXPECT_EQ(player.shownOrder(), journalQuizOptionOrder(4, 0, 1));
    QList<QList<int>> second;
    for (int i = 0; i < 5; ++i) {
        second.append(journalQuizOptionOrder(4, i, 1));
    }
    // Compared over all five questions, since a single one may well get the same order twice.
    EXPECT_NE(first, second);
    // The same arguments give the same order again, so a page rebuilt in the middle of a round
    // doesn't shuffle its tiles.
    EXPECT_EQ(journalQuizOptionOrder(4, 3, 1), second[3]);
}
