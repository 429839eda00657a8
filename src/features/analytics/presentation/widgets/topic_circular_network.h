#pragma once

#include "features/analytics/application/topic_network.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/queued_rebuild.h"

#include <QHash>
#include <QList>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <functional>

class BibleStudyStore;
class DecoratedBox;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class TopicNetworkCanvas;
class TopicNetworkSuggestions;
class TopicPassageList;
class TopicPinnedChip;

struct TopicCircularNetworkSettings
{
    int minCooccurrence = 1;
    int maxTopics = 12;
    // The largest side of the square canvas.
    double maxCanvasSize = 380;
};

// The topic network lens: a topic search whose suggestions pin topics, the pinned chips, a
// passage search, the status line, the ring of topics joined by curved edges (a tap on a
// node selects its topic) and the passages that match, with their topic chips. Side by
// side on the desktop shell, stacked elsewhere. Its state (pins, selection, the two
// queries) lives with the view and starts empty each time; every change and every store
// notification runs the whole network chain again.
class TopicCircularNetwork : public QWidget
{
    Q_OBJECT

public:
    using Settings = TopicCircularNetworkSettings;

    explicit TopicCircularNetwork(Settings settings = {}, BibleStudyStore *store = nullptr, QWidget *parent = nullptr);

    const TopicNetworkState &state() const { return m_state; }
    const TopicNetworkBuild &build() const { return m_build; }
    // The empty card's sentence while it is shown, else empty.
    QString emptyText() const;
    QString statusText() const;
    bool sideBySide() const { return m_sideBySide; }

    QLineEdit *topicField() const { return m_topicField; }
    QLineEdit *passageField() const { return m_passageField; }
    TopicNetworkSuggestions *suggestions() const { return m_suggestions; }
    QList<TopicPinnedChip *> pinnedChips() const { return m_chips; }
    TopicNetworkCanvas *canvas() const { return m_canvas; }
    TopicPassageList *passageList() const { return m_passages; }
    QLabel *statusLabel() const { return m_status; }

    // What the controls do, also for code that drives the view.
    void pinTopic(const QString &topicId);
    void unpinTopic(const QString &topicId);
    void toggleSelected(const QString &topicId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void rebuildChips();
    void placeGroups();

    Settings m_settings;
    BibleStudyStore *m_store;
    QueuedRebuild m_rebuild;
    TopicNetworkState m_state;
    TopicNetworkBuild m_build;
    bool m_sideBySide = false;

    DecoratedBox *m_empty;
    QWidget *m_panel;
    QBoxLayout *m_groups;
    QLineEdit *m_topicField;
    TopicNetworkSuggestions *m_suggestions;
    QScrollArea *m_chipScroll;
    QHBoxLayout *m_chipRow;
    QList<TopicPinnedChip *> m_chips;
    QLineEdit *m_passageField;
    QLabel *m_status;
    TopicNetworkCanvas *m_canvas;
    TopicPassageList *m_passages;
};

// The square network canvas, min(available width, the largest size) on a side, painting
// the frame plan of its nodes and edges; a tap-down toggles the first node within 18.
// The widget spans the whole width so labels beyond the square are not clipped.
class TopicNetworkCanvas : public HeightForWidthWidget
{
    Q_OBJECT

public:
    TopicNetworkCanvas(double maxSide, std::function<void(const QString &)> onNodeTapped, QWidget *parent = nullptr);

    void setNetwork(QList<CircularNode> nodes, QList<TopicCooccurrence> edges, QStringList selectedIds);
    double side() const;
    const TopicNetworkFrame &frame() const { return m_frame; }

    int heightForWidth(int width) const override;
    // As wide as the square at its largest.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void replan();

    double m_maxSide;
    std::function<void(const QString &)> m_onNodeTapped;
    QList<CircularNode> m_nodes;
    QList<TopicCooccurrence> m_edges;
    QStringList m_selected;
    double m_planned = -1;
    TopicNetworkInks m_inks{AppColors::primary(), AppColors::text(), AppColors::background()};
    TopicNetworkFrame m_frame;
    // Each node's label, laid out once per plan.
    QList<QStaticText> m_labels;
};

// The topics matching the topic query, one dense row each: a dot in the topic's colour,
// its name and its passage count with " verses"; a tap picks the row's topic. Nothing at
// all without a match.
class TopicNetworkSuggestions : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 36;

    TopicNetworkSuggestions(std::function<void(const Topic &)> onSelect, QWidget *parent = nullptr);

    void setTopics(QList<Topic> topics);
    const QList<Topic> &topics() const { return m_topics; }
    // Taps the row as a click would.
    void tapRow(qsizetype row);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void(const Topic &)> m_onSelect;
    QList<Topic> m_topics;
};

// A pinned topic: tinted with its colour, its name in it and a close icon that unpins.
// A pin whose topic no passage carries any more shows the id in the muted ink.
class TopicPinnedChip : public QWidget
{
    Q_OBJECT

public:
    TopicPinnedChip(QString topicId, std::optional<Topic> topic, std::function<void()> onClose, QWidget *parent = nullptr);

    QString topicId() const { return m_id; }
    QString text() const { return m_text; }
    // The close icon's box, in the chip's coordinates.
    QRect closeRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_id;
    QString m_text;
    Color m_ink;
    bool m_tinted;
    std::function<void()> m_onClose;
};

// The shown passages as stained-glass cards, one painted view as tall as all of them for
// its width, painting only the cards in the exposed part: the reference in the primary
// colour, two lines of text and the passage's topic chips.
class TopicPassageList : public HeightForWidthWidget
{
    Q_OBJECT

public:
    explicit TopicPassageList(QWidget *parent = nullptr);

    // The passages, the store's topics and each passage's topics as places in that list.
    void setPassages(QList<BiblePassage> passages, QList<Topic> topics, QList<QList<qsizetype>> passageTopics);
    const QList<BiblePassage> &passages() const { return m_passages; }
    // The card's box for the current width.
    QRectF cardRect(qsizetype index) const;
    // How many cards the last paint drew.
    int lastPaintedCards() const { return m_lastPainted; }

    int heightForWidth(int width) const override;
    // 320 wide whatever the width it is given.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The card tops (and the end) for `width`, kept for the last width asked.
    const QList<double> &topsFor(int width) const;
    // The total height for `width`, without keeping the tops.
    double totalHeightFor(int width) const;
    double cardHeight(qsizetype index, double inner) const;
    double textAdvance(const QString &text) const;
    double chipWidth(const Topic &topic) const;

    QList<BiblePassage> m_passages;
    QList<Topic> m_topics;
    QList<QList<qsizetype>> m_passageTopics;
    mutable int m_laidWidth = -1;
    mutable QList<double> m_tops;
    // Each passage's one-line text width, looked up once per new list.
    QList<double> m_textWidths;
    // The heights of the widths a layout pass asked for, until the list changes.
    mutable QHash<int, int> m_heights;
    // The text lines of the cards painted so far, for the laid-out width.
    mutable QHash<qsizetype, QStringList> m_wrapped;
    // Measurements, which do not change with the data: kept across rebuilds.
    mutable QHash<QString, double> m_advances;
    mutable QHash<QString, double> m_chipWidths;
    int m_lastPainted = 0;
};
