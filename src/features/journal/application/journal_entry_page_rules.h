#pragma once

#include "features/journal/domain/journal_entry.h"
#include "features/journal/domain/journal_ingest_progress.h"
#include "features/journal/domain/journal_quiz.h"
#include "features/journal/domain/journal_references.h"

#include <QList>
#include <QString>

#include <exception>
#include <optional>

// What one journal entry's page shows, decided without painting: the live progress lines,
// the failed and refused messages with their retry, whether the entry gets the four tabs,
// the transcript button, the quiz tab's state and the quiz player.

// ---- progress ----

// The phase in words: "Starting…", "Fetching the transcript…" (a video's) or
// "Transcribing the audio…", "Already summarized — loading…", "Checking the content…",
// "Writing the summary…".
QString label(const JournalIngestProgress &progress);
// Whether any part of the summary has arrived (title, overview or a key point).
bool hasSummary(const JournalIngestProgress &progress);
// "2500 words transcribed"; none at 0.
std::optional<QString> journalWordsTranscribedText(int words);
// "3 Scripture references found", "1 Scripture reference found"; none at 0.
std::optional<QString> journalReferencesFoundText(int count);

// ---- failed and refused ----

// The message body of an entry that cannot be read: its texts and which actions it offers
// (Delete always).
struct JournalMessage
{
    QString title;
    QString message;
    bool retry = false;
    // A video with its link keeps "You can still watch the video." with the link bar.
    bool watchInstead = false;

    bool operator==(const JournalMessage &) const = default;
};

inline const QString kJournalFailedTitle = QStringLiteral("Couldn't summarize this");
inline const QString kJournalRejectedTitle = QStringLiteral("Not added");

// A failed entry: its reason or "Something went wrong.", with Retry, when its source is
// stored; its reason or "Upload failed." followed by " The audio wasn't saved — please
// record or upload it again." without Retry when the audio never reached the storage.
JournalMessage journalFailedMessage(const JournalEntry &entry);
// A refused entry: its reason or "This didn't look like Christian teaching or theological
// content.", Retry only with a stored source.
JournalMessage journalRejectedMessage(const JournalEntry &entry);

// ---- the ready page ----

// A recording, upload or video gets the four tabs once it has a transcript or a reference.
bool _isTabbed(const JournalEntry &entry, const JournalReferenceSet &references);
// The header's "View transcript" for a ready entry with a transcript and no Transcript tab
// (a note or a Bible study carrying one).
bool journalShowsTranscriptHeaderAction(const JournalEntry &entry);
// A recording or upload whose audio is stored, which the summary panel can play.
bool journalEntryHasAudio(const JournalEntry &entry);
// A video entry's link, trimmed; none for another kind or a blank link.
std::optional<QString> journalEntryVideoLink(const JournalEntry &entry);

// ---- quiz tab ----

enum class JournalQuizTabState {
    // A stored quiz that decodes: the player.
    player,
    // No transcript on this device.
    unavailable,
    generating,
    // "Generate quiz".
    offer,
};

JournalQuizTabState journalQuizTabState(const JournalEntry &entry, bool generating);

// The centred message of every state but the player's.
struct JournalQuizTabMessage
{
    QString icon;
    QString title;
    QString body;
    // The filled button's text; empty for none.
    QString action;
};
JournalQuizTabMessage journalQuizTabMessage(JournalQuizTabState state);

// The line a failed generation leaves: a refusal's reason, a state error's message, else
// "Something went wrong. Please try again.".
QString journalQuizErrorText(std::exception_ptr error);

// The key the player of an entry is kept under, so another entry never inherits its state.
QString journalQuizPlayerKey(const QString &entryId);

// ---- quiz player ----

// The order question `question` shows its `count` options in on retake `retakes`: a
// permutation drawn from a generator seeded with question + 7919 × retakes, so the same
// quiz and retake always give the same orders.
QList<int> journalQuizOptionOrder(int count, int question, int retakes);

// The end line for `score` right of `questions`.
QString journalQuizVerdict(int score, int questions);

// One round of the quiz and its retakes. Nothing of it is ever stored.
class JournalQuizPlayerState
{
public:
    explicit JournalQuizPlayerState(JournalQuiz quiz);

    const JournalQuiz &quiz() const { return m_quiz; }
    int index() const { return m_index; }
    int score() const { return m_score; }
    int retakes() const { return m_retakes; }
    bool finished() const { return m_finished; }
    const JournalQuizQuestion &question() const { return m_quiz.questions.at(m_index); }
    // The options' indexes in the order the tiles show them.
    const QList<int> &shownOrder() const { return m_orders.at(m_index); }
    // The picked option's index, none until a pick.
    std::optional<int> picked() const { return m_picked; }
    bool pickedRight() const { return m_picked && *m_picked == question().answer; }

    // "Question 2 of 5".
    QString header() const;
    // "1.  Faith": the tile at shown place `place` (from 0).
    QString tileText(int place) const;
    // "Next", or "See results" on the last question.
    QString nextText() const;

    // A tap on the tile at shown place `place`; false (nothing changes) once picked.
    bool pick(int place);
    // To the next question with no pick; after the last, the round is finished.
    void next();
    // Shuffles with the next retake's seeds and starts again at the first question.
    void retake();

private:
    void shuffle();

    JournalQuiz m_quiz;
    QList<QList<int>> m_orders;
    int m_index = 0;
    std::optional<int> m_picked;
    int m_score = 0;
    int m_retakes = 0;
    bool m_finished = false;
};

inline const QString kJournalQuizRetakeText = QStringLiteral("Retake quiz");
