#pragma once

#include "utils/recent_values.h"
#include "utils/task.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

class AssetSource;

// The one loader of pictures for views that show one from a built-in asset ("assets/…"),
// a file path or an http/https address: each (source, decode width) is fetched once at a
// time and decoded on a worker, scaled down to at most that width; the decoded images are
// kept in a bounded cache, newest first; a failure is remembered for the process, so a
// picture that cannot be had is not asked for again and again. Views ask, show their
// fallback while it answers, and repaint on `changed`. UI thread only.
class PictureLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype kCapacity = 64;

    enum class Status { loading, ready, failed };

    struct Picture
    {
        Status status = Status::loading;
        // Set when ready.
        QImage image = {};
    };

    // Assets through `assets`, the app's when null.
    explicit PictureLoader(const AssetSource *assets = nullptr, QObject *parent = nullptr);
    ~PictureLoader() override;

    static PictureLoader &instance();

    static QString keyOf(const QString &source, int decodeWidth);
    // Whether a source names something the loader reads: an asset path, an absolute file
    // path, or an http or https address with a host. Anything else fails at once.
    static bool isReadable(const QString &source);

    // The picture as it stands, starting its load when it is neither cached, in flight nor
    // failed. `decodeWidth` 0 keeps the picture's own size.
    Picture request(const QString &source, int decodeWidth);
    // The same without starting anything.
    Picture peek(const QString &source, int decodeWidth);

    // How many loads were started (tests count fetches by it).
    int loadsStarted() const { return m_loadsStarted; }
    // Forgets every image and failure (tests).
    void clear();

Q_SIGNALS:
    // The picture of `key` is ready or failed.
    void changed(const QString &key);

private:
    Task<> load(QString key, QString source, int decodeWidth);

    const AssetSource *m_assets;
    RecentValues<QString, QImage> m_images{kCapacity};
    QSet<QString> m_inFlight;
    QSet<QString> m_failed;
    int m_loadsStarted = 0;
};
