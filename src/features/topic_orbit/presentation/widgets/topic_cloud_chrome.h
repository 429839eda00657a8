#pragma once

#include "shared/widgets/painted_pressable.h"
#include "utils/color.h"

#include <QObject>
#include <QWidget>

#include <functional>

enum class TopicCloudChromeLayout { mobile, desktop };

// One control of the cloud: a pill on the surface colour at 0.86 with a border, an icon
// and optionally a text; one button for screen readers, named by its label.
class TopicCloudButton : public PaintedPressable
{
    Q_OBJECT

public:
    TopicCloudButton(const QString &icon, double iconSize, const QString &text, const QString &semanticLabel, std::function<void()> onTap,
        QWidget *parent = nullptr);
    QSize sizeHint() const override;
    const QString &text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    double m_iconSize;
    QString m_text;
    bool m_pressed = false;
};

// What the cloud's colours, lines and sizes mean, for the desktop map.
class TopicCloudLegend : public QWidget
{
    Q_OBJECT

public:
    explicit TopicCloudLegend(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    static QStringList texts();

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The cloud's controls over the view: zoom in, zoom out and, while a topic is selected,
// "All topics" — along the top on narrow layouts ("All topics" first), in the bottom
// right corner on the desktop map ("All topics" last) with the legend bottom left.
class TopicCloudChrome : public QObject
{
    Q_OBJECT

public:
    static constexpr double kZoomInFactor = 0.78;
    static constexpr double kZoomOutFactor = 1.28;

    TopicCloudChrome(QWidget *view, TopicCloudChromeLayout layout, std::function<void()> onAllTopics, std::function<void(double)> onZoom);

    void setOverview(bool overview);
    void layout(const QSize &size);
    TopicCloudChromeLayout chromeLayout() const { return m_layout; }

    TopicCloudButton *zoomIn() const { return m_zoomIn; }
    TopicCloudButton *zoomOut() const { return m_zoomOut; }
    TopicCloudButton *allTopics() const { return m_allTopics; }
    // Null in the mobile layout.
    TopicCloudLegend *legend() const { return m_legend; }
    // The shown buttons from left to right.
    QList<TopicCloudButton *> shownButtons() const;

private:
    TopicCloudChromeLayout m_layout;
    TopicCloudButton *m_zoomIn;
    TopicCloudButton *m_zoomOut;
    TopicCloudButton *m_allTopics;
    TopicCloudLegend *m_legend = nullptr;
    bool m_overview = true;
    QSize m_size;
};
