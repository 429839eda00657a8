/*
 * Turns the agreements and disagreements of a comparison into expandable cards by filling in the
 * parts of a ConsensusExpandableCard. What shows while collapsed is built at once; the quotes are
 * built by a callback that holds its own copies of the data. Names are looked up in the comparison
 * and portraits in the directory, so a voice the directory lacks keeps its name. The voice row and
 * the quote list are free functions that both kinds of card share.
 */
#include "features/commentary_summary/presentation/widgets/chapter_compare_cards.h"

#include "features/bible/presentation/widgets/commentary/consensus_points.h"
#include "features/commentary_summary/application/chapter_compare_model.h"
#include "features/commentary_summary/presentation/widgets/chapter_movement_card.h"
#include "features/commentary_summary/presentation/widgets/chapter_quote_row.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/commentator_portrait.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The limit handed to ElidedTextLabel, set far above what a point or a view needs so that such
// text is shown whole.
constexpr int kUnbounded = 1000;

QWidget *compareText(const QString &text, double px, QFont::Weight weight, Color colour, double lineHeight, QWidget *parent = nullptr)
{
    auto *label = new ElidedTextLabel(text, fontPx(px, weight), toQColor(colour), kUnbounded, lineHeight, parent);
    return label;
}

// An id the directory does not know and a commentator without a portrait both give an empty
// string, so callers need no check of their own.
QString portraitOf(const CommentatorDirectory &directory, const QString &id)
{
    const std::optional<Commentator> known = directory[id];
    return known ? known->portrait.value_or(QString()) : QString();
}

QWidget *cardHeader(const QString &text)
{
    return compareText(text, 14.5, QFont::DemiBold, AppColors::text(), 1.4);
}

// The parts of a compare card with the movement cards' look, headed and named `title`.
ConsensusExpandableCard::Parts compareCardParts(const QString &title)
{
    ConsensusExpandableCard::Parts parts;
    parts.decoration = ChapterMovementCard::decoration();
    parts.header = cardHeader(title);
    parts.name = title;
    return parts;
}

// `card` as all of `host`.
ConsensusExpandableCard *fillWithCard(QWidget *host, ConsensusExpandableCard *card)
{
    // Without margins the host is exactly as large as its card. The card is returned so that the
    // constructors can place it and store it in one statement.
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    return card;
}

} // namespace

// Builds the portraits and gathers the names in one pass, so the spoken list has the order of the
// pictures. An empty list of ids gives an empty row with an empty name.
QWidget *chapterCompareVoiceRow(
    const QStringList &voiceIds, const ChapterCompare &result, const CommentatorDirectory &directory, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QStringList names;
    for (const QString &id : voiceIds) {
        const QString name = ChapterCompareModel::voiceNameIn(result, id);
        names.append(name);
        layout->addWidget(new CommentatorPortrait(name, portraitOf(directory, id), 24, row));
    }
    // Takes up any spare width so the portraits stay together on the left: three of 24 with gaps
    // of 2 fill 76, whatever the row is given.
    layout->addStretch(1);
    row->setAccessibleName(names.join(QStringLiteral(", ")));
    return row;
}

QWidget *chapterCompareQuotes(const QList<CompareQuote> &quotes, const ChapterCompare &result, const CommentatorDirectory &directory,
    QWidget *parent, LocationNavigator *navigator)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Opening a card or a side without quotes still shows something: the one muted line, set off
    // by 6 above in place of the zero margins.
    if (quotes.isEmpty()) {
        column->setContentsMargins(0, 6, 0, 0);
        column->addWidget(plainTextLabel(ChapterQuoteRow::kNoLine, fontPx(11), AppColors::textMuted(), box));
        return box;
    }
    for (const CompareQuote &quote : quotes) {
        const QString name = ChapterCompareModel::voiceNameIn(result, quote.voice);
        // Created without a parent and handed to the quote row, which is given the portrait along
        // with the name.
        auto *portrait = new CommentatorPortrait(name, portraitOf(directory, quote.voice), 26);
        column->addWidget(new ChapterQuoteRow(quote.quote, result.bookId, result.chapter, portrait, name, box, navigator));
    }
    return box;
}

ChapterAgreementCard::ChapterAgreementCard(const CompareAgreement &agreement, const ChapterCompare &result,
    const CommentatorDirectory &directory, QWidget *parent, LocationNavigator *navigator, TickerProvider *ticker)
    : QWidget(parent)
{
    ConsensusExpandableCard::Parts parts = compareCardParts(agreement.point);
    parts.collapsed = chapterCompareVoiceRow(agreement.voices, result, directory);
    // Captures copies because a card can be opened long after the references passed to the
    // constructor have ended. The navigator is copied as a bare pointer, so it has to outlive the
    // card.
    parts.expanded = [agreement, result, directory, navigator] {
        return chapterCompareQuotes(agreement.quotes, result, directory, nullptr, navigator);
    };
    if (!agreement.quotes.isEmpty()) {
        parts.pill = ConsensusExpandableCard::kPillLabel;
    }
    m_card = fillWithCard(this, new ConsensusExpandableCard(std::move(parts), this, ticker));
}

// Shows each side's view beside its voices while collapsed, and on opening repeats each view as a
// bolder heading over that side's quotes.
ChapterDisagreementCard::ChapterDisagreementCard(const CompareDisagreement &disagreement, const ChapterCompare &result,
    const CommentatorDirectory &directory, QWidget *parent, LocationNavigator *navigator, TickerProvider *ticker)
    : QWidget(parent)
{
    ConsensusExpandableCard::Parts parts = compareCardParts(disagreement.question);

    auto *sides = new QWidget;
    auto *sideColumn = new QVBoxLayout(sides);
    sideColumn->setContentsMargins(0, 8, 0, 0);
    sideColumn->setSpacing(6);
    bool quoted = false;
    for (const CompareSide &side : disagreement.sides) {
        // One side with quotes is enough for the pill. With no quotes on the first side and two on
        // the second, the card offers to open, and the first side then shows the line for having
        // none.
        quoted = quoted || !side.quotes.isEmpty();
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        // The view has the stretch, so the text gets the width the portraits leave, and both start
        // at the top when the text wraps.
        row->addWidget(compareText(side.view, 13, QFont::Normal, AppColors::textSecondary(), 1.4), 1, Qt::AlignTop);
        row->addWidget(chapterCompareVoiceRow(side.voices, result, directory), 0, Qt::AlignTop);
        // The row layout has no widget until it is added here; this is the step that makes its
        // label and portraits children of `sides`.
        sideColumn->addLayout(row);
    }
    parts.collapsed = sides;
    // Each call makes a new body from the captured copies, so it shares no widgets with the
    // collapsed view.
    parts.expanded = [disagreement, result, directory, navigator] {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 8, 0, 0);
        column->setSpacing(0);
        for (const CompareSide &side : disagreement.sides) {
            column->addWidget(compareText(side.view, 13.5, QFont::DemiBold, AppColors::text(), 1.4, body));
            column->addWidget(chapterCompareQuotes(side.quotes, result, directory, body, navigator));
            column->addSpacing(10);
        }
        return body;
    };
    if (quoted) {
        parts.pill = ConsensusExpandableCard::kPillLabel;
    }
    m_card = fillWithCard(this, new ConsensusExpandableCard(std::move(parts), this, ticker));
}
