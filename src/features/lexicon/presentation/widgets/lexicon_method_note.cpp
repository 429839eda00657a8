/*
 * Builds a text box whose words are child labels and whose frame is painted by the widget itself.
 * The constructor stacks the heading and then the strings from points() in one column, and
 * paintEvent draws the accent bar and the outline beneath them. The two halves share
 * kMethodNoteBar, so the text keeps clear of the bar when its width changes.
 */
#include "features/lexicon/presentation/widgets/lexicon_method_note.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr double kMethodNoteRadius = 12;
constexpr int kMethodNoteBar = 4;

QLabel *methodNoteLabel(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    // Kept heights per width: the page lays its notes out again whenever a card above changes.
    auto *label = new WrapLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

} // namespace

const QStringList &LexiconMethodNote::points()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for callers that hold it.
    static const QStringList points = {
        QStringLiteral("Frequency is not meaning. A word means what it means in the sentence in front of you, not the sum of its uses "
                       "elsewhere. These charts say where to look; they do not say what a passage means."),
        QStringLiteral("Strong's numbers are a 19th-century index, not a lexicon. One number can cover senses a modern lexicon keeps "
                       "apart, so a single chart can imply a unity the word does not have."),
        QStringLiteral("Rates beat counts. Every default view is occurrences per 1,000 words of the original text, because raw counts "
                       "simply reward long books."),
    };
    return points;
}

LexiconMethodNote::LexiconMethodNote(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    // The left margin is the bar's 4 plus a gap of 14, so text starts 18 from the edge, against 16
    // on the right.
    column->setContentsMargins(kMethodNoteBar + 14, 14, 16, 14);
    column->setSpacing(8);
    QFont heading = fontPx(11, QFont::Bold);
    heading.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    column->addWidget(methodNoteLabel(kHeading, heading, AppColors::textMuted(), this));
    for (const QString &point : points()) {
        column->addWidget(methodNoteLabel(point, fontPx(13.5), AppColors::textSecondary(), this));
    }
}

void LexiconMethodNote::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen 1 wide is centred on its path. Inset by half a pixel, a box 300 wide runs from 0.5 to
    // 299.5 and its stroke covers 0 to 300, whole pixels inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(box, kMethodNoteRadius, kMethodNoteRadius);
    painter.save();
    // The clip rounds the bar's left corners with the box. The restore drops it before the outline
    // is drawn, as it would cut off the outer half of that stroke.
    painter.setClipPath(outline);
    painter.fillRect(QRectF(0, 0, kMethodNoteBar, height()), toQColor(AppColors::accent()));
    painter.restore();
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}
