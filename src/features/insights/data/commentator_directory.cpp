/*
 * Holds commentator records in a list with unique ids, looks them up by linear search, and builds
 * the address of a commentator's page.
 */
#include "features/insights/data/commentator_directory.h"

#include "features/commentaries/domain/catalog_periods.h"

#include <QUrl>

bool Commentator::covers(const QString &bookId) const
{
    // The count is ignored: a book listed with 0 entries is still covered.
    for (const auto &[book, count] : books) {
        if (book == bookId) {
            return true;
        }
    }
    return false;
}

QString Commentator::centuryLabel() const
{
    return century == 0 ? QString() : centuryName(century);
}

CommentatorDirectory::CommentatorDirectory(const QList<Commentator> &authors)
{
    for (const Commentator &commentator : authors) {
        bool replaced = false;
        // Overwriting in place keeps the first record's position: ids a, b, a end up as a, b, with
        // a holding the later data.
        for (Commentator &known : m_authors) {
            if (known.id == commentator.id) {
                known = commentator;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            m_authors.append(commentator);
        }
    }
}

const CommentatorDirectory &CommentatorDirectory::empty()
{
    static const CommentatorDirectory none;
    return none;
}

std::optional<Commentator> CommentatorDirectory::operator[](const QString &id) const
{
    for (const Commentator &commentator : m_authors) {
        if (commentator.id == id) {
            return commentator;
        }
    }
    return std::nullopt;
}

QString commentatorPagePath(const QString &commentatorId, const QString &bookId)
{
    // Percent-encoding also covers "/", so an id "a/b" becomes "a%2Fb" and stays one segment. The
    // encoded bytes are plain ASCII, which makes the Latin-1 conversion lossless.
    QString path = QStringLiteral("/theologian/") + QString::fromLatin1(QUrl::toPercentEncoding(commentatorId));
    if (!bookId.isEmpty()) {
        path += QStringLiteral("?book=") + QString::fromLatin1(QUrl::toPercentEncoding(bookId));
    }
    return path;
}
