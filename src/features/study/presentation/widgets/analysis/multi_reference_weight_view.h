#pragma once

#include "features/study/application/analysis/multi_reference_weight_args.h"
#include "features/study/application/analysis/multi_reference_weight_load.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "utils/queued_rebuild.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class MrLoadingBody;
class MrScaffold;
class QToolButton;
class TickerProvider;

// What the synthesis view reads, saves and animates through. Left out: the app's; `save` is
// the form that tells the user in the view's window.
struct MultiReferenceWeightViewDeps
{
    MultiReferenceWeightLoadDeps load;
    ConsensusPanelDeps voices;
    TickerProvider *ticker = nullptr;
};

// The synthesis of several references weighed against one source passage: the hub of the
// references, the tab bar and, while the synthesis streams, the passages revealing with
// their shares; then the Synthesis, References, Evidence, Map and Voices tabs, and Save,
// which keeps it in the source verse's study and links each reference with its own
// summary. The load starts when the view is made.
class MultiReferenceWeightView : public QWidget
{
    Q_OBJECT

public:
    using Deps = MultiReferenceWeightViewDeps;

    // `key` names the view (its object name) for the host that switches to it.
    MultiReferenceWeightView(
        MultiReferenceWeightArgs args, std::function<void()> onClose, QString key = {}, QWidget *parent = nullptr, Deps deps = {});
    ~MultiReferenceWeightView() override;

    // The arguments with each reference kept once.
    const MultiReferenceWeightArgs &args() const { return m_state->args(); }
    MultiReferenceWeightLoad &state() const { return *m_state; }
    MrScaffold *scaffold() const { return m_scaffold; }
    QToolButton *backButton() const;
    // The body under the tab bar now.
    QWidget *body() const;

private:
    void rebuild();
    QWidget *tabBody();

    Deps m_deps;
    MultiReferenceWeightLoad *m_state;
    MrScaffold *m_scaffold;
    QueuedRebuild m_rebuild;
    QPointer<MrLoadingBody> m_loading;
    QPointer<QWidget> m_shown;
    // What the shown tab body was built from; another value builds it again.
    QString m_shownKey;
};
