/*
 * Builds the route strings of the summary and comparison pages, and the plain text of a finished
 * summary. Both paths pass their ids through one encoder, so an id cannot add a segment or a query
 * of its own. The text is collected as a list of lines and joined at the end, which is why an
 * empty entry stands for a blank line.
 */
#include "features/commentary_summary/domain/chapter_summary_text.h"

#include <QStringList>
#include <QUrl>

namespace {

// One id as a path segment or query value: every reserved character is encoded.
QString chapterRouteValue(const QString &id)
{
    // The encoded form is pure ASCII, so reading it as Latin-1 loses nothing: "a/b" becomes
    // "a%2Fb" and stays one segment.
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

} // namespace

QString chapterSummaryPath(const QString &commentatorId, const QString &bookId, int chapter)
{
    return QStringLiteral("/commentary/summary/") + chapterRouteValue(commentatorId) + QLatin1Char('/') + chapterRouteValue(bookId)
        + QLatin1Char('/') + QString::number(chapter);
}

QString chapterComparePath(const QString &bookId, int chapter, const QString &leadId)
{
    return QStringLiteral("/commentary/compare/") + chapterRouteValue(bookId) + QLatin1Char('/') + QString::number(chapter)
        + QStringLiteral("?lead=") + chapterRouteValue(leadId);
}

QString chapterSummaryAsText(const ChapterSummary &summary, const QString &bookName, const QString &commentatorName)
{
    QStringList lines;
    lines.append(commentatorName + QStringLiteral(" on ") + bookName + QLatin1Char(' ') + QString::number(summary.chapter));
    if (!summary.headline.isEmpty()) {
        lines.append(QString());
        lines.append(summary.headline);
    }
    for (const ChapterMovement &movement : summary.movements) {
        lines.append(QString());
        lines.append(movement.rangeLabel() + QStringLiteral(" · ") + movement.title);
        lines.append(movement.summary);
        for (const ChapterQuote &quote : movement.quotes) {
            // Quotes that are unverified or have no line are left out, since the closing sentence
            // calls the quoted lines the commentator's own words. The whole line is printed, not
            // just its start to end span.
            if (quote.verified && quote.line) {
                lines.append(QStringLiteral("  \"%1\" (v. %2)").arg(*quote.line).arg(quote.verse));
            }
        }
    }
    if (!summary.presses.isEmpty()) {
        lines.append(QString());
        lines.append(QStringLiteral("What they press:"));
        for (const ChapterPress &press : summary.presses) {
            QString line = QStringLiteral("  ") + press.point;
            // A press without verses ends after its point, with no empty brackets.
            if (!press.verses.isEmpty()) {
                QStringList verses;
                for (const int verse : press.verses) {
                    verses.append(QString::number(verse));
                }
                line += QStringLiteral(" (vv. ") + verses.join(QStringLiteral(", ")) + QLatin1Char(')');
            }
            lines.append(line);
        }
    }
    lines.append(QString());
    lines.append(QStringLiteral("Summary written by the Study Assistant from ") + commentatorName
        + QStringLiteral("'s text alone. Quoted lines are ") + commentatorName + QStringLiteral("'s own words."));
    // join() puts breaks between lines only; the last one is added here so the text ends with a
    // newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
