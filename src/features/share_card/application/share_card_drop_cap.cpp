/*
 * Splits text around its first letter or digit, working on whole grapheme clusters so that a base
 * letter and its combining marks are never separated.
 */
#include "features/share_card/application/share_card_drop_cap.h"

#include <QList>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {

QList<QString> clusters(const QString &text)
{
    QList<QString> out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start) {
            out << text.mid(start, end - start);
        }
        start = end;
    }
    return out;
}

const QRegularExpression &initialStart()
{
    // Anchored to the start, so a cluster counts by its first code point and an accented letter
    // still matches when its mark is a separate one.
    static const QRegularExpression pattern(QStringLiteral("^[\\p{L}\\p{N}]"), QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

} // namespace

ShareCardDropCap splitDropCap(const QString &text)
{
    if (text.isEmpty()) {
        return {};
    }
    const QList<QString> parts = clusters(text);
    qsizetype index = 0;
    for (; index < parts.size(); ++index) {
        if (initialStart().match(parts[index]).hasMatch()) {
            break;
        }
    }
    ShareCardDropCap split;
    if (index == parts.size()) {
        // Punctuation alone has no lead: "..." gives the initial "." and the rest "..", whereas
        // "(In" gives "(", "I" and "n".
        index = 0;
    } else {
        for (qsizetype i = 0; i < index; ++i) {
            split.lead += parts[i];
        }
    }
    split.initial = parts.value(index);
    for (qsizetype i = index + 1; i < parts.size(); ++i) {
        split.rest += parts[i];
    }
    return split;
}

int graphemeClusterCount(const QString &text)
{
    return int(clusters(text).size());
}
