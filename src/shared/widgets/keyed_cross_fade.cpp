/*
 * Up to two child views, the shown one and the one leaving, follow a single controller that runs
 * from 0 to 1, where 1 means at rest. setContent() moves the shown view to the leaving slot and
 * starts the run; value changes go through place(), which sets opacity and offset, and the end
 * goes through finish(), which retires the leaving view. When no run starts, setContent() calls
 * finish() itself. Both views sit in QPointers, so one destroyed elsewhere reads as null.
 */
#include "shared/widgets/keyed_cross_fade.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/transform_effect.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QEvent>

#include <algorithm>

KeyedCrossFade::KeyedCrossFade(Motion motion, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_motion(motion)
    , m_switch(new AnimationController(ticker ? *ticker : TickerProvider::system(), motion.duration, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_switch->setValue(1.0);
    connect(m_switch, &AnimationController::valueChanged, this, [this] { place(); });
    // Only the end of a run finishes it: the reset to 0 at its start reports a status too.
    connect(m_switch, &AnimationController::statusChanged, this, [this] {
        if (m_switch->status() == AnimationStatus::Completed && !m_switch->isAnimating()) {
            finish();
        }
    });
}

KeyedCrossFade::~KeyedCrossFade() = default;

bool KeyedCrossFade::setContent(QWidget *content, const QString &key)
{
    // m_hasKey is kept apart from the key because an empty key is a valid one; after clear() even
    // the previous key counts as new.
    if (m_hasKey && key == m_key) {
        if (!m_keeps) {
            delete content;
        }
        return false;
    }
    const bool fades = m_hasKey && (m_current || m_outgoing);
    // A kept view that comes back while it still fades out is not hidden on the way.
    if (m_outgoing != content) {
        // A third view arriving in mid-fade: with A fading out under B, setContent(C) drops A here
        // and B becomes the leaving view.
        retire(m_outgoing, true);
    }
    // One view handed in again under a new key must not fill both slots, or finish() would retire
    // the view being shown.
    m_outgoing = m_current != content ? m_current.data() : nullptr;
    m_current = content;
    m_key = key;
    m_hasKey = true;
    if (m_outgoing) {
        m_outgoing->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (content) {
        showOnTop(content);
    }
    if (fades) {
        m_switch->setValue(0.0);
        MotionPolicy::animate(*m_switch, 1.0, m_motion.duration);
    } else {
        m_switch->stop();
        m_switch->setValue(1.0);
    }
    place();
    // Covers the first view and a run that is already over. A finish() that the controller
    // triggered before this does no harm, as the leaving slot is empty by then.
    if (!m_switch->isAnimating()) {
        finish();
    }
    updateGeometry();
    return true;
}

void KeyedCrossFade::replaceContent(QWidget *content)
{
    const bool switching = m_switch->isAnimating();
    if (m_current != content) {
        // Not deleted on the spot, since the old view's own event handler may be what asks for the
        // replacement.
        retire(m_current, false);
    }
    m_current = content;
    if (content) {
        showOnTop(content);
    }
    // The new view has to join the fade at its present opacity; without this it would stand fully
    // opaque until the next value.
    if (switching) {
        place();
    }
    updateGeometry();
}

void KeyedCrossFade::showOnTop(QWidget *content)
{
    // Changing the parent hides a widget, so show() has to come after this.
    content->setParent(this);
    content->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    content->setGeometry(0, 0, width(), heightOf(content, width()));
    content->show();
    content->raise();
}

void KeyedCrossFade::clear()
{
    m_switch->stop();
    m_switch->setValue(1.0);
    retire(m_outgoing, true);
    retire(m_current, true);
    m_outgoing = nullptr;
    m_current = nullptr;
    m_hasKey = false;
    m_key.clear();
    updateGeometry();
}

bool KeyedCrossFade::isSwitching() const
{
    return m_switch->isAnimating();
}

double KeyedCrossFade::shownNow() const
{
    return m_motion.curveIn.transform(m_switch->value());
}

double KeyedCrossFade::offsetNow() const
{
    // With a width of 400, a slideFraction of 0.1 and 0.25 shown, the view stands 400 * 0.1 * 0.75
    // = 30 pixels to the right.
    return width() * m_motion.slideFraction * (1.0 - shownNow());
}

int KeyedCrossFade::heightOf(const QWidget *view, int width) const
{
    if (!view || view->isHidden()) {
        return 0;
    }
    if (m_motion.fillHeight) {
        return height();
    }
    // A view of a fixed height may answer no size hint.
    return view->hasHeightForWidth() ? view->heightForWidth(width) : std::max(view->sizeHint().height(), view->minimumHeight());
}

int KeyedCrossFade::heightForWidth(int width) const
{
    // heightOf() would answer the box's present height here, so the view is measured directly.
    if (m_motion.fillHeight) {
        return m_current ? (m_current->hasHeightForWidth() ? m_current->heightForWidth(width)
                                                           : std::max(m_current->sizeHint().height(), m_current->minimumHeight()))
                         : 0;
    }
    return std::max(0, heightOf(m_current, width));
}

QSize KeyedCrossFade::sizeHint() const
{
    if (!m_current) {
        return {0, 0};
    }
    return {m_current->sizeHint().width(), heightForWidth(width() > 0 ? width() : m_current->sizeHint().width())};
}

QSize KeyedCrossFade::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void KeyedCrossFade::place()
{
    const double t = m_switch->value();
    const auto apply = [this](QWidget *view, double shown) {
        TransformEffect *effect = TransformEffect::of(view);
        effect->setOpacity(shown);
        effect->setTranslation(QPointF(width() * m_motion.slideFraction * (1.0 - shown), 0));
    };
    // At rest nothing is applied, so the effect that finish() took off is not asked for again.
    if (m_switch->isAnimating() || t < 1.0) {
        if (m_current) {
            apply(m_current, m_motion.curveIn.transform(t));
        }
        if (m_outgoing) {
            apply(m_outgoing, m_motion.curveOut.transform(1.0 - t));
        }
    }
}

void KeyedCrossFade::retire(QWidget *view, bool now)
{
    if (!view) {
        return;
    }
    if (m_keeps) {
        view->hide();
    } else if (now) {
        delete view;
    } else {
        view->hide();
        view->deleteLater();
    }
}

void KeyedCrossFade::finish()
{
    if (m_outgoing) {
        retire(m_outgoing, false);
        m_outgoing = nullptr;
    }
    // At rest the content is drawn without an effect.
    if (m_current && m_current->graphicsEffect()) {
        // This also clears what a kept view still carries from its earlier fade-out when
        // setContent() brings it back.
        m_current->setGraphicsEffect(nullptr);
    }
}

bool KeyedCrossFade::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        // The box places its children itself, so a child's changed hint has to be applied here
        // before it is passed on upwards.
        for (QWidget *child : {m_current.data(), m_outgoing.data()}) {
            if (child) {
                child->setGeometry(0, 0, width(), heightOf(child, width()));
            }
        }
        updateGeometry();
    }
    return QWidget::event(event);
}

void KeyedCrossFade::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QWidget *child : {m_current.data(), m_outgoing.data()}) {
        if (child) {
            child->setGeometry(0, 0, width(), heightOf(child, width()));
        }
    }
}
