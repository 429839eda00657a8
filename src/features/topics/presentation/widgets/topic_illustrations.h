#pragma once

#include "features/topics/domain/topic_illustration_plans.h"
#include "shared/widgets/picture_cache.h"
#include "utils/color.h"

#include <QList>
#include <QSizeF>
#include <QWidget>

#include <utility>

class AnimationController;
class QPainter;
class TickerProvider;

// The two animated illustrations of the topics pages. Each repeats only while it is shown
// and animations are on, and stops where it stands otherwise. The glows and halos are
// sprites blurred once per radius and colour, so a frame only copies them.

// Draws one frame of the connection diagram's lines, pulses and rings under its chips.
class TopicGraphPainter
{
public:
    TopicGraphPainter(double t, QList<TopicIllustrationNode> hubs, QList<TopicIllustrationNode> nodes);

    // `sprites` belong to one layout (width) and palette.
    void paint(QPainter &painter, PictureCache &sprites) const;
    bool shouldRepaint(const TopicGraphPainter &previous) const { return m_t != previous.m_t; }

private:
    double m_t;
    QList<TopicIllustrationNode> m_hubs;
    QList<TopicIllustrationNode> m_nodes;
};

// "How Topics Connect": the Topic and Definition hubs joined to Bible, Letters, Sermon
// Insight and Hymns, pulses running out along every line every 3.4 s.
class TopicsConnectionGraph : public QWidget
{
    Q_OBJECT

public:
    explicit TopicsConnectionGraph(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~TopicsConnectionGraph() override;

    AnimationController *controller() const { return m_controller; }
    // The chips in build order: the two hubs, then the four sources.
    QList<QWidget *> chips() const { return m_chips; }
    // Frames painted so far.
    int frames() const { return m_frames; }
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void sync();
    QList<TopicIllustrationNode> hubs() const;

    AnimationController *m_controller;
    QList<QWidget *> m_chips;
    // By the primary colour and the width.
    PicturesForLook<std::pair<Color, int>> m_sprites;
    int m_frames = 0;
};

struct HistoryScanColours
{
    Color definition = kHistoryDefinitionColor;
    Color word = kHistoryWordColor;
    Color border;
    Color text;
    Color muted;
    Color accent;

    bool operator==(const HistoryScanColours &) const = default;
    // The palette's border, text, muted text and primary colours now.
    static HistoryScanColours current();
};

// Draws one frame of the word-versus-definition strip.
class HistoryScanPainter
{
public:
    HistoryScanPainter(double t, HistoryScanColours colours);

    void paint(QPainter &painter, QSizeF size, PictureCache &sprites) const;
    bool shouldRepaint(const HistoryScanPainter &previous) const { return m_t != previous.m_t; }

private:
    double m_t;
    HistoryScanColours m_colours;
};

// Two rows of five century dots, "Definition" lit from the first century and "Word" only
// from the fourth, the "Nicaea · 325" marker and a scan line sweeping every 4.8 s.
class TopicsHistoryScan : public QWidget
{
    Q_OBJECT

public:
    explicit TopicsHistoryScan(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~TopicsHistoryScan() override;

    AnimationController *controller() const { return m_controller; }
    int frames() const { return m_frames; }
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void sync();

    AnimationController *m_controller;
    PicturesForLook<HistoryScanColours> m_sprites;
    int m_frames = 0;
};
