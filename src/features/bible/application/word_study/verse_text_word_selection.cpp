/*
 * Cuts a verse's text into tokens, numbers the repeats of each word, and turns a word into a
 * selection whose Strong's number can be looked up. Scopes are cut on first request and cached by
 * verse id. Alignments arrive separately: prefetchAlignment must have finished for a verse and
 * translation before strongForWord can answer for it. Both caches hold until forgetVerses, so
 * changed text or a new service does not show in entries already stored.
 */
#include "features/bible/application/word_study/verse_text_word_selection.h"

#include "services/bible/tagged_text_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/verse_text/verse_tokens.h"

VerseTextWordSelection::VerseTextWordSelection(VerseText text, WordStudyService *service)
    : m_text(std::move(text))
    , m_service(service ? service : &WordStudyService::instance())
{ }

QString VerseTextWordSelection::wordKey(const QString &token)
{
    if (TaggedTextService::hasAncientScript(token)) {
        return TaggedTextService::normalizeAncient(token);
    }
    return WordStudyService::normalizeWord(token);
}

VerseTokenScope VerseTextWordSelection::scopeOf(const QString &text)
{
    VerseTokenScope scope;
    QHash<QString, int> seen;
    for (const QString &token : splitVerseTokens(text)) {
        const QString key = isVerseWordToken(token) ? wordKey(token) : QString();
        // Tokens that are not words, or whose key normalises to nothing, stay in the list so that
        // a token's index remains its position in the whole verse.
        if (key.isEmpty()) {
            scope.tokens.append({token, false, 0});
        } else {
            // The counter is read before it grows: two tokens with the same key get occurrences 0
            // and 1.
            scope.tokens.append({token, true, seen[key]++});
        }
    }
    return scope;
}

// The pointer stays valid until forgetVerses. A malformed id or a verse without text gives null
// and is not cached, so the next call asks again.
const VerseTokenScope *VerseTextWordSelection::verseScope(const QString &verseId) const
{
    if (const auto it = m_scopes.find(verseId); it != m_scopes.end()) {
        return &it->second;
    }
    const QStringList parts = verseId.split(QLatin1Char(':'));
    if (parts.size() != 3 || !m_text) {
        return nullptr;
    }
    const std::optional<QString> text = m_text(parts.at(0), parts.at(1).toInt(), parts.at(2).toInt());
    if (!text) {
        return nullptr;
    }
    return &m_scopes.emplace(verseId, scopeOf(*text)).first->second;
}

std::optional<SelectedWord> VerseTextWordSelection::wordOf(
    const QString &translationId, const QString &bookId, int chapter, int verse, const QString &word, int n) const
{
    const VerseTokenScope *scope = verseScope(verseInteractionId(bookId, chapter, verse));
    if (!scope) {
        return std::nullopt;
    }
    const QString key = wordKey(word);
    int seen = 0;
    for (int i = 0; i < scope->tokens.size(); ++i) {
        const VerseTokenScope::Token &token = scope->tokens.at(i);
        if (!token.isWord || wordKey(token.text) != key) {
            continue;
        }
        // Skips the first n matches: with n = 1 the first match makes seen 1 and is passed over,
        // the second is returned.
        if (seen++ < n) {
            continue;
        }
        return SelectedWord{
            wordInteractionId(bookId, chapter, verse, i), translationId, bookId, chapter, verse, token.text, token.occurrence, i};
    }
    return std::nullopt;
}

Task<> VerseTextWordSelection::prefetchAlignment(QString bookId, int chapter, QString translationId, int verse)
{
    const QString key = translationId + QLatin1Char('|') + verseInteractionId(bookId, chapter, verse);
    try {
        VerseAlignmentMap map = co_await m_service->alignVerseTokens(bookId, chapter, translationId, verse);
        // Stored only after the await succeeds, so a failed fetch keeps an earlier map for the
        // same key.
        m_alignments.insert(key, std::move(map));
    } catch (...) { }
}

std::optional<QString> VerseTextWordSelection::strongForWord(const SelectedWord &word) const
{
    const auto it
        = m_alignments.constFind(word.translationId + QLatin1Char('|') + verseInteractionId(word.bookId, word.chapter, word.verse));
    if (it == m_alignments.constEnd()) {
        return std::nullopt;
    }
    // Must be built just as scopeOf counts, normalised key plus occurrence, or the lookup misses.
    const auto number = it->constFind(wordKey(word.word) + QLatin1Char('|') + QString::number(word.occurrence));
    if (number == it->constEnd()) {
        return std::nullopt;
    }
    return *number;
}

void VerseTextWordSelection::forgetVerses()
{
    m_scopes.clear();
    m_alignments.clear();
}
