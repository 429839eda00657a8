/*
 * Builds the tab's widgets for the phone or desktop arrangement and later feeds them new state.
 * buildBody() replaces the whole body, making the set-up controls and sections afresh and keeping
 * them in members; updateBody() then hands those same widgets the current selection and home data.
 * Both read *m_home, so the home data must be there first.
 */
#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/presentation/screens/analyze_screen.h"
#include "features/analyze/presentation/widgets/analyze_inline_layouts.h"
#include "features/analyze/presentation/widgets/analyze_passage_picker.h"
#include "features/analyze/presentation/widgets/analyze_setup_controls.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/scroll_bar_run.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int kAnalyzeScreenInset = 20;

} // namespace

void AnalyzeScreenState::buildBody(bool desktop)
{
    // removeWidget() neither hides nor deletes, so both are done here. deleteLater() lets handlers
    // of the old widgets that are still running finish first.
    if (m_body) {
        m_stack->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_bodyDesktop = desktop;
    // Cleared so that in the phone arrangement updateBody() does not reach for the split just
    // given up.
    m_split = nullptr;
    QWidget *phone = phonePage();
    if (desktop) {
        m_split = new AnalyzeDesktopSplit(phone, nullptr, m_deps.ticker);
        m_body = m_split;
    } else {
        m_body = phone;
    }
    m_stack->addWidget(m_body);
    // Needed because a QStackedLayout that already holds a widget does not switch to a newly added
    // one.
    m_stack->setCurrentWidget(m_body);
}

QWidget *AnalyzeScreenState::phonePage()
{
    m_scroll = plainScrollArea(nullptr);
    m_scroll->setObjectName(QStringLiteral("AnalyzeScreenScroll"));
    // Belongs to the state, not to the scroll area, so one run object serves successive bodies;
    // scrollToTop() gives it the current scroll bar.
    if (!m_scrollRun) {
        m_scrollRun = new ScrollBarRun(m_deps.ticker, this);
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // No side margins here: the set-up column insets itself by 20, while the sections' rails can
    // run to the edges.
    column->setContentsMargins(0, 16, 0, 32);
    column->setSpacing(26);
    column->addWidget(setupColumn());
    m_sections
        = new AnalyzeContextualSections(*m_home, controller().state(), AnalyzeSectionsPart::all, sectionActions(), content, m_deps.ticker);
    column->addWidget(m_sections);
    column->addStretch(1);
    setPlainScrollContent(m_scroll, content);
    return m_scroll;
}

QWidget *AnalyzeScreenState::setupColumn()
{
    const AnalyzeQueryState &state = controller().state();
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("AnalyzeSetupColumn"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(kAnalyzeScreenInset, 0, kAnalyzeScreenInset, 0);
    column->setSpacing(12);
    column->addWidget(new AnalyzeHeader(box));
    AnalyzePickerActions actions;
    actions.onPickSlot = [this](int slot) { pickSlot(slot); };
    actions.onRemove = [this](int slot) { controller().removePassage(slot); };
    actions.onAdd = [this] { addPassage(); };
    actions.onMakeAnchor = [this](int slot) { controller().makeAnchor(slot); };
    m_picker = new AdaptivePassagePicker(state, actions, box, m_deps.ticker);
    column->addWidget(m_picker);
    m_modeLine = new AnalyzeModeLine(state, box, m_deps.ticker);
    column->addWidget(m_modeLine);
    m_chips = new AnalyzeModeChips(
        state, [this](WeightKind kind) { controller().setWeightKind(kind); },
        [this](AnalyzeHub::ReferenceType type) { controller().setReferenceType(type); }, box, m_deps.ticker);
    column->addWidget(m_chips);
    m_cta = new AnalyzeCta(
        state, [this] { analyze(); }, box, m_deps.ticker);
    column->addWidget(m_cta);
    return box;
}

void AnalyzeScreenState::updateBody()
{
    const AnalyzeQueryState &state = controller().state();
    m_picker->setState(state);
    m_modeLine->setState(state);
    m_chips->setState(state);
    m_cta->setState(state);
    m_sections->setInputs(*m_home, state);
    // Only the desktop arrangement has a split, and with it a panel to refresh.
    if (m_split) {
        m_split->setPanel(m_host.panel(), m_host.generation());
    }
}
