/*
 * Compares the commentators on a range of verses, with the server naming the voices. A start joins
 * the range's run or begins one, whose generation tries the session cache, then the stored
 * preferences, and only then the AI client. Status events bring the roster, and partial replies
 * become previews once it is known. The final reply is kept as its raw JSON, so a stored
 * comparison and a fresh one are read by the same resultFrom. The range's key ties it all
 * together: runs, both caches and the request.
 */
#include "features/bible/application/commentary/range_consensus_service.h"

#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"
#include "utils/log.h"

#include <QHashFunctions>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The member's text: a string as it is, a missing member or null as empty, anything
// else as its JSON.
QString rosterText(const Json &object, std::string_view key)
{
    return jsonText(JsonRead::memberOrNull(object, key));
}

// Unlike rosterText, a value of another type counts as absent and is not turned into text.
std::optional<QString> rosterOptionalString(const Json &object, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    return value.is_string() ? std::optional<QString>(qs(value.get<std::string>())) : std::nullopt;
}

} // namespace

ConsensusRange::ConsensusRange(
    QString bookId, QString bookName, int chapter, int fromVerse, int toVerse, std::optional<QStringList> commentatorIds)
    : m_bookId(std::move(bookId))
    , m_bookName(std::move(bookName))
    , m_chapter(chapter)
    , m_fromVerse(fromVerse)
    , m_toVerse(toVerse)
{
    // An empty list means the same as no list, and sorting makes the order irrelevant: the choices
    // "b, a" and "a, b" get one key and so share a run and a cached result. Duplicates are kept
    // and do change the key.
    if (commentatorIds && !commentatorIds->isEmpty()) {
        QStringList sorted = *commentatorIds;
        std::sort(sorted.begin(), sorted.end());
        m_commentatorIds = std::move(sorted);
    }
}

QString ConsensusRange::key() const
{
    // For example "JHN:3:16-18", or "JHN:3:16-18|a,b" with chosen commentators; a single verse
    // reads "16-16". The display name is left out, so it does not split the cache. The key is part
    // of the preference key, so a change of format makes stored results unfindable.
    QString key = m_bookId + QLatin1Char(':') + QString::number(m_chapter) + QLatin1Char(':') + QString::number(m_fromVerse)
        + QLatin1Char('-') + QString::number(m_toVerse);
    if (m_commentatorIds) {
        key += QLatin1Char('|') + m_commentatorIds->join(QLatin1Char(','));
    }
    return key;
}

QString ConsensusRange::label() const
{
    QString label = m_bookName + QLatin1Char(' ') + QString::number(m_chapter) + QLatin1Char(':') + QString::number(m_fromVerse);
    // Verses 16 to 18 give "John 3:16–18" with an en dash; 16 to 16 gives "John 3:16".
    if (m_fromVerse < m_toVerse) {
        label += QChar(0x2013) + QString::number(m_toVerse);
    }
    return label;
}

size_t qHash(const ConsensusRange &range, size_t seed)
{
    return qHash(range.key(), seed);
}

RangeConsensusService &RangeConsensusService::instance()
{
    static RangeConsensusService service;
    return service;
}

RangeConsensusService::RangeConsensusService() = default;

RangeConsensusService::RangeConsensusService(RangeConsensusDeps deps)
    : m_deps(deps)
{ }

PreferenceStore &RangeConsensusService::prefs() const
{
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

AiGenerationClient &RangeConsensusService::client() const
{
    return m_deps.client ? *m_deps.client : AiGenerationClient::instance();
}

std::shared_ptr<ConsensusRun> RangeConsensusService::start(const ConsensusRange &range)
{
    // The lambda is no coroutine itself: it copies the range into generate's own frame, so nothing
    // depends on its captures once it returns. The service, however, must outlive the run.
    return m_runs.start(
        range.key(), range.key(), [this, range](std::shared_ptr<ConsensusRun> created) { return generate(range, std::move(created)); });
}

std::shared_ptr<ConsensusRun> RangeConsensusService::runFor(const ConsensusRange &range) const
{
    return m_runs.find(range.key());
}

std::optional<RangeConsensusResult> RangeConsensusService::inSession(const ConsensusRange &range) const
{
    const auto found = m_cache.constFind(range.key());
    return found != m_cache.constEnd() ? std::optional<RangeConsensusResult>(found.value()) : std::nullopt;
}

Task<std::optional<RangeConsensusResult>> RangeConsensusService::cached(ConsensusRange range)
{
    const QString key = range.key();
    if (std::optional<RangeConsensusResult> held = inSession(range)) {
        co_return held;
    }
    // A failed read or unreadable JSON counts as nothing stored, so generate goes on to ask the
    // server instead of failing the run.
    try {
        const std::optional<QString> text = prefs().getString(kCachePrefix + key);
        if (!text) {
            co_return std::nullopt;
        }
        const Json output = parseJson(*text);
        if (!output.is_object()) {
            co_return std::nullopt;
        }
        std::optional<RangeConsensusResult> result = resultFrom(range, output);
        // Only a usable result enters the session cache; stored text without one stays where it is
        // until a later comparison overwrites it.
        if (result) {
            m_cache.insert(key, *result);
        }
        co_return result;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

Task<CommentaryConsensus> RangeConsensusService::generate(ConsensusRange range, std::shared_ptr<ConsensusRun> run)
{
    auto reading = cached(range);
    // Asked again here although a view may have looked already: a start for a range that is stored
    // then costs no request. The voices are published before the consensus is returned, so the
    // names are there when the run settles.
    if (std::optional<RangeConsensusResult> stored = co_await reading) {
        run->voices().setValue(stored->voices);
        co_return std::move(stored->consensus);
    }
    // Previews wait for the roster: without it their voice numbers name nobody.
    auto voiceCount = std::make_shared<int>(0);
    // Called for each status event and once more for the final output. An empty roster is ignored,
    // so an event without one does not wipe out names already published. The count is set before
    // the notifier, so previews go ahead even if a listener throws. It is shared with the preview
    // callback, and both callbacks hold the run themselves because they are moved away into the
    // client.
    const auto publishVoices = [run, voiceCount](const QList<CommentaryVoice> &voices) {
        if (voices.isEmpty()) {
            return;
        }
        *voiceCount = int(voices.size());
        try {
            run->voices().setValue(voices);
        } catch (...) {
            // A view that failed on the roster stops nothing.
        }
    };
    AnalysisRequestOptions options;
    options.extraFields = rangeRequestFields(range);
    options.signedOutMessage = kSignedOutMessage;
    options.fallbackError = kFailedMessage;
    options.onStatus = [range, publishVoices](const Json &event) { publishVoices(rangeVoicesFrom(range, event)); };
    options.onPartial = [run, voiceCount](const Json &partial) {
        if (*voiceCount < 1) {
            return;
        }
        try {
            run->partial().setValue(CommentaryConsensus::fromJson(partial, *voiceCount));
        } catch (...) {
            // A preview that cannot be shown stops nothing.
        }
    };
    auto asking = client().fetchAnalysisOutput(kKind, range.label(), range.key(), std::move(options));
    const Json output = co_await asking;
    // Covers a reply whose status events named nobody. When the same roster was already published,
    // the notifier sees an equal value and stays silent.
    publishVoices(rangeVoicesFrom(range, output));
    std::optional<RangeConsensusResult> result = resultFrom(range, output);
    // Happens when the reply names no usable commentator or its consensus has no voices. Nothing
    // has been cached at this point, so the next start asks again; as a StateError, the message is
    // shown to the user as it is.
    if (!result) {
        throw StateError(kFailedMessage);
    }
    // Memory comes first: whatever goes wrong with storing below, the result is at hand for the
    // rest of the session and the run still succeeds.
    m_cache.insert(range.key(), *result);
    try {
        const QString text = toJsonString(output);
        // Measured in UTF-16 units, not bytes. A longer output is held for this session only.
        if (text.size() <= kMaxStoredOutput) {
            prefs().setString(kCachePrefix + range.key(), text);
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[RangeConsensus] could not store a consensus: %1").arg(errorMessage(error)));
    }
    co_return std::move(result->consensus);
}

std::optional<RangeConsensusResult> RangeConsensusService::resultFrom(const ConsensusRange &range, const Json &reply)
{
    // Read before the consensus, which needs the number of voices to interpret the voice numbers
    // in the reply.
    QList<CommentaryVoice> voices = rangeVoicesFrom(range, reply);
    if (voices.isEmpty()) {
        return std::nullopt;
    }
    CommentaryConsensus consensus = CommentaryConsensus::fromJson(reply, int(voices.size()));
    if (consensus.voices.isEmpty()) {
        return std::nullopt;
    }
    return RangeConsensusResult{std::move(consensus), std::move(voices)};
}

QList<CommentaryVoice> RangeConsensusService::rangeVoicesFrom(const ConsensusRange &range, const Json &reply)
{
    const Json &roster = JsonRead::memberOrNull(reply, "roster");
    if (!roster.is_array()) {
        return {};
    }
    const Json &texts = JsonRead::memberOrNull(reply, "texts");
    QList<CommentaryVoice> voices;
    // Texts are matched by the roster index i, not by the place in the result: if the second of
    // three members has no author, the third becomes the second voice but still reads texts[2].
    for (size_t i = 0; i < roster.size(); ++i) {
        const Json &member = roster[i];
        if (!member.is_object()) {
            continue;
        }
        CommentaryVoice voice;
        voice.author = rosterText(member, "author").trimmed();
        if (voice.author.isEmpty()) {
            continue;
        }
        voice.category = commentaryCategoryFromLabel(rosterText(member, "category"));
        voice.portrait = rosterOptionalString(member, "portrait_url");
        voice.period = rosterOptionalString(member, "period");
        // Without an id the roster index stands in, such as "voice-2" for the third member, which
        // keeps the entry ids of nameless ids apart.
        const QString commentatorId = !JsonRead::isNullOrMissing(member, "commentator_id") ? rosterText(member, "commentator_id")
                                                                                           : QStringLiteral("voice-%1").arg(i);

        // Reads the voice by reference, so author, category, portrait and period must be set
        // before the first call. An id looks like "voice-2-JHN:3:16-18-0".
        const auto entryAt = [&](qsizetype index, const QString &text, int verse) {
            CommentaryEntry entry;
            entry.id = commentatorId + QLatin1Char('-') + range.key() + QLatin1Char('-') + QString::number(index);
            entry.category = voice.category;
            entry.author = voice.author;
            entry.text = text;
            entry.book = range.bookName();
            entry.chapter = range.chapter();
            entry.verse = verse;
            entry.portrait = voice.portrait;
            entry.period = voice.period;
            return entry;
        };
        // The texts may be missing or fewer than the roster; such a member keeps its place through
        // the placeholder entry below.
        if (texts.is_array() && i < texts.size() && texts[i].is_array()) {
            const Json &passages = texts[i];
            for (size_t j = 0; j < passages.size(); ++j) {
                const Json &passage = passages[j];
                if (!passage.is_object()) {
                    continue;
                }
                const QString text = rosterText(passage, "text").trimmed();
                if (text.isEmpty()) {
                    continue;
                }
                const Json &verses = JsonRead::memberOrNull(passage, "verses");
                // An entry carries one verse, so a passage on verses 17 and 18 is filed under 17;
                // without a numeric first verse it goes to the start of the range.
                const int verse
                    = verses.is_array() && !verses.empty() && verses[0].is_number() ? int(verses[0].get<double>()) : range.fromVerse();
                // The index j counts skipped passages too, so ids may have gaps but do not repeat
                // within a voice.
                voice.entries.append(entryAt(qsizetype(j), text, verse));
            }
        }
        if (voice.entries.isEmpty()) {
            // Still a voice: the server counted it, and its number must keep its place.
            voice.entries.append(entryAt(0, QStringLiteral(" "), range.fromVerse()));
        }
        voices.append(std::move(voice));
    }
    return voices;
}

Json RangeConsensusService::rangeRequestFields(const ConsensusRange &range)
{
    Json fields
        = {{"book_id", ss(range.bookId())}, {"chapter", range.chapter()}, {"verse_from", range.fromVerse()}, {"verse_to", range.toVerse()}};
    // The field is left out altogether when no commentators were chosen, rather than sent empty.
    if (range.commentatorIds()) {
        fields["commentator_ids"] = jsonStringList(*range.commentatorIds());
    }
    return fields;
}

std::optional<std::pair<int, int>> RangeConsensusService::versesOfReference(const QString &reference)
{
    // Anchored to the end, hence the trimming, and taking a hyphen or an en dash. "John 3:16–18"
    // gives 16 and 18, "John 3:16" gives 16 twice, and "John 3" gives none.
    static const QRegularExpression pattern(QStringLiteral(":(\\d+)(?:[-\\x{2013}](\\d+))?$"));
    const QRegularExpressionMatch match = pattern.match(reference.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool firstOk = false;
    const int first = match.captured(1).toInt(&firstOk);
    // Starts as true because a single verse has no second number to convert. Digits too large for
    // an int clear the flag, and the whole reference then gives none.
    bool secondOk = true;
    const int second = match.hasCaptured(2) ? match.captured(2).toInt(&secondOk) : first;
    if (!firstOk || !secondOk) {
        return std::nullopt;
    }
    // Puts a reversed range in order: "3:18-16" also gives 16 and 18.
    return std::make_pair(std::min(first, second), std::max(first, second));
}
