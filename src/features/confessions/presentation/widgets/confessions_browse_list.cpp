/*
 * Turns lists of documents and saved sections into cards and lays them out in one pass in the
 * constructor. Documents come before sections. On the desktop each non-empty kind gets its own
 * grid, and elsewhere the cards go straight into the column. When both lists are empty, a message
 * takes their place and no grid is made.
 */
#include "features/confessions/presentation/widgets/confessions_browse_list.h"

#include "features/confessions/presentation/widgets/confession_card_grid.h"
#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confession_offline_download_button.h"
#include "features/confessions/presentation/widgets/confession_saved_section_card.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kBrowseGap = 12;

QWidget *browseDocumentCard(const ConfessionDocument &document, const ConfessionOpenDocument &onOpen, bool grid)
{
    ConfessionEmblemCard::Fields fields;
    fields.document = document;
    fields.trailing = new ConfessionOfflineDownloadButton(document, ConfessionDownloadPart::text, 20, true);
    // The callback and the document are captured by copy, because the tap comes long after the
    // constructor's inputs are gone.
    fields.onTap = [onOpen, document] {
        if (onOpen) {
            onOpen(document);
        }
    };
    // In a grid the gap is passed to the grid itself. In the column, whose spacing is 0, the card
    // brings its own gap as a bottom margin.
    fields.margin = grid ? QMargins() : QMargins(0, 0, 0, kBrowseGap);
    return new ConfessionEmblemCard(std::move(fields));
}

QWidget *browseSectionCard(const ConfessionSavedSection &item, const ConfessionOpenSection &onOpen, bool grid)
{
    return ConfessionSavedSectionCard::opening(item, onOpen, grid ? QMargins() : QMargins(0, 0, 0, kBrowseGap), grid);
}

} // namespace

// Handed to the grids as their column rule: a width of 1499 gives two columns, 1500 gives three.
int ConfessionsBrowseList::columnsFor(int width)
{
    return width >= kThreeColumnsWidth ? 3 : 2;
}

ConfessionsBrowseList::ConfessionsBrowseList(ConfessionsBrowseListSpec inputs, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsBrowseList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (inputs.documents.isEmpty() && inputs.sections.isEmpty()) {
        column->addSpacing(20);
        m_empty = plainTextLabel(inputs.emptyMessage, fontPx(14), AppColors::textMuted(), this, true);
        column->addWidget(m_empty);
        column->addSpacing(20);
        return;
    }
    // Adds an empty grid to the column, followed by a gap; the caller fills it afterwards.
    const auto grid = [this, column](int cellHeight) {
        auto *cells = new ConfessionCardGrid(&ConfessionsBrowseList::columnsFor, cellHeight, kBrowseGap, this);
        column->addWidget(cells);
        column->addSpacing(kBrowseGap);
        return cells;
    };
    if (!inputs.documents.isEmpty()) {
        if (inputs.desktop) {
            m_documentGrid = grid(kDocumentCellHeight);
        }
        for (const ConfessionDocument &document : inputs.documents) {
            QWidget *card = browseDocumentCard(document, inputs.onOpenDocument, inputs.desktop);
            // The grid exists only on the desktop, so a null pointer here selects the plain
            // column.
            if (m_documentGrid) {
                m_documentGrid->add(card);
            } else {
                column->addWidget(card);
            }
        }
    }
    if (!inputs.sections.isEmpty()) {
        if (inputs.desktop) {
            m_sectionGrid = grid(kSectionCellHeight);
        }
        for (const ConfessionSavedSection &item : inputs.sections) {
            QWidget *card = browseSectionCard(item, inputs.onOpenSection, inputs.desktop);
            if (m_sectionGrid) {
                m_sectionGrid->add(card);
            } else {
                column->addWidget(card);
            }
        }
    }
}
