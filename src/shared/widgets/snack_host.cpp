/*
 * Shows queued messages one at a time in a bar parented to the window. A message enters through
 * enqueue, showNext moves it from the queue to the current slot and builds its buttons and timer,
 * and a button, the timer, a lost page or hideCurrent ends it through close. Closing brings up the
 * next message and then answers the promise of the finished one. The event filter on the window
 * keeps the bar placed and on top, and a filter on the message's page notices when that page is
 * hidden.
 */
#include "shared/widgets/snack_host.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/tap_tracker.h"
#include "theme/color_conversion.h"
#include "utils/scheduler.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// A flat text button of the snack bar, in the colour it is given.
class SnackButton : public QAbstractButton
{
public:
    SnackButton(const QString &text, QColor colour, QWidget *parent)
        : QAbstractButton(parent)
        , m_colour(colour)
    {
        setText(text);
        setFont(fontPx(14, font()));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(text);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // A button without text is the close cross and gets a fixed 32; a label 50 wide gives 74.
        const int width = text().isEmpty() ? 32 : metrics.horizontalAdvance(text()) + 24;
        return QSize(width, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || isDown()) {
            QColor wash = m_colour;
            wash.setAlphaF(isDown() ? 0.18 : 0.10);
            painter.setPen(Qt::NoPen);
            painter.setBrush(wash);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
        painter.setPen(QPen(m_colour, 1.6));
        if (text().isEmpty()) {
            // The close cross.
            const QPointF c = QRectF(rect()).center();
            painter.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
            painter.drawLine(c + QPointF(5, -5), c + QPointF(-5, 5));
            return;
        }
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QColor m_colour;
};

} // namespace

SnackHost &SnackHost::of(QWidget *context)
{
    QWidget *window = context->window();
    // Only direct children are searched, so a host belonging to another window nested deeper is
    // not picked up. A new host is owned by the window through its parent.
    if (auto *host = window->findChild<SnackHost *>(QString(), Qt::FindDirectChildrenOnly)) {
        return *host;
    }
    return *new SnackHost(window);
}

SnackHost::SnackHost(QWidget *window)
    : QWidget(window)
    , m_window(window)
    , m_scheduler(&Scheduler::system())
{
    window->installEventFilter(this);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setFont(fontPx(kTextSize, m_text->font()));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(16, 6, 8, 6);
    m_row->setSpacing(4);
    m_row->addWidget(m_text, 1);
    hide();
}

void SnackHost::setScheduler(Scheduler *scheduler)
{
    // Null goes back to the system scheduler. The id in m_timer belongs to the scheduler that
    // issued it, so change schedulers only while no timer runs.
    m_scheduler = scheduler ? scheduler : &Scheduler::system();
}

bool SnackHost::eventFilter(QObject *watched, QEvent *event)
{
    if (m_current && m_current->spec.page && watched == m_current->spec.page->data() && event->type() == QEvent::Hide) {
        // After the hide in hand, which may be the page's parent going.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked again on arrival: by then the page may be shown once more, or another
                // snack may be current.
                if (m_current && !pageShown(m_current->spec)) {
                    close(SnackClosedReason::hide);
                }
            },
            Qt::QueuedConnection);
    }
    if (watched == m_window) {
        if (event->type() == QEvent::Resize) {
            layout();
        } else if (event->type() == QEvent::ChildAdded && !m_liftPending && isVisible()) {
            // A page added later would cover the snack; lift it once the page is in.
            m_liftPending = true;
            // Queued because ChildAdded arrives while the child may still be under construction.
            // The flag folds several additions into one lift.
            QMetaObject::invokeMethod(this, &SnackHost::lift, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SnackHost::lift()
{
    m_liftPending = false;
    raise();
}

// The timer's callback holds this host, so it is cancelled first. The current and the waiting
// promises are then answered with nullopt, so that nobody awaiting them is left hanging.
SnackHost::~SnackHost()
{
    if (m_timer) {
        m_scheduler->cancel(m_timer);
    }
    if (m_current) {
        m_current->done.setValue(std::nullopt);
    }
    for (Entry &entry : m_queue) {
        entry.done.setValue(std::nullopt);
    }
}

Task<std::optional<SnackClosedReason>> SnackHost::show(QWidget *context, SnackSpec spec)
{
    // The coroutine keeps the future itself, so the wait does not need the host to outlive its
    // window.
    const SharedFuture<std::optional<SnackClosedReason>> done = SnackHost::of(context).enqueue(std::move(spec));
    co_return co_await done;
}

void SnackHost::hideCurrent(QWidget *context)
{
    SnackHost::of(context).hideCurrent();
}

SharedFuture<std::optional<SnackClosedReason>> SnackHost::enqueue(SnackSpec spec)
{
    m_queue.append(Entry{std::move(spec), {}});
    // Taken before showNext, which moves the entry out of the queue and may answer it straight
    // away if its page is gone.
    const auto future = m_queue.last().done.future();
    if (!m_current) {
        showNext();
    }
    return future;
}

void SnackHost::hideCurrent()
{
    if (m_current) {
        close(SnackClosedReason::hide);
    }
}

QString SnackHost::currentText() const
{
    return m_current ? m_current->spec.text : QString();
}

void SnackHost::clearButtons()
{
    for (QWidget *button : std::as_const(m_buttons)) {
        m_row->removeWidget(button);
        // Deleted later, since this can run inside the clicked signal of one of these very
        // buttons: click, close, showNext, clearButtons.
        button->deleteLater();
    }
    m_buttons.clear();
}

bool SnackHost::pageShown(const SnackSpec &spec)
{
    // A spec that names no page counts as shown. A named page fails when it was deleted, and also
    // when it or one of its ancestors is hidden.
    return !spec.page || (!spec.page->isNull() && (*spec.page)->isVisible());
}

void SnackHost::watchPage()
{
    QObject::disconnect(m_pageGone);
    if (!m_current || !m_current->spec.page || m_current->spec.page->isNull()) {
        return;
    }
    QWidget *page = m_current->spec.page->data();
    page->installEventFilter(this);
    // Handles deletion of the page. The connection is cut when the snack closes, so an earlier
    // page cannot end a later snack.
    m_pageGone = connect(page, &QObject::destroyed, this, [this] {
        if (m_current) {
            close(SnackClosedReason::hide);
        }
    });
}

void SnackHost::showNext()
{
    // A snack whose page went while it waited has nothing left to speak of.
    while (!m_queue.isEmpty() && !pageShown(m_queue.first().spec)) {
        // Dropped entries still get their answer, and the loop goes on to the first one that can
        // be shown.
        Entry dropped = m_queue.takeFirst();
        dropped.done.setValue(SnackClosedReason::hide);
    }
    if (m_queue.isEmpty()) {
        hide();
        return;
    }
    m_current = m_queue.takeFirst();
    watchPage();
    // Refers into m_current, so it is valid only until close resets that slot.
    const SnackSpec &spec = m_current->spec;

    setTextColor(m_text, AppColors::background());
    // Set for each snack, so a size chosen by the previous one does not carry over.
    m_text->setFont(fontPx(spec.textSize.value_or(kTextSize), m_text->font()));
    m_text->setText(spec.text);

    clearButtons();
    if (!spec.actionLabel.isEmpty()) {
        auto *action = new SnackButton(spec.actionLabel, toQColor(accentOn(AppColors::text())), this);
        connect(action, &QAbstractButton::clicked, this, [this] {
            if (m_current && m_current->spec.onAction) {
                m_current->spec.onAction();
            }
            close(SnackClosedReason::action);
        });
        m_row->addWidget(action);
        m_buttons.append(action);
    }
    // A persistent snack has no timer and may have no action, so it gets a close control even when
    // showClose is false.
    if (spec.showClose || spec.duration == SnackDuration::persistent) {
        auto *dismiss = new SnackButton(spec.closeLabel, toQColor(AppColors::background()), this);
        // The cross has no text to be read out, so it needs a name of its own.
        if (spec.closeLabel.isEmpty()) {
            dismiss->setAccessibleName(QStringLiteral("Dismiss"));
        }
        connect(dismiss, &QAbstractButton::clicked, this, [this] { close(SnackClosedReason::dismiss); });
        m_row->addWidget(dismiss);
        m_buttons.append(dismiss);
    }

    if (spec.duration != SnackDuration::persistent) {
        const int ms = spec.duration == SnackDuration::brief ? kBriefMs : kStandardMs;
        m_timer = m_scheduler->schedule(std::chrono::milliseconds(ms), [this] {
            // The timer has already fired; clearing the id keeps close from cancelling it. 0
            // stands for no timer.
            m_timer = 0;
            close(SnackClosedReason::timeout);
        });
    }
    layout();
    QWidget::show();
    raise();
}

void SnackHost::close(SnackClosedReason reason)
{
    if (!m_current) {
        return;
    }
    if (m_timer) {
        m_scheduler->cancel(m_timer);
        m_timer = 0;
    }
    Entry finished = std::move(*m_current);
    // The slot is emptied before showNext fills it, and a further close in between finds nothing
    // to do.
    m_current.reset();
    QObject::disconnect(m_pageGone);
    if (finished.spec.page && !finished.spec.page->isNull()) {
        (*finished.spec.page)->removeEventFilter(this);
    }
    showNext();
    // Answered last, so whoever waits on it finds the next snack already up, or the bar hidden.
    finished.done.setValue(reason);
}

void SnackHost::layout()
{
    QWidget *window = m_window;
    // A window 1000 wide gives a bar of 560 at x 220; one 400 wide gives 368 at x 16.
    const int width = std::min(kMaxWidth, window->width() - 2 * kMargin);
    // The wrapped text decides the height for this width. The size hint stands in when the row
    // reports none, and 48 is the least.
    const int height = std::max(48, m_row->heightForWidth(width) > 0 ? m_row->heightForWidth(width) : sizeHint().height());
    setGeometry((window->width() - width) / 2, window->height() - kMargin - height, width, height);
}

void SnackHost::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::text()), 8);
}
