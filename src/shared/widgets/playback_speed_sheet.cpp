/*
 * Offers a fixed set of playback speeds in a bottom sheet and reports the chosen one through a
 * callback. `showPlaybackSpeedSheet` builds a `PlaybackSpeedList` and awaits the sheet that shows
 * it. The list makes one row for each offered speed and marks the current one. A click on a row
 * calls the callback and then closes the popup, so the choice travels through the callback and not
 * through the sheet's result.
 */
#include "shared/widgets/playback_speed_sheet.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One speed in the list, painted by hand. The mark is fixed when the row is made, which is enough
// because a click closes the sheet.
class SpeedRow : public QAbstractButton
{
public:
    SpeedRow(const QString &label, bool marked, QWidget *parent)
        : QAbstractButton(parent)
        , m_marked(marked)
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        QFont font = fontPx(15);
        font.setWeight(marked ? QFont::Bold : QFont::Normal);
        setFont(font);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    bool marked() const { return m_marked; }
    QSize sizeHint() const override { return QSize(240, 48); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown() || underMouse() || hasFocus()) {
            painter.setPen(Qt::NoPen);
            // Pressed is twice as strong as hovered or focused, and a row in none of these states
            // gets no background.
            painter.setBrush(toQColor(AppColors::text().withOpacity(isDown() ? 0.10 : 0.05)));
            painter.drawRoundedRect(QRectF(rect()).adjusted(8, 2, -8, -2), 10, 10);
        }
        painter.setFont(font());
        painter.setPen(toQColor(AppColors::text()));
        // The text stops 56 px before the right edge and the check starts at 48, which leaves 8 px
        // between them.
        painter.drawText(QRectF(rect()).adjusted(24, 0, -56, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (m_marked) {
            MaterialIcons::paint(
                painter, QRectF(width() - 48, (height() - 22) / 2.0, 22, 22), QStringLiteral("check"), toQColor(AppColors::primary()), 22);
        }
    }

private:
    bool m_marked;
};

} // namespace

const QList<double> &PlaybackSpeeds::offered()
{
    static const QList<double> speeds = {0.75, 1.0, 1.25, 1.5, 1.75, 2.0};
    return speeds;
}

QString PlaybackSpeeds::label(double speed)
{
    // Whole speeds lose their decimals: 2.0 becomes "2x". Others keep only the digits they need,
    // up to six: 1.5 becomes "1.5x" and 1.25 becomes "1.25x".
    if (speed == std::floor(speed)) {
        return QString::number(static_cast<qint64>(speed)) + QLatin1Char('x');
    }
    return QString::number(speed, 'g', 6) + QLatin1Char('x');
}

PlaybackSpeedList::PlaybackSpeedList(double current, std::function<void(double)> onSelect, QWidget *parent)
    : QWidget(parent)
    , m_current(current)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 16);
    column->setSpacing(0);

    auto *heading = new QWidget(this);
    auto *headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(24, 4, 24, 10);
    headingRow->setSpacing(10);
    auto *icon = new QLabel(heading);
    // 44 x 44 device pixels at ratio 2 make a 22 x 22 icon that stays sharp on dense screens; the
    // painter below works in the 22 px units.
    QPixmap pixmap(22 * 2, 22 * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter painter(&pixmap);
        MaterialIcons::paint(painter, QRectF(0, 0, 22, 22), QStringLiteral("speed"), toQColor(AppColors::primary()), 22);
    }
    icon->setPixmap(pixmap);
    icon->setFixedSize(22, 22);
    headingRow->addWidget(icon);
    auto *title = new QLabel(QStringLiteral("Playback speed"), heading);
    QFont font = fontPx(17);
    font.setWeight(QFont::Bold);
    title->setFont(font);
    setTextColor(title, AppColors::text());
    headingRow->addWidget(title, 1);
    column->addWidget(heading);

    for (double speed : PlaybackSpeeds::offered()) {
        // Exact comparison works because the offered quarter steps have exact binary values. A
        // current speed outside the list, such as 1.3, marks no row.
        auto *row = new SpeedRow(PlaybackSpeeds::label(speed), speed == current, this);
        // Each row keeps its own copy of the callback, as the constructor's parameter is gone by
        // the time of a click. An empty callback just closes the sheet.
        connect(row, &QAbstractButton::clicked, this, [this, speed, onSelect] {
            if (onSelect) {
                onSelect(speed);
            }
            closePopup(this);
        });
        m_rows.append(row);
        column->addWidget(row);
    }
}

int PlaybackSpeedList::markedRow() const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        // The cast relies on the constructor putting nothing but `SpeedRow` objects into `m_rows`.
        // The answer is -1 when no row is marked.
        if (static_cast<const SpeedRow *>(m_rows.at(i))->marked()) {
            return i;
        }
    }
    return -1;
}

Task<> showPlaybackSpeedSheet(QWidget *context, double currentSpeed, std::function<void(double)> onSelect)
{
    auto *content = new PlaybackSpeedList(currentSpeed, std::move(onSelect));
    auto showing = SheetHost::show<int>(context, content);
    // The sheet's result is dropped: closing it without a click on a row leaves the callback
    // uncalled.
    co_await showing;
}
