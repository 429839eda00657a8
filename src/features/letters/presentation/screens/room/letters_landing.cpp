/*
 * Builds the landing block of the letters room: topics rail, letter of the day, recent or featured
 * letters, one scrolling shelf for each tradition and a downloads card. LettersLandingHeader
 * decides from its input whether the block appears and whether the hero sits beside the recent
 * letters or above them. The widgets lay themselves out in their constructors, copying the
 * letters, portrait paths and callbacks they need later out of the library passed in. Cards and
 * recent rows share one way to open a letter: they hand their own avatar, portrait path and router
 * to pushLetterWithFlight. Taps on topics and traditions go back to the owner through the two
 * callbacks given to the header.
 */
#include "features/letters/presentation/screens/room/letters_landing.h"

#include "features/letters/domain/letters_landing_rules.h"
#include "features/letters/presentation/screens/room/letters_topics_rail.h"
#include "features/letters/presentation/widgets/letter_chip_pill.h"
#include "features/letters/presentation/widgets/letter_portrait_flight_views.h"
#include "features/letters/presentation/widgets/letter_topic_chips.h"
#include "features/letters/presentation/widgets/letters_downloads_card.h"
#include "features/letters/presentation/widgets/letters_view_kit.h"
#include "models/letters/tradition_color.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/shelf_row_layout.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Fixed text colours for the accent-decorated cards; unlike the other texts here they do not come
// from AppColors. The soft one is the same cream with alpha 0xC7, 199 of 255 or about 78 %.
const Color kLandingCream = Color::argb(0xFFF8F4EC);
const Color kLandingCreamSoft = Color::argb(0xC7F8F4EC);

// Folds an empty path into "no portrait", so that the cards have one absent case to handle instead
// of two.
std::optional<QString> landingPortrait(const LetterLibrary &library, const QString &id)
{
    std::optional<QString> portrait = library.portraitPathForLetter(id);
    return portrait && !portrait->isEmpty() ? portrait : std::nullopt;
}

// One row of the desktop's recent list: the portrait, the title and the author, a chevron.
class LettersRecentRow final : public QWidget
{
public:
    // Keeps only the id and portrait, which is all open() needs; title and author are read from
    // the letter during construction. The portrait parameter has been moved from by the time the
    // body runs, so the body must use m_portrait.
    LettersRecentRow(const Letter &letter, std::optional<QString> portrait, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_id(letter.id)
        , m_portrait(std::move(portrait))
    {
        setObjectName(QStringLiteral("LettersRecentRow"));
        const Color accent = traditionColor(letter.tradition);
        CardDecoration decoration;
        decoration.color = AppColors::background();
        decoration.borderColor = AppColors::border();
        decoration.borderWidth = 1;
        decoration.radius = 12;
        auto *box = new DecoratedBox(decoration);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(8, 8, 8, 8);
        row->setSpacing(12);
        m_avatar = new LetterAuthorAvatar(m_portrait, accent, 40, true, nullptr, letter.author, box);
        m_avatar->setFixedSize(40, 40);
        row->addWidget(m_avatar, 0, Qt::AlignVCenter);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        // This stretch and the one after the author centre the two lines vertically when the row
        // is taller than they are.
        column->addStretch(1);
        column->addWidget(
            new ElidedTextLabel(lettersDisplayTitle(letter), lettersFont(14, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, box));
        column->addWidget(
            new ElidedTextLabel(letter.author, lettersFont(12, QFont::Normal), toQColor(AppColors::textMuted()), 1, 1.2, box));
        column->addStretch(1);
        row->addLayout(column, 1);
        row->addWidget(new MaterialGlyph(QStringLiteral("chevron_right"), AppColors::textMuted(), 18, box), 0, Qt::AlignVCenter);
        fillLetterCardOf(this, box, 12, letter.title);
    }

    // Passes the avatar widget together with the same portrait path it was built from, so the two
    // must stay in step if either ever becomes changeable.
    void open() { pushLetterWithFlight(this, true, m_id, m_avatar, m_portrait, routerOf(this)); }

private:
    QString m_id;
    std::optional<QString> m_portrait;
    LetterAuthorAvatar *m_avatar = nullptr;
};

} // namespace

// The letter and portrait parameters are moved into members first, so the body reads only m_letter
// and m_portrait. The outer padding depends on the arrangement: zero in the desktop row, whose
// layout has its own margins, and 20, 0, 20, 14 when stacked.
LetterOfTheDayCard::LetterOfTheDayCard(
    Letter letter, std::optional<QString> portrait, QStringList topicIds, QMargins outerPadding, QWidget *parent)
    : QWidget(parent)
    , m_letter(std::move(letter))
    , m_portrait(std::move(portrait))
{
    setObjectName(QStringLiteral("LetterOfTheDayCard"));
    const Color accent = traditionColor(m_letter.tradition);
    auto *box = new DecoratedBox(gradientCardDecoration(14, accent.withOpacity(0.5)));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(0);
    auto *eyebrow = new QHBoxLayout;
    eyebrow->setSpacing(6);
    eyebrow->addWidget(new MaterialGlyph(QStringLiteral("menu_book"), accent, 14, box));
    eyebrow->addWidget(lettersTextLine(QStringLiteral("LETTER OF THE DAY"), lettersFont(11, QFont::ExtraBold, 0.8), accent, box));
    eyebrow->addStretch(1);
    column->addLayout(eyebrow);
    column->addSpacing(12);
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    m_avatar = new LetterAuthorAvatar(m_portrait, accent, 66, true, nullptr, m_letter.author, box);
    m_avatar->setFixedSize(66, 66);
    row->addWidget(m_avatar, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    // Uses the letter's title as it stands, where the smaller cards and the recent rows go through
    // lettersDisplayTitle.
    texts->addWidget(new ElidedTextLabel(m_letter.title, lettersFont(16, QFont::ExtraBold), toQColor(AppColors::text()), 2, 1.25, box));
    texts->addSpacing(4);
    texts->addWidget(
        new ElidedTextLabel(m_letter.author, lettersFont(13, QFont::DemiBold), toQColor(AppColors::textSecondary()), 1, 1.2, box));
    // Year and description are optional. Each brings its own gap, so a missing one leaves no hole,
    // and the flags m_year and m_description record what was really added.
    if (const auto year = m_letter.formattedYear()) {
        m_year = true;
        texts->addSpacing(2);
        texts->addWidget(lettersTextLine(*year, lettersFont(12, QFont::Normal), AppColors::textMuted(), box));
    }
    row->addLayout(texts, 1);
    column->addLayout(row);
    if (m_letter.description && !m_letter.description->isEmpty()) {
        m_description = true;
        column->addSpacing(12);
        column->addWidget(new ElidedTextLabel(
            *m_letter.description, lettersFont(12.5, QFont::Normal), toQColor(AppColors::textSecondary()), 2, 1.4, box));
    }
    if (!topicIds.isEmpty()) {
        auto *chips = new LetterTopicChips(topicIds, 4, 4, false, box);
        // Taken from the names the chips widget came up with, not from the ids: a list of ids can
        // be non-empty and still yield no name.
        m_chips = !chips->topicNames().isEmpty();
        column->addSpacing(12);
        column->addWidget(chips);
    }
    // Takes up spare height, so the content stays at the top when the recent list beside the card
    // is the taller of the two.
    column->addStretch(1);
    fillLetterCardOf(this, box, 14, m_letter.title, outerPadding);
}

void LetterOfTheDayCard::open()
{
    pushLetterWithFlight(this, true, m_letter.id, m_avatar, m_portrait, routerOf(this));
}

// One class for both sizes of the grid. The large form has wider padding, a bigger avatar, up to
// four title lines and topic chips; the small form ignores topicIds even though the grid passes
// them.
LettersLetterCard::LettersLetterCard(Letter letter, std::optional<QString> portrait, QStringList topicIds, bool large, QWidget *parent)
    : QWidget(parent)
    , m_letter(std::move(letter))
    , m_portrait(std::move(portrait))
    , m_large(large)
{
    setObjectName(QStringLiteral("LettersLetterCard"));
    const Color accent = traditionColor(m_letter.tradition);
    auto *box = new DecoratedBox(accentCardDecoration(accent, 14, false));
    auto *column = new QVBoxLayout(box);
    const int pad = large ? 14 : 10;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(0);
    column->addStretch(1);
    const int avatar = large ? 46 : 30;
    m_avatar = new LetterAuthorAvatar(m_portrait, accent, avatar, true, nullptr, m_letter.author, box);
    m_avatar->setFixedSize(avatar, avatar);
    column->addWidget(m_avatar, 0, Qt::AlignLeft);
    column->addSpacing(large ? 10 : 4);
    column->addWidget(new ElidedTextLabel(
        lettersDisplayTitle(m_letter), lettersFont(large ? 15 : 13, QFont::ExtraBold), toQColor(kLandingCream), large ? 4 : 2, 1.15, box));
    // The gap belongs to the author line, so a letter without an author drops both and the
    // stretches centre what is left.
    if (!m_letter.author.isEmpty()) {
        column->addSpacing(2);
        column->addWidget(
            new ElidedTextLabel(m_letter.author, lettersFont(large ? 12 : 11, QFont::Normal), toQColor(kLandingCreamSoft), 1, 1.2, box));
    }
    if (large && !topicIds.isEmpty()) {
        auto *chips = new LetterTopicChips(topicIds, 2, 4, true, box);
        // The card lives in a block of fixed height, so the chips are capped to keep them from
        // squeezing the title and author.
        chips->setMaximumHeight(22);
        column->addSpacing(8);
        column->addWidget(chips);
    }
    column->addStretch(1);
    fillLetterCardOf(this, box, 14, m_letter.title);
}

void LettersLetterCard::open()
{
    pushLetterWithFlight(this, true, m_letter.id, m_avatar, m_portrait, routerOf(this));
}

// Shows at most three letters: the first large, the next two small and stacked beside it. The
// heading is set even when the list is empty and nothing is built.
RecentlyViewedLettersGrid::RecentlyViewedLettersGrid(
    const QList<Letter> &letters, const LetterLibrary &library, bool isRecent, QWidget *parent)
    : QWidget(parent)
    , m_heading(isRecent ? QStringLiteral("Recently Viewed") : QStringLiteral("Featured"))
{
    setObjectName(QStringLiteral("RecentlyViewedLettersGrid"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 12);
    column->setSpacing(10);
    if (letters.isEmpty()) {
        // An explicit hide survives the parent being shown, and a layout gives a hidden widget no
        // room, so the margins set above vanish as well.
        hide();
        return;
    }
    column->addWidget(lettersTextLine(m_heading, lettersFont(12.5, QFont::Bold, 0.3), AppColors::textSecondary(), this));
    auto *block = new QWidget(this);
    // The fixed height is what the small cards divide: two of them get (204 - 12) / 2 = 96 px
    // each, while a single one takes all 204.
    block->setFixedHeight(204);
    auto *row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Holds the library by reference, which is fine only because it is called within this
    // constructor. A letter missing from topicsByLetter gives an empty topic list. The cards start
    // without a parent and get one from the layouts.
    const auto card = [&library](const Letter &letter, bool large) {
        return new LettersLetterCard(letter, landingPortrait(library, letter.id), library.topicsByLetter.value(letter.id), large);
    };
    row->addWidget(card(letters.first(), true), 3);
    if (letters.size() > 1) {
        auto *small = new QVBoxLayout;
        small->setSpacing(12);
        // Starts at 1 because the first letter is already the large card. With five letters i runs
        // over 1 and 2; with two letters only over 1. The explicit qsizetype lets std::min compare
        // the list's size with an int literal.
        for (int i = 1; i < std::min<qsizetype>(letters.size(), 3); ++i) {
            small->addWidget(card(letters[i], false), 1);
        }
        // Until this call the small column belongs to no widget and its cards have no parent;
        // adding it to the row makes them children of the block. With a single letter it is
        // skipped and the large card takes the full width.
        row->addLayout(small, 2);
    }
    column->addWidget(block);
}

QList<LettersLetterCard *> RecentlyViewedLettersGrid::cards() const
{
    // The search has to be recursive, since the cards are children of the inner block and not of
    // the grid itself. For an empty grid the list is empty.
    return findChildren<LettersLetterCard *>();
}

// The desktop counterpart of the grid, with the same heading rule and the same hiding when empty.
// Its margins are zero because the header's row layout supplies them.
RecentlyViewedLettersList::RecentlyViewedLettersList(
    const QList<Letter> &letters, const LetterLibrary &library, bool isRecent, QWidget *parent)
    : QWidget(parent)
    , m_heading(isRecent ? QStringLiteral("Recently Viewed") : QStringLiteral("Featured"))
{
    setObjectName(QStringLiteral("RecentlyViewedLettersList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (letters.isEmpty()) {
        hide();
        return;
    }
    column->addWidget(lettersTextLine(m_heading, lettersFont(17, QFont::ExtraBold), AppColors::text(), this));
    for (int i = 0; i < std::min<qsizetype>(letters.size(), 3); ++i) {
        // Equal stretch makes the rows share the height evenly, so one, two or three of them fill
        // the space beside the hero card.
        column->addWidget(new LettersRecentRow(letters[i], landingPortrait(library, letters[i].id), this), 1);
        ++m_rows;
    }
}

LettersTraditionRows::LettersTraditionRows(const LetterLibrary &library, std::function<void(const QString &)> onSeeAll, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LettersTraditionRows"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const LettersTraditionRow &row : lettersTraditionRows(library.letters)) {
        // The callback outlives this loop, so it captures its own copy of the name rather than a
        // reference to the row.
        const QString tradition = row.tradition;
        column->addWidget(new LettersTraditionRowView(tradition, row.letters, library, [onSeeAll, tradition] {
            // The check is needed here: the lambda handed to the row view is never empty itself,
            // so the view's own test cannot notice a missing onSeeAll, and calling an empty
            // std::function throws.
            if (onSeeAll) {
                onSeeAll(tradition);
            }
        }));
        ++m_rows;
    }
    if (m_rows == 0) {
        hide();
    }
}

// The number in the header is the size of the whole list, while the strip stops at kMaxCards, so
// it can be larger than the number of cards to scroll through.
LettersTraditionRowView::LettersTraditionRowView(
    const QString &tradition, const QList<Letter> &letters, const LetterLibrary &library, std::function<void()> onSeeAll, QWidget *parent)
    : QWidget(parent)
    , m_count(QString::number(letters.size()))
    , m_onSeeAll(std::move(onSeeAll))
{
    setObjectName(QStringLiteral("LettersTraditionRow"));
    const Color accent = traditionColor(tradition);
    const auto [column, header] = shelfRowLayout(this);
    header->addWidget(new LettersBar(accent, 8, 8, 4, this), 0, Qt::AlignVCenter);
    header->addWidget(lettersTextLine(tradition.toUpper(), lettersFont(12.5, QFont::ExtraBold, 0.6), accent, this));
    header->addWidget(lettersTextLine(m_count, lettersFont(12, QFont::Normal), AppColors::textMuted(), this));
    // This pill gets no tap handler and serves as a plain label. The "See All" pill further on
    // sets no fill or border, leaving those at the Style defaults.
    LetterChipPill::Style pill;
    pill.fontPx = 9.5;
    pill.weight = 400;
    pill.textColor = AppColors::textMuted();
    pill.fill = AppColors::surface();
    pill.border = AppColors::border();
    pill.padX = 6;
    pill.padY = 2;
    header->addWidget(new LetterChipPill(QStringLiteral("Tradition"), pill, this), 0, Qt::AlignVCenter);
    header->addStretch(1);
    LetterChipPill::Style link;
    link.fontPx = 12.5;
    link.weight = 400;
    link.textColor = AppColors::primary();
    link.padX = 2;
    link.padY = 2;
    auto *seeAllLink = new LetterChipPill(QStringLiteral("See All"), link, this);
    seeAllLink->setObjectName(QStringLiteral("LettersTraditionSeeAll"));
    // Becomes null once the row is destroyed, so a tap that arrives after that does nothing.
    QPointer<LettersTraditionRowView> self(this);
    seeAllLink->setOnTap([self] {
        if (self) {
            self->seeAll();
        }
    });
    header->addWidget(seeAllLink);

    auto *strip = new QScrollArea(this);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setFixedHeight(148);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(12);
    // mid() simply returns fewer letters when the list is shorter than the limit. m_cards counts
    // the cards built here, not the letters of the tradition.
    for (const Letter &letter : letters.mid(0, ::LettersTraditionRow::kMaxCards)) {
        auto *card = new LettersTraditionCard(
            letter, landingPortrait(library, letter.id), letterKindFor(letter, library.topicsByLetter.value(letter.id)));
        card->setFixedSize(150, 148);
        row->addWidget(card);
        ++m_cards;
    }
    row->addStretch(1);
    // The area is not set resizable, so the content is sized from its size hint at this call and
    // the cards must be in the layout beforehand. Three cards give 40 + 3 × 150 + 2 × 12 = 514 px;
    // anything wider than the viewport scrolls. The area also takes ownership of the content.
    strip->setWidget(content);
    column->addWidget(strip);
}

void LettersTraditionRowView::seeAll()
{
    if (m_onSeeAll) {
        m_onSeeAll();
    }
}

LettersTraditionCard::LettersTraditionCard(Letter letter, std::optional<QString> portrait, LetterKind kind, QWidget *parent)
    : QWidget(parent)
    , m_letter(std::move(letter))
    , m_portrait(std::move(portrait))
    , m_kind(kind)
{
    setObjectName(QStringLiteral("LettersTraditionCard"));
    const Color accent = traditionColor(m_letter.tradition);
    auto *box = new DecoratedBox(accentCardDecoration(accent, 14));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    m_avatar = new LetterAuthorAvatar(m_portrait, accent, 30, true, nullptr, m_letter.author, box);
    m_avatar->setFixedSize(30, 30);
    top->addWidget(m_avatar);
    top->addStretch(1);
    // One colour drives the whole pill: full strength for the text, 20 % for the fill and 55 % for
    // the border.
    const Color kindColor = kind == LetterKind::theology ? Color::argb(0xFF7E9CD8) : Color::argb(0xFFE0A63C);
    LetterChipPill::Style pill;
    pill.fontPx = 9;
    pill.weight = 800;
    pill.textColor = kindColor;
    pill.fill = kindColor.withOpacity(0.2);
    pill.border = kindColor.withOpacity(0.55);
    pill.padX = 6;
    pill.padY = 2;
    top->addWidget(new LetterChipPill(kindLabel(), pill, box), 0, Qt::AlignTop);
    column->addLayout(top);
    // Pushes title and author to the bottom edge, with the avatar and the kind pill staying at the
    // top whatever the title's length.
    column->addStretch(1);
    column->addWidget(
        new ElidedTextLabel(lettersDisplayTitle(m_letter), lettersFont(13, QFont::ExtraBold), toQColor(kLandingCream), 2, 1.15, box));
    if (!m_letter.author.isEmpty()) {
        column->addSpacing(2);
        column->addWidget(new ElidedTextLabel(m_letter.author, lettersFont(11, QFont::Normal), toQColor(kLandingCreamSoft), 1, 1.2, box));
    }
    fillLetterCardOf(this, box, 14, m_letter.title);
}

// Everything that is not theology reads as "Devotional", matching the colour choice in the
// constructor. A further kind would need a case in both places. The constructor calls this, which
// works because m_kind is set before its body runs.
QString LettersTraditionCard::kindLabel() const
{
    return m_kind == LetterKind::theology ? QStringLiteral("Theology") : QStringLiteral("Devotional");
}

void LettersTraditionCard::open()
{
    pushLetterWithFlight(this, true, m_letter.id, m_avatar, m_portrait, routerOf(this));
}

LettersLandingHeader::LettersLandingHeader(LettersLandingInput input, std::function<void(const QString &)> focusTopic,
    std::function<void(const QString &)> toggleTradition, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LettersLandingHeader"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Refers into the by-value input, which ends with this constructor. Anything a later callback
    // needs has to be copied out, as is done with the topics below.
    const LetterLibrary &library = input.library;
    // Returning here leaves the header with an empty layout and m_empty untouched: the rail,
    // tradition rows and downloads card are not built either, even if the library has letters.
    if (!lettersLandingHeaderShown(input.letterOfTheDay.has_value(), int(input.recentOrFeatured.size()))) {
        return;
    }
    m_empty = false;
    if (!library.topicsByLetter.isEmpty()) {
        QPointer<LettersLandingHeader> self(this);
        const QHash<QString, QStringList> topics = library.topicsByLetter;
        // The rail calls focusTopic directly for a topic; the second callback opens the sheet with
        // all topics, which reports to the same focusTopic. It holds the header weakly because the
        // sheet needs a living widget as its context.
        m_rail = new LettersTopicsRail(topics, focusTopic, [self, topics, focusTopic] {
            if (self) {
                showLettersTopicsSheet(self, topics, focusTopic);
            }
        });
        column->addWidget(m_rail);
        // No built-in topic among them: the rail takes no room, nor its gap.
        if (!m_rail->counts().isEmpty()) {
            column->addSpacing(16);
        }
    }
    const QList<Letter> featured = input.recentOrFeatured.mid(0, 3);
    // Dereferences the optional, so it may be called only when there is a letter of the day. The
    // stacked branch tests for that itself; the row branch relies on lettersHeroArrangement, which
    // is told whether there is one, not choosing a row without it.
    const auto heroCard = [&](QMargins padding) -> QWidget * {
        const Letter &day = *input.letterOfTheDay;
        return new LetterOfTheDayCard(day, landingPortrait(library, day.id), library.topicsByLetter.value(day.id), padding);
    };
    if (lettersHeroArrangement(input.desktopShell, input.letterOfTheDay.has_value()) == LettersHeroArrangement::row) {
        m_heroInRow = true;
        auto *row = new QHBoxLayout;
        row->setContentsMargins(20, 0, 20, 14);
        row->setSpacing(16);
        // No padding of its own here, since the row's margins already give the 20 px sides and 14
        // px bottom; adding both would double them. Without featured letters the card is alone and
        // takes the whole row.
        m_heroCard = heroCard(QMargins());
        row->addWidget(m_heroCard, 3);
        if (!featured.isEmpty()) {
            m_recent = new RecentlyViewedLettersList(featured, library, input.hasRecent, this);
            row->addWidget(m_recent, 2);
        }
        column->addLayout(row);
    } else {
        if (input.letterOfTheDay) {
            m_heroCard = heroCard(QMargins(20, 0, 20, 14));
            column->addWidget(m_heroCard);
        }
        if (!featured.isEmpty()) {
            m_recent = new RecentlyViewedLettersGrid(featured, library, input.hasRecent, this);
            column->addWidget(m_recent);
        }
    }
    // "See All" on a shelf ends up here: toggleTradition is called with that shelf's tradition
    // name.
    column->addWidget(new LettersTraditionRows(library, toggleTradition, this));
    // The wrapper exists for its margins: the header's own column has none, so each section brings
    // its 20 px sides itself.
    auto *downloads = new QWidget(this);
    auto *downloadsLayout = new QVBoxLayout(downloads);
    downloadsLayout->setContentsMargins(20, 8, 20, 0);
    downloadsLayout->addWidget(new LettersDownloadsCard({}, downloads));
    column->addWidget(downloads);
}
