/*
 * Turns the shown letters into a column of tradition blocks, and each block into author cards that
 * lead to the author's page. setLetters() does the work for both the constructor and later
 * updates: it compares the input with the copy it kept, empties the column, groups the letters
 * through lettersAuthorsBlocks() and makes new widgets. Blocks and cards are filled in their
 * constructors and are replaced, not updated. A card keeps the author's name, from which
 * location() forms the route that open() pushes.
 */
#include "features/letters/presentation/screens/room/letters_authors_view.h"

#include "features/letters/presentation/widgets/letter_chip_pill.h"
#include "features/letters/presentation/widgets/letters_view_kit.h"
#include "models/letters/letter_author_slug.h"
#include "models/letters/tradition_color.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

LettersAuthorsView::LettersAuthorsView(const QList<Letter> &letters, const QStringList &traditionOrder, QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("LettersAuthorsView"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    setLetters(letters, traditionOrder);
}

void LettersAuthorsView::setLetters(const QList<Letter> &letters, const QStringList &traditionOrder)
{
    // A rebuild of the room with the same letters keeps the cards made.
    if (m_built && letters == m_letters && traditionOrder == m_order) {
        return;
    }
    // Marks that a first build has run. Without it, a first call with no letters and no order
    // would equal the still empty members and return before the column got its stretch.
    m_built = true;
    m_letters = letters;
    m_order = traditionOrder;
    // takeAt() hands over the layout item but does not delete its widget, so the two are disposed
    // of separately; the closing stretch is an item with no widget. deleteLater() lets a card that
    // is still handling an event finish before it goes.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    m_blocks = lettersAuthorsBlocks(letters, traditionOrder);
    for (const LettersTraditionBlock &block : m_blocks) {
        m_column->addWidget(new LettersTraditionAuthorsBlock(block, this));
    }
    // Keeps the blocks at the top when the view is higher than they need. The loop that empties
    // the column removes this stretch too, so each build adds it again.
    m_column->addStretch(1);
}

LettersTraditionAuthorsBlock::LettersTraditionAuthorsBlock(const LettersTraditionBlock &block, QWidget *parent)
    : QWidget(parent)
    , m_header(lettersAuthorsBlockHeader(block))
{
    setObjectName(QStringLiteral("LettersTraditionAuthorsBlock"));
    const Color accent = traditionColor(block.tradition);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new LettersBar(accent, 6, 14, 2, this), 0, Qt::AlignVCenter);
    auto *title = new ElidedTextLabel(m_header, lettersFont(12, QFont::ExtraBold, 0.4), toQColor(AppColors::text()), 1, 1.2, this);
    title->setObjectName(QStringLiteral("LettersAuthorsBlockHeader"));
    header->addWidget(title, 1);
    column->addLayout(header);
    for (const LettersAuthorGroup &author : block.authors) {
        column->addWidget(new LettersAuthorCard(author, accent, this));
    }
}

LettersAuthorCard::LettersAuthorCard(const LettersAuthorGroup &author, Color accent, QWidget *parent)
    : QWidget(parent)
    , m_author(author.author)
{
    setObjectName(QStringLiteral("LettersAuthorCard"));
    // The group must hold at least one letter, since first() may not be called on an empty list.
    // This letter alone supplies the dates and the subcategory: if it has no dates but the
    // author's second letter does, the card shows none.
    const Letter &first = author.letters.first();
    CardDecoration decoration = stainedGlassPanelDecoration(AppColors::surface(), 10);
    auto *box = new DecoratedBox(decoration);
    auto *row = new QHBoxLayout(box);
    // With no margin at the left, top and bottom the bar can touch the card's edge; the text
    // column brings its own 12 px above and below.
    row->setContentsMargins(0, 0, 12, 0);
    row->setSpacing(12);
    row->addWidget(new LettersBar(accent, 4, 0, 0, box));

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(3);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    auto *name = new ElidedTextLabel(m_author, lettersFont(14, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, box);
    name->setObjectName(QStringLiteral("LettersAuthorName"));
    nameRow->addWidget(name, 1);
    LetterChipPill::Style pill;
    pill.fontPx = 11;
    pill.weight = 700;
    pill.textColor = accent;
    pill.fill = accent.withOpacity(0.15);
    pill.padX = 8;
    pill.padY = 2;
    auto *count = new LetterChipPill(QString::number(author.letters.size()), pill, box);
    count->setObjectName(QStringLiteral("LettersAuthorCount"));
    nameRow->addWidget(count, 0, Qt::AlignVCenter);
    column->addLayout(nameRow);
    // An unset value and an empty string both leave the line out, so no blank gap opens under the
    // name.
    if (first.authorDates && !first.authorDates->isEmpty()) {
        column->addWidget(
            new ElidedTextLabel(*first.authorDates, lettersFont(12, QFont::Normal), toQColor(AppColors::textMuted()), 1, 1.2, box));
    }
    if (first.subcategory && !first.subcategory->isEmpty()) {
        column->addWidget(
            new ElidedTextLabel(*first.subcategory, lettersFont(11, QFont::DemiBold), toQColor(AppColors::textSecondary()), 1, 1.2, box));
    }
    row->addLayout(column, 1);
    row->addWidget(new MaterialGlyph(QStringLiteral("chevron_right"), AppColors::textMuted(), 20, box), 0, Qt::AlignVCenter);

    fillLetterCardOf(this, box, 10, m_author);
}

QString LettersAuthorCard::location() const
{
    return QStringLiteral("/letters/author/") + letterAuthorSlug(m_author);
}

void LettersAuthorCard::open()
{
    // Without a router around the card, opening it does nothing.
    if (AppRouter *router = routerOf(this)) {
        router->push(location());
    }
}
