/*
 * Follows one streamed dictionary lookup at a time and keeps the choice of entry across its
 * results. run() cancels the old stream, clears the sources and starts listen(), which stores each
 * value and emits changed(). The generation number ties a listener to its run, so a late one stops
 * without touching newer results. OriginalTextLexiconChoice is separate: it is given the word and
 * sources through take().
 */
#include "features/lexicon/application/source_text/original_text_breakdown_lookup.h"

#include "utils/async.h"

#include <QPointer>

OriginalTextBreakdownLookup::OriginalTextBreakdownLookup(Lookup lookup, QObject *parent)
    : QObject(parent)
    , m_lookup(std::move(lookup))
{ }

OriginalTextBreakdownLookup::~OriginalTextBreakdownLookup()
{
    cancel();
}

void OriginalTextBreakdownLookup::setStrong(const QString &strongId)
{
    // The optional tells "never asked" from "asked for an empty id", so a first empty id still
    // settles and emits; retry() skips this test.
    if (m_asked && *m_asked == strongId) {
        return;
    }
    m_asked = strongId;
    m_strong = strongId;
    run();
}

void OriginalTextBreakdownLookup::retry()
{
    run();
}

void OriginalTextBreakdownLookup::cancel()
{
    ++m_generation;
    if (m_stream) {
        m_stream->cancel();
        m_stream.reset();
    }
}

void OriginalTextBreakdownLookup::run()
{
    cancel();
    m_sources = LexiconSources{};
    if (m_strong.isEmpty() || !m_lookup) {
        m_settled = true;
        Q_EMIT changed();
        return;
    }
    m_settled = false;
    m_stream = m_lookup(m_strong);
    Q_EMIT changed();
    fireAndForget(listen(QPointer<OriginalTextBreakdownLookup>(this), *m_stream, m_generation), QStringLiteral("OriginalTextBreakdown"));
}

Task<> OriginalTextBreakdownLookup::listen(
    QPointer<OriginalTextBreakdownLookup> self, ValueStream<LexiconSources> stream, quint64 generation)
{
    while (true) {
        std::optional<LexiconSources> value;
        try {
            value = co_await stream.next();
        } catch (...) {
            // A failed read leaves what arrived; the settled card says what it has.
            value.reset();
        }
        // Checked after each wait and before any use of the object, which may have been destroyed
        // or moved on to another run meanwhile.
        if (!self || self->m_generation != generation) {
            co_return;
        }
        if (!value) {
            if (!self->m_settled) {
                self->m_settled = true;
                Q_EMIT self->changed();
            }
            co_return;
        }
        self->m_sources = std::move(*value);
        self->m_settled = true;
        Q_EMIT self->changed();
    }
}

OriginalTextLexiconChoice::OriginalTextLexiconChoice(const Clock *clock)
    : m_clock(clock)
{ }

void OriginalTextLexiconChoice::take(const QString &strongId, const LexiconSources &sources)
{
    if (!m_strong || *m_strong != strongId) {
        m_strong = strongId;
        m_selection.emplace(m_clock);
        m_applied = false;
        m_last.reset();
    }
    if (m_last && *m_last == sources) {
        return;
    }
    m_last = sources;
    if (sources.entries.isEmpty()) {
        return;
    }
    // The second argument is true only for a word's first non-empty result; empty results return
    // above without using it up.
    m_selection->apply(sources.entries, !m_applied);
    m_applied = true;
}

int OriginalTextLexiconChoice::shownIndex(const QList<LexiconEntryRecord> &entries) const
{
    // Index 0 until take() has seen a word.
    return m_selection ? m_selection->indexIn(entries, {}) : 0;
}

void OriginalTextLexiconChoice::choose(int index, const QList<LexiconEntryRecord> &entries)
{
    if (m_selection) {
        m_selection->selectIndex(index, entries, {});
    }
}
