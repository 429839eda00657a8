/*
 * Folds typed text into words, a cache key and a phrase, and finds the words of a verse to
 * highlight. Both sides go through the search folding, so they compare alike.
 */
#include "features/bible/application/bible_search/bible_search_query.h"

#include "features/bible/application/bible_search/bible_search_folding.h"
#include "features/bible/application/bible_search/porter_stem.h"

namespace {

bool isSearchQuoteMark(QChar ch)
{
    const char16_t c = ch.unicode();
    return c == 0x0022 || c == 0x201C || c == 0x201D;
}

} // namespace

BibleSearchQuery BibleSearchQuery::parse(const QString &text)
{
    BibleSearchQuery query;
    query.m_raw = text.trimmed();
    // The length test keeps a bare pair of quote marks from counting as quoted, while a single
    // letter between two marks does count.
    query.m_quoted = query.m_raw.size() > 2 && isSearchQuoteMark(query.m_raw.front()) && isSearchQuoteMark(query.m_raw.back());
    query.m_words = normalizeForSearch(query.m_raw).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString joined = query.m_words.join(QLatin1Char(' '));
    // The prefix keeps a quoted query and the same words unquoted from sharing one cached result.
    query.m_key = (query.m_quoted ? QStringLiteral("q:") : QString()) + joined;
    if (query.m_words.size() >= 2) {
        query.m_phrase = QLatin1Char(' ') + joined;
    }
    return query;
}

QString BibleSearchQuery::unquoted() const
{
    QString text = m_raw;
    text.removeIf([](QChar ch) { return isSearchQuoteMark(ch); });
    return text.trimmed();
}

QString BibleSearchQuery::onlineText() const
{
    if (m_words.size() == 1) {
        return porterStem(m_words.front()) + QLatin1Char('*');
    }
    return unquoted();
}

QList<SearchHighlightRange> searchHighlightRanges(const QString &text, const QStringList &words, bool stemMatching)
{
    QList<SearchHighlightRange> ranges;
    if (words.isEmpty()) {
        return ranges;
    }
    QStringList stems;
    if (stemMatching) {
        stems.reserve(words.size());
        for (const QString &word : words) {
            stems.append(porterStem(word));
        }
    }
    const auto beginsWithOne = [](const QString &candidate, const QStringList &prefixes) {
        for (const QString &prefix : prefixes) {
            if (candidate.startsWith(prefix)) {
                return true;
            }
        }
        return false;
    };
    // Offsets come from the original text and the folded form serves only for comparing, so the
    // ranges fit the text as displayed.
    forEachSearchWord(text, [&](qsizetype start, qsizetype length) {
        const QString folded = foldSearchWord(QStringView(text).mid(start, length));
        if (folded.isEmpty()) {
            return;
        }
        // For the query "loved", the word "loves" fails the plain prefix test but matches by stem,
        // since both stem to "love". Without stem matching `stems` is empty and never consulted.
        if (beginsWithOne(folded, words) || (stemMatching && beginsWithOne(porterStem(folded), stems))) {
            ranges.append(SearchHighlightRange{int(start), int(start + length)});
        }
    });
    return ranges;
}
