/*
 * Loads the alignment of one verse and then passes taps and view changes on to the selection and
 * the grammar state, emitting changed after each one it accepts. The load runs in a coroutine that
 * ends in arrived, which sets the status, seeds the selection and starts the grammar load. Until
 * an alignment is there, taps are ignored and the values derived from it are none.
 */
#include "features/bible/application/source_text/original_text_panel_state.h"

#include "features/bible/application/bible_telemetry.h"
#include "utils/async.h"
#include "utils/log.h"

// The focus word, book name and expanded flag are left out, so inputs that differ only in those
// share a key.
QString OriginalTextPanelInputs::identityKey() const
{
    return QStringLiteral("original:%1:%2:%3:%4").arg(translationId, bookId).arg(chapter).arg(verse);
}

// The grammar state is built from the members, as the parameters have been moved from by then;
// m_inputs and m_deps must therefore stay declared before m_grammar.
OriginalTextPanelState::OriginalTextPanelState(OriginalTextPanelInputs inputs, OriginalTextPanelStateDeps deps, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_deps(std::move(deps))
    , m_grammar(m_inputs.bookId, m_deps.grammar)
{
    if (!m_deps.load) {
        m_deps.load = [](QString bookId, int chapter, int verse, QString translationId) {
            return OriginalTextAlignment::load(std::move(bookId), chapter, verse, std::move(translationId));
        };
    }
    if (!m_deps.countAction) {
        m_deps.countAction = [](const QString &name) { BibleTelemetry::instance().action(name); };
    }
}

OriginalTextPanelState::~OriginalTextPanelState() = default;

void OriginalTextPanelState::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    fireAndForget(runLoad(QPointer<OriginalTextPanelState>(this), m_deps, m_inputs), QStringLiteral("OriginalTextPanel"));
}

// Static, with its own copies of the dependencies and inputs, so nothing it reads across the await
// belongs to an object that may be destroyed meanwhile.
Task<> OriginalTextPanelState::runLoad(
    QPointer<OriginalTextPanelState> self, OriginalTextPanelStateDeps deps, OriginalTextPanelInputs inputs)
{
    std::optional<OriginalTextAlignment> alignment;
    try {
        auto loading = deps.load(inputs.bookId, inputs.chapter, inputs.verse, inputs.translationId);
        alignment = co_await loading;
    } catch (const std::exception &error) {
        // Any failure is the verse missing from the tagged text: the panel says so.
        debugPrint(QStringLiteral("[OriginalTextPanel] alignment failed: %1").arg(QString::fromUtf8(error.what())));
    } catch (...) {
        debugPrint(QStringLiteral("[OriginalTextPanel] alignment failed"));
    }
    // The pointer is null when the state was destroyed during the load; the result is then
    // dropped.
    if (self) {
        self->arrived(std::move(alignment));
    }
}

void OriginalTextPanelState::arrived(std::optional<OriginalTextAlignment> alignment)
{
    m_alignment = std::move(alignment);
    m_status = m_alignment ? Status::ready : Status::missing;
    if (m_alignment) {
        m_selection.seed(*m_alignment, m_inputs.focusWord, m_inputs.focusOccurrence);
    }
    QPointer<OriginalTextPanelState> self(this);
    // The grammar load gets the alignment even when there is none. Each change it reports is
    // applied only while this state lives, and listeners are told after it is applied.
    m_grammar.load(m_alignment, [self](const std::function<void()> &change) {
        if (!self) {
            return;
        }
        change();
        Q_EMIT self->changed();
    });
    Q_EMIT changed();
}

void OriginalTextPanelState::setInputs(OriginalTextPanelInputs inputs)
{
    // The verse and the focus word belong to the state as it was made: another verse is
    // another state.
    m_inputs.bookName = std::move(inputs.bookName);
    m_inputs.expanded = inputs.expanded;
    m_inputs.onToggleExpanded = std::move(inputs.onToggleExpanded);
}

const GrammarReading *OriginalTextPanelState::reading()
{
    return m_alignment ? &m_grammar.readingFor(*m_alignment) : nullptr;
}

void OriginalTextPanelState::tapEnglish(int index)
{
    if (!m_alignment || index < 0 || index >= m_alignment->english.size()) {
        return;
    }
    m_selection.tapEnglish(index, m_alignment->english.at(index));
    // Listeners hear of the new selection before the sheet is asked to expand.
    Q_EMIT changed();
    expandForBreakdown();
}

void OriginalTextPanelState::tapOriginal(int index)
{
    if (!m_alignment || index < 0 || index >= m_alignment->original.size()) {
        return;
    }
    m_selection.tapOriginal(index, m_alignment->original.at(index));
    Q_EMIT changed();
    expandForBreakdown();
}

void OriginalTextPanelState::show(InterlinearView view, int open)
{
    // Compares with the view shown so far, so it must run before m_grammar.show replaces it. Going
    // from rules to clauses counts as well; opening another rule within the rules view does not.
    if (view != InterlinearView::words && view != m_grammar.view) {
        m_deps.countAction(view == InterlinearView::rules ? QStringLiteral("grammar_rules") : QStringLiteral("grammar_clauses"));
        expandForBreakdown();
    }
    m_grammar.show(view, open);
    Q_EMIT changed();
}

void OriginalTextPanelState::openRule(int number)
{
    m_grammar.openRule = number;
    Q_EMIT changed();
}

void OriginalTextPanelState::openClause(int number)
{
    m_grammar.openClause = number;
    Q_EMIT changed();
}

std::optional<int> OriginalTextPanelState::breakdownIndex() const
{
    return m_alignment ? m_selection.breakdownIndex(*m_alignment) : std::nullopt;
}

std::optional<QString> OriginalTextPanelState::englishPhrase() const
{
    return m_alignment ? m_selection.englishPhrase(*m_alignment) : std::nullopt;
}

void OriginalTextPanelState::expandForBreakdown()
{
    // The callback is a toggle, so calling it on an expanded sheet would collapse it. The flag is
    // not changed here: the owner has to hand the new value back through setInputs.
    if (!m_inputs.expanded && m_inputs.onToggleExpanded) {
        m_inputs.onToggleExpanded();
    }
}
