#pragma once

#include "utils/task.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class BibleDownloadStore;
class TranslationTextProbe;
struct BibleTranslation;

// Which translations a picker may offer: only those a pick can open. A downloadable one
// while it is on the device or the backend's bucket holds its pack (or a download of it
// runs or has failed, so that its row can say so); any other once its text was found
// readable here (TranslationTextProbe: a built-in file, a licensed pack on the device, the
// configured backend's online text). A build without a translation's data, or a backend
// that does not serve it, therefore never lists it; what the build ships is stated on
// the Data Sources page instead.
class TranslationOffers : public QObject
{
    Q_OBJECT

public:
    TranslationOffers(TranslationTextProbe *probe, BibleDownloadStore *downloads, QObject *parent = nullptr);

    bool isOffered(const BibleTranslation &translation) const;
    // Probes, one after another, the translations of `ids` whose text was never tried;
    // each answer notifies.
    void probe(const QStringList &ids);

Q_SIGNALS:
    void changed();

private:
    static Task<> runProbes(QPointer<TranslationOffers> self, QStringList ids);

    TranslationTextProbe *m_probe;
    BibleDownloadStore *m_downloads;
    QSet<QString> m_asked;
};
