/*
 * Holds what the desktop side panel shows and hands each new body to its switcher under a key
 * built from that state. The show methods record their subject first, then share one step that
 * drops the spot hold, sets the scope, passes the body over and opens the side. Closing goes the
 * other way: it starts the hold, forgets the scope and shuts the side. Both paths end in
 * changed(), and a close that finds no scope, or a different one than it was asked to close, does
 * nothing.
 */
#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"

#include "features/bible/presentation/widgets/inspector/desktop_inspector_panel.h"

BibleScreenInspector::BibleScreenInspector(BibleScreenInspectorDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{ }

QWidget *BibleScreenInspector::content() const
{
    return m_deps.side && m_scope ? m_deps.side->switcher()->current() : nullptr;
}

// While insights are open, the displayed place wins over the stored one, so this can differ from
// the key the switcher holds; refreshKey() relies on that difference. A displayed chapter of none
// keeps the stored chapter, whereas a displayed book of none replaces the stored book.
QString BibleScreenInspector::key() const
{
    std::optional<QString> book = m_insightsBook;
    std::optional<int> chapter = m_insightsChapter;
    if (m_scope == DesktopInspectorScope::insights) {
        if (m_deps.displayedBookId) {
            book = m_deps.displayedBookId();
        }
        if (m_deps.displayedChapter) {
            if (const std::optional<int> shown = m_deps.displayedChapter()) {
                chapter = shown;
            }
        }
    }
    return inspectorSwitcherKey(m_scope, m_wordStudyKey, m_sourcesVerseId, book, chapter);
}

void BibleScreenInspector::show(DesktopInspectorScope scope, QWidget *body)
{
    if (m_deps.hold) {
        m_deps.hold->drop();
    }
    // Must be set before key() is called below, which reads the scope along with the subject the
    // caller has just stored.
    m_scope = scope;
    if (m_deps.side) {
        m_deps.side->switcher()->setContent(body, key());
        m_deps.side->setOpen(true);
    } else {
        // With no side to take the body, it is deleted here; it may be null when insights have no
        // builder.
        delete body;
    }
    Q_EMIT changed();
}

void BibleScreenInspector::showWordStudy(QWidget *body, const QString &sheetKey)
{
    m_wordStudyKey = sheetKey;
    show(DesktopInspectorScope::wordStudy, body);
}

void BibleScreenInspector::showSources(QWidget *body, const QString &verseId)
{
    m_sourcesVerseId = verseId;
    show(DesktopInspectorScope::sources, body);
}

void BibleScreenInspector::dismissSources()
{
    if (m_deps.dismissSources) {
        m_deps.dismissSources();
    }
    clear(DesktopInspectorScope::sources);
}

void BibleScreenInspector::showInsights(const QString &bookId, std::optional<int> chapter)
{
    // The scope is reset before the callback runs, so a clear() reached from it returns at once:
    // the panel stays open and no hold starts while one subject gives way to another.
    if (m_scope == DesktopInspectorScope::wordStudy) {
        m_scope.reset();
        if (m_deps.closeWordStudy) {
            m_deps.closeWordStudy();
        }
    } else if (m_scope == DesktopInspectorScope::sources) {
        m_scope.reset();
        if (m_deps.dismissSources) {
            m_deps.dismissSources();
        }
    }
    m_insightsBook = bookId;
    m_insightsChapter = chapter;
    // The view may call its close action late, so the action checks that this object still exists
    // and closes insights only, never a scope that has replaced them.
    QPointer<BibleScreenInspector> self(this);
    std::function<void()> close = [self] {
        if (self) {
            self->clear(DesktopInspectorScope::insights);
        }
    };
    QWidget *body = m_deps.buildInsights ? m_deps.buildInsights(bookId, chapter, close) : nullptr;
    show(DesktopInspectorScope::insights, body);
}

void BibleScreenInspector::clear(std::optional<DesktopInspectorScope> onlyScope)
{
    if (!m_scope || (onlyScope && onlyScope != m_scope)) {
        return;
    }
    if (m_deps.hold) {
        m_deps.hold->hold();
    }
    m_scope.reset();
    m_wordStudyKey.reset();
    m_sourcesVerseId.reset();
    if (m_deps.side) {
        m_deps.side->setOpen(false);
    }
    Q_EMIT changed();
}

void BibleScreenInspector::refreshKey()
{
    if (m_scope != DesktopInspectorScope::insights || !m_deps.side) {
        return;
    }
    const QString now = key();
    // Equal keys mean the switcher already stands at this place, so no new body is built.
    if (now == m_deps.side->switcher()->key()) {
        return;
    }
    // In continuous reading the insights follow the chapter on screen.
    const std::optional<QString> book = m_deps.displayedBookId ? m_deps.displayedBookId() : m_insightsBook;
    if (book) {
        showInsights(*book, m_deps.displayedChapter ? m_deps.displayedChapter() : m_insightsChapter);
    }
}

void BibleScreenInspector::syncWithLayout()
{
    const bool usePanel = m_deps.usePanel && m_deps.usePanel();
    // Builds can come faster than frames; the pending flag lets one closing step wait at a time.
    if (usePanel || !m_scope || m_syncPending) {
        return;
    }
    m_syncPending = true;
    QPointer<BibleScreenInspector> self(this);
    auto step = [self] {
        if (!self) {
            return;
        }
        self->m_syncPending = false;
        // The window may have widened, or the panel closed, during the wait, so both conditions
        // are read again.
        if ((self->m_deps.usePanel && self->m_deps.usePanel()) || !self->m_scope) {
            return;
        }
        switch (*self->m_scope) {
        case DesktopInspectorScope::wordStudy:
            if (self->m_deps.closeWordStudy) {
                self->m_deps.closeWordStudy();
            }
            self->clear(DesktopInspectorScope::wordStudy);
            break;
        case DesktopInspectorScope::sources:
            self->dismissSources();
            break;
        case DesktopInspectorScope::insights:
            self->clear();
            break;
        }
    };
    if (m_deps.afterFrame) {
        m_deps.afterFrame(step);
    } else {
        step();
    }
}
