#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppLifecycle;
class InsightsTelemetry;
class Scheduler;

// The insights page's reports of its sections: once a second the sections of the shown
// tab at least half in view (none while the app is in the background or the page is not
// shown), a release of the pointer inside a section's card, and the page left when the
// app goes to the background or the page goes away. Runs only when the telemetry is on.
class InsightsSectionTelemetry : public QObject
{
    Q_OBJECT

public:
    // The shown tab's sections that have a card, with the card, in display order.
    using LiveSections = std::function<QList<QPair<QString, QWidget *>>()>;
    // The scrolling area that holds the cards, or null.
    using Viewport = std::function<QWidget *()>;

    InsightsSectionTelemetry(
        QWidget *page, LiveSections live, Viewport viewport, InsightsTelemetry &telemetry, AppLifecycle &lifecycle, Scheduler &scheduler);
    ~InsightsSectionTelemetry() override;

    // Reports the page opened and starts the ticks; nothing while the telemetry is off.
    void start(const QString &bookId, bool wholeBook);
    bool isRunning() const { return m_timer.has_value(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void schedule();
    void tick();
    void stop();

    QPointer<QWidget> m_page;
    LiveSections m_live;
    Viewport m_viewport;
    InsightsTelemetry &m_telemetry;
    AppLifecycle &m_lifecycle;
    Scheduler &m_scheduler;
    std::optional<quint64> m_timer;
    bool m_foreground = true;
    std::optional<quint64> m_lastRelease;
};
