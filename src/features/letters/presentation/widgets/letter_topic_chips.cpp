/*
 * Paints topic names as rounded pills and arranges a limited run of them, with a count for the
 * rest. The run resolves the ids once, in its constructor, and adds one pill per shown topic, then
 * the overflow pill last; topicNames() relies on that order. Each pill measures its text on the
 * first size request and paints from a picture held in the application-wide pixmap cache, so equal
 * pills on different cards share one picture.
 */
#include "features/letters/presentation/widgets/letter_topic_chips.h"

#include "features/letters/domain/letter_topics.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTopicPillFontPx = 9.5;
constexpr double kTopicPillSpacing = 0.1;
constexpr double kTopicPillPadX = 9;
constexpr double kTopicPillPadY = 3;
constexpr double kTopicPillBorderOpacity = 0.55;

} // namespace

LetterTopicPill::LetterTopicPill(QString text, Color border, Color textColor, int weight, QWidget *parent)
    : PaintedTextWidget(std::move(text), parent)
    , m_border(border)
    , m_textColor(textColor)
    , m_weight(weight)
{
    // The corners outside the rounded outline are left unpainted, so the card has to show through
    // there.
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(m_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Measuring and painting both take their font from here; if they differed, the text would no
// longer fit the size computed for it.
QFont LetterTopicPill::pillFont() const
{
    QFont font = fontPx(kTopicPillFontPx, QFont::Weight(m_weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, kTopicPillSpacing);
    return font;
}

QSize LetterTopicPill::sizeHint() const
{
    // Rounded up so that no fraction of the text is cut: an advance of 40.2 and a height of 11.4
    // give 40.2 + 18 = 58.2 and 11.4 + 6 = 17.4, so 59 x 18.
    if (!m_size) {
        const QFontMetricsF metrics(pillFont());
        m_size = QSize(
            int(std::ceil(metrics.horizontalAdvance(m_text) + 2 * kTopicPillPadX)), int(std::ceil(metrics.height() + 2 * kTopicPillPadY)));
    }
    return *m_size;
}

void LetterTopicPill::changeEvent(QEvent *event)
{
    // The application's fonts changed: the text is measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Dropping the size is not enough, since the layout keeps the old hint until
        // updateGeometry() tells it to ask again.
        m_size.reset();
        updateGeometry();
    }
    PaintedTextWidget::changeEvent(event);
}

void LetterTopicPill::paintEvent(QPaintEvent *)
{
    // The same topics recur on card after card: each pill's picture is made once per
    // text, colours, size and pixel ratio and shared.
    const qreal ratio = devicePixelRatioF();
    const QColor background = toQColor(AppColors::background());
    // Whatever changes the picture belongs in this key. The palette's background is part of it, so
    // a palette change leads to a new picture instead of the old one being found.
    const QString key = QStringLiteral("letter-topic-pill:%1:%2:%3:%4:%5:%6x%7:%8")
                            .arg(m_text)
                            .arg(m_border.toArgb(), 8, 16, QLatin1Char('0'))
                            .arg(m_textColor.toArgb(), 8, 16, QLatin1Char('0'))
                            .arg(background.rgba(), 8, 16, QLatin1Char('0'))
                            .arg(m_weight)
                            .arg(width())
                            .arg(height())
                            .arg(ratio, 0, 'f', 2);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        // The pixmap is made in device pixels; with its ratio set before painting, the code below
        // works in the widget's own coordinates. At ratio 2 a 59 x 18 pill gets 118 x 36 pixels.
        picture = QPixmap((QSizeF(size()) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, the 1 px pen covers the outermost pixel row instead of
        // being cut in half by the edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = box.height() / 2;
        painter.setPen(QPen(toQColor(m_border), 1.0));
        painter.setBrush(background);
        painter.drawRoundedRect(box, radius, radius);
        painter.setFont(pillFont());
        painter.setPen(toQColor(m_textColor));
        painter.drawText(QRectF(rect()).adjusted(kTopicPillPadX, 0, -kTopicPillPadX, 0), Qt::AlignCenter | Qt::TextSingleLine, m_text);
        painter.end();
        QPixmapCache::insert(key, picture);
    }
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, 0), picture);
}

LetterTopicChips::LetterTopicChips(const QStringList &topicIds, int maxVisible, double spacing, bool showOverflow, QWidget *parent)
    : WrapRow(spacing, spacing, parent)
{
    setObjectName(QStringLiteral("LetterTopicChips"));
    const QList<Topic> topics = resolveLetterTopics(topicIds);
    // A negative limit counts as 0 and one above the number of topics shows them all. With 5
    // topics and a limit of 3, three pills are made and the overflow is 2, shown as "+2".
    const qsizetype shown = std::clamp<qsizetype>(maxVisible, 0, topics.size());
    for (qsizetype i = 0; i < shown; ++i) {
        const Topic &topic = topics[i];
        add(new LetterTopicPill(
            topic.name, letterTopicColor(topic.color).withOpacity(kTopicPillBorderOpacity), AppColors::text(), QFont::Medium));
    }
    if (showOverflow && shown < topics.size()) {
        m_overflow = int(topics.size() - shown);
        add(new LetterTopicPill(
            QStringLiteral("+") + QString::number(m_overflow), AppColors::border(), AppColors::textSecondary(), QFont::DemiBold));
    }
    if (topics.isEmpty()) {
        setFixedSize(0, 0);
    }
}

QStringList LetterTopicChips::topicNames() const
{
    QStringList names;
    for (QWidget *item : items()) {
        const auto *pill = qobject_cast<const LetterTopicPill *>(item);
        // The overflow pill is of the same class as the topic pills, so it is told apart by its
        // place at the end, and only when there is one.
        if (pill && !(m_overflow > 0 && item == items().constLast())) {
            names.append(pill->text());
        }
    }
    return names;
}
