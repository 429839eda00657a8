/*
 * Drives the synthesis screen from one state object, MultiReferenceWeightLoad. User actions go to
 * that object, and its changed signal requests a rebuild, which brings the scaffold's header
 * controls up to date and then picks the body: the loading list, an error, a tab of the result or
 * a spinner. The loading list is updated in place while previews arrive; the other bodies are
 * replaced only when a key describing their content changes.
 */
#include "features/study/presentation/widgets/analysis/multi_reference_weight_view.h"

#include "features/study/presentation/widgets/analysis/analysis_orbit_views.h"
#include "features/study/presentation/widgets/analysis/analysis_save_from_view.h"
#include "features/study/presentation/widgets/analysis/mr_scaffold.h"
#include "features/study/presentation/widgets/analysis/mr_synthesis_bodies.h"
#include "features/study/presentation/widgets/analysis/reference_weight_view.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kMrViewTag = QStringLiteral("[MultiReferenceWeightView]");

// A view in a scrolling list with 24 px of room below it.
QWidget *mrScrolled(QWidget *content)
{
    auto *body = new QWidget;
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *area = plainScrollArea(body);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 4, 0, 24);
    column->addWidget(content);
    // Takes up the spare height, so short content stays at the top.
    column->addStretch(1);
    setPlainScrollContent(area, inner);
    outer->addWidget(area);
    return body;
}

QWidget *mrCentredProgress()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->addStretch(1);
    column->addWidget(new CircularProgress(), 0, Qt::AlignCenter);
    column->addStretch(1);
    return body;
}

} // namespace

// The order matters: the state takes the arguments, the scaffold is built from the state's copy,
// and changed is connected before load() starts so that no signal from the load is missed.
MultiReferenceWeightView::MultiReferenceWeightView(
    MultiReferenceWeightArgs args, std::function<void()> onClose, QString key, QWidget *parent, Deps deps)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(key.isEmpty() ? QStringLiteral("MultiReferenceWeightView") : key);
    MultiReferenceWeightLoadDeps load = m_deps.load;
    // Functions supplied through the deps are kept; defaults fill only the empty ones.
    if (!load.save) {
        // The save function is held by the state and reads the view through a guarded pointer, so
        // it passes null rather than a dangling pointer once the view is gone.
        const QPointer<QWidget> self(this);
        load.save = [self](AnalysisActivityEntry entry, QList<NoteBlock> blocks, QString bookId, int chapter, int verse, QString title,
                        QString translationId, QList<AnalysisSavedReference> references) {
            return saveAnalysisToStudies(self.data(), std::move(entry), std::move(blocks), std::move(bookId), chapter, verse,
                std::move(title), std::move(translationId), std::move(references));
        };
    }
    if (!load.prefetchVoices) {
        load.prefetchVoices = [](QList<ConsensusPassage> passages) { ViewFactory<ConsensusVoicesPrefetch>::make(std::move(passages)); };
    }
    m_state = new MultiReferenceWeightLoad(std::move(args), std::move(load), this);

    MrScaffold::Actions actions;
    actions.onClose = std::move(onClose);
    actions.onSave = [this] { fireAndForget(m_state->save(), kMrViewTag); };
    actions.onTab = [this](int tab) { m_state->setTab(tab); };
    actions.onSelectSpoke = [this](int index) { m_state->selectSpoke(index); };
    // Reads the mode and source from the state because args has been moved from by now.
    m_scaffold = new MrScaffold(m_state->args().mode, m_state->args().sourceRef, std::move(actions), this, m_deps.ticker);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);

    connect(m_state, &MultiReferenceWeightLoad::changed, this, [this] { m_rebuild.request(); });
    // Run directly once, so the scaffold has a body before the load reports anything.
    rebuild();
    fireAndForget(m_state->load(), kMrViewTag);
}

MultiReferenceWeightView::~MultiReferenceWeightView() = default;

QToolButton *MultiReferenceWeightView::backButton() const
{
    return m_scaffold->backButton();
}

QWidget *MultiReferenceWeightView::body() const
{
    return m_scaffold->body();
}

// Header values are set on every run, but the body has its own test below. A change in the saved
// flag alone, for example, updates the scaffold and leaves the tab's widgets as they are.
void MultiReferenceWeightView::rebuild()
{
    m_rebuild.ran();
    const MultiReferenceWeightLoad &state = *m_state;
    m_scaffold->setSaved(state.isSaved());
    m_scaffold->setHub(state.spokes(), state.selectedSpoke());
    m_scaffold->setTranslationNote(state.showsTranslationNote()
            ? std::optional<std::pair<QString, QString>>({state.args().translationId, state.analysisTranslation()})
            : std::nullopt);
    m_scaffold->setTab(state.tab());

    if (state.isLoading() || !state.isDone()) {
        if (!m_loading) {
            m_loading = new MrLoadingBody(state.args().sourceRef, int(state.refs().size()), nullptr, m_deps.ticker);
            // Clearing the key forces a new body after loading, even if the outcome is the same:
            // an error, a retry and the same error again would otherwise match the old key and
            // leave the loading list up.
            m_shownKey.clear();
            m_scaffold->setBody(m_loading);
        }
        // A null preview means that none has arrived yet.
        m_loading->update(state.sourceText(), state.refTextByRef(), state.partial() ? &*state.partial() : nullptr);
        return;
    }
    QString key;
    std::function<QWidget *()> build;
    if (state.error()) {
        key = QStringLiteral("error:") + *state.error();
        // The builder runs before this function returns, so it reads the same error the key was
        // made from. The retry callback starts the load again on the same state object.
        build = [this] { return new RwError(*m_state->error(), [this] { fireAndForget(m_state->load(), kMrViewTag); }); };
    } else if (state.result()) {
        // Each tab is built again only for what it shows.
        const MrTab tab = mrTabAt(state.tab());
        // The detail is the choice the tab depends on. On References, moving the focus from entry
        // 2 to 3 changes the key and rebuilds; the map and voices tabs use 0, so the same move
        // leaves them alone.
        const int detail = tab == MrTab::synthesis               ? state.highlightBy().value_or(0)
            : tab == MrTab::references || tab == MrTab::evidence ? state.focusedReference()
                                                                 : 0;
        key = QStringLiteral("result:%1:%2:%3").arg(quintptr(state.result().get())).arg(int(tab)).arg(detail);
        build = [this] { return tabBody(); };
    } else {
        // Done, but with neither an error nor a result.
        key = QStringLiteral("progress");
        build = [] { return mrCentredProgress(); };
    }
    if (key != m_shownKey || !m_scaffold->body()) {
        m_shownKey = key;
        // Forgotten once another body takes over, so the next load starts a fresh list instead of
        // updating one that is no longer shown.
        m_loading = nullptr;
        m_scaffold->setBody(build());
    }
}

// Needs a result: it is dereferenced without a test, and rebuild() calls this only in the branch
// that has one. The chip callbacks just store the choice in the state; the new selection appears
// when rebuild() makes the body again.
QWidget *MultiReferenceWeightView::tabBody()
{
    const MultiReferenceWeightLoad &state = *m_state;
    const MultiReferenceWeight &weight = *state.result();
    switch (mrTabAt(state.tab())) {
    case MrTab::synthesis:
        return new MrSynthesisBody(state.args().sourceRef, state.sourceText(), weight, state.refTextByRef(), state.highlightBy(),
            [this](std::optional<int> by) { m_state->setHighlightBy(by); });
    case MrTab::references:
        return new MrReferencesBody(
            weight, state.refTextByRef(), state.focusedReference(), [this](int index) { m_state->setFocusedReference(index); });
    case MrTab::map: {
        const MultiReferenceWeightLoad::Map *map = m_state->map();
        return mrScrolled(new AnalysisOrbitView(map->graph, map->spec, nullptr, m_deps.ticker));
    }
    case MrTab::voices: {
        QWidget *panel = ViewFactory<CommentaryConsensusPanelView>::make(
            state.consensusPassages(), false, true, std::function<void()>(), nullptr, m_deps.voices);
        // The factory may give no panel; an empty widget then fills the tab.
        return mrScrolled(panel ? panel : new QWidget);
    }
    // Leaves the switch for the shared return below, which also gives the function a value on any
    // path that matches no case.
    case MrTab::evidence:
        break;
    }
    return new MrEvidenceBody(weight, state.focusedReference());
}
