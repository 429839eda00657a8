/*
 * Paints devotional day marks as round coins, singly, in a week strip or in a month grid. Strip
 * and grid create no child widget per day: each works out its cells and calls the shared
 * DevotionalDayCoin::paintCoin, which takes its look from the streak view rules and draws the ring
 * through DayRingPainter. Finished rings are kept in Qt's application-wide pixmap cache and number
 * fonts in a static table, so painting belongs on the GUI thread. Size hints and paint code repeat
 * the same offsets and have to be changed together.
 */
#include "features/devotional/presentation/widgets/devotional_calendars.h"

#include "features/devotional/domain/devotional_streak_views_rules.h"
#include "l10n/streak_strings.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

constexpr Color kCalendarGreen = Color::argb(0xFF34C759);

StudyLanguage calendarLanguageOf(const QWidget *parent)
{
    return StreakStrings::of(parent).isSpanish() ? StudyLanguage::es : StudyLanguage::en;
}

// The opacity comes from the mark's look, so days in different states can have different track
// colours; paintCoin therefore puts this colour into its cache key.
Color calendarTrackColor(const DevotionalDayMark &mark)
{
    return AppColors::textMuted().withOpacity(devotionalCoinLook(mark).trackOpacity);
}

// Leaves the painter with no pen and a green brush, so callers set a pen of their own before
// writing text.
void paintCalendarTodayBox(QPainter &painter, const QRectF &box, double radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(kCalendarGreen.withOpacity(0.18)));
    painter.drawRoundedRect(box, radius, radius);
}

// Shared by measuring and drawing; a different font in one of them would shift the coins against
// the letters.
QFont calendarLetterFont()
{
    return fontPx(12, QFont::ExtraBold);
}

} // namespace

void DayRingPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const double side = std::min(size.width(), size.height());
    // The 3 pixel pen straddles the outline, so 1.5 is held back on each side: a side of 32 gives
    // a radius of 14.5 and an outer edge at exactly 16.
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
    // The old look is taken before m_mark is replaced, since ring() reads that field. A repaint
    // follows when the ring, the look or the day number differs; a mark for the same day number of
    // another month with an equal look causes none.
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

// Draws a coin of `size` logical pixels around `centre`. Being static, it serves painters of other
// widgets, and it changes their font and pen when it writes a number.
void DevotionalDayCoin::paintCoin(QPainter &painter, QPointF centre, const DevotionalDayMark &mark, int size)
{
    // A month repaints thirty-odd coins of a handful of rings: each ring (with the check of
    // a banked day) is drawn once per size and pixel ratio and then copied; the day's
    // number is written over it.
    const DevotionalCoinLook look = devotionalCoinLook(mark);
    const Color track = calendarTrackColor(mark);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Whatever varies a ring's pixels has to be part of the key, or a cached ring of another look
    // would be copied. Progress is rounded to thousandths, so 0.3331 and 0.3333 both become 333
    // and share one pixmap.
    const QString key = QStringLiteral("devotional-coin:%1:%2:%3:%4:%5")
                            .arg(size)
                            .arg(ratio)
                            .arg(qRound(look.progress * 1000))
                            .arg(track.toArgb())
                            .arg(look.check ? 1 : 0);
    QPixmap ring;
    if (!QPixmapCache::find(key, &ring)) {
        // The pixmap is allocated in device pixels but painted in logical ones: size 32 at ratio 2
        // makes 64 by 64, and the ratio set on the next line lets the drawing below keep using 32.
        ring = QPixmap(QSize(size, size) * ratio);
        ring.setDevicePixelRatio(ratio);
        // A new pixmap starts with undefined content, so it is cleared before the antialiased
        // shapes are blended in.
        ring.fill(Qt::transparent);
        QPainter face(&ring);
        face.setRenderHint(QPainter::Antialiasing);
        DayRingPainter{look.progress, track}.paint(face, QSizeF(size, size));
        if (look.check) {
            const QRectF box(0, 0, size, size);
            // The disc stays inside the ring: at size 32 it is 24 wide, and the check on it is
            // 0.62 * 24 = 14.88.
            const double disc = 0.75 * size;
            face.setPen(Qt::NoPen);
            face.setBrush(toQColor(kCalendarGreen));
            face.drawEllipse(QRectF(box.center().x() - disc / 2, box.center().y() - disc / 2, disc, disc));
            MaterialIcons::paint(face, box, QStringLiteral("check"), Qt::white, 0.62 * disc);
        }
        // The painter has to let go of the pixmap before it is shared with the cache.
        face.end();
        QPixmapCache::insert(key, ring);
    }
    const QRectF box(centre.x() - size / 2.0, centre.y() - size / 2.0, size, size);
    painter.drawPixmap(box.topLeft(), ring);
    // On a banked day the check stands in place of the number.
    if (look.check) {
        return;
    }
    // One font per coin size, kept for the life of the process: size 32 asks for 12.8 pixels, size
    // 34 for 13.6.
    static QHash<int, QFont> numberFonts;
    auto font = numberFonts.find(size);
    if (font == numberFonts.end()) {
        font = numberFonts.insert(size, fontPx(0.4 * size, QFont::Bold));
    }
    const Color ink = look.numberInTextColor ? AppColors::text() : AppColors::textMuted().withOpacity(look.numberOpacity);
    painter.setFont(*font);
    painter.setPen(toQColor(ink));
    painter.drawText(box, Qt::AlignCenter, QString::number(mark.date.day()));
}

void DevotionalDayCoin::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCoin(painter, QRectF(rect()).center(), m_mark, m_size);
}

// The height adds up what paintEvent stacks: 8, the letter, 8, the 32 pixel coin and 8. A letter
// height of 15 gives 71.
DevotionalWeekStrip::DevotionalWeekStrip(QList<DevotionalDayMark> marks, QWidget *parent)
    : QWidget(parent)
    , m_marks(std::move(marks))
    , m_language(calendarLanguageOf(parent))
    , m_height(int(std::ceil(8 + QFontMetricsF(calendarLetterFont()).height() + 8 + 32 + 8)))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(letters().join(QLatin1Char(' ')));
}

QStringList DevotionalWeekStrip::letters() const
{
    QStringList letters;
    for (const DevotionalDayMark &mark : m_marks) {
        letters.append(devotionalWeekdayLetter(mark.date, m_language));
    }
    return letters;
}

QSize DevotionalWeekStrip::sizeHint() const
{
    return QSize(int(m_marks.size()) * 44, m_height);
}

QSize DevotionalWeekStrip::minimumSizeHint() const
{
    // 38 is the narrowest cell that still holds a coin: cellRect takes 3 from each side, which
    // leaves exactly 32.
    return QSize(int(m_marks.size()) * 38, m_height);
}

QRectF DevotionalWeekStrip::cellRect(int index) const
{
    // An empty strip gets a cell width of 0 instead of a division by zero. With 7 marks in 350
    // pixels a cell is 50 wide, so index 2 starts at 103 and spans 44.
    const double cell = m_marks.isEmpty() ? 0 : double(width()) / m_marks.size();
    return QRectF(index * cell + 3, 0, std::max(0.0, cell - 6), m_height);
}

void DevotionalWeekStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont letterFont = calendarLetterFont();
    const double letterHeight = QFontMetricsF(letterFont).height();
    for (int i = 0; i < m_marks.size(); ++i) {
        const DevotionalDayMark &mark = m_marks.at(i);
        const QRectF box = cellRect(i);
        const bool today = devotionalIsToday(mark.state);
        if (today) {
            paintCalendarTodayBox(painter, box, 16);
        }
        painter.setFont(letterFont);
        painter.setPen(toQColor(today ? AppColors::text() : AppColors::textMuted()));
        painter.drawText(QRectF(box.left(), 8, box.width(), letterHeight), Qt::AlignCenter, devotionalWeekdayLetter(mark.date, m_language));
        DevotionalDayCoin::paintCoin(painter, QPointF(box.center().x(), 8 + letterHeight + 8 + 16), mark, 32);
    }
}

DevotionalMonthCalendar::DevotionalMonthCalendar(QList<DevotionalDayMark> marks, QWidget *parent)
    : QWidget(parent)
    , m_marks(std::move(marks))
{
    // Leaves before first() is called on an empty list; the size hints and paintEvent make the
    // same test.
    if (m_marks.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const StudyLanguage language = calendarLanguageOf(parent);
    m_cells = devotionalMonthCells(m_marks);
    m_leading = std::max(0, m_marks.first().date.dayOfWeek() - 1);
    // Integer division counts full weeks, so the height relies on the cells coming in sevens: 35
    // cells make 5 rows.
    m_rows = int(m_cells.size() / 7);
    m_title = devotionalMonthTitle(m_marks.first().date, language);
    m_letters = devotionalWeekdayLetters(language);
    setAccessibleName(m_title);
}

double DevotionalMonthCalendar::gridTop() const
{
    // Title, gap of 12, weekday letters, gap of 6. paintEvent places title and letters with the
    // same fonts and the same 12.
    return QFontMetricsF(fontPx(16, QFont::ExtraBold)).height() + 12 + QFontMetricsF(calendarLetterFont()).height() + 6;
}

QSize DevotionalMonthCalendar::sizeHint() const
{
    if (m_marks.isEmpty()) {
        return QSize(0, 0);
    }
    return QSize(7 * 48, int(std::ceil(gridTop() + m_rows * 54)));
}

QSize DevotionalMonthCalendar::minimumSizeHint() const
{
    // A cell of 42 less the 8 that dayBox trims leaves 34, the width of a month coin.
    return m_marks.isEmpty() ? QSize(0, 0) : QSize(7 * 42, sizeHint().height());
}

QRectF DevotionalMonthCalendar::dayBox(int cell) const
{
    const double cellWidth = width() / 7.0;
    const int row = cell / 7;
    const int column = cell % 7;
    // Each row of 54 is a 46 pixel box with 4 above and below. At a width of 336, cell 10 falls in
    // row 1, column 3, so its box starts at x = 148 and is 40 wide.
    return QRectF(column * cellWidth + 4, gridTop() + row * 54 + 4, std::max(0.0, cellWidth - 8), 46);
}

void DevotionalMonthCalendar::paintEvent(QPaintEvent *)
{
    if (m_marks.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont titleFont = fontPx(16, QFont::ExtraBold);
    const double titleHeight = QFontMetricsF(titleFont).height();
    painter.setFont(titleFont);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(0, 0, width(), titleHeight), Qt::AlignCenter, m_title);
    const QFont letterFont = calendarLetterFont();
    const double letterHeight = QFontMetricsF(letterFont).height();
    const double cellWidth = width() / 7.0;
    painter.setFont(letterFont);
    painter.setPen(toQColor(AppColors::textMuted()));
    for (int i = 0; i < m_letters.size(); ++i) {
        painter.drawText(QRectF(i * cellWidth, titleHeight + 12, cellWidth, letterHeight), Qt::AlignCenter, m_letters.at(i));
    }
    for (int i = 0; i < m_cells.size(); ++i) {
        // Blank cells are skipped but keep their index, which holds the real days in their weekday
        // columns.
        if (!m_cells.at(i)) {
            continue;
        }
        const DevotionalDayMark &mark = *m_cells.at(i);
        const QRectF box = dayBox(i);
        if (devotionalIsToday(mark.state)) {
            paintCalendarTodayBox(painter, box, 12);
        }
        DevotionalDayCoin::paintCoin(painter, box.center(), mark, 34);
    }
}
