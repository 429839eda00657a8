// What the cards under an assistant reply do, the YouTube chip above the input and the
// strip of suggested sermons: the reply actions of AiChatPanelController.

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_panel_controller.h"
#include "features/ai_chat/application/journal_ingest_watch.h"
#include "features/journal/domain/youtube_links.h"
#include "models/study_records.h"
#include "services/bible/bible_reference_parser.h"
#include "shared/navigation/route_locations.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QRegularExpression>

namespace { } // namespace

void AiChatPanelController::appendNotice(AiChatMessagePtr message)
{
    fireAndForget(m_store->appendMessage(std::move(message)), QStringLiteral("AiChatPanel reply"));
}

// --- reference proposals and follow-ups -------------------------------------------------

void AiChatPanelController::onProposalAction(AiChatMessagePtr message, const QString &word)
{
    // The coroutines below dereference the proposal without testing it, so this check has to come
    // first.
    if (!message || !message->proposal) {
        return;
    }
    // Analysis only opens a view, so it leaves the card unresolved and its other choices open. The
    // other words go through runProposalAction, which resolves the card.
    if (word == QLatin1String("analyze")) {
        fireAndForget(analyzeProposalConnection(this, *message->proposal), QStringLiteral("AiChatPanel analyze"));
        return;
    }
    fireAndForget(runProposalAction(this, std::move(message), word), QStringLiteral("AiChatPanel proposal"));
}

// Resolves the card, then acts on the word: "yes" stores the connection, "discuss" sends a
// question, and any other word does no more than resolve the card. The message is held by value,
// so it lives on through the awaits.
Task<> AiChatPanelController::runProposalAction(QPointer<AiChatPanelController> self, AiChatMessagePtr message, QString word)
{
    // Copied before the update, so the later steps do not depend on the message still carrying its
    // proposal.
    const AiChatProposal proposal = *message->proposal;
    // The card goes first, whatever follows.
    auto resolving = self->m_store->updateMessage(message, message->resolveProposal());
    co_await resolving;
    // The controller can be destroyed while the store works, and the QPointer is then null. Each
    // use of self after a co_await needs such a check.
    if (!self) {
        co_return;
    }
    Q_EMIT self->changed();
    if (word == QLatin1String("yes")) {
        auto executing = executeProposal(self, proposal);
        co_await executing;
    } else if (word == QLatin1String("discuss")) {
        // The question goes into the input first and then out through the ordinary send().
        self->replaceInput(QStringLiteral("Tell me more about how those passages connect."));
        self->send();
    }
}

// Runs the injected executor and posts its outcome in the conversation. The reply is stored
// whether or not the panel is still there; only the signals and the connecting state need the
// controller.
Task<> AiChatPanelController::executeProposal(QPointer<AiChatPanelController> self, AiChatProposal proposal)
{
    // Taken before the first await because the messages below are appended even when self has
    // become null. This counts on the store outliving the controller.
    AiChatConversationsStore *store = self->m_store;
    const Clock &clock = self->m_clock;
    std::optional<AiChatProposalOutcome> outcome;
    try {
        // A missing callback is thrown into the same path as a failed write, so the user gets an
        // answer in both cases.
        if (!self->m_replies.executeProposal) {
            throw StateError(QStringLiteral("no study store"));
        }
        auto running = self->m_replies.executeProposal(proposal);
        outcome = co_await running;
    } catch (const std::exception &error) {
        // The exact cause, such as a passage that could not be located, goes to the log only; the
        // chat shows one fixed sentence.
        debugPrint(QStringLiteral("[AiChatPanel] link failed: ") + errorMessage(error));
    }
    // The empty outcome serves as the failure flag. C++ does not allow co_await inside a catch
    // handler, so the error message has to be appended out here.
    if (!outcome) {
        auto appending
            = store->appendMessage(AiChatMessage::error(QStringLiteral("Couldn't create that connection. Please try again."), clock));
        co_await appending;
        if (self) {
            Q_EMIT self->changed();
            Q_EMIT self->jumpToBottomRequested();
        }
        co_return;
    }
    AiChatMessageOffers offers;
    // The follow-up card gets the stored id of the first passage for opening the map, and both
    // references as the user saw them for wording later questions.
    offers.followup = AiChatFollowup{outcome->fromPassageId, proposal.from, proposal.to};
    auto appending = store->appendMessage(AiChatMessage::assistant(outcome->summary, offers, clock));
    co_await appending;
    if (!self) {
        co_return;
    }
    self->setConnecting(AiChatConnecting{proposal.from, outcome->fromPassageId, proposal.to});
    Q_EMIT self->jumpToBottomRequested();
}

// Opens the weighing view for a proposal without storing anything in the study. Both references
// must parse, since the view is addressed by book, chapter and verse; the target's text is an
// extra that may be missing.
Task<> AiChatPanelController::analyzeProposalConnection(QPointer<AiChatPanelController> self, AiChatProposal proposal)
{
    const std::optional<ParsedBibleReference> source = BibleReferenceParser::parse(proposal.from);
    const std::optional<ParsedBibleReference> target = BibleReferenceParser::parse(proposal.to);
    if (!source || !target) {
        auto appending = self->m_store->appendMessage(
            AiChatMessage::error(QStringLiteral("Couldn't read those references to analyze."), self->m_clock));
        co_await appending;
        if (self) {
            Q_EMIT self->changed();
            Q_EMIT self->jumpToBottomRequested();
        }
        co_return;
    }
    // The translation is settled once, so the text loaded here and the id handed to the view
    // agree. Without a callback it is "kjv".
    const QString translation = self->m_replies.translationId ? self->m_replies.translationId() : QStringLiteral("kjv");
    QString targetText;
    try {
        if (self->m_replies.verseText) {
            auto loading = self->m_replies.verseText(translation, target->bookId, target->chapter, target->verseStart, target->verseEnd);
            targetText = co_await loading;
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AiChatPanel] target text failed: ") + errorMessage(error));
        // A failed load is not fatal: the view still opens, with empty target text.
        targetText.clear();
    }
    // Self is tested first because it may have gone during the load, and only then can its
    // callback be looked at.
    if (!self || !self->m_replies.openReferenceWeight) {
        co_return;
    }
    ReferenceWeightArgs args;
    args.type = referenceTypeFromString(proposal.referenceType);
    args.sourceBookId = source->bookId;
    args.sourceChapter = source->chapter;
    args.sourceVerse = source->verseStart;
    // The label keeps the proposal's own wording, while the numbers around it come from the parsed
    // reference.
    args.sourceRef = proposal.from;
    args.sourceVerseEnd = source->verseEnd;
    args.targetBookId = target->bookId;
    args.targetChapter = target->chapter;
    args.targetVerse = target->verseStart;
    args.targetVerseEnd = target->verseEnd;
    args.targetRef = proposal.to;
    args.targetText = targetText;
    args.translationId = translation;
    self->m_replies.openReferenceWeight(args);
}

void AiChatPanelController::onFollowupAction(AiChatMessagePtr message, const QString &word)
{
    if (!message || !message->followup) {
        return;
    }
    // Opening the map leaves the card as it is, so its other choices remain. The words handled
    // below resolve it first.
    if (word == QLatin1String("open_map")) {
        navigateToConnection(message->followup->passageId);
        return;
    }
    fireAndForget(runFollowupAction(this, std::move(message), word), QStringLiteral("AiChatPanel followup"));
}

// Both follow-up questions are worded from the copied references, so resolving the card first
// loses nothing.
Task<> AiChatPanelController::runFollowupAction(QPointer<AiChatPanelController> self, AiChatMessagePtr message, QString word)
{
    const AiChatFollowup followup = *message->followup;
    auto resolving = self->m_store->updateMessage(message, message->resolveFollowup());
    co_await resolving;
    if (!self) {
        co_return;
    }
    Q_EMIT self->changed();
    if (word == QLatin1String("connect_more")) {
        self->replaceInput(
            QStringLiteral("Suggest another passage that connects with ") + followup.fromRef + QStringLiteral(", and propose the link."));
    } else if (word == QLatin1String("add_topics")) {
        self->replaceInput(QStringLiteral("What topics best capture ") + followup.fromRef + QStringLiteral(" and its link to ")
            + followup.toRef + QStringLiteral("? Suggest a few."));
    } else {
        // A word with no question attached has resolved the card by now; returning here keeps
        // send() from running on whatever the input holds.
        co_return;
    }
    self->send();
}

void AiChatPanelController::navigateToConnection(const QString &passageId)
{
    // Without a navigation callback the tap has no effect.
    if (m_replies.openInApp) {
        m_replies.openInApp(diagramLocation(passageId, QStringLiteral("reference"), true));
    }
}

// --- feature proposals and the YouTube chip ----------------------------------------------

void AiChatPanelController::onFeatureProposalAction(AiChatMessagePtr message, const QString &word)
{
    if (!message || !message->featureProposal) {
        return;
    }
    fireAndForget(runFeatureProposalAction(this, std::move(message), word), QStringLiteral("AiChatPanel feature"));
}

// The moment the card is resolved depends on the answer. A refusal resolves it at once, a topic
// scan only after the scan has returned an id, and a journal proposal before the ingest starts.
Task<> AiChatPanelController::runFeatureProposalAction(QPointer<AiChatPanelController> self, AiChatMessagePtr message, QString word)
{
    const AiChatFeatureProposal proposal = *message->featureProposal;
    AiChatConversationsStore *store = self->m_store;
    if (word != QLatin1String("yes")) {
        auto resolving = store->updateMessage(message, message->resolveFeatureProposal());
        co_await resolving;
        if (self) {
            Q_EMIT self->changed();
        }
        co_return;
    }
    if (proposal.kind == AiChatFeatureProposalKind::topicScan) {
        // With no scanner available the card is left unresolved, just as when a scan is abandoned.
        if (!self->m_replies.runTopicScan) {
            co_return;
        }
        auto scanning = self->m_replies.runTopicScan(proposal.definition, proposal.name);
        const std::optional<QString> topicId = co_await scanning;
        // Left without saving: the offer stays.
        if (!self || !topicId) {
            co_return;
        }
        // Resolving and announcing go through the saved store pointer, so a finished scan is
        // recorded even if the panel closed meanwhile. The system clock stands in for the
        // controller's clock then.
        auto resolving = store->updateMessage(message, message->resolveFeatureProposal());
        co_await resolving;
        auto appending = store->appendMessage(AiChatMessage::assistant(QStringLiteral("“") + proposal.name
                + QStringLiteral("” is saved under Your Topics — opening it now. Refine the definition and re-scan it any time."),
            {}, self ? self->m_clock : Clock::system()));
        co_await appending;
        if (!self) {
            co_return;
        }
        Q_EMIT self->changed();
        if (self->m_replies.openInApp) {
            // The id is encoded so that a slash or other special character in it cannot alter the
            // route.
            self->m_replies.openInApp(QStringLiteral("/topics/") + encodedRouteComponent(*topicId));
        }
        co_return;
    }
    auto resolving = store->updateMessage(message, message->resolveFeatureProposal());
    co_await resolving;
    if (!self) {
        co_return;
    }
    Q_EMIT self->changed();
    // An empty title is passed on as no title. The link is checked only inside the call, after the
    // card has been resolved.
    self->startChatJournalIngest(proposal.url, proposal.title.isEmpty() ? std::nullopt : std::optional(proposal.title));
}

// Returns the first link in the text that yields a video id, without the punctuation around it.
// Links to other sites are passed over, so a video link after them is still found.
std::optional<QString> AiChatPanelController::firstYoutubeUrl(const QString &text)
{
    static const QRegularExpression link(QStringLiteral("https?://\\S+"));
    // The link pattern runs to the next whitespace and so swallows the punctuation of the
    // sentence. A match ending in "abc)," is cut back to "abc", as the whole closing run is
    // removed at once.
    static const QRegularExpression trailing(QStringLiteral("[)\\].,;:!?'\"]+$"));
    QRegularExpressionMatchIterator matches = link.globalMatch(text);
    while (matches.hasNext()) {
        QString candidate = matches.next().captured(0);
        candidate.remove(trailing);
        if (youtubeVideoId(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

void AiChatPanelController::updateYoutubeChip()
{
    std::optional<QString> link = firstYoutubeUrl(m_input);
    // A dismissal holds for that exact link only; a different first link in the input brings the
    // chip back.
    if (link && link == m_dismissedYoutubeUrl) {
        link.reset();
    }
    // The signal goes out only on a real change, so repeated calls with the same link stay quiet.
    if (link != m_youtubeUrl) {
        m_youtubeUrl = link;
        Q_EMIT changed();
    }
}

void AiChatPanelController::dismissYoutubeChip()
{
    // The link is remembered before the reset; in the other order the dismissal would record
    // nothing.
    m_dismissedYoutubeUrl = m_youtubeUrl;
    m_youtubeUrl.reset();
    Q_EMIT changed();
}

void AiChatPanelController::onYoutubeChipTap()
{
    if (!m_youtubeUrl || m_sending) {
        return;
    }
    // Copied first, because the member is cleared before the ingest starts.
    const QString url = *m_youtubeUrl;
    replaceInput(QString());
    m_youtubeUrl.reset();
    Q_EMIT changed();
    startChatJournalIngest(url);
}

// The chip, an accepted journal proposal and an accepted sermon all come through here, so the link
// check covers the three of them.
void AiChatPanelController::startChatJournalIngest(const QString &url, const std::optional<QString> &title)
{
    // Only a video link the journal can read reaches it.
    if (!youtubeVideoId(url)) {
        return;
    }
    fireAndForget(runChatJournalIngest(this, url, title), QStringLiteral("AiChatPanel journal"));
}

// Starts the journal entry, announces it, then watches it. The entry comes first because the watch
// needs its id, and the announcement precedes the watch so that the line about ready notes follows
// it. Without a journal or a start callback nothing is posted.
Task<> AiChatPanelController::runChatJournalIngest(QPointer<AiChatPanelController> self, QString url, std::optional<QString> title)
{
    JournalStore *journal = self->m_replies.journal;
    if (!journal || !self->m_replies.startJournalEntry) {
        co_return;
    }
    AiChatConversationsStore *store = self->m_store;
    Scheduler *scheduler = self->m_replies.scheduler;
    const Clock &clock = self->m_clock;
    auto starting = self->m_replies.startJournalEntry(url, title);
    const JournalEntry entry = co_await starting;
    auto appending = store->appendMessage(AiChatMessage::assistant(
        QStringLiteral("On it — I’m summarizing that sermon into your Journal now. I’ll post a line here when the notes are ready."), {},
        self ? self->m_clock : clock));
    co_await appending;
    // The watch is set before the controller is tested, so a closed panel does not stop it. The
    // scheduler is optional and is passed only when one was supplied.
    if (scheduler) {
        watchJournalIngestForChat(*store, entry.id, *journal, *scheduler);
    } else {
        watchJournalIngestForChat(*store, entry.id, *journal);
    }
    if (!self) {
        co_return;
    }
    Q_EMIT self->changed();
    // Opening the entry is the last step and needs the panel; the entry, the message and the watch
    // do not.
    if (self->m_replies.openInApp) {
        self->m_replies.openInApp(QStringLiteral("/journal/") + encodedRouteComponent(entry.id));
    }
}

// --- suggested sermons -------------------------------------------------------------------

void AiChatPanelController::loadSermonPool()
{
    if (m_sermonPoolRequested || !m_replies.loadSermonPool) {
        return;
    }
    // Set before the load starts, so a call made meanwhile does not start another. A failed or
    // empty load does not clear it.
    m_sermonPoolRequested = true;
    fireAndForget(runLoadSermonPool(this), QStringLiteral("AiChatPanel sermons"));
}

Task<> AiChatPanelController::runLoadSermonPool(QPointer<AiChatPanelController> self)
{
    QList<SuggestedSermon> pool;
    try {
        auto loading = self->m_replies.loadSermonPool();
        pool = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AiChatPanel] sermon pool failed: ") + errorMessage(error));
    }
    // A failed load arrives here as an empty list. The pool then stays unset, and
    // refreshSermonSuggestion keeps the strip empty.
    if (!self || pool.isEmpty()) {
        co_return;
    }
    self->m_sermonPool = std::move(pool);
    Q_EMIT self->changed();
}

// Gives the same non-negative number for a conversation throughout one day and mixes in the day
// number so that it can change the next. Each byte is xored in and multiplied, wrapping at 32
// bits.
qint64 AiChatPanelController::sermonSeed(const QString &conversationId, qint64 day)
{
    quint32 hash = 2166136261u;
    for (const char byte : conversationId.toUtf8()) {
        // Where char is signed, a byte above 127 would extend its sign into the upper bits; the
        // cast keeps it to eight.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    // The product is taken in 64 bits and cut to 32: day 20000 gives 335552380000, of which the
    // low 32 bits are used. The next mask drops the top bit, so a mixed value of 2166136261 comes
    // out as 18652613.
    const quint64 mixed = (quint64(hash) ^ (quint64(day) * 16777619ull)) & 0xFFFFFFFFull;
    return qint64(mixed & 0x7FFFFFFFull);
}

void AiChatPanelController::refreshSermonSuggestion()
{
    if (!m_sermonPool) {
        m_sermonSuggestions.clear();
        return;
    }
    const QString conversationId = m_store->currentId().value_or(QString());
    const QList<AiChatMessagePtr> shown = messages();
    const QList<JournalEntry> entries = m_replies.journal ? m_replies.journal->entries() : QList<JournalEntry>();
    // Whole days since the epoch in UTC, so the day turns at UTC midnight, whatever the local
    // time.
    const qint64 day = m_clock.now().toMSecsSinceEpoch() / 86'400'000;
    // The key stands for the inputs by their counts, for instance "c1/4/30/2/0/20000", so an
    // unchanged conversation costs no new ranking. An input that should trigger a fresh ranking
    // has to change this key.
    const QString key = QStringList{conversationId, QString::number(shown.size()), QString::number(m_sermonPool->size()),
        QString::number(entries.size()), QString::number(m_dismissedSermonUrls.size()), QString::number(day)}
                            .join(QLatin1Char('/'));
    if (key == m_sermonKey) {
        return;
    }
    m_sermonKey = key;
    SermonSuggestionInputs inputs;
    inputs.context = m_context;
    inputs.dismissedUrls = m_dismissedSermonUrls;
    for (const JournalEntry &entry : entries) {
        // Journal entries are reduced to video ids, so two spellings of one link count as the same
        // video. Entries without a link, or with one that has no video id, add nothing.
        if (const std::optional<QString> id = entry.sourceUrl ? youtubeVideoId(*entry.sourceUrl) : std::nullopt) {
            inputs.journalVideoIds.insert(*id);
        }
    }
    inputs.messages = shown;
    inputs.sermons = *m_sermonPool;
    inputs.seed = sermonSeed(conversationId, day);
    m_sermonSuggestions = suggestSermonsForConversation(inputs);
}

void AiChatPanelController::onSermonDismiss(const SermonSuggestion &suggestion)
{
    // Copied because the suggestion may refer to an element of the very list that removeIf
    // rearranges.
    const QString url = suggestion.sermon.url;
    m_dismissedSermonUrls.insert(url);
    m_sermonSuggestions.removeIf([&url](const SermonSuggestion &each) { return each.sermon.url == url; });
    Q_EMIT changed();
}

void AiChatPanelController::onSermonAccept(const SermonSuggestion &suggestion)
{
    // Like the chip, an accepted sermon is ignored while a message is being sent.
    if (m_sending) {
        return;
    }
    // An accepted sermon joins the dismissed ones, so the next ranking receives it as already
    // dealt with.
    m_dismissedSermonUrls.insert(suggestion.sermon.url);
    m_sermonSuggestions.clear();
    Q_EMIT changed();
    startChatJournalIngest(suggestion.sermon.url, suggestion.sermon.title);
}
