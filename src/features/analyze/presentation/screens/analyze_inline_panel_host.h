#pragma once

#include "shared/widgets/analysis_presenter.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// The analyze screen's inline panel: the view shown beside the hub and its generation,
// raised by one for every panel presented. A newer panel replaces the old one without
// running the old one's close; a close callback closes only its own generation, so late
// callbacks are harmless. `changed()` after every state change.
class AnalyzeInlinePanelHost : public QObject
{
    Q_OBJECT

public:
    explicit AnalyzeInlinePanelHost(QObject *parent = nullptr);

    void presentInline(const AnalysisPanelBuilder &builder);
    void closeInline(int generation);
    // The panel open now, or null; whoever lays it out owns it.
    QWidget *panel() const { return m_panel; }
    int generation() const { return m_generation; }

    // The desktop shell or two pages side by side.
    static bool hasInlineHost(const QWidget *view);
    // `presentInline` while `view` has an inline host, else an empty presenter (the analysis
    // sheets then open modally).
    AnalysisPresenter inlinePresenter(const QWidget *view);

Q_SIGNALS:
    void changed();

private:
    QPointer<QWidget> m_panel;
    int m_generation = 0;
};
