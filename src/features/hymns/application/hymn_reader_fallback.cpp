/*
 * Builds the reader's route and decides whether a bundle holds anything to open there.
 */
#include "features/hymns/application/hymn_reader_fallback.h"

#include "services/hymns/hymn_score_loader.h"

#include <QUrl>

QString hymnReaderRoute(const QString &hymnId, const std::optional<QString> &title)
{
    // Encoding turns a slash in the id into %2F, so it cannot split the segment.
    QString location = QStringLiteral("/hymns/read/") + QString::fromLatin1(QUrl::toPercentEncoding(hymnId));
    if (title) {
        location += QStringLiteral("?title=") + QString::fromLatin1(QUrl::toPercentEncoding(*title));
    }
    return location;
}

bool hymnHasSomethingToRead(const HymnScoreBundle &bundle)
{
    return bundle.svg.has_value() || (bundle.lyrics && !bundle.lyrics->trimmed().isEmpty());
}
