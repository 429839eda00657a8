/*
 * Decisions for the journal entry page are made here: progress wording, failure and refusal
 * messages, which tabs and actions appear, and the quiz. Apart from the quiz player these are
 * functions of their arguments and keep nothing. JournalQuizPlayerState holds one run through a
 * quiz: pick() answers the current question, next() moves on or finishes, and retake() starts over
 * with newly shuffled options. The shuffle is computed from question and retake numbers, so the
 * same run always shows the same order.
 */
#include "features/journal/application/journal_entry_page_rules.h"

#include "features/journal/application/journal_ingest_service.h"
#include "utils/errors.h"

#include <random>

namespace {

bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

bool isRecordingOrVideo(JournalEntryKind kind)
{
    return kind == JournalEntryKind::recordAudio || kind == JournalEntryKind::uploadAudio || kind == JournalEntryKind::youtube;
}

} // namespace

// ---- progress ----

QString label(const JournalIngestProgress &progress)
{
    switch (progress.phase) {
    case JournalIngestPhase::queued:
        return QStringLiteral("Starting…");
    case JournalIngestPhase::transcript:
        return progress.source == QLatin1String("youtube") ? QStringLiteral("Fetching the transcript…")
                                                           : QStringLiteral("Transcribing the audio…");
    case JournalIngestPhase::cached:
        return QStringLiteral("Already summarized — loading…");
    case JournalIngestPhase::gate:
        return QStringLiteral("Checking the content…");
    case JournalIngestPhase::summary:
        return QStringLiteral("Writing the summary…");
    }
    // Reached only for a value outside the listed phases. Without a default case, compilers can
    // warn when a new phase lacks its text.
    return QString();
}

bool hasSummary(const JournalIngestProgress &progress)
{
    // One part is enough, so a summary still arriving counts as soon as its title, overview or
    // first key point is there.
    return !progress.title.isEmpty() || !progress.overview.isEmpty() || !progress.keyPoints.isEmpty();
}

std::optional<QString> journalWordsTranscribedText(int words)
{
    if (words <= 0) {
        return std::nullopt;
    }
    return QString::number(words) + QStringLiteral(" words transcribed");
}

std::optional<QString> journalReferencesFoundText(int count)
{
    if (count <= 0) {
        return std::nullopt;
    }
    return QString::number(count) + QStringLiteral(" Scripture ")
        + (count == 1 ? QStringLiteral("reference") : QStringLiteral("references")) + QStringLiteral(" found");
}

// ---- failed and refused ----

JournalMessage journalFailedMessage(const JournalEntry &entry)
{
    JournalMessage shown;
    shown.title = kJournalFailedTitle;
    // The link decides: with one, the source can be processed again, so retry is offered. Without
    // one, the reason is followed by the advice to record again, as in "Upload failed. The audio
    // wasn't saved — please record or upload it again."
    if (hasText(entry.sourceUrl)) {
        shown.message = hasText(entry.moderationReason) ? *entry.moderationReason : QStringLiteral("Something went wrong.");
        shown.retry = true;
    } else {
        // The audio never reached the storage: nothing is left to process again.
        shown.message = (hasText(entry.moderationReason) ? *entry.moderationReason : QStringLiteral("Upload failed."))
            + QStringLiteral(" The audio wasn't saved — please record or upload it again.");
    }
    shown.watchInstead = entry.kind == JournalEntryKind::youtube && hasText(entry.sourceUrl);
    return shown;
}

JournalMessage journalRejectedMessage(const JournalEntry &entry)
{
    JournalMessage shown;
    shown.title = kJournalRejectedTitle;
    shown.message = entry.moderationReason.value_or(QStringLiteral("This didn't look like Christian teaching or theological content."));
    shown.retry = hasText(entry.sourceUrl);
    return shown;
}

// ---- the ready page ----

bool _isTabbed(const JournalEntry &entry, const JournalReferenceSet &references)
{
    if (!isRecordingOrVideo(entry.kind)) {
        return false;
    }
    // A transcript of blanks counts as none; the entry is then tabbed only if references were
    // found.
    if (entry.transcript && !entry.transcript->trimmed().isEmpty()) {
        return true;
    }
    return !references.items.isEmpty();
}

bool journalShowsTranscriptHeaderAction(const JournalEntry &entry)
{
    // Recordings and videos are left out whether or not they are tabbed.
    return entry.status == JournalIngestStatus::ready && hasText(entry.transcript) && !isRecordingOrVideo(entry.kind);
}

bool journalEntryHasAudio(const JournalEntry &entry)
{
    return (entry.kind == JournalEntryKind::recordAudio || entry.kind == JournalEntryKind::uploadAudio) && hasText(entry.sourceUrl);
}

std::optional<QString> journalEntryVideoLink(const JournalEntry &entry)
{
    if (entry.kind != JournalEntryKind::youtube) {
        return std::nullopt;
    }
    const QString link = entry.sourceUrl.value_or(QString()).trimmed();
    if (link.isEmpty()) {
        return std::nullopt;
    }
    return link;
}

// ---- quiz tab ----

JournalQuizTabState journalQuizTabState(const JournalEntry &entry, bool generating)
{
    // A stored quiz that decodes wins over everything else, so it can be played even where the
    // transcript is absent or another is being generated.
    if (JournalQuiz::decode(entry.quiz)) {
        return JournalQuizTabState::player;
    }
    // Tested before `generating`, so an entry without a transcript reads as unavailable even while
    // that flag is set.
    if (!entry.transcript || entry.transcript->trimmed().isEmpty()) {
        return JournalQuizTabState::unavailable;
    }
    return generating ? JournalQuizTabState::generating : JournalQuizTabState::offer;
}

JournalQuizTabMessage journalQuizTabMessage(JournalQuizTabState state)
{
    switch (state) {
    case JournalQuizTabState::unavailable:
        return {QStringLiteral("devices"), QStringLiteral("Quiz unavailable here"),
            QStringLiteral(
                "The transcript for this entry is stored on the device that recorded it, so a quiz can only be generated there."),
            QString()};
    case JournalQuizTabState::generating:
        return {
            QString(), QStringLiteral("Writing your quiz…"), QStringLiteral("Reading the transcript and drafting questions."), QString()};
    case JournalQuizTabState::offer:
    case JournalQuizTabState::player:
        // The player state has no message of its own and gets the offer's, so every state has an
        // answer. Only this message carries a button text.
        break;
    }
    return {QStringLiteral("quiz"), QStringLiteral("Quiz yourself"),
        QStringLiteral("Turn this message into a short multiple-choice quiz to test what you remember of it."),
        QStringLiteral("Generate quiz")};
}

QString journalQuizErrorText(std::exception_ptr error)
{
    try {
        // Rethrowing a null exception_ptr is undefined, so null skips ahead to the general
        // sentence. Other exception types end there too, and their own texts are not shown.
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const JournalContentRejected &rejected) {
        return rejected.reason();
    } catch (const StateError &state) {
        return state.message();
    } catch (...) { }
    return QStringLiteral("Something went wrong. Please try again.");
}

QString journalQuizPlayerKey(const QString &entryId)
{
    return QStringLiteral("journal-quiz-") + entryId;
}

// ---- quiz player ----

QList<int> journalQuizOptionOrder(int count, int question, int retakes)
{
    QList<int> order;
    order.reserve(count);
    for (int i = 0; i < count; ++i) {
        order.append(i);
    }
    // Fisher–Yates on the generator's raw words: the library's distributions may differ
    // between standard libraries, and the orders must not.
    std::mt19937 generator(std::uint32_t(question + 7919 * retakes));
    for (int i = count - 1; i > 0; --i) {
        // j falls in 0 to i, so an option may stay in place. With no options or one, the loop does
        // not run.
        const int j = int(generator() % std::uint32_t(i + 1));
        std::swap(order[i], order[j]);
    }
    return order;
}

QString journalQuizVerdict(int score, int questions)
{
    if (score >= questions) {
        return QStringLiteral("Perfect — well remembered.");
    }
    // This is score / questions < 60% in whole numbers, without rounding: of 5 questions, 3 right
    // gives 15 < 15, false, so solid; 2 right gives 10 < 15, so another listen.
    if (score * 5 < questions * 3) {
        return QStringLiteral("Worth another listen — then try again.");
    }
    return QStringLiteral("Solid recall. Review the ones you missed.");
}

JournalQuizPlayerState::JournalQuizPlayerState(JournalQuiz quiz)
    : m_quiz(std::move(quiz))
{
    // Must follow the move into m_quiz, because the orders are built from its questions.
    shuffle();
}

// Builds one order per question, in question order. Each maps a place on screen to an index in the
// question's unshuffled options.
void JournalQuizPlayerState::shuffle()
{
    m_orders.clear();
    for (int i = 0; i < m_quiz.questions.size(); ++i) {
        m_orders.append(journalQuizOptionOrder(int(m_quiz.questions.at(i).options.size()), i, m_retakes));
    }
}

QString JournalQuizPlayerState::header() const
{
    return QStringLiteral("Question %1 of %2").arg(m_index + 1).arg(m_quiz.questions.size());
}

QString JournalQuizPlayerState::tileText(int place) const
{
    // Numbers follow the screen while the text comes through the order: with order 2, 0, 1, place
    // 0 shows "1." and option 2.
    return QString::number(place + 1) + QStringLiteral(".  ") + question().options.at(shownOrder().at(place));
}

QString JournalQuizPlayerState::nextText() const
{
    // The same test as in next(); the two must agree, or the button would announce the wrong step.
    return m_index + 1 >= m_quiz.questions.size() ? QStringLiteral("See results") : QStringLiteral("Next");
}

// The first pick is final: until next() clears it, further picks return false, so a question
// scores at most once. Places outside the shown options are refused as well.
bool JournalQuizPlayerState::pick(int place)
{
    if (m_finished || m_picked || place < 0 || place >= shownOrder().size()) {
        return false;
    }
    // The option's original index is kept, not its place, because the answer is an index into the
    // unshuffled options. With order 2, 0, 1, picking place 0 stores 2 and scores if the answer is
    // 2.
    m_picked = shownOrder().at(place);
    if (*m_picked == question().answer) {
        ++m_score;
    }
    return true;
}

void JournalQuizPlayerState::next()
{
    if (m_finished) {
        return;
    }
    m_picked.reset();
    // On the last question m_index stays put, so it remains a valid index after finishing. No pick
    // is required to move on; a skipped question just adds no score.
    if (m_index + 1 >= m_quiz.questions.size()) {
        m_finished = true;
        return;
    }
    ++m_index;
}

void JournalQuizPlayerState::retake()
{
    // Counted before shuffling, since the retake number is part of the seed; the other way round,
    // the first retake would repeat the old orders.
    ++m_retakes;
    shuffle();
    m_index = 0;
    m_picked.reset();
    m_score = 0;
    m_finished = false;
}
