/*
 * Builds the small marks that the grammar views share: numbered badges, strength dots, a caption
 * line, a framed card, a section label and a view switch. The badge and the dot do their drawing
 * in a static paint, which their own paintEvent calls over the whole widget, so a view that draws
 * its own text gets the same mark without a child widget. Painted marks read their colours at
 * every repaint, while the two text labels take theirs once, at construction. The view switch
 * holds no state beyond its segmented switch and reports a choice through the callback it was
 * given.
 */
#include "features/bible/presentation/widgets/grammar_palette.h"

#include "features/bible/domain/grammar_marks.h"
#include "features/lexicon/presentation/widgets/grammar_segmented_switch.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

GrammarRuleBadge::GrammarRuleBadge(int number, GrammarFamily family, double size, QWidget *parent)
    : QWidget(parent)
    , m_number(number)
    , m_family(family)
{
    // Rounded up, as a plain cast would cut a fractional size: 17.5 gives a widget 18 wide, and
    // the disc fills all 18.
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    setAccessibleName(QStringLiteral("Rule ") + QString::number(number));
}

void GrammarRuleBadge::paint(QPainter &painter, const QRectF &box, int number, GrammarFamily family)
{
    // The painter may belong to another view, so pen, brush, font and render hint are put back at
    // the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(grammarHue(family)));
    painter.drawEllipse(box);
    // The number scales with the disc: a box 20 high gives a font size of 10.4.
    QFont font = fontPx(0.52 * box.height(), QFont::ExtraBold);
    painter.setFont(font);
    painter.setPen(toQColor(grammarBadgeInk(family)));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QString::number(number));
    painter.restore();
}

void GrammarRuleBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_number, m_family);
}

GrammarStrengthDot::GrammarStrengthDot(GrammarStrength strength, QWidget *parent)
    : QWidget(parent)
    , m_strength(strength)
{
    setFixedSize(10, 10);
}

void GrammarStrengthDot::paint(QPainter &painter, const QRectF &box, GrammarStrength strength)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const Color tone = AppColors::textSecondary();
    painter.setPen(QPen(toQColor(tone), 1.4));
    switch (strength) {
    case GrammarStrength::firm:
        painter.setBrush(toQColor(tone));
        break;
    case GrammarStrength::tendency:
        painter.setBrush(toQColor(tone.withOpacity(0.35)));
        break;
    case GrammarStrength::debated:
        // Set explicitly, since the caller's painter may arrive with a brush that would fill the
        // ring.
        painter.setBrush(Qt::NoBrush);
        break;
    }
    // The 1.4 pen is centred on the outline, so an inset of half its width keeps the stroke inside
    // the box: in a box of 10 the ellipse is 8.6 wide and its outer edge reaches 10.
    painter.drawEllipse(box.adjusted(0.7, 0.7, -0.7, -0.7));
    painter.restore();
}

void GrammarStrengthDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_strength);
}

GrammarStrengthLine::GrammarStrengthLine(const GrammarMatch &match, QWidget *parent)
    : QWidget(parent)
{
    // Read once for both dot and caption, so the two cannot disagree.
    const GrammarStrength strength = match.strengthShown();
    const QString caption = grammarStrengthCaption(strength);
    const QString family = grammarFamilyCaption(match.rule.family);
    // The plain wording, kept apart because the label's own text carries markup; it also serves as
    // the accessible name.
    m_text = caption + QStringLiteral(" · ") + family;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new GrammarStrengthDot(strength, this), 0, Qt::AlignVCenter);
    const QColor ink = toQColor(AppColors::textSecondary());
    auto *label = new QLabel(this);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setFont(fontPx(12));
    // Both captions are escaped because the label parses rich text: a "<" or "&" in them would
    // otherwise be read as markup.
    label->setText(QStringLiteral("<span style=\"line-height:130%\"><b>") + caption.toHtmlEscaped() + QStringLiteral("</b> · ")
        + family.toHtmlEscaped() + QStringLiteral("</span>"));
    label->setAccessibleName(m_text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ink);
    label->setPalette(palette);
    row->addWidget(label, 1);
}

OriginalTextVerseCard::OriginalTextVerseCard(QWidget *view, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = bareLayout(this);
    // Inside the frame, room so that a view's first line and badges clear the border.
    column->setContentsMargins(13, 11, 13, 11);
    // The card becomes the view's parent and deletes it with itself; `view` must not be null.
    view->setParent(this);
    column->addWidget(view);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void OriginalTextVerseCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel in, so the one-pixel pen covers exactly the outermost row and column of pixels.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

GrammarKicker::GrammarKicker(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    QFont font = fontPx(10.5, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, toQColor(AppColors::textMuted()));
    setPalette(palette);
}

GrammarViewSwitch::GrammarViewSwitch(
    InterlinearView current, int ruleCount, int clauseCount, std::function<void(InterlinearView, int)> show, QWidget *parent)
    : QWidget(parent)
{
    const QList<InterlinearView> views = interlinearViews();
    // Segment i stands for views[i], so the labels must come in the order of interlinearViews().
    m_switch = new GrammarSegmentedSwitch(
        grammarViewSwitchLabels(ruleCount, clauseCount), int(views.indexOf(current)),
        [views, show](int index) {
            // An empty callback or an index outside the list is ignored. The list is captured by
            // value, as the lambda outlives this constructor.
            if (show && index >= 0 && index < views.size()) {
                show(views.at(index), 0);
            }
        },
        this);
    bareLayout(this)->addWidget(m_switch);
}
