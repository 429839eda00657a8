/*
 * Holds the lexicon page's state in memory and mirrors depth and measure to the preference store.
 * initialize() and reload() both go through read(), which fills the two fields and notifies. The
 * two setters ignore an unchanged value, otherwise store it, emit changed() and then write its
 * name back under the user's key. The methods that toggle, set or clear a filter set the
 * concordance window back before they emit, so listeners see the new filter together with the
 * short window.
 */
#include "features/lexicon/application/lexicon_view_state.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"

LexiconViewState::LexiconViewState(PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
{ }

PreferenceStore &LexiconViewState::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

// These spellings are what save() writes and read() compares with, so renaming one makes values
// stored earlier read as the default.
QString LexiconViewState::nameOf(LexiconDepth depth)
{
    return depth == LexiconDepth::reader ? QStringLiteral("reader") : QStringLiteral("scholar");
}

QString LexiconViewState::nameOf(LexemeMeasure measure)
{
    return measure == LexemeMeasure::raw ? QStringLiteral("raw") : QStringLiteral("ratePerThousand");
}

void LexiconViewState::initialize()
{
    if (m_initialized) {
        return;
    }
    read();
}

void LexiconViewState::reload()
{
    read();
}

void LexiconViewState::read()
{
    // Set before the notification below, so a listener that calls initialize() from changed()
    // returns at once instead of reading again.
    m_initialized = true;
    // The defaults go in first because an absent key leaves its field untouched; without them a
    // reload would keep the previous user's choice.
    m_depth = LexiconDepth::scholar;
    m_measure = LexemeMeasure::ratePerThousand;
    if (const std::optional<QString> depth = prefs().getString(UserSession::key(kDepthKey))) {
        m_depth = *depth == nameOf(LexiconDepth::reader) ? LexiconDepth::reader : LexiconDepth::scholar;
    }
    if (const std::optional<QString> measure = prefs().getString(UserSession::key(kMeasureKey))) {
        m_measure = *measure == nameOf(LexemeMeasure::raw) ? LexemeMeasure::raw : LexemeMeasure::ratePerThousand;
    }
    Q_EMIT changed();
}

void LexiconViewState::resetForNewLemma()
{
    m_bookFilter.reset();
    m_cellFilter.reset();
    m_renderingFilter.reset();
    m_pinned.clear();
    m_comparing = false;
    resetConcordanceWindow();
}

void LexiconViewState::toggleBookFilter(const QString &bookId)
{
    resetConcordanceWindow();
    // An empty filter equals no id, so the first toggle sets it.
    if (m_bookFilter == bookId) {
        m_bookFilter.reset();
    } else {
        m_bookFilter = bookId;
    }
    Q_EMIT changed();
}

void LexiconViewState::clearBookFilter()
{
    if (!m_bookFilter) {
        return;
    }
    resetConcordanceWindow();
    m_bookFilter.reset();
    Q_EMIT changed();
}

void LexiconViewState::save(const QString &key, const QString &name)
{
    // A failed save keeps the new value for this run; the store logs its own failure.
    prefs().setString(UserSession::key(key), name);
}

void LexiconViewState::setMeasure(LexemeMeasure measure)
{
    if (measure == m_measure) {
        return;
    }
    m_measure = measure;
    Q_EMIT changed();
    save(kMeasureKey, nameOf(measure));
}

void LexiconViewState::setDepth(LexiconDepth depth)
{
    if (depth == m_depth) {
        return;
    }
    m_depth = depth;
    if (depth != LexiconDepth::scholar) {
        m_cellFilter.reset();
    }
    Q_EMIT changed();
    save(kDepthKey, nameOf(depth));
}

void LexiconViewState::setRenderingFilter(const QString &rendering)
{
    resetConcordanceWindow();
    m_renderingFilter = rendering;
    Q_EMIT changed();
}

void LexiconViewState::clearRenderingFilter()
{
    if (!m_renderingFilter) {
        return;
    }
    resetConcordanceWindow();
    m_renderingFilter.reset();
    Q_EMIT changed();
}

void LexiconViewState::toggleCellFilter(const QString &cellKey)
{
    resetConcordanceWindow();
    if (m_cellFilter == cellKey) {
        m_cellFilter.reset();
    } else {
        m_cellFilter = cellKey;
    }
    Q_EMIT changed();
}

void LexiconViewState::clearCellFilter()
{
    if (!m_cellFilter) {
        return;
    }
    resetConcordanceWindow();
    m_cellFilter.reset();
    Q_EMIT changed();
}

bool LexiconViewState::showMoreConcordance(int available)
{
    // With 40 rows available the limit goes 15, 30, 45, and the next call answers false. The limit
    // may thus pass `available`, and users of it must clamp.
    if (m_concordanceLimit >= available) {
        return false;
    }
    m_concordanceLimit += kConcordanceWindow;
    Q_EMIT changed();
    return true;
}

void LexiconViewState::togglePinned(const QString &strong)
{
    m_comparing = true;
    // Removal is tried before the size check, so a pinned word can still be unpinned when all four
    // places are taken.
    if (m_pinned.removeOne(strong)) {
        Q_EMIT changed();
    } else if (m_pinned.size() < kMaxPinned) {
        m_pinned.append(strong);
        Q_EMIT changed();
    }
}

void LexiconViewState::adoptComparison(const QStringList &strongs, const QString &current)
{
    m_comparing = true;
    m_pinned.clear();
    for (const QString &strong : strongs) {
        if (strong != current) {
            m_pinned.append(strong);
        }
    }
    Q_EMIT changed();
}
