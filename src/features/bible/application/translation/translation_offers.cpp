/*
 * Decides what a picker may show from two sources: the download store for downloadable
 * translations, the text probe's known answers for the rest. `isOffered` starts no reading itself,
 * so a translation that is not downloadable stays hidden until a probe has answered. `changed`
 * tells listeners to ask again.
 */
#include "features/bible/application/translation/translation_offers.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "services/bible/translation_text_probe.h"
#include "utils/async.h"

TranslationOffers::TranslationOffers(TranslationTextProbe *probe, BibleDownloadStore *downloads, QObject *parent)
    : QObject(parent)
    , m_probe(probe)
    , m_downloads(downloads)
{
    connect(m_downloads, &BibleDownloadStore::changed, this, &TranslationOffers::changed);
}

bool TranslationOffers::isOffered(const BibleTranslation &translation) const
{
    const QString id = translation.id.toLower();
    if (translation.downloadable) {
        return m_downloads->isListed(id);
    }
    return m_probe->known(id).value_or(false);
}

void TranslationOffers::probe(const QStringList &ids)
{
    QStringList fresh;
    for (const QString &id : ids) {
        const BibleTranslation *entry = translationById(id);
        const QString key = id.toLower();
        if (entry && !entry->downloadable && !m_asked.contains(key) && !m_probe->known(key)) {
            // Marked before the probe runs, so that a second call made meanwhile does not queue
            // the id again. Lower-casing makes `KJV` and `kjv` one entry.
            m_asked.insert(key);
            fresh.append(key);
        }
    }
    if (!fresh.isEmpty()) {
        fireAndForget(runProbes(QPointer<TranslationOffers>(this), fresh), QStringLiteral("TranslationOffers"));
    }
}

Task<> TranslationOffers::runProbes(QPointer<TranslationOffers> self, QStringList ids)
{
    for (const QString &id : ids) {
        if (!self) {
            co_return;
        }
        auto reading = self->m_probe->canRead(id);
        co_await reading;
        // The picker's owner may go away during the await, hence the second test of `self`.
        if (self) {
            Q_EMIT self->changed();
        }
    }
}
