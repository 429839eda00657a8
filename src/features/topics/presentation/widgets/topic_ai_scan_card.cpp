/*
 * Paints the whole look of a tappable card in one child widget and leaves the tapping itself to
 * the base class. A press enters through tapDown, which hands the pointer's position to the face;
 * the face restarts its animation, whose value changes request repaints, and paintEvent draws the
 * ripple from the current value. The two texts are real labels laid over the painting, so the
 * layout's spacings and the painted disc and chevron must agree.
 */
#include "features/topics/presentation/widgets/topic_ai_scan_card.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

class TopicAiScanCardFace : public QWidget
{
public:
    TopicAiScanCardFace()
    {
        // Presses pass through to the card behind; without this the face would cover it and take
        // them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_ripple = new AnimationController(TickerProvider::system(), std::chrono::milliseconds(420), {}, this);
        connect(m_ripple, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 16, 14, 16);
        row->setSpacing(0);
        // Room for the painted disc: after the 16 px margin it spans 16 to 58, and 14 px more put
        // the texts at x = 72.
        row->addSpacing(42 + 14);
        auto *column = new QVBoxLayout;
        column->setSpacing(3);
        title = plainTextLabel(QStringLiteral("Scan with AI"), fontPx(15, QFont::Black), AppColors::text(), this);
        column->addWidget(title);
        subtitle = plainTextLabel(
            QStringLiteral("Scan the Bible, letters (with historical attestation), and hymns to build this topic automatically."),
            fontPx(12.5), AppColors::textMuted(), this, true);
        column->addWidget(subtitle);
        row->addLayout(column, 1);
        // An 8 px gap and the 22 px chevron, which paintEvent places against the same 14 px right
        // margin.
        row->addSpacing(8 + 22);
    }

    void startRipple(QPointF at)
    {
        m_rippleAt = at;
        // Back to the start, so a press during or after an earlier ripple spreads from its own
        // point.
        m_ripple->setValue(0.0);
        m_ripple->forward();
    }

    QLabel *title;
    QLabel *subtitle;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half of the 1.4 px outline, which keeps the whole stroke inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
        QPainterPath shape;
        shape.addRoundedRect(box, TopicAiScanCard::kRadius, TopicAiScanCard::kRadius);
        const Color primary = AppColors::primary();
        // The card's shadow must not show through the wash.
        painter.fillPath(shape, toQColor(AppColors::background()));
        QLinearGradient wash(box.topLeft(), box.bottomRight());
        wash.setColorAt(0.0, toQColor(primary.withOpacity(0.16)));
        wash.setColorAt(1.0, toQColor(primary.withOpacity(0.04)));
        painter.fillPath(shape, wash);
        const double t = m_ripple->value();
        if (m_ripple->isAnimating() && t < 1.0) {
            painter.save();
            painter.setClipPath(shape);
            // Distance to the farthest corner, so the circle covers the card by the end. In a 300
            // by 80 card pressed at (100, 20) it is hypot(200, 60), about 209 px.
            const double reach
                = std::hypot(std::max(m_rippleAt.x(), width() - m_rippleAt.x()), std::max(m_rippleAt.y(), height() - m_rippleAt.y()));
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(primary.withOpacity(0.14 * (1.0 - t))));
            painter.drawEllipse(m_rippleAt, reach * t, reach * t);
            painter.restore();
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(toQColor(primary), 1.4));
        painter.drawPath(shape);

        const QRectF disc(16, (height() - 42) / 2.0, 42, 42);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(primary));
        painter.drawEllipse(disc);
        MaterialIcons::paint(
            painter, disc.adjusted(10, 10, -10, -10), QStringLiteral("auto_awesome"), toQColor(AppColors::background()), 22);
        MaterialIcons::paint(painter, QRectF(width() - 14 - 22, (height() - 22) / 2.0, 22, 22), QStringLiteral("chevron_right"),
            toQColor(AppColors::textMuted()), 22);
    }

private:
    AnimationController *m_ripple;
    QPointF m_rippleAt;
};

TopicAiScanCard::TopicAiScanCard(std::function<void()> onTap, QWidget *parent)
    : InteractiveCard(nullptr, std::move(onTap), kRadius, parent)
    , m_face(new TopicAiScanCardFace)
{
    layout()->addWidget(m_face);
    setAccessibleName(QStringLiteral("Scan with AI"));
}

QString TopicAiScanCard::titleText() const
{
    return m_face->title->text();
}

QString TopicAiScanCard::subtitleText() const
{
    return m_face->subtitle->text();
}

void TopicAiScanCard::tapDown()
{
    // The press arrives without a position, so the cursor's is mapped into the face's coordinates,
    // where the ripple is drawn.
    m_face->startRipple(m_face->mapFromGlobal(QCursor::pos()));
    InteractiveCard::tapDown();
}
