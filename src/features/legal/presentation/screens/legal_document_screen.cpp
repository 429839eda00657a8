/*
 * Builds the page of one legal document once, in the constructor. Text blocks are stacked in a
 * column on a plain body widget, which is then handed to a scaffold that fills the screen.
 * Paragraphs and bullets are made by small lambdas that pass through one shared step for naming,
 * parenting, spacing and recording, so the recorded list keeps the order shown. Colours and fonts
 * are read while the blocks are built.
 */
#include "features/legal/presentation/screens/legal_document_screen.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A document's texts are never cut.
constexpr int kLegalUncutLines = 10000;

// The label comes back without a parent, so the caller must adopt it. Ignoring the width hint
// keeps a long text from widening the page, and height-for-width lets the layout ask how tall the
// wrapped text is at the width it gets.
ElidedTextLabel *legalText(const QString &text, const QFont &font, Color color, double lineHeight)
{
    auto *label = new ElidedTextLabel(text, font, toQColor(color), kLegalUncutLines, lineHeight);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

QFont legalParagraphFont()
{
    return fontPx(14);
}

} // namespace

LegalDocumentScreen::LegalDocumentScreen(LegalDocument document, QWidget *parent)
    : QWidget(parent)
    , m_document(std::move(document))
{
    // The parameter has been moved from by now, so everything below reads m_document.
    setObjectName(QStringLiteral("LegalDocumentScreen"));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The space below is a layout item and not a widget, so it never shows up in m_blocks.
    const auto add = [&](QWidget *block, const char *kind, int spaceBelow) {
        block->setObjectName(QString::fromLatin1(kind));
        block->setParent(body);
        column->addWidget(block);
        if (spaceBelow > 0) {
            column->addSpacing(spaceBelow);
        }
        m_blocks.append(block);
    };
    const auto paragraph
        = [&](const QString &text) { add(legalText(text, legalParagraphFont(), AppColors::textSecondary(), 1.5), "LegalParagraph", 10); };
    const auto bullet = [&](const QString &text) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(2, 0, 0, 0);
        line->setSpacing(0);
        // The mark keeps its own width; the text takes the rest.
        auto *mark = new ElidedTextLabel(QStringLiteral("•  "), legalParagraphFont(), toQColor(AppColors::primary()), 1, 1.5);
        mark->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Rounded up because a plain cast would drop the fraction: an advance of 11.3 gives 12,
        // not 11, which would be too narrow for the one-line mark.
        mark->setFixedWidth(int(std::ceil(QFontMetricsF(legalParagraphFont()).horizontalAdvance(QStringLiteral("•  ")))));
        line->addWidget(mark, 0, Qt::AlignTop);
        ElidedTextLabel *textLabel = legalText(text, legalParagraphFont(), AppColors::textSecondary(), 1.5);
        textLabel->setAccessibleName(text);
        line->addWidget(textLabel, 1, Qt::AlignTop);
        row->setAccessibleName(text);
        add(row, "LegalBullet", 8);
    };

    add(legalText(QStringLiteral("Last updated: ") + m_document.lastUpdated, fontPx(12.5), AppColors::textMuted(), 1.2), "LegalUpdated",
        16);
    paragraph(m_document.intro);
    for (const LegalSection &section : m_document.sections) {
        // Adds to the space the previous block left below itself: 10 + 22 = 32 after a paragraph,
        // 8 + 22 = 30 after a bullet.
        column->addSpacing(22);
        add(legalText(section.title, fontPx(17, QFont::Bold), AppColors::text(), 1.2), "LegalHeading", 8);
        for (const QString &text : section.paragraphs) {
            paragraph(text);
        }
        for (const QString &text : section.bullets) {
            bullet(text);
        }
        for (const QString &text : section.closingParagraphs) {
            paragraph(text);
        }
    }

    DrawerUtilityScaffoldOptions options;
    options.bodyPadding = QMargins(20, 8, 20, 36);
    m_scaffold = new DrawerUtilityScaffold(m_document.title, body, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scaffold);
}
