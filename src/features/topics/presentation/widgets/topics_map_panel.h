#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"
#include "features/topics/application/topic_map_panel_data.h"
#include "features/topics/domain/topics_map_panel_rules.h"
#include "features/topics/presentation/widgets/topics_hover_button.h"

#include <QAbstractButton>
#include <QFont>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QScrollArea;
class QVBoxLayout;

// One connection of a topic as a stadium chip: a dot (filled when mostly cited, hollow
// when mostly AI-tagged), the other topic's name (muted once visited) and the shared
// verses. The hover action, when given, hears the pointer enter (true) and leave (false).
class TopicCloudLinkChip : public TopicsHoverButton
{
    Q_OBJECT

public:
    TopicCloudLinkChip(TopicCloudLink link, QString name, std::function<void()> onTap, bool visited, std::function<void(bool)> onHover = {},
        QWidget *parent = nullptr);

    const QString &name() const { return m_name; }
    bool visited() const { return m_visited; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    TopicCloudLink m_link;
    QString m_name;
    QString m_count;
    bool m_visited = false;
    std::function<void(bool)> m_onHover;
    // The hint for the name font it was measured in: a wrapping row asks for it many times
    // in one layout.
    mutable std::optional<std::pair<QFont, QSize>> m_hint;
};

// The panel's buttons: 38 high, primary (filled) or plain (outlined), an optional arrow
// before or after the label, drawn at 55 % and deaf to taps while disabled.
class TopicsMapFootButton : public QAbstractButton
{
    Q_OBJECT

public:
    struct Style
    {
        QString icon;
        bool iconAfter = false;
        bool primary = false;
        bool alignStart = false;
    };
    TopicsMapFootButton(const QString &label, bool enabled, std::function<void()> onTap, Style style, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style m_style;
};

// The column beside the desktop topic map that describes the selected topic: a strip with
// the map's topic count; a body with how the topic is grounded, where its verses fall, the
// topics it connects to, its key KJV verses and its letters and hymns; and Back, Next and
// Open topic. The summary is read from the cache for the selected id and never waited
// for: the cloud's counts and the strip's counting state show until it arrives.
class TopicsMapPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 410;

    struct Inputs
    {
        std::shared_ptr<const TopicCloud> cloud;
        std::optional<QString> selectedId;
        std::optional<QString> description;
        std::optional<QString> colour;
        QSet<QString> visited;
        bool canGoBack = false;
        std::optional<QString> nextId;
        TopicMapPanelDataCache *summaries = nullptr;
        std::function<void(const QString &)> focus;
        std::function<void()> back;
        std::function<void()> next;
        std::function<void(const QString &)> openTopic;
        std::function<void(const TopicVerseRef &)> openVerse;
        std::function<void(const std::optional<QString> &)> spotlight;
    };

    explicit TopicsMapPanel(Inputs inputs, QWidget *parent = nullptr);

    void setInputs(Inputs inputs);
    const Inputs &inputs() const { return m_inputs; }

    QList<TopicCloudLinkChip *> chips() const;
    QList<TopicsMapFootButton *> footButtons() const;
    // Every text the body shows in labels, top to bottom (for tests and screen readers).
    QStringList bodyTexts() const;
    bool hasSummary() const { return m_summary.has_value(); }

private:
    const TopicCloudNode *selected() const;
    void rebuild();
    void buildBody(QVBoxLayout *column, const TopicCloudNode &node);
    void buildFooter();
    QWidget *section(QVBoxLayout *column, const QString &label, QWidget *content);

    Inputs m_inputs;
    std::optional<TopicMapPanelData> m_summary;
    QString m_bodyId;
    QWidget *m_strip = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_footer = nullptr;
};
