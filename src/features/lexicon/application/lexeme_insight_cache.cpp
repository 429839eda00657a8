/*
 * Builds the text pieces, store access and client call that the kinds of lexeme reading share, so
 * that the cache template holds only what depends on the reading's type. Reads and writes go
 * through one key function and so meet at the same entry. Injected dependencies win over the
 * process-wide ones, and a registry of callbacks lets the registered memories be emptied together.
 */
#include "features/lexicon/application/lexeme_insight_cache.h"

#include "features/lexicon/data/lexicon_finder_index.h"
#include "services/ai/ai_generation_client.h"
#include "services/ai/analysis_output_store.h"
#include "services/preferences/preference_store.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// Function-local, so the list exists from the first call on: a cache built during static
// initialisation in another source file can register whatever order the files are initialised in.
std::vector<std::function<void()>> &lexemeInsightMemories()
{
    static std::vector<std::function<void()>> forgets;
    return forgets;
}

} // namespace

namespace LexemeInsightCommon {

QString storeKey(const QString &key)
{
    return kCachePrefix + QLatin1Char(':') + key;
}

PreferenceStore &prefsOf(const LexemeInsightDeps &deps)
{
    return deps.prefs ? *deps.prefs : PreferenceStore::instance();
}

AiGenerationClient &aiOf(const LexemeInsightDeps &deps)
{
    return deps.ai ? *deps.ai : AiGenerationClient::instance();
}

// `deps` is taken by value so that the coroutine frame owns the finder callback while the load is
// suspended; a reference could dangle by then.
Task<std::shared_ptr<const LexiconFinderIndex>> loadFinder(LexemeInsightDeps deps)
{
    if (deps.finder) {
        auto injected = deps.finder();
        co_return co_await injected;
    }
    auto loading = LexiconFinderIndex::load();
    co_return co_await loading;
}

QString optionalText(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return {};
    }
    if (!it->is_string()) {
        throw JsonDecodeError(QString::fromLatin1(key), QStringLiteral("is not a text"));
    }
    return QString::fromStdString(it->get<std::string>()).trimmed();
}

QString identityLine(const FinderLemma &lemma)
{
    return lemma.id + QLatin1Char(' ') + lemma.lemma + QStringLiteral(" (") + lemma.translit + QStringLiteral(") — gloss: ") + lemma.gloss;
}

QString renderingList(const FinderLemma &lemma)
{
    // Sorted so that the text does not depend on the order keys() gives: "web" and "kjv" come out
    // as "kjv:…, web:…".
    QStringList translations = lemma.renderings.keys();
    std::sort(translations.begin(), translations.end());
    QStringList parts;
    parts.reserve(translations.size());
    for (const QString &translation : translations) {
        parts.append(translation + QLatin1Char(':') + lemma.renderings.value(translation));
    }
    return parts.join(QStringLiteral(", "));
}

std::optional<Json> readStored(PreferenceStore &prefs, const QString &key, const QString &tag)
{
    return AnalysisOutputStore::read(prefs, storeKey(key), tag);
}

void writeStored(PreferenceStore &prefs, const QString &key, const Json &output, const QString &tag)
{
    AnalysisOutputStore::write(prefs, storeKey(key), output, tag);
}

Task<Json> request(
    AiGenerationClient &ai, QString key, QString passageText, QString fallbackError, std::function<void(const Json &partial)> onPartial)
{
    AnalysisRequestOptions options;
    options.signedOutMessage = kSignedOutMessage;
    options.fallbackError = std::move(fallbackError);
    options.onPartial = std::move(onPartial);
    auto fetching = ai.fetchAnalysisOutput(kKind, std::move(key), std::move(passageText), std::move(options));
    co_return co_await fetching;
}

void forgetAllForTesting()
{
    for (const std::function<void()> &forget : lexemeInsightMemories()) {
        forget();
    }
}

// Nothing removes a callback again. LexemeInsightCache registers one that captures its own `this`,
// so an instance must still exist whenever forgetAllForTesting() runs.
void registerMemory(std::function<void()> forget)
{
    lexemeInsightMemories().push_back(std::move(forget));
}

} // namespace LexemeInsightCommon
