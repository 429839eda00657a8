#pragma once

#include "utils/errors.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/task.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AiGenerationClient;
class LexiconFinderIndex;
class PreferenceStore;
struct FinderLemma;

// What the lexeme page's AI readings (chart explanations, comparisons, word histories) use.
struct LexemeInsightDeps
{
    // Default: the process's preference store, reached at each use.
    PreferenceStore *prefs = nullptr;
    // Default: the process's client.
    AiGenerationClient *ai = nullptr;
    // Default: the process's finder index.
    std::function<Task<std::shared_ptr<const LexiconFinderIndex>>()> finder;
};

// The one way the lexeme page's AI readings are asked for and kept. Each reading is a
// request of kind "lexeme_insight" whose passage reference is its key ("chart:…",
// "compare:…", "history:…") and whose passage text begins "MODE:"; a finished reading is
// kept for the process in its kind's memory map and on the device as the JSON text of the
// function's output under "li_cache_v1:" + key (device-wide, never deleted here).
namespace LexemeInsightCommon {
inline const QString kCachePrefix = QStringLiteral("li_cache_v1");
inline const QString kKind = QStringLiteral("lexeme_insight");
inline const QString kSignedOutMessage = QStringLiteral("Sign in to use AI analysis.");

// "li_cache_v1:" + key.
QString storeKey(const QString &key);

PreferenceStore &prefsOf(const LexemeInsightDeps &deps);
AiGenerationClient &aiOf(const LexemeInsightDeps &deps);
// The injected finder, else the process's.
Task<std::shared_ptr<const LexiconFinderIndex>> loadFinder(LexemeInsightDeps deps);

// The text under `key` of an output object, trimmed; the empty text when absent or null.
// A present value of another type is a broken reply: throws JsonDecodeError.
QString optionalText(const Json &object, const char *key);

// "G0026 ἀγάπη (agapē) — gloss: love".
QString identityLine(const FinderLemma &lemma);
// The word's top renderings by translation id as text: "kjv:love, web:love"; empty when
// it has none.
QString renderingList(const FinderLemma &lemma);

// The stored output object of `key`, or none when nothing is stored or the text is not a
// JSON object (decoded depth-limited). What fails is logged under `tag`, without the key
// or the text.
std::optional<Json> readStored(PreferenceStore &prefs, const QString &key, const QString &tag);
// Stores the output object's JSON text; a failure is logged and otherwise ignored.
void writeStored(PreferenceStore &prefs, const QString &key, const Json &output, const QString &tag);

// Streams one reading: kind "lexeme_insight", the key as passage reference, the signed-out
// sentence of the lexicon and the caller's fallback. Answers the final output object;
// the client's errors (signed out, time-out, server error, no output) pass as they are.
Task<Json> request(AiGenerationClient &ai, QString key, QString passageText, QString fallbackError,
    std::function<void(const Json &partial)> onPartial);

// Every reading kind's memory map, for the tests that play a second process.
void forgetAllForTesting();
void registerMemory(std::function<void()> forget);
} // namespace LexemeInsightCommon

// The process-wide memory of one kind of reading (one instance per kind, living for the
// process), `T` having `static T fromJson(const Json
// &)` (throws on a broken value) and `bool isEmpty() const`. Unbounded and never cleared
// while the process runs: a reading is asked for once, and each is a few hundred bytes.
template<typename T>
class LexemeInsightCache
{
public:
    explicit LexemeInsightCache(QString tag)
        : m_tag(std::move(tag))
    {
        LexemeInsightCommon::registerMemory([this] { m_memory.clear(); });
    }
    LexemeInsightCache(const LexemeInsightCache &) = delete;
    LexemeInsightCache &operator=(const LexemeInsightCache &) = delete;

    std::optional<T> cached(const QString &key) const
    {
        const auto it = m_memory.constFind(key);
        if (it == m_memory.constEnd()) {
            return std::nullopt;
        }
        return *it;
    }

    // The memory entry, else the stored copy (then kept in memory). A stored copy that does
    // not decode, is not an object, fails to parse or reads empty is none: the reading is
    // asked for again and its answer replaces it.
    std::optional<T> persisted(PreferenceStore &prefs, const QString &key)
    {
        if (auto remembered = cached(key)) {
            return remembered;
        }
        const std::optional<Json> stored = LexemeInsightCommon::readStored(prefs, key, m_tag);
        if (!stored) {
            return std::nullopt;
        }
        try {
            T reading = T::fromJson(*stored);
            if (reading.isEmpty()) {
                return std::nullopt;
            }
            m_memory.insert(key, reading);
            return reading;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("%1 a stored reading does not decode: %2").arg(m_tag, errorMessage(error)));
            return std::nullopt;
        }
    }

    // A partial-result handler that passes each preview that reads as something; previews
    // that do not decode yet are skipped.
    static std::function<void(const Json &)> previews(std::function<void(const T &)> onPartial)
    {
        return [onPartial = std::move(onPartial)](const Json &partial) {
            if (!onPartial) {
                return;
            }
            try {
                const T preview = T::fromJson(partial);
                if (!preview.isEmpty()) {
                    onPartial(preview);
                }
            } catch (const std::exception &) {
                // A half-written reply shows nothing new until it decodes.
            }
        };
    }

    // The final reading: an empty one throws StateError(emptyMessage) and keeps nothing;
    // otherwise it is kept in memory and its output stored, and returned.
    T keepFinal(PreferenceStore &prefs, const QString &key, T reading, const Json &output, const QString &emptyMessage)
    {
        if (reading.isEmpty()) {
            throw StateError(emptyMessage);
        }
        m_memory.insert(key, reading);
        LexemeInsightCommon::writeStored(prefs, key, output, m_tag);
        return reading;
    }

    // For the memory figures of the benchmarks.
    qsizetype size() const { return m_memory.size(); }
    const QHash<QString, T> &entries() const { return m_memory; }

private:
    QString m_tag;
    QHash<QString, T> m_memory;
};
