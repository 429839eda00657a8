#include "features/insights/domain/readings_agree.h"

#include "services/bible/tagged_text_service.h"

#include <QRegularExpression>

#include <algorithm>

QStringList editionReadingTokens(const QString &text)
{
    static const QRegularExpression layoutMark(QStringLiteral("\\{[^}]*\\}"));
    static const QRegularExpression separators(QStringLiteral("[\\s־—–-]+"));
    QStringList tokens;
    for (const QString &piece : QString(text).replace(layoutMark, QStringLiteral(" ")).split(separators)) {
        const QString folded = TaggedTextService::normalizeAncient(piece);
        if (!folded.isEmpty()) {
            tokens.append(folded);
        }
    }
    return tokens;
}

bool readingsAgree(const QString &first, const QString &second)
{
    const QStringList a = editionReadingTokens(first);
    const QStringList b = editionReadingTokens(second);
    if (a.isEmpty() || b.isEmpty()) {
        return a.isEmpty() && b.isEmpty();
    }
    // The longest common subsequence over two rows of the table.
    QList<int> previous(b.size() + 1, 0);
    QList<int> current(b.size() + 1, 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            current[j] = a.at(i - 1) == b.at(j - 1) ? previous[j - 1] + 1 : std::max(previous[j], current[j - 1]);
        }
        std::swap(previous, current);
    }
    const double lcs = previous[b.size()];
    return 2.0 * lcs / double(a.size() + b.size()) >= 0.94;
}
