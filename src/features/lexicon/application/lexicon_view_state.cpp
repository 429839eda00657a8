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
    m_initialized = true;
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
    m_pinsEdited = false;
    resetConcordanceWindow();
}

void LexiconViewState::toggleBookFilter(const QString &bookId)
{
    resetConcordanceWindow();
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
