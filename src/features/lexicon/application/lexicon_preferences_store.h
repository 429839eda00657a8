#pragma once

#include <QObject>
#include <QStringList>

class PreferenceStore;

// The order in which word study consults and lists the lexicon sources. Device-wide and
// only read here: the stored order is cleaned against the sources this build has, so an
// order saved by an older build never hides a source or names one that is gone.
class LexiconPreferencesStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kOrderKey = QStringLiteral("lexicon_source_order_v4");
    static inline const QString kOlderOrderKey = QStringLiteral("lexicon_source_order_v3");

    explicit LexiconPreferencesStore(PreferenceStore &prefs, QObject *parent = nullptr);

    // Reads the order and notifies. The older key counts only when the user had changed
    // it from that build's default.
    void initialize();

    QStringList preferredSourceIds() const { return m_order; }

    // The source ids in the fixed order of the lexicon service.
    static QStringList defaultOrder();
    // The stored ids that are sources, each once, in stored order; every missing source
    // goes back to its default position (or the end).
    static QStringList sanitizeOrder(const QStringList &stored);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &m_prefs;
    QStringList m_order;
};
