#include "features/insights/domain/readings_agree.h"

#include "services/bible/tagged_text_service.h"

#include <algorithm>
#include <vector>

QStringList editionReadingTokens(const QString &text)
{
    // By hand rather than by pattern: a chapter compares thousands of verses. Separators
    // are white space, the maqaf, the em and en dashes and the hyphen; a layout mark in
    // braces counts as a space.
    QStringList tokens;
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) {
        if (end > start) {
            QString folded = TaggedTextService::normalizeAncient(text.mid(start, end - start));
            if (!folded.isEmpty()) {
                tokens.append(std::move(folded));
            }
        }
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('{')) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
            if (close > i) {
                flush(i);
                i = close;
                start = i + 1;
                continue;
            }
        }
        const char16_t c = ch.unicode();
        if (ch.isSpace() || c == 0x05BE || c == 0x2014 || c == 0x2013 || c == u'-') {
            flush(i);
            start = i + 1;
        }
    }
    flush(size);
    return tokens;
}

bool readingsAgree(const QString &first, const QString &second)
{
    return readingTokensAgree(editionReadingTokens(first), editionReadingTokens(second));
}

bool readingTokensAgree(const QStringList &a, const QStringList &b)
{
    if (a.isEmpty() || b.isEmpty()) {
        return a.isEmpty() && b.isEmpty();
    }
    // Tokens compared by hash first, then by text.
    std::vector<size_t> hashA(a.size());
    std::vector<size_t> hashB(b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        hashA[size_t(i)] = qHash(a.at(i));
    }
    for (qsizetype j = 0; j < b.size(); ++j) {
        hashB[size_t(j)] = qHash(b.at(j));
    }
    // The longest common subsequence over two rows of the table.
    std::vector<int> previous(size_t(b.size()) + 1, 0);
    std::vector<int> current(size_t(b.size()) + 1, 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        const size_t ha = hashA[size_t(i - 1)];
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const bool same = ha == hashB[size_t(j - 1)] && a.at(i - 1) == b.at(j - 1);
            current[size_t(j)] = same ? previous[size_t(j - 1)] + 1 : std::max(previous[size_t(j)], current[size_t(j - 1)]);
        }
        std::swap(previous, current);
    }
    const double lcs = previous[size_t(b.size())];
    return 2.0 * lcs / double(a.size() + b.size()) >= 0.94;
}
