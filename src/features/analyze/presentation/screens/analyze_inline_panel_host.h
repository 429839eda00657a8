#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// Builds the view of an analysis shown beside the hub, given the callback that closes it.
using AnalyzePanelBuilder = std::function<QWidget *(std::function<void()> close)>;
// Hands an analysis view to whoever shows it instead of a sheet.
using AnalyzeInlinePresenter = std::function<void(AnalyzePanelBuilder)>;

// The analyze screen's inline panel: the view shown beside the hub and its generation,
// raised by one for every panel presented. A newer panel replaces the old one without
// running the old one's close; a close callback closes only its own generation, so late
// callbacks are harmless. `changed()` after every state change.
class AnalyzeInlinePanelHost : public QObject
{
    Q_OBJECT

public:
    explicit AnalyzeInlinePanelHost(QObject *parent = nullptr);

    void presentInline(const AnalyzePanelBuilder &builder);
    void closeInline(int generation);
    // The panel open now, or null; whoever lays it out owns it.
    QWidget *panel() const { return m_panel; }
    int generation() const { return m_generation; }

    // The desktop shell or two pages side by side.
    static bool hasInlineHost(const QWidget *view);
    // `presentInline` while `view` has an inline host, else none (the launches open sheets).
    std::optional<AnalyzeInlinePresenter> inlinePresenter(const QWidget *view);

Q_SIGNALS:
    void changed();

private:
    QPointer<QWidget> m_panel;
    int m_generation = 0;
};
