#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

// Commentators' pictures by reference and pixel size, decoded once for the process and
// shared by every round portrait. A reference is read only as CommentaryPortrait::sourceOf
// allows (a built-in asset, a file in the downloaded content, an http(s) address); an
// address is fetched once at a time, and a failed fetch is forgotten so that a later view
// asks again.
class CommentatorPictures : public QObject
{
    Q_OBJECT

public:
    static CommentatorPictures &instance();

    // The picture covering a square of `side` pixels; null while it loads or when it
    // cannot be read.
    QImage picture(const QString &reference, int side);
    // Pictures decoded so far.
    int decodes() const { return m_decodes; }

Q_SIGNALS:
    // A fetched picture arrived.
    void arrived();

private:
    QImage decode(const QByteArray &bytes, int side);
    void fetch(const QString &reference, int side, const QString &key);

    QHash<QString, QImage> m_pictures;
    QSet<QString> m_fetching;
    int m_decodes = 0;
};
