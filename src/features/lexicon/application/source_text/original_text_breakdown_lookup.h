#pragma once

#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/word_study/lexicon_sources.h"
#include "utils/task.h"
#include "utils/value_stream.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Clock;

// The lexicon read behind one word breakdown. It runs again only when the word's Strong's
// id changes (compared as text; no id is the empty id) or on a retry; the running read is
// cancelled first, so an answer for an earlier word never arrives. Each answer replaces the
// last; the breakdown shows them as they come.
class OriginalTextBreakdownLookup : public QObject
{
    Q_OBJECT

public:
    // The staged lexicon read of an id.
    using Lookup = std::function<ValueStream<LexiconSources>(QString strongId)>;

    explicit OriginalTextBreakdownLookup(Lookup lookup, QObject *parent = nullptr);
    ~OriginalTextBreakdownLookup() override;

    // The word shown now; the first call always starts.
    void setStrong(const QString &strongId);
    // Reads the same id again (the online notice's retry).
    void retry();

    const QString &strong() const { return m_strong; }
    // The latest answer; the empty answer while waiting.
    const LexiconSources &sources() const { return m_sources; }
    // An answer has arrived, or there was nothing to read.
    bool settled() const { return m_settled; }

Q_SIGNALS:
    void changed();

private:
    void run();
    void cancel();
    static Task<> listen(QPointer<OriginalTextBreakdownLookup> self, ValueStream<LexiconSources> stream, quint64 generation);

    Lookup m_lookup;
    std::optional<QString> m_asked;
    QString m_strong;
    LexiconSources m_sources;
    bool m_settled = false;
    std::optional<ValueStream<LexiconSources>> m_stream;
    quint64 m_generation = 0;
};

// Which source's entry the lexicon card of one Strong's id shows. Answers are handed over
// as they come: the first picks its first entry, later ones move the choice only early and
// only while the reader has chosen nothing (LexiconSourceSelection). Another id starts
// afresh.
class OriginalTextLexiconChoice
{
public:
    explicit OriginalTextLexiconChoice(const Clock *clock = nullptr);

    // The card's inputs now; an answer equal to the last one changes nothing.
    void take(const QString &strongId, const LexiconSources &sources);
    // The entry shown, into `entries`; 0 for none chosen.
    int shownIndex(const QList<LexiconEntryRecord> &entries) const;
    // The reader chose pill `index`.
    void choose(int index, const QList<LexiconEntryRecord> &entries);

private:
    const Clock *m_clock;
    std::optional<QString> m_strong;
    std::optional<LexiconSourceSelection> m_selection;
    std::optional<LexiconSources> m_last;
    bool m_applied = false;
};
