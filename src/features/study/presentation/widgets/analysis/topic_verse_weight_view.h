#pragma once

#include "features/study/application/analysis/topic_verse_weight_load.h"
#include "utils/color.h"
#include "utils/queued_rebuild.h"

#include <QWidget>

#include <functional>
#include <optional>

class AnalysisSaveButton;
class QToolButton;
class QVBoxLayout;
class TickerProvider;

// A topic to narrow the tinted verse to (or "All"): a fully rounded pill in its colour,
// filled 22 % and outlined 90 % at 1.4 px when selected, else 10 % and 40 % at 1 px, with
// an optional dot; the label bold, one line, at most 240 px.
class TopicFocusChip : public QWidget
{
    Q_OBJECT

public:
    TopicFocusChip(const QString &label, Color color, bool dot, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_label;
    Color m_color;
    bool m_dot;
    bool m_selected;
    std::function<void()> m_onTap;
};

// The topics' shares side by side in their colours: 14 px high with rounded ends, a share
// of 0 counted as 1; nothing when the shares add up to less than 1.
class TopicVerseWeightBar : public QWidget
{
    Q_OBJECT

public:
    struct Segment
    {
        double fraction = 0;
        Color color;
    };

    TopicVerseWeightBar(const QList<TopicWeight> &topics, const QHash<QString, Color> &colors, Color fallback, QWidget *parent = nullptr);

    const QList<Segment> &segments() const { return m_segments; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Segment> m_segments;
};

// "Topic Analysis" for one verse: it weighs how strongly the verse carries each topic when
// made, shows the verse tinted as the phrases stream in, then the tinted verse with a
// "Highlight by" row of topic chips, the bar of shares, a row per topic and the summary;
// Save keeps it in the verse's study.
class TopicVerseWeightView : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        TopicVerseWeightLoadDeps load;
        TickerProvider *ticker = nullptr;
    };

    TopicVerseWeightView(TopicVerseWeightRequest request, std::function<void()> onClose, QWidget *parent = nullptr);
    TopicVerseWeightView(TopicVerseWeightRequest request, std::function<void()> onClose, Deps deps, QWidget *parent = nullptr);
    ~TopicVerseWeightView() override;

    TopicVerseWeightLoad *load() const { return m_load; }
    QToolButton *backButton() const { return m_back; }
    AnalysisSaveButton *saveButton() const { return m_save; }
    QWidget *body() const { return m_body; }
    // How often the view has rebuilt from its state (a streamed preview is one rebuild).
    int rebuilds() const { return m_rebuilds; }
    // The topic the verse's tint is narrowed to; none is "All".
    const std::optional<QString> &focus() const { return m_focus; }
    void setFocusTopic(std::optional<QString> focus);

private:
    void rebuild();
    void rebuildSave();
    QWidget *resultBody();
    void showBody(QWidget *body);

    std::function<void()> m_onClose;
    Deps m_deps;
    TopicVerseWeightLoad *m_load = nullptr;
    QueuedRebuild m_queued;
    int m_rebuilds = 0;
    QVBoxLayout *m_column;
    QToolButton *m_back;
    QWidget *m_saveSlot;
    AnalysisSaveButton *m_save = nullptr;
    bool m_saveSaved = false;
    QWidget *m_body = nullptr;
    // The streaming body inside m_body, fed in place while the weighing runs.
    QWidget *m_feeding = nullptr;
    std::optional<QString> m_focus;
};
