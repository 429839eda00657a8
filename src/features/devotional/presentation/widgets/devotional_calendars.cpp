#include "features/devotional/presentation/widgets/devotional_calendars.h"

#include "features/devotional/domain/devotional_streak_views_rules.h"
#include "l10n/streak_strings.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr Color kCalendarGreen = Color::argb(0xFF34C759);

StudyLanguage calendarLanguageOf(const QWidget *parent)
{
    return StreakStrings::of(parent).isSpanish() ? StudyLanguage::es : StudyLanguage::en;
}

Color calendarTrackColor(const DevotionalDayMark &mark)
{
    return AppColors::textMuted().withOpacity(devotionalCoinLook(mark).trackOpacity);
}

// A day's box: green at 18 % behind today, nothing otherwise; its children on top.
class DevotionalDayBox : public QWidget
{
public:
    DevotionalDayBox(bool today, double radius, QWidget *parent)
        : QWidget(parent)
        , m_today(today)
        , m_radius(radius)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_today) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(kCalendarGreen.withOpacity(0.18)));
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    bool m_today;
    double m_radius;
};

} // namespace

void DayRingPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const double side = std::min(size.width(), size.height());
    const double radius = (side - 3) / 2;
    const QPointF centre(size.width() / 2, size.height() / 2);
    const QRectF square(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(toQColor(track), 3));
    painter.drawEllipse(square);
    const double shown = std::clamp(progress, 0.0, 1.0);
    if (shown > 0) {
        QPen arc(toQColor(fill), 3);
        arc.setCapStyle(Qt::RoundCap);
        painter.setPen(arc);
        // Qt counts angles counter-clockwise from three o'clock in 1/16 degrees: start at the
        // top and sweep with a negative span to run clockwise.
        painter.drawArc(square, 90 * 16, -qRound(shown * 360 * 16));
    }
    painter.restore();
}

DevotionalDayCoin::DevotionalDayCoin(DevotionalDayMark mark, int size, QWidget *parent)
    : QWidget(parent)
    , m_mark(std::move(mark))
    , m_size(size)
{
    setFixedSize(size, size);
}

void DevotionalDayCoin::setMark(DevotionalDayMark mark)
{
    const DayRingPainter before = ring();
    const DevotionalCoinLook lookBefore = devotionalCoinLook(m_mark);
    const int dayBefore = m_mark.date.day();
    m_mark = std::move(mark);
    if (ring() != before || devotionalCoinLook(m_mark) != lookBefore || m_mark.date.day() != dayBefore) {
        update();
    }
}

DayRingPainter DevotionalDayCoin::ring() const
{
    return DayRingPainter{devotionalCoinLook(m_mark).progress, calendarTrackColor(m_mark)};
}

void DevotionalDayCoin::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ring().paint(painter, size());
    const DevotionalCoinLook look = devotionalCoinLook(m_mark);
    const QRectF box(rect());
    if (look.check) {
        const double disc = 0.75 * m_size;
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(kCalendarGreen));
        painter.drawEllipse(QRectF(box.center().x() - disc / 2, box.center().y() - disc / 2, disc, disc));
        MaterialIcons::paint(painter, box, QStringLiteral("check"), Qt::white, 0.62 * disc);
        return;
    }
    const Color ink = look.numberInTextColor ? AppColors::text() : AppColors::textMuted().withOpacity(look.numberOpacity);
    painter.setFont(fontPx(0.4 * m_size, QFont::Bold));
    painter.setPen(toQColor(ink));
    painter.drawText(box, Qt::AlignCenter, QString::number(m_mark.date.day()));
}

DevotionalWeekStrip::DevotionalWeekStrip(QList<DevotionalDayMark> marks, QWidget *parent)
    : QWidget(parent)
    , m_marks(std::move(marks))
    , m_language(calendarLanguageOf(parent))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const DevotionalDayMark &mark : m_marks) {
        const bool today = devotionalIsToday(mark.state);
        auto *cell = new QWidget(this);
        auto *margin = new QVBoxLayout(cell);
        margin->setContentsMargins(3, 0, 3, 0);
        auto *box = new DevotionalDayBox(today, 16, cell);
        margin->addWidget(box);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 8, 0, 8);
        column->setSpacing(8);
        QLabel *letter = plainTextLabel(devotionalWeekdayLetter(mark.date, m_language), fontPx(12, QFont::ExtraBold),
            today ? AppColors::text() : AppColors::textMuted(), box);
        letter->setAlignment(Qt::AlignHCenter);
        column->addWidget(letter);
        auto *coin = new DevotionalDayCoin(mark, 32, box);
        column->addWidget(coin, 0, Qt::AlignHCenter);
        m_coins.append(coin);
        row->addWidget(cell, 1);
    }
}

QStringList DevotionalWeekStrip::letters() const
{
    QStringList letters;
    for (const DevotionalDayMark &mark : m_marks) {
        letters.append(devotionalWeekdayLetter(mark.date, m_language));
    }
    return letters;
}

DevotionalMonthCalendar::DevotionalMonthCalendar(QList<DevotionalDayMark> marks, QWidget *parent)
    : QWidget(parent)
{
    if (marks.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const StudyLanguage language = calendarLanguageOf(parent);
    const QList<std::optional<DevotionalDayMark>> cells = devotionalMonthCells(marks);
    m_leading = std::max(0, marks.first().date.dayOfWeek() - 1);
    m_rows = int(cells.size() / 7);
    m_title = devotionalMonthTitle(marks.first().date, language);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel *title = plainTextLabel(m_title, fontPx(16, QFont::ExtraBold), AppColors::text(), this);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(12);
    auto *letters = new QHBoxLayout;
    letters->setContentsMargins(0, 0, 0, 0);
    letters->setSpacing(0);
    for (const QString &letter : devotionalWeekdayLetters(language)) {
        QLabel *label = plainTextLabel(letter, fontPx(12, QFont::ExtraBold), AppColors::textMuted(), this);
        label->setAlignment(Qt::AlignHCenter);
        letters->addWidget(label, 1);
    }
    column->addLayout(letters);
    column->addSpacing(6);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < 7; ++i) {
        grid->setColumnStretch(i, 1);
    }
    for (int i = 0; i < cells.size(); ++i) {
        const int gridRow = i / 7;
        const int gridColumn = i % 7;
        if (!cells.at(i)) {
            auto *blank = new QWidget(this);
            blank->setFixedHeight(54);
            grid->addWidget(blank, gridRow, gridColumn);
            continue;
        }
        const DevotionalDayMark &mark = *cells.at(i);
        auto *cell = new QWidget(this);
        auto *margin = new QVBoxLayout(cell);
        margin->setContentsMargins(4, 4, 4, 4);
        auto *box = new DevotionalDayBox(devotionalIsToday(mark.state), 12, cell);
        box->setFixedHeight(46);
        margin->addWidget(box);
        auto *centre = new QVBoxLayout(box);
        centre->setContentsMargins(0, 0, 0, 0);
        auto *coin = new DevotionalDayCoin(mark, 34, box);
        centre->addWidget(coin, 0, Qt::AlignCenter);
        m_coins.append(coin);
        grid->addWidget(cell, gridRow, gridColumn);
    }
    column->addLayout(grid);
}
