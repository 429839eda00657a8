#pragma once

#include "services/bible_audio/bible_audio_catalog.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class ApiBibleAudioService;
class BibleAudioStorageService;
class ConnectivityStore;

// Whether a translation can be listened to, which decides whether listen buttons show:
// downloaded audio books, the catalogue's editions, then the online audio service. The
// catalogue and each translation's answer are kept for the run once they were had; an
// answer that rests on a catalogue that could not be read is not kept, and the device
// coming back online or a book being installed or removed forgets them all.
class BibleAudioAvailability : public QObject
{
    Q_OBJECT

public:
    struct Deps
    {
        const BibleAudioCatalogService *catalog = nullptr; // default: the shared catalogue
        BibleAudioStorageService *storage = nullptr; // default: the shared audio storage
        ApiBibleAudioService *online = nullptr; // default: the shared online audio service
        ConnectivityStore *connectivity = nullptr; // none: never cleared by connectivity
    };

    explicit BibleAudioAvailability(Deps deps, QObject *parent = nullptr);
    ~BibleAudioAvailability() override;

    // The whole catalogue; the licensed entries alone (in practice none) while the table
    // cannot be read.
    Task<QList<BibleAudioCatalogEntry>> catalog();
    // The first edition that narrates the translation.
    Task<std::optional<BibleAudioCatalogEntry>> downloadableFor(QString translationId);
    Task<bool> translationHasAudio(QString translationId);

    // Forgets every kept answer and notifies.
    void clear();

Q_SIGNALS:
    // The kept answers were dropped: views that show listen buttons ask again.
    void changed();

private:
    struct Answer
    {
        bool value = false;
        bool keep = true;
    };

    SharedFuture<BibleAudioCatalogService::CatalogRead> catalogRead();
    Task<BibleAudioCatalogService::CatalogRead> loadCatalog(quint64 generation);
    Task<Answer> computeHasAudio(QString translationId);
    Task<bool> settleHasAudio(QString translationId, quint64 generation);

    Deps m_deps;
    quint64 m_generation = 0;
    std::optional<SharedFuture<BibleAudioCatalogService::CatalogRead>> m_catalog;
    QHash<QString, SharedFuture<bool>> m_hasAudio;
    bool m_wasOnline = true;
};
