#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class PreferenceStore;

// Two translations read side by side.
struct TranslationPair
{
    QString primary;
    QString second;

    bool operator==(const TranslationPair &) const = default;
};

// Which translation the reader shows, which one it shows beside it when the parallel row
// is on, and the pairs recently read together (newest first). Device-wide: the settings
// survive signing in and out. Before initialize it reads "kjv" with "bsb" beside it.
//
// Both ids and every pair stay within the translation table, with one exception kept on
// purpose: setTranslationId takes any id (the boot's fallback and the switches that
// already checked theirs rely on it).
class TranslationStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kTranslationKey = QStringLiteral("translation_id");
    static inline const QString kSecondKey = QStringLiteral("translation_second_id");
    static inline const QString kParallelKey = QStringLiteral("translation_parallel");
    static inline const QString kRecentPairsKey = QStringLiteral("translation_recent_pairs");
    static inline const QString kEsvMoveKey = QStringLiteral("translation_esv_move_v1");
    static constexpr int kMaxRecentPairs = 6;

    // `esvServed` says whether the "esv" text can be had here at all (TranslationTextProbe:
    // a licensed pack on the device, or a backend whose text service serves it). When it
    // cannot, "esv" counts as missing from the table for the first run and the one-time
    // move: either would land a reader on a chapter that can never load.
    explicit TranslationStore(PreferenceStore &prefs, QObject *parent = nullptr, bool esvServed = true);

    // Whether the next initialize decides anything on whether the ESV is served: a first
    // choice to make, or the one-time move still to run. Otherwise the answer need not be
    // waited for.
    bool choiceDependsOnEsv() const;
    void setEsvServed(bool served) { m_esvServed = served; }

    // Loads every setting (again on every call) and notifies once. A first run starts
    // on "esv" when it is served; a stored id the table no longer has falls back to "kjv"
    // and is written back. English readers are moved to a served "esv" once per device.
    void initialize();

    const QString &translationId() const { return m_translationId; }
    const QString &secondTranslationId() const { return m_secondId; }
    bool isParallel() const { return m_parallel; }
    QList<TranslationPair> recentPairs() const { return m_recentPairs; }

    // The translation to show under `mainId`: the second one while the parallel row is
    // on and it differs from `mainId` in any case; else none.
    std::optional<QString> secondFor(const QString &mainId) const;

    // Makes `id` (lower-cased, unchecked) the main translation; the current second one
    // trades places with the main. Writes, then notifies.
    void setTranslationId(const QString &id);
    // The following notify first and write after; ids outside the table, the current
    // value and the main id change nothing.
    void setSecondTranslationId(const QString &id);
    void setPair(const QString &primary, const QString &second);
    void setParallel(bool parallel);

    // "kjv" beside "bsb", "bsb" beside everything else.
    static QString defaultSecondTranslationFor(const QString &id);

Q_SIGNALS:
    void changed();

private:
    bool esvOffered() const;

    void recordPair();
    void savePairs();
    QList<TranslationPair> decodePairs(const QStringList &stored) const;

    PreferenceStore &m_prefs;
    bool m_esvServed = true;
    QString m_translationId = QStringLiteral("kjv");
    QString m_secondId = QStringLiteral("bsb");
    bool m_parallel = false;
    QList<TranslationPair> m_recentPairs;
};
