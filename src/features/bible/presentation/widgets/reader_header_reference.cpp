/*
 * Shows the current passage as a button: book and chapter in bold, then the verse in a muted
 * colour when it is wanted and known. setContent() feeds it and ignores equal content; sizeHint()
 * and paintEvent() work from the stored content and the same title font. When the width falls
 * short, painting shrinks the line first and then cuts only the book name.
 */
#include "features/bible/presentation/widgets/reader_header_reference.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace {

// The line may shrink this far before the book name is cut further.
constexpr double kMinScale = 0.75;

} // namespace

ReaderHeaderReference::ReaderHeaderReference(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QFont ReaderHeaderReference::titleFont() const
{
    QFont font = fontPx(kTitlePx);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    return font;
}

bool ReaderHeaderReference::showsVerse() const
{
    return m_content.headerVerse && m_content.verse.has_value();
}

void ReaderHeaderReference::setContent(const Content &content)
{
    if (content == m_content) {
        return;
    }
    m_content = content;
    setText(shownText());
    setAccessibleName(shownText());
    setToolTip(QStringLiteral("Choose a passage"));
    updateGeometry();
    update();
}

QString ReaderHeaderReference::shownText() const
{
    QString text = m_content.bookName + QLatin1Char(' ') + QString::number(m_content.chapter);
    if (showsVerse()) {
        text += QLatin1Char(':') + QString::number(*m_content.verse);
    }
    return text;
}

QSize ReaderHeaderReference::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    double width = metrics.horizontalAdvance(m_content.bookName + QLatin1Char(' ') + QString::number(m_content.chapter));
    // Room for a verse depends on lastVerse, not on the verse itself, so the width stays put while
    // the verse appears or changes. paintEvent() reserves by the same test.
    if (m_content.headerVerse && m_content.lastVerse) {
        width += kVerseGap + kVerseNumberWidth;
    }
    return QSize(int(std::ceil(width)) + 4, int(std::ceil(metrics.height())) + 8);
}

QSize ReaderHeaderReference::minimumSizeHint() const
{
    // A layout may squeeze the title to 48 px, since painting can shrink and cut it; the height is
    // not given up.
    return QSize(48, sizeHint().height());
}

void ReaderHeaderReference::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = titleFont();
    const QString chapter = QLatin1Char(' ') + QString::number(m_content.chapter);
    const bool reserve = m_content.headerVerse && m_content.lastVerse.has_value();
    const double reserved = reserve ? kVerseGap + kVerseNumberWidth : 0.0;
    const double available = std::max(0.0, width() - reserved);

    // Scale the whole line first; cut the book name only below the smallest scale.
    QFontMetricsF metrics(font);
    const double natural = metrics.horizontalAdvance(m_content.bookName + chapter);
    // With a natural width of 200 and 160 available, the scale is 0.8 and the whole name fits.
    // With 120 available, the ratio 0.6 is raised to 0.75, the line stays about 150 wide and the
    // book name is cut below.
    double scale = natural > available && natural > 0 ? std::max(kMinScale, available / natural) : 1.0;
    if (scale < 1.0) {
        setFontPx(font, kTitlePx * scale);
        metrics = QFontMetricsF(font);
    }
    QString book = m_content.bookName;
    if (metrics.horizontalAdvance(book + chapter) > available) {
        // The chapter's width is taken off first, so the ellipsis falls in the book name and the
        // number survives.
        book = metrics.elidedText(book, Qt::ElideRight, std::max(0.0, available - metrics.horizontalAdvance(chapter)));
    }
    const QString title = book + chapter;
    const double baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QPointF(0, baseline), title);
    if (showsVerse()) {
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QPointF(metrics.horizontalAdvance(title) + kVerseGap * scale, baseline), QString::number(*m_content.verse));
    }
    if (hasFocus()) {
        QPen focus(toQColor(AppColors::primary()), 2);
        painter.setPen(focus);
        // The focus line runs under book and chapter, not under the verse, and stops at the
        // widget's edge.
        painter.drawLine(QPointF(0, height() - 2), QPointF(std::min<double>(width(), metrics.horizontalAdvance(title)), height() - 2));
    }
}

void ReaderHeaderReference::keyPressEvent(QKeyEvent *event)
{
    // QAbstractButton itself clicks on Space; Return and Enter are added here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
