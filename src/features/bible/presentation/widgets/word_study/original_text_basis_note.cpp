/*
 * Lays out the notes as a column of labels in the constructor, then paints the tinted box and the
 * icon behind them in paintEvent(). Both steps take their tone from the one departs flag, which is
 * worked out from the notes at construction. They also share the padding, icon size and title
 * font, so a change to one of those constants moves the title and the painted icon together.
 */
#include "features/bible/presentation/widgets/word_study/original_text_basis_note.h"

#include "features/lexicon/domain/text_basis_texts.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr double kBasisIconSize = 16;
constexpr int kBasisPad = 12;
constexpr double kBasisRadius = 10;

Color basisTone(bool departs)
{
    return departs ? AppColors::warning() : AppColors::textSecondary();
}

QLabel *basisLabel(const QString &html, double px, Color color, QWidget *parent, Qt::TextFormat format = Qt::RichText)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(format);
    label->setText(html);
    label->setWordWrap(true);
    label->setFont(fontPx(px));
    setTextColor(label, color);
    return label;
}

// A note as markup from escaped text only: the English in bold, the italic spans in the
// text colour.
QString basisParagraphHtml(const TextBasisNote &note)
{
    // QColor::name() gives the colour as #rrggbb without its alpha, a form the style attributes
    // below accept.
    const QString text = toQColor(AppColors::text()).name();
    QString html = QStringLiteral("<div style=\"line-height:145%\">");
    if (note.english) {
        html += QStringLiteral("<b style=\"color:") + text + QStringLiteral("\">") + (*note.english + QStringLiteral(" — ")).toHtmlEscaped()
            + QStringLiteral("</b>");
    }
    for (const ItalicSpan &span : italicSpans(note.note)) {
        // Escaping has to come before the line breaks are put in; the other way round the inserted
        // br tags would be escaped too and show as text.
        const QString escaped = span.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        html += span.italic ? QStringLiteral("<i style=\"color:") + text + QStringLiteral("\">") + escaped + QStringLiteral("</i>")
                            : escaped;
    }
    return html + QStringLiteral("</div>");
}

} // namespace

OriginalTextBasisNote::OriginalTextBasisNote(const QList<TextBasisNote> &notes, QWidget *parent)
    : QWidget(parent)
    , m_departs(OriginalTextBasisTexts::departs(notes))
{
    const Color tone = basisTone(m_departs);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kBasisPad, kBasisPad, kBasisPad, kBasisPad);
    column->setSpacing(6);
    QLabel *title = basisLabel(OriginalTextBasisTexts::title(m_departs), 13, tone, this, Qt::PlainText);
    title->setFont(fontPx(13, QFont::Bold));
    // Room for the icon, which is painted and not part of the layout: it covers x 12 to 28, and
    // the title starts at 12 + 16 + 6 = 34.
    title->setContentsMargins(int(kBasisIconSize) + 6, 0, 0, 0);
    column->addWidget(title);
    for (const TextBasisNote &note : notes) {
        column->addWidget(basisLabel(basisParagraphHtml(note), 12.5, AppColors::textSecondary(), this));
    }
    if (m_departs) {
        column->addWidget(basisLabel(OriginalTextBasisTexts::masoreticSentence(), 11.5, AppColors::textMuted(), this, Qt::PlainText));
    }
    const QString key = OriginalTextBasisTexts::abbreviationKey(notes);
    // An empty label would still cost the column its 6 px spacing, so none is added.
    if (!key.isEmpty()) {
        column->addWidget(basisLabel(key, 10.5, AppColors::textMuted(), this, Qt::PlainText));
    }
}

void OriginalTextBasisNote::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color tone = basisTone(m_departs);
    painter.setPen(QPen(toQColor(tone.withOpacity(0.45)), 1));
    painter.setBrush(toQColor(tone.withOpacity(0.10)));
    // Half a pixel inwards on each side, so the 1 px border, centred on the path, falls wholly
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBasisRadius, kBasisRadius);
    // As tall as one line of the bold title font, so the icon's box lies beside the title's first
    // line even when the title wraps.
    const QRectF icon(kBasisPad, kBasisPad, kBasisIconSize, QFontMetricsF(fontPx(13, QFont::Bold)).height());
    MaterialIcons::paint(
        painter, icon, m_departs ? QStringLiteral("call_split") : QStringLiteral("info_outline"), toQColor(tone), kBasisIconSize);
}
