/*
 * Shows a streak count as an animated flame, with a painted chip as the widget that stands in for
 * it. Both carry the number, so setCount hands a new value to each and keeps its own copy to skip
 * repeats.
 */
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"

#include "features/devotional/presentation/widgets/streak_fire.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr Color kStreakChipAmber = Color::argb(0xFFF5B642);

// The flame and the count in a bordered stadium on the surface.
class DevotionalStreakChipFace : public QWidget
{
public:
    DevotionalStreakChipFace(int count, QWidget *parent)
        : QWidget(parent)
        , m_count(count)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(QString::number(count));
    }

    void setCount(int count)
    {
        m_count = count;
        setAccessibleName(QString::number(count));
        // Another digit needs more width, and the fixed size policy follows sizeHint, so the
        // layout has to be told as well as the painter.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(fontPx(13, QFont::Bold));
        // Padding, flame, gap, digits, padding. The paint code repeats these figures: the text
        // starts at 10 + 16 + 4 = 30 and gets width - 40. Digits 15 px wide give a 55 px chip,
        // which leaves them exactly 15.
        const double width = 10 + 16 + 4 + metrics.horizontalAdvance(QString::number(m_count)) + 10;
        return QSize(int(std::ceil(width)), int(std::ceil(std::max(16.0, metrics.height()) + 12)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel is taken off each side so the 1 px border lies wholly inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(toQColor(AppColors::surface()));
        const double radius = std::min(20.0, box.height() / 2);
        painter.drawRoundedRect(box, radius, radius);
        MaterialIcons::paint(
            painter, QRectF(10, (height() - 16) / 2.0, 16, 16), QStringLiteral("local_fire_department"), toQColor(kStreakChipAmber), 16);
        painter.setFont(fontPx(13, QFont::Bold));
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QRectF(30, 0, width() - 40, height()), Qt::AlignVCenter | Qt::AlignLeft, QString::number(m_count));
    }

private:
    int m_count;
};

} // namespace

DevotionalStreakChips::DevotionalStreakChips(int count, int size, QWidget *parent, StreakFirePlayer *player)
    : QWidget(parent)
    , m_count(count)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_chip = new DevotionalStreakChipFace(count, nullptr);
    m_fire = new StreakFireRive(count, m_chip, size, this, player);
    layout->addWidget(m_fire);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DevotionalStreakChips::setCount(int count)
{
    if (count == m_count) {
        return;
    }
    m_count = count;
    // The cast holds because the constructor is where m_chip is set, and always to this type,
    // which is local to these functions.
    static_cast<DevotionalStreakChipFace *>(m_chip)->setCount(count);
    m_fire->setStreak(count);
}
