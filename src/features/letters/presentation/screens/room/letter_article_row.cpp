/*
 * Builds a letter's card once, in the constructor, from values that the row then keeps as its own.
 * The avatar stands to the left of a column with the tradition, title, author line and topic
 * chips, and the whole box is handed to fillLetterCardOf() at the end. The text getters read the
 * labels back. open() uses the kept letter id, portrait and avatar to start the flight into the
 * reader.
 */
#include "features/letters/presentation/screens/room/letter_article_row.h"

#include "features/letters/domain/letters_room_rules.h"
#include "features/letters/presentation/widgets/letter_portrait_flight_views.h"
#include "features/letters/presentation/widgets/letter_topic_chips.h"
#include "features/letters/presentation/widgets/letters_view_kit.h"
#include "models/letters/tradition_color.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QFont letterRowFont(double px, QFont::Weight weight, double spacing = 0)
{
    QFont font = fontPx(px, weight);
    // A spacing of 0 leaves the font as fontPx() made it. Other values are absolute and do not
    // scale with the font size: 0.6 widens a line of ten letters by about 6 px.
    if (spacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    return font;
}

} // namespace

LetterArticleRow::LetterArticleRow(Letter letter, std::optional<QString> portrait, QStringList topicIds, int maxChips, QWidget *parent)
    : QWidget(parent)
    , m_letter(std::move(letter))
    , m_portrait(std::move(portrait))
{
    setObjectName(QStringLiteral("LetterArticleRow"));
    // The letter argument has been moved from by now, so m_letter is the one to read from here on.
    const Color accent = traditionColor(m_letter.tradition);

    auto *box = new DecoratedBox(gradientCardDecoration(kRadius, std::nullopt, false));
    // The room's cards come in a few sizes and share one look: their face is copied.
    box->setSharesFace(true);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    m_avatar = new LetterAuthorAvatar(m_portrait, accent, kAvatarSize, false, nullptr, m_letter.author, box);
    m_avatar->setFixedSize(kAvatarSize, kAvatarSize);
    // Top alignment keeps the portrait level with the tradition line when a wrapped title or the
    // chips make the column taller.
    row->addWidget(m_avatar, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tradition
        = new ElidedTextLabel(m_letter.tradition.toUpper(), letterRowFont(10.5, QFont::ExtraBold, 0.6), toQColor(accent), 1, 1.2, box);
    m_tradition->setObjectName(QStringLiteral("LetterArticleTradition"));
    column->addWidget(m_tradition);
    column->addSpacing(3);
    // The full title: the short one is for places narrower than a card.
    m_title = new ElidedTextLabel(m_letter.title, letterRowFont(14, QFont::Bold), toQColor(AppColors::text()), 2, 1.25, box);
    m_title->setObjectName(QStringLiteral("LetterArticleTitle"));
    column->addWidget(m_title);
    column->addSpacing(4);
    m_author = new ElidedTextLabel(
        lettersAuthorLine(m_letter), letterRowFont(11.5, QFont::Normal), toQColor(AppColors::textSecondary()), 1, 1.2, box);
    m_author->setObjectName(QStringLiteral("LetterArticleAuthor"));
    column->addWidget(m_author);
    // The chips widget itself tells whether the ids give any topic name, so it is made first and
    // asked afterwards. With no names it is deleted before it enters the layout: the card then has
    // no 8 px gap under the author, and m_chips stays null.
    auto *chips = new LetterTopicChips(topicIds, maxChips, 4, false, box);
    if (chips->topicNames().isEmpty()) {
        delete chips;
    } else {
        m_chips = chips;
        column->addSpacing(8);
        column->addWidget(m_chips);
    }
    column->addStretch(1);
    row->addLayout(column, 1);

    m_card = fillLetterCardOf(this, box, kRadius, m_letter.title);
}

// Gives the upper-cased text that the label holds, not the letter's own spelling.
QString LetterArticleRow::traditionText() const
{
    return m_tradition->text();
}

QString LetterArticleRow::titleText() const
{
    return m_title->text();
}

QString LetterArticleRow::authorLine() const
{
    return m_author->text();
}

void LetterArticleRow::open()
{
    // The avatar is a rounded square, so the flight starts from radius 12.
    pushLetterWithFlight(this, false, m_letter.id, m_avatar, m_portrait, routerOf(this));
}
