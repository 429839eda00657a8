/*
 * Paints a button whose colours slide between a muted and a primary look, driven by one animated
 * number. set() stores the state and starts the slide only when the enabled flag flips; the
 * animation then asks for a repaint whenever its value changes, and paintEvent() mixes fill,
 * border and label colours from that value. The spinner is a child widget, centred on resize, that
 * takes the label's place while busy.
 */
#include "features/study/presentation/widgets/new_note_picker_primary_button.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

using namespace std::chrono_literals;

NewNotePickerPrimaryButton::NewNotePickerPrimaryButton(QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_look(new AnimationController(ticker ? *ticker : TickerProvider::system(), 200ms, this))
    , m_spinner(new CircularProgress(18, 2, this, ticker))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spinner->hide();
    connect(m_look, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    markAsSemanticButton(this, QString());
}

NewNotePickerPrimaryButton::~NewNotePickerPrimaryButton() = default;

void NewNotePickerPrimaryButton::set(const QString &label, bool enabled, bool busy, std::function<void()> onTap)
{
    // Compared before m_enabled is overwritten below; a set() that changes only the label, the
    // handler or the busy state starts no animation.
    const bool looks = enabled != m_enabled;
    m_label = label;
    m_enabled = enabled;
    m_busy = busy;
    setAccessibleName(label);
    setOnTap(std::move(onTap));
    m_spinner->setVisible(busy);
    if (looks) {
        MotionPolicy::animate(*m_look, enabled ? 1.0 : 0.0, 200ms);
    }
    update();
}

void NewNotePickerPrimaryButton::resizeEvent(QResizeEvent *)
{
    const QSize spinner = m_spinner->sizeHint();
    m_spinner->setGeometry(QRect(QPoint((width() - spinner.width()) / 2, (height() - spinner.height()) / 2), spinner));
}

void NewNotePickerPrimaryButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double on = m_look->value();
    // Half a pixel in on each side, so that the 1-pixel border is not cut off at the widget's
    // edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 12, 12);
    painter.fillPath(shape, toQColor(lerpColor(AppColors::surface(), AppColors::primary(), on)));
    painter.setPen(QPen(toQColor(lerpColor(AppColors::border(), AppColors::primary(), on)), 1));
    painter.drawPath(shape);
    if (m_busy) {
        return;
    }
    const QFont font = fontPx(15, QFont::Bold);
    painter.setFont(font);
    painter.setPen(toQColor(lerpColor(AppColors::textMuted(), AppColors::background(), on)));
    const QRectF text = box.adjusted(16, 0, -16, 0);
    // At the hinted width of 320 the box is 319 wide and leaves 287 for the label; a longer one
    // ends in an ellipsis.
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, QFontMetricsF(font).elidedText(m_label, Qt::ElideRight, text.width()));
}
