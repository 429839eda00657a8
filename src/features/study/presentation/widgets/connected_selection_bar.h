#pragma once

#include "features/study/domain/study_ref_selection.h"
#include "features/study/presentation/widgets/study_workspace_launch.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class ReferenceSelectionBar;

// The bar pinned under the reference mode while references are ticked: cancel (the clear
// action), "<n> selected" over "Choose 2–6 references to compare", and "Analyze" for one
// tick or "Synthesize" for more, ringed, which runs the ticked pairs. Its owner shows it
// only while the selection is not empty and calls refresh() after each toggle.
class ConnectedSelectionBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kContentClearance = 96;

    ConnectedSelectionBar(QString passageId, QList<ReferenceLink> links, const StudyRefSelection &selection, std::function<void()> onClear,
        StudyWorkspaceDeps deps = {}, QWidget *parent = nullptr);

    // The links changed (a store change).
    void setLinks(QList<ReferenceLink> links);
    // Reads the selection again.
    void refresh();
    // "Analyze" or "Synthesize".
    QString actionLabel() const;
    ReferenceSelectionBar *bar() const;
    // What the action runs.
    void run();

private:
    QString m_passageId;
    QList<ReferenceLink> m_links;
    const StudyRefSelection &m_selection;
    std::function<void()> m_onClear;
    StudyWorkspaceDeps m_deps;
    QPointer<ReferenceSelectionBar> m_bar;
};
