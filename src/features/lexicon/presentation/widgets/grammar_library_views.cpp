/*
 * Builds the pieces of a rule list: a legend of strengths, a family heading, a tappable row per
 * rule and a bordered card that stacks the rows. The group asks one callback for each rule's count
 * and gives the row a closure that passes the tapped rule to the other. Legend and heading put
 * their text in labels, while a row paints its own, so its height and its drawing both come from
 * the same line computation. What a piece shows is fixed in its constructor.
 */
#include "features/lexicon/presentation/widgets/grammar_library_views.h"

#include "features/lexicon/application/grammar/grammar_example_places.h"
#include "features/lexicon/application/grammar/grammar_locations.h"
#include "features/lexicon/domain/grammar_marks.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/count_label.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Pixels, from left to right in a row: padding 16, dot 10, gap 12, text, count, gap 6, chevron 20,
// padding 16. The gaps are written as plain numbers in textWidth, linesFor and paintEvent, so a
// changed gap must be changed in each place that uses it.
constexpr int kLibraryRowPadX = 16;
constexpr int kLibraryRowPadY = 10;
constexpr int kLibraryDot = 10;
constexpr int kLibraryChevron = 20;
constexpr double kLibraryCardRadius = 14;

// Plain text is the starting format, so a caption with markup characters shows as written. The
// legend switches its label to rich text before it fills it.
QLabel *libraryText(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    setTextColor(label, color);
    label->setText(text);
    return label;
}

} // namespace

// --- key -------------------------------------------------------------------------------

QString GrammarStrengthLegend::sentenceOf(GrammarStrength strength)
{
    switch (strength) {
    case GrammarStrength::firm:
        return QStringLiteral("The grammars agree on what the form means.");
    case GrammarStrength::tendency:
        return QStringLiteral("Usually so; the context can say otherwise.");
    case GrammarStrength::debated:
        return QStringLiteral("Grammarians read the form more than one way.");
    }
    // Reached only by a value outside the three cases. Without a default label the compiler can
    // warn when a new strength has no sentence.
    return QString();
}

GrammarStrengthLegend::GrammarStrengthLegend(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new GrammarFrame(AppColors::surface(), AppColors::border(), 12, this);
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    for (GrammarStrength strength : {GrammarStrength::firm, GrammarStrength::tendency, GrammarStrength::debated}) {
        auto *line = new QHBoxLayout;
        line->setSpacing(10);
        auto *dot = new GrammarStrengthDot(strength, panel);
        line->addWidget(dot, 0, Qt::AlignTop);
        // Both parts are escaped because they go into rich text, where a stray angle bracket or
        // ampersand would be read as markup.
        const QString label = grammarStrengthCaption(strength).toHtmlEscaped();
        QLabel *text = libraryText(QString(), fontPx(13.5), AppColors::textSecondary(), panel);
        text->setTextFormat(Qt::RichText);
        text->setText(QStringLiteral("<b>%1. </b>%2").arg(label, sentenceOf(strength).toHtmlEscaped()));
        // Set from the unescaped strings, so that a screen reader gets neither tags nor entities.
        text->setAccessibleName(grammarStrengthCaption(strength) + QStringLiteral(". ") + sentenceOf(strength));
        line->addWidget(text, 1);
        column->addLayout(line);
    }
}

// --- family header ----------------------------------------------------------------------

GrammarFamilyHeader::GrammarFamilyHeader(GrammarFamily family, QWidget *parent)
    : QWidget(parent)
    , m_family(family)
{
    auto *row = new QHBoxLayout(this);
    // The left margin keeps the title clear of the square, which paintEvent draws and the layout
    // knows nothing of.
    row->setContentsMargins(20, 0, 0, 0);
    QFont font = fontPx(15, QFont::Bold);
    QLabel *title = libraryText(grammarFamilyCaption(family), font, AppColors::text(), this);
    title->setAccessibleName(grammarFamilyCaption(family));
    row->addWidget(title, 1);
    setAccessibleName(grammarFamilyCaption(family));
    setMinimumHeight(28);
}

void GrammarFamilyHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Centred on the height: at the minimum of 28 the square runs from 9 to 19 downwards and from
    // 2 to 12 across, 8 short of the title.
    paintFilledBox(painter, QRectF(2, height() / 2.0 - 5, 10, 10), toQColor(grammarHue(m_family)), 2.5);
}

// --- row -------------------------------------------------------------------------------

QString GrammarLibraryRow::subtitleOf(const GrammarRule &rule)
{
    QString subtitle = grammarStrengthCaption(rule.strength);
    const auto &examples = grammarExamplePlaces();
    const auto example = examples.constFind(rule.id);
    if (example != examples.cend()) {
        subtitle += QStringLiteral(" · ") + grammarPlaceLabel(*example);
    }
    return subtitle;
}

// noData is tested before places, so it wins even when a number is given too. Without either,
// m_count stays empty, and that emptiness later drops both the space and the drawing of the count.
// A number of 0 is still a number and is shown as one.
GrammarLibraryRow::GrammarLibraryRow(const GrammarRule &rule, GrammarLibraryCount count, std::function<void()> onTap, QWidget *parent)
    : HeightForWidthOf<QAbstractButton>(HeightForWidthSizes::current(360).hintingPreferredWidth(), parent)
    , m_rule(rule)
    , m_subtitle(subtitleOf(rule))
    , m_count(count.noData   ? kNoData
              : count.places ? grammarCount(*count.places)
                             : QString())
    , m_noData(count.noData)
    , m_nameFont(fontPx(15, QFont::Bold))
    , m_subtitleFont(fontPx(13))
    , m_countFont(fontPx(14, QFont::DemiBold))
{
    setCursor(Qt::PointingHandCursor);
    // Repaints the row when the pointer enters or leaves, which the wash in paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(kMinHeight);
    QStringList spoken{rule.name, m_subtitle};
    if (m_noData) {
        spoken.append(kNoData);
    } else if (count.places) {
        // The noun is added for speech only; on screen the number stands alone.
        spoken.append(m_count + QLatin1Char(' ') + countNoun(*count.places, QStringLiteral("place")));
    }
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    setText(rule.name);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The row has no layout of its own, so this flag is what makes a parent layout ask
    // heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

double GrammarLibraryRow::textWidth(int width) const
{
    // The 12 is the gap between text and count, taken only when there is a count.
    const double countWidth = m_count.isEmpty() ? 0 : QFontMetricsF(m_countFont).horizontalAdvance(m_count) + 12;
    // A row 360 wide without a count leaves 360 - 32 - 10 - 12 - 20 - 6 = 280 for the text; a
    // count 40 wide takes 52 more and leaves 228. The floor of 40 keeps the wrapping width
    // positive in a very narrow row.
    return std::max(40.0, width - 2.0 * kLibraryRowPadX - kLibraryDot - 12 - countWidth - kLibraryChevron - 6);
}

// The one source of the row's geometry: heightForWidth reports its height and paintEvent draws
// into its rectangles, so the text wraps in drawing as it did in measuring.
GrammarLibraryRow::Lines GrammarLibraryRow::linesFor(int width) const
{
    const double text = textWidth(width);
    const double left = kLibraryRowPadX + kLibraryDot + 12;
    const QFontMetricsF nameMetrics(m_nameFont);
    const QFontMetricsF subMetrics(m_subtitleFont);
    // The height of 10000 is only ample room, so that the width alone decides where the text
    // wraps.
    const QRectF name = nameMetrics.boundingRect(QRectF(0, 0, text, 10000), Qt::TextWordWrap, m_rule.name);
    const QRectF sub = subMetrics.boundingRect(QRectF(0, 0, text, 10000), Qt::TextWordWrap, m_subtitle);
    const double content = name.height() + 2 + sub.height();
    // Name 20 and subtitle 17 make a content of 39 and a height of 59. With 15 and 13 the content
    // is 30, the padded 50 is raised to 52, and the text starts 11 down, centred.
    const double height = std::max<double>(kMinHeight, std::ceil(content + 2 * kLibraryRowPadY));
    const double top = (height - content) / 2.0;
    Lines lines;
    lines.name = QRectF(left, top, text, name.height());
    lines.subtitle = QRectF(left, top + name.height() + 2, text, sub.height());
    lines.height = height;
    return lines;
}

int GrammarLibraryRow::heightForWidth(int width) const
{
    return int(linesFor(width).height);
}

QSize GrammarLibraryRow::minimumSizeHint() const
{
    return QSize(160, kMinHeight);
}

void GrammarLibraryRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse()) {
        QColor wash = toQColor(AppColors::primary());
        wash.setAlphaF(isDown() ? 0.12 : 0.05);
        painter.fillRect(rect(), wash);
    }
    const Lines lines = linesFor(width());
    GrammarStrengthDot::paint(painter,
        QRectF(kLibraryRowPadX, lines.name.top() + (QFontMetricsF(m_nameFont).height() - kLibraryDot) / 2.0, kLibraryDot, kLibraryDot),
        m_rule.strength);
    painter.setFont(m_nameFont);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(lines.name, Qt::TextWordWrap, m_rule.name);
    painter.setFont(m_subtitleFont);
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(lines.subtitle, Qt::TextWordWrap, m_subtitle);
    const double chevronLeft = width() - kLibraryRowPadX - kLibraryChevron;
    if (!m_count.isEmpty()) {
        painter.setFont(m_countFont);
        painter.setPen(toQColor(m_noData ? AppColors::textMuted() : AppColors::textSecondary()));
        // Fills what textWidth set aside: from the text's right edge to 6 before the chevron.
        // Aligned right, the count leaves its 12 pixel gap on the text's side.
        painter.drawText(
            QRectF(lines.name.right(), 0, chevronLeft - 6 - lines.name.right(), height()), Qt::AlignRight | Qt::AlignVCenter, m_count);
    }
    MaterialIcons::paint(painter, QRectF(chevronLeft, (height() - kLibraryChevron) / 2.0, kLibraryChevron, kLibraryChevron),
        QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), kLibraryChevron);
}

// --- group -----------------------------------------------------------------------------

GrammarLibraryGroup::GrammarLibraryGroup(const QList<GrammarRule> &rules,
    const std::function<GrammarLibraryCount(const GrammarRule &)> &countOf, const std::function<void(const GrammarRule &)> &onOpen,
    QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    // Children are drawn over their parent, so without this one pixel the rows would cover the
    // border.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    for (qsizetype i = 0; i < rules.size(); ++i) {
        if (i > 0) {
            column->addWidget(grammarDivider(this));
        }
        // A copy, captured by the closure, so a later tap does not depend on the caller's list
        // still being there.
        const GrammarRule rule = rules.at(i);
        auto *row = new GrammarLibraryRow(
            rule, countOf(rule), [onOpen, rule] { onOpen(rule); }, this);
        m_rows.append(row);
        column->addWidget(row);
    }
}

void GrammarLibraryGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Half a pixel inwards puts the one pixel pen on pixel centres, which keeps the straight edges
    // sharp and the whole line inside the widget.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kLibraryCardRadius, kLibraryCardRadius);
    painter.fillPath(path, toQColor(AppColors::surface()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawPath(path);
}
