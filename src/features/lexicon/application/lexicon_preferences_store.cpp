/*
 * Turns a stored list of lexicon source ids into an order that names each available source once.
 * The object starts with the default order, so a reader has a complete list before initialize
 * replaces it with the cleaned stored one.
 */
#include "features/lexicon/application/lexicon_preferences_store.h"

#include "services/preferences/preference_store.h"
#include "services/word_study/lexicon_service.h"

namespace {

// The default of the build that wrote the older key: a value equal to it was never chosen.
const QStringList kOlderDefault = {
    QStringLiteral("greek-backup"),
    QStringLiteral("greek-thayer"),
    QStringLiteral("greek-primary"),
    QStringLiteral("greek-lsj"),
    QStringLiteral("hebrew-backup"),
    QStringLiteral("hebrew-bdb"),
    QStringLiteral("hebrew-primary"),
};

} // namespace

LexiconPreferencesStore::LexiconPreferencesStore(PreferenceStore &prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_order(defaultOrder())
{ }

QStringList LexiconPreferencesStore::defaultOrder()
{
    QStringList ids;
    for (const LexiconSourceConfig &source : LexiconService::availableSources()) {
        ids.append(source.id);
    }
    return ids;
}

QStringList LexiconPreferencesStore::sanitizeOrder(const QStringList &stored)
{
    const QStringList defaults = defaultOrder();
    QStringList order;
    for (const QString &id : stored) {
        if (defaults.contains(id) && !order.contains(id)) {
            order.append(id);
        }
    }
    // Walking the defaults upwards puts each missing id at its own index, or at the end of a
    // shorter list. With defaults a, b, c, d and stored d, b: a goes in at 0 (a, d, b), then c at
    // 2, giving a, d, c, b.
    for (qsizetype i = 0; i < defaults.size(); ++i) {
        if (!order.contains(defaults[i])) {
            order.insert(std::min(i, order.size()), defaults[i]);
        }
    }
    return order;
}

void LexiconPreferencesStore::initialize()
{
    std::optional<QStringList> stored = m_prefs.getStringList(kOrderKey);
    // A list under the newer key wins even when it is empty. When neither key gives a list, the
    // empty one passed on below comes back as the default order.
    if (!stored) {
        const auto older = m_prefs.getStringList(kOlderOrderKey);
        if (older && *older != kOlderDefault) {
            stored = older;
        }
    }
    m_order = sanitizeOrder(stored.value_or(QStringList()));
    Q_EMIT changed();
}
