#pragma once

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

// The app's one loader of portraits (commentators', letter writers'): pictures by
// reference and pixel size, decoded once for the process and shared by every view that
// shows them. A reference is read only as portraitSourceOf allows (a built-in asset, a file
// in the downloaded content, an http(s) address). An address is fetched once at a time
// whatever sizes are asked for meanwhile, and its bytes are kept a while so that another
// size decodes without a second fetch; a failed fetch is forgotten, so that a later view
// asks again.
class PortraitPictures : public QObject
{
    Q_OBJECT

public:
    static PortraitPictures &instance();
    PortraitPictures();
    ~PortraitPictures() override;

    // The picture covering a square of `side` pixels; null while it loads or when it
    // cannot be read.
    QImage picture(const QString &reference, int side);
    // Whether `picture` would answer at once (held, or readable without the network).
    bool isHeld(const QString &reference, int side) const;
    // Whether a fetch of the address is under way.
    bool isFetching(const QString &address) const { return m_fetching.contains(address); }

    // The bytes of an image scaled to cover a square of `side` pixels (the shorter side to
    // it, the rest cropped evenly), decoded at that size; null when they are no image.
    static QImage decode(const QByteArray &bytes, int side);

    // Pictures decoded so far, and addresses fetched so far.
    int decodes() const { return m_decodes; }
    int fetches() const { return m_fetches; }

Q_SIGNALS:
    // A fetched picture arrived: views showing a null picture ask again.
    void arrived();

private:
    QImage decodeCounted(const QByteArray &bytes, int side);
    void fetch(const QString &address);

    QHash<QString, QImage> m_pictures;
    // Address → the sizes asked for while its fetch runs.
    QHash<QString, QSet<int>> m_fetching;
    // Address → its fetched bytes, up to a few megabytes in all.
    QCache<QString, QByteArray> m_fetched;
    int m_decodes = 0;
    int m_fetches = 0;
};
