#pragma once

#include "utils/async.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QHBoxLayout;
class Scheduler;

enum class SnackDuration { brief, standard, persistent };
// Why a snack went away.
enum class SnackClosedReason { action, dismiss, timeout, hide };

// One snack bar message. A brief one stays 2 s, a standard one 4 s; a persistent one
// stays until its action or its close control is used (`closeLabel` names the close
// control; empty shows a cross). A snack about one view (a sheet's notice) names it as
// its `page`: it goes (as hidden) when that view is hidden or deleted, and a queued one
// whose view went first never shows.
struct SnackSpec
{
    QString text;
    SnackDuration duration = SnackDuration::standard;
    QString actionLabel = {};
    std::function<void()> onAction = {};
    bool showClose = false;
    QString closeLabel = {};
    std::optional<QPointer<QWidget>> page = {};
    // The message's size; none: the bar's own (kTextSize).
    std::optional<double> textSize = {};
};

// The window's snack bar: one message at a time at the bottom centre, kept above the
// window's pages, the rest queued in order. Messages read in the inverse colours of the
// page. Each window has one, made on first use.
class SnackHost : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBriefMs = 2000;
    static constexpr int kStandardMs = 4000;
    static constexpr int kMaxWidth = 560;
    static constexpr int kMargin = 16;
    static constexpr double kTextSize = 14;

    ~SnackHost() override;

    // The snack bar of `context`'s window.
    static SnackHost &of(QWidget *context);
    // Snack timers go through `scheduler` (the system one unless a test sets one).
    void setScheduler(Scheduler *scheduler);

    // Queues `spec`; completes with why it closed, or nullopt when the window went first.
    static Task<std::optional<SnackClosedReason>> show(QWidget *context, SnackSpec spec);
    // Hides the snack on screen of `context`'s window (its answer is `hide`).
    static void hideCurrent(QWidget *context);

    SharedFuture<std::optional<SnackClosedReason>> enqueue(SnackSpec spec);
    void hideCurrent();
    bool isShowing() const { return m_current.has_value(); }
    QString currentText() const;
    int queued() const { return int(m_queue.size()); }

    void layout();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        SnackSpec spec;
        Promise<std::optional<SnackClosedReason>> done;
    };

    explicit SnackHost(QWidget *window);
    void showNext();
    void lift();
    void close(SnackClosedReason reason);
    void clearButtons();

    QWidget *m_window;
    Scheduler *m_scheduler;
    bool m_liftPending = false;
    // Whether the snack's page (when it names one) is still there and shown.
    static bool pageShown(const SnackSpec &spec);
    void watchPage();

    QList<Entry> m_queue;
    std::optional<Entry> m_current;
    QMetaObject::Connection m_pageGone;
    quint64 m_timer = 0;
    QLabel *m_text;
    QHBoxLayout *m_row;
    QList<QWidget *> m_buttons;
};
