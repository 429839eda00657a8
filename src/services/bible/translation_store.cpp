/*
 * Keeps the reader's main translation, the second one beside it and the list of recent pairs, and
 * mirrors them in the preference store. Loading settles the main id first, then the one-time move
 * to "esv", and the second id last, because that one depends on both. Each setter changes the
 * members, lets recordPair update the recent list, and then writes and notifies. Ids are
 * lower-cased on the way in, so the comparisons between them are plain equality.
 */
#include "services/bible/translation_store.h"

#include "constants/bible_translations.h"
#include "services/preferences/intro_completed_key.h"
#include "services/preferences/preference_store.h"

namespace {

const QString kEsv = QStringLiteral("esv");

bool inTable(const QString &id)
{
    return translationById(id) != nullptr;
}

} // namespace

TranslationStore::TranslationStore(PreferenceStore &prefs, QObject *parent, bool esvServed)
    : QObject(parent)
    , m_prefs(prefs)
    , m_esvServed(esvServed)
{ }

bool TranslationStore::esvOffered() const
{
    return m_esvServed && inTable(kEsv);
}

// Repeats the conditions under which initialize consults esvOffered, so the two must change
// together. It has to be asked before initialize, which writes the id and may write the move
// marker. While "esv" is not served the marker stays unset, so a later run finds the question
// still open.
bool TranslationStore::choiceDependsOnEsv() const
{
    if (!inTable(kEsv)) {
        return false;
    }
    const QString stored = m_prefs.getString(kTranslationKey).value_or(QString()).toLower();
    // Comparing with true treats a preference that was never written the same as one stored as
    // false.
    const bool firstChoice = (stored.isEmpty() || !inTable(stored)) && m_prefs.getBool(kIntroCompletedPreferenceKey) != true;
    return firstChoice || m_prefs.getBool(kEsvMoveKey) != true;
}

QString TranslationStore::defaultSecondTranslationFor(const QString &id)
{
    return id.toLower() == QLatin1String("bsb") ? QStringLiteral("kjv") : QStringLiteral("bsb");
}

void TranslationStore::initialize()
{
    const QString stored = m_prefs.getString(kTranslationKey).value_or(QString()).toLower();
    if (stored.isEmpty() || !inTable(stored)) {
        const bool firstRun = m_prefs.getBool(kIntroCompletedPreferenceKey) != true;
        // Only a device that has not completed the intro starts on "esv". One that has, but whose
        // stored id is gone, gets "kjv" here and may still be moved below.
        m_translationId = firstRun && esvOffered() ? kEsv : QStringLiteral("kjv");
        m_prefs.setString(kTranslationKey, m_translationId);
    } else {
        m_translationId = stored;
    }

    std::optional<QString> movedFrom;
    if (esvOffered() && m_prefs.getBool(kEsvMoveKey) != true) {
        // The marker goes first, so an interrupted move is never repeated.
        m_prefs.setBool(kEsvMoveKey, true);
        const BibleTranslation *main = translationById(m_translationId);
        // The marker is already spent at this point, so a reader whose main translation is not
        // English stays put and is not moved later, even after switching to an English one.
        if (m_translationId != kEsv && main && main->language == QLatin1String("en")) {
            movedFrom = m_translationId;
            m_translationId = kEsv;
            m_prefs.setString(kTranslationKey, m_translationId);
        }
    }

    m_parallel = m_prefs.getBool(kParallelKey).value_or(false);

    const QString storedSecond = m_prefs.getString(kSecondKey).value_or(QString()).toLower();
    // The move can land on the translation that was already second. With "kjv" as main and "esv"
    // beside it, the result is "esv" with "kjv" beside it; otherwise both ids would be "esv" and
    // secondFor would show nothing.
    if (movedFrom && storedSecond == m_translationId) {
        m_secondId = *movedFrom;
        m_prefs.setString(kSecondKey, m_secondId);
    } else if (storedSecond.isEmpty() || !inTable(storedSecond)) {
        // This fallback is not written back, so it is derived again from the main id on the next
        // load until a second translation is stored.
        m_secondId = defaultSecondTranslationFor(m_translationId);
    } else {
        m_secondId = storedSecond;
    }

    m_recentPairs = decodePairs(m_prefs.getStringList(kRecentPairsKey).value_or(QStringList()));
    Q_EMIT changed();
}

// Entries have the form "kjv|bsb". Malformed ones, pairs of one translation with itself, ids
// outside the table and repeats are skipped without using up one of the six places. Order matters
// in a pair: "kjv|bsb" and "bsb|kjv" are two entries.
QList<TranslationPair> TranslationStore::decodePairs(const QStringList &stored) const
{
    QList<TranslationPair> pairs;
    for (const QString &entry : stored) {
        if (pairs.size() >= kMaxRecentPairs) {
            break;
        }
        const QStringList parts = entry.toLower().split(QLatin1Char('|'));
        if (parts.size() != 2 || parts[0] == parts[1] || !inTable(parts[0]) || !inTable(parts[1])) {
            continue;
        }
        const TranslationPair pair{parts[0], parts[1]};
        if (!pairs.contains(pair)) {
            pairs.append(pair);
        }
    }
    return pairs;
}

std::optional<QString> TranslationStore::secondFor(const QString &mainId) const
{
    if (m_parallel && m_secondId != mainId.toLower()) {
        return m_secondId;
    }
    return std::nullopt;
}

// Does nothing while the parallel row is off, so callers set their members first. Removing the
// pair before putting it in front moves a known pair instead of doubling it, and a seventh
// distinct pair pushes out the oldest. Only memory changes; savePairs does the writing.
void TranslationStore::recordPair()
{
    if (!m_parallel || m_translationId == m_secondId) {
        return;
    }
    const TranslationPair pair{m_translationId, m_secondId};
    m_recentPairs.removeAll(pair);
    m_recentPairs.prepend(pair);
    if (m_recentPairs.size() > kMaxRecentPairs) {
        m_recentPairs.resize(kMaxRecentPairs);
    }
}

void TranslationStore::savePairs()
{
    QStringList entries;
    entries.reserve(m_recentPairs.size());
    for (const TranslationPair &pair : std::as_const(m_recentPairs)) {
        entries.append(pair.primary + QLatin1Char('|') + pair.second);
    }
    m_prefs.setStringList(kRecentPairsKey, entries);
}

void TranslationStore::setTranslationId(const QString &id)
{
    const QString lowered = id.toLower();
    // Runs before the main id is overwritten, since the old main becomes the second. With "kjv"
    // beside "bsb", choosing "bsb" gives "bsb" beside "kjv".
    if (lowered == m_secondId && lowered != m_translationId) {
        m_secondId = m_translationId;
        m_prefs.setString(kSecondKey, m_secondId);
    }
    m_translationId = lowered;
    recordPair();
    m_prefs.setString(kTranslationKey, m_translationId);
    savePairs();
    Q_EMIT changed();
}

void TranslationStore::setSecondTranslationId(const QString &id)
{
    const QString lowered = id.toLower();
    if (!inTable(lowered) || lowered == m_secondId || lowered == m_translationId) {
        return;
    }
    m_secondId = lowered;
    recordPair();
    Q_EMIT changed();
    m_prefs.setString(kSecondKey, m_secondId);
    savePairs();
}

// Either both ids are accepted or neither changes. The parallel row is not switched on here, and
// while it is off the pair is not added to the recent list.
void TranslationStore::setPair(const QString &primary, const QString &second)
{
    const QString main = primary.toLower();
    const QString beside = second.toLower();
    if (main == beside || !inTable(main) || !inTable(beside)) {
        return;
    }
    m_translationId = main;
    m_secondId = beside;
    recordPair();
    Q_EMIT changed();
    m_prefs.setString(kTranslationKey, m_translationId);
    m_prefs.setString(kSecondKey, m_secondId);
    savePairs();
}

void TranslationStore::setParallel(bool parallel)
{
    if (parallel == m_parallel) {
        return;
    }
    m_parallel = parallel;
    // Switching on records the pair now on show; switching off records nothing, because recordPair
    // reads the value just set.
    recordPair();
    Q_EMIT changed();
    m_prefs.setBool(kParallelKey, m_parallel);
    savePairs();
}
