/*
 * Turns a definition's text into a column of rich text widgets. The constructor parses the text
 * first: without an outline it adds one flowing text and stops, otherwise buildOutline makes one
 * row per outline item. Both paths append to the row texts and the row labels together, so the two
 * lists keep the same length and an index names the same row in both.
 */
#include "features/lexicon/presentation/widgets/lexicon_definition.h"

#include "features/lexicon/presentation/widgets/lexicon_rich_text.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kDefinitionDepthIndent = 14;
constexpr int kDefinitionLabelGap = 6;
constexpr int kDefinitionSenseBelow = 4;
constexpr int kDefinitionSummaryBelow = 8;
constexpr int kDefinitionSectionAbove = 12;
constexpr int kDefinitionSectionBelow = 5;
// A multiple of the text size, not pixels: at 14 px it gives 18.2, rounded up to a column of 19.
constexpr double kDefinitionLabelMinimum = 1.3;

// Changes the colour alone, so labels keep the size and weight of the text beside them.
LexiconTextStyle definitionLabelStyle(const LexiconTextStyle &style)
{
    LexiconTextStyle label = style;
    label.color = AppColors::textMuted();
    return label;
}

} // namespace

LexiconDefinition::LexiconDefinition(const QString &text, const LexiconTextStyle &style, bool muteCitations, QWidget *parent)
    : QWidget(parent)
    , m_outline(parseLexiconOutline(text))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_outline) {
        auto *flowing = new LexiconRichText(text, style, muteCitations, this);
        column->addWidget(flowing);
        m_rowTexts.append(flowing);
        // Null keeps the labels in step with the texts for the single flowing row.
        m_rowLabels.append(nullptr);
        return;
    }
    buildOutline(style, muteCitations);
}

LexiconTextStyle LexiconDefinition::articleStyle()
{
    return LexiconTextStyle{AppColors::text(), 14, 400, false, 1.45};
}

LexiconDefinition *LexiconDefinition::article(const QString &text, QWidget *parent)
{
    return new LexiconDefinition(text, articleStyle(), true, parent);
}

void LexiconDefinition::buildOutline(const LexiconTextStyle &style, bool muteCitations)
{
    // The cast holds because the constructor installs a QVBoxLayout before calling this. The
    // outline must be present too, as it is dereferenced unchecked.
    auto *column = static_cast<QVBoxLayout *>(layout());
    const LexiconTextStyle labelStyle = definitionLabelStyle(style);
    // One column for every label of the outline, measured once.
    const QFontMetricsF labelMetrics(fontPx(labelStyle.sizeOrDefault(), QFont::Weight(labelStyle.weight)));
    double widest = kDefinitionLabelMinimum * style.sizeOrDefault();
    for (const LexiconOutlineItem &item : *m_outline) {
        // The width has to be known before the first row is built, hence a pass of its own over
        // the items.
        if (item.kind == LexiconOutlineKind::sense && !item.label().isEmpty()) {
            widest = std::max(widest, labelMetrics.horizontalAdvance(item.label()));
        }
    }
    m_labelWidth = int(std::ceil(widest));

    bool first = true;
    for (const LexiconOutlineItem &item : *m_outline) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        LexiconRichText *label = nullptr;
        LexiconRichText *body = nullptr;
        switch (item.kind) {
        case LexiconOutlineKind::sense:
            // Depth 2 indents by 28; with a label column of 19 and the gap of 6 the text starts at
            // 53. A sense without a label starts its text at 28.
            row->setContentsMargins(item.depth * kDefinitionDepthIndent, 0, 0, kDefinitionSenseBelow);
            if (!item.label().isEmpty()) {
                label = new LexiconRichText(QList<LexiconStyledRun>{{item.label(), labelStyle}}, labelStyle, this);
                label->setFixedWidth(m_labelWidth);
                row->addWidget(label, 0, Qt::AlignTop);
                row->addSpacing(kDefinitionLabelGap);
            }
            body = new LexiconRichText(item.text, style, muteCitations, this);
            break;
        case LexiconOutlineKind::summary: {
            // The summary's text as it stands, tags and all, in bold one pixel larger.
            LexiconTextStyle summary = style;
            summary.weight = 700;
            summary.size = style.sizeOrDefault() + 1;
            row->setContentsMargins(0, 0, 0, kDefinitionSummaryBelow);
            body = new LexiconRichText(QList<LexiconStyledRun>{{item.text, summary}}, summary, this);
            break;
        }
        case LexiconOutlineKind::section:
            // The space above is dropped for a section that opens the outline. After a sense, its
            // 4 below and these 12 add up to 16.
            row->setContentsMargins(0, first ? 0 : kDefinitionSectionAbove, 0, kDefinitionSectionBelow);
            body = new LexiconRichText(item.text, style, muteCitations, this);
            break;
        }
        // The text takes all the width left over, and top alignment keeps the label level with its
        // first line.
        row->addWidget(body, 1, Qt::AlignTop);
        column->addLayout(row);
        m_rowTexts.append(body);
        m_rowLabels.append(label);
        first = false;
    }
}
