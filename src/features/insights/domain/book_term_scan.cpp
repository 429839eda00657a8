/*
 * Builds the insights link of a chapter, percent-encoding the book id so that a "/" or "?" in it
 * cannot split the path.
 */
#include "features/insights/domain/book_term_scan.h"

#include <QUrl>

QString insightsLocation(const QString &bookId, int chapter)
{
    return QStringLiteral("/insights/") + QString::fromLatin1(QUrl::toPercentEncoding(bookId)) + QStringLiteral("?chapter=")
        + QString::number(chapter);
}
