/*
 * Builds the cards and chip rows that sit under an assistant reply. Each widget assembles its
 * contents from shared label, header and chip-row helpers and has no way to change them later, so
 * new input needs a new widget. Card chips hand a fixed word to one action callback, while verse
 * chips open a sheet and letter or confession chips call leave and then push a route. Letter chips
 * are the one part that arrives late: the constructor starts a coroutine, and that calls fill() if
 * the widget is still alive.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_reply_cards.h"

#include "features/ai_chat/application/assistant_card_texts.h"
#include "features/ai_chat/presentation/widgets/verse_actions_sheet.h"
#include "models/letters/letter_library.h"
#include "services/bible/verse_reference_detection.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr double kReplyCardRadius = 12;
constexpr int kReplyChipHeight = 32;
constexpr int kReplyChipPadX = 12;
constexpr int kReplyChipIcon = 14;

// The plain text format matters because a label left on automatic detection would render reply
// text that looks like markup. Wrapping is on unless the caller turns it off, as the one-line
// section labels do.
QLabel *replyCardLabel(const QString &text, const QFont &font, Color color, QWidget *parent, bool wrap = true)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

// An icon and a header line in the card's colours.
QWidget *replyCardHeader(const QString &icon, const QString &text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *glyph = new QLabel(row);
    // The colour is baked into the pixmap when the card is built, whereas the frame and the chips
    // read their colours again at each paint.
    glyph->setPixmap(MaterialIcons::icon(icon, toQColor(AppColors::primary()), 16).pixmap(16, 16));
    layout->addWidget(glyph);
    // Stretch 1 gives the text all the width the glyph leaves, so a long header wraps beside the
    // icon.
    layout->addWidget(replyCardLabel(text, fontPx(13, QFont::Bold), AppColors::text(), row), 1);
    return row;
}

// The small capital label over a chip row: a 13 px icon and the text, muted.
QWidget *replySectionLabel(const QString &icon, const QString &text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    // The gaps above and below a section come from these margins, since the chip sections that use
    // the label set their column spacing to 0.
    layout->setContentsMargins(0, 10, 0, 6);
    layout->setSpacing(6);
    auto *glyph = new QLabel(row);
    glyph->setPixmap(MaterialIcons::icon(icon, toQColor(AppColors::textMuted()), 13).pixmap(13, 13));
    layout->addWidget(glyph);
    QFont font = fontPx(10.5, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    layout->addWidget(replyCardLabel(text, font, AppColors::textMuted(), row, false), 1);
    return row;
}

// Shared by the paintEvent of the proposal, feature and follow-up cards. It opens its own painter
// on the card, so it may run only while that card is being painted and with no other painter
// active on it.
void paintReplyCardFrame(QWidget *card)
{
    QPainter painter(card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(AppColors::primary()), 1));
    painter.setBrush(toQColor(AppColors::primary().withOpacity(0.08)));
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole stroke inside the
    // widget. On a card 300 wide the path runs from 0.5 to 299.5 and the border fills the
    // outermost pixels.
    painter.drawRoundedRect(QRectF(card->rect()).adjusted(0.5, 0.5, -0.5, -0.5), kReplyCardRadius, kReplyCardRadius);
}

// Constructing the layout with the card as its parent also installs it, so this may run only once
// per card.
QVBoxLayout *replyCardColumn(QWidget *card)
{
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(8);
    return column;
}

WrapRow *replyChipRow(QWidget *parent)
{
    return new WrapRow(6, 6, parent);
}

// Makes a chip that shows label but reports word, so the wording on screen can change without
// touching what the action receives. The lambda holds its own copies of action and word, which
// outlive the constructor that passed them in. The parent is the connection's context, so the
// connection ends with the row.
AiChatChip *replyChoice(
    const QString &label, const QString &word, bool filled, const QString &icon, const AiChatCardAction &action, QWidget *parent)
{
    auto *chip = new AiChatChip(label, AiChatChip::Look{filled, icon, false, 260}, parent);
    QObject::connect(chip, &QAbstractButton::clicked, parent, [action, word] {
        // Calling an empty std::function throws, so a card built without an action just ignores
        // its clicks.
        if (action) {
            action(word);
        }
    });
    return chip;
}

// A router passed in wins; otherwise the one the view is shown by is looked up. Callers do this at
// click time, when the view already sits in its final place in the widget tree.
AppRouter *replyRouterFor(QWidget *view, AppRouter *given)
{
    return given ? given : routerOf(view);
}

} // namespace

AiChatChip::AiChatChip(const QString &label, Look look, QWidget *parent)
    : QAbstractButton(parent)
    , m_look(std::move(look))
{
    setText(label);
    setAccessibleName(label);
    // The tooltip carries the full label, because paintEvent may cut the drawn text with an
    // ellipsis.
    setToolTip(label);
    setCursor(Qt::PointingHandCursor);
    // The font must be in place before a layout asks for sizeHint(), which measures the label with
    // it.
    setFont(fontPx(13, QFont::DemiBold));
    setFixedHeight(kReplyChipHeight);
}

// Adds up the same paddings, icon and gaps that paintEvent takes off, so the two must change
// together. A label 80.3 px wide with an icon needs 80.3 + 24 + 20 = 124.3, rounded up to 125; a
// chevron adds 16 more. Rounding down would leave the text a fraction short and elide it.
QSize AiChatChip::sizeHint() const
{
    double width = QFontMetricsF(font()).horizontalAdvance(text()) + 2 * kReplyChipPadX;
    if (!m_look.icon.isEmpty()) {
        width += kReplyChipIcon + 6;
    }
    if (m_look.chevron) {
        width += kReplyChipIcon + 2;
    }
    // Beyond maxWidth the hint stops growing and paintEvent elides the label instead.
    return QSize(std::min(m_look.maxWidth, int(std::ceil(width))), kReplyChipHeight);
}

void AiChatChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const Color primary = AppColors::primary();
    // On a filled chip the text and icons need a colour that reads on the primary fill; an
    // outlined chip draws them in the primary colour itself.
    const Color ink = m_look.filled ? legibleOn(primary) : primary;
    painter.setPen(QPen(toQColor(primary.withOpacity(m_look.filled ? 1.0 : 0.6)), 1));
    // Only an outlined chip shows the press, as a 14 % tint; a filled one looks the same up or
    // down.
    painter.setBrush(m_look.filled ? toQColor(primary) : toQColor(primary.withOpacity(isDown() ? 0.14 : 0.0)));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    // left and right close in on the space for the text as the icon and the chevron are drawn. A
    // chip 200 wide with a chevron and no icon starts at 12 and 188; the chevron moves right to
    // 174 and its gap to 172, which leaves 160 for the label.
    double left = kReplyChipPadX;
    double right = width() - kReplyChipPadX;
    if (!m_look.icon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF(left, (height() - kReplyChipIcon) / 2.0, kReplyChipIcon, kReplyChipIcon), m_look.icon,
            toQColor(ink), kReplyChipIcon);
        left += kReplyChipIcon + 6;
    }
    if (m_look.chevron) {
        // right moves before the drawing, because the icon's box is given by its left edge.
        right -= kReplyChipIcon;
        MaterialIcons::paint(painter, QRectF(right, (height() - kReplyChipIcon) / 2.0, kReplyChipIcon, kReplyChipIcon),
            QStringLiteral("chevron_right"), toQColor(ink), kReplyChipIcon);
        right -= 2;
    }
    painter.setFont(font());
    painter.setPen(toQColor(ink));
    // A layout may squeeze the chip below its paddings and icons, so the width is held at 0
    // instead of going negative.
    const QRectF box(left, 0, std::max(0.0, right - left), height());
    painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeft, QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, box.width()));
}

// The choices are stored in the order shown: the analyze chip first, then Yes, No, Discuss further
// and Change subject. Code that picks from choices() by position depends on that order.
AiChatProposalCard::AiChatProposalCard(const AiChatProposal &proposal, AiChatCardAction action, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AiChatProposalCard"));
    QVBoxLayout *column = replyCardColumn(this);
    column->addWidget(replyCardHeader(QStringLiteral("hub"), QStringLiteral("Create this connection?"), this));
    const QString extras = proposalCardExtras(proposal);
    // This text is kept only for bodyText(). The visible labels are built separately below from
    // the same parts, so a change to the wording belongs in both places.
    m_body = proposal.from + QStringLiteral("  ↔  ") + proposal.to + (extras.isEmpty() ? QString() : QLatin1Char('\n') + extras);
    auto *references
        = replyCardLabel(proposal.from + QStringLiteral("  ↔  ") + proposal.to, fontPx(12.5, QFont::Bold), AppColors::text(), this);
    column->addWidget(references);
    if (!extras.isEmpty()) {
        column->addWidget(replyCardLabel(extras, fontPx(12.5), AppColors::textSecondary(), this));
    }
    // The large maximum keeps the size hint from capping this chip, and the expanding policy set
    // next lets it take the full width of the card.
    auto *analyze
        = new AiChatChip(QStringLiteral("Analyze Reference"), AiChatChip::Look{false, QStringLiteral("auto_awesome"), false, 2000}, this);
    analyze->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(analyze, &QAbstractButton::clicked, this, [action] {
        if (action) {
            action(QStringLiteral("analyze"));
        }
    });
    column->addWidget(analyze);
    m_choices.append(analyze);
    WrapRow *chips = replyChipRow(this);
    // Each pair is the text shown and the word sent to the action. The words are what the receiver
    // acts on, so they must stay in step with it.
    const std::pair<const char *, const char *> words[]
        = {{"Yes", "yes"}, {"No", "no"}, {"Discuss further", "discuss"}, {"Change subject", "change_subject"}};
    for (const auto &[label, word] : words) {
        // The filled look is chosen by comparing the label, not the word, so renaming "Yes" here
        // means changing the comparison too.
        AiChatChip *chip = replyChoice(
            QString::fromUtf8(label), QString::fromLatin1(word), QString::fromUtf8(label) == QStringLiteral("Yes"), {}, action, chips);
        chips->add(chip);
        m_choices.append(chip);
    }
    column->addWidget(chips);
}

QString AiChatProposalCard::bodyText() const
{
    return m_body;
}

void AiChatProposalCard::paintEvent(QPaintEvent *)
{
    paintReplyCardFrame(this);
}

// The pending state is fixed at construction. Once the proposal is ready for an answer, a new card
// has to be made with pending false.
AiChatFeatureProposalCard::AiChatFeatureProposalCard(
    const AiChatFeatureProposal &proposal, AiChatCardAction action, bool pending, QWidget *parent)
    : QWidget(parent)
    , m_headline(featureCardHeadline(proposal, pending))
{
    setObjectName(QStringLiteral("AiChatFeatureProposalCard"));
    QVBoxLayout *column = replyCardColumn(this);
    // One kind gets the play icon; every other kind falls to the tag-like one.
    const bool journal = proposal.kind == AiChatFeatureProposalKind::journalIngest;
    column->addWidget(replyCardHeader(journal ? QStringLiteral("play_circle") : QStringLiteral("sell"), featureCardHeader(proposal), this));
    const QString detail = featureCardDetail(proposal);
    // At most four lines in all, cut with an ellipsis.
    const QFont bodyFont = fontPx(12.5);
    auto *headline = replyCardLabel(m_headline, fontPx(12.5, QFont::Bold), AppColors::text(), this);
    column->addWidget(headline);
    if (!detail.isEmpty()) {
        const QFontMetricsF metrics(bodyFont);
        auto *body = replyCardLabel(detail, bodyFont, AppColors::textSecondary(), this);
        body->setMaximumHeight(int(std::ceil(metrics.lineSpacing() * 3)));
        column->addWidget(body);
    }
    // Returning here leaves choices() empty, so a pending card offers nothing to click and its
    // action can't be called.
    if (pending) {
        m_pendingLine = true;
        column->addWidget(replyCardLabel(QStringLiteral("Writing the proposal…"), fontPx(11.5), AppColors::textMuted(), this));
        return;
    }
    WrapRow *chips = replyChipRow(this);
    // Yes comes first and is the filled chip, as the loop value serves as both the answer and the
    // look.
    for (const bool yes : {true, false}) {
        AiChatChip *chip = replyChoice(
            yes ? QStringLiteral("Yes") : QStringLiteral("No"), yes ? QStringLiteral("yes") : QStringLiteral("no"), yes, {}, action, chips);
        chips->add(chip);
        m_choices.append(chip);
    }
    column->addWidget(chips);
}

void AiChatFeatureProposalCard::paintEvent(QPaintEvent *)
{
    paintReplyCardFrame(this);
}

AiChatFollowupCard::AiChatFollowupCard(AiChatCardAction action, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AiChatFollowupCard"));
    QVBoxLayout *column = replyCardColumn(this);
    column->addWidget(replyCardLabel(QStringLiteral("What next?"), fontPx(13, QFont::Bold), AppColors::text(), this));
    WrapRow *chips = replyChipRow(this);
    // The table drives the chips in display order. An empty icon, as for Done, makes the chip
    // neither draw an icon nor reserve its 20 px.
    const struct
    {
        const char *label;
        const char *word;
        const char *icon;
    } choices[] = {{"Open on map", "open_map", "account_tree"}, {"Connect another passage", "connect_more", "add_link"},
        {"Suggest topics", "add_topics", "label"}, {"Done", "done", ""}};
    for (const auto &choice : choices) {
        // Here the filled chip is picked by its word, so the label can be reworded freely.
        AiChatChip *chip = replyChoice(QString::fromUtf8(choice.label), QString::fromLatin1(choice.word),
            QLatin1String(choice.word) == QLatin1String("open_map"), QString::fromLatin1(choice.icon), action, chips);
        chips->add(chip);
        m_choices.append(chip);
    }
    column->addWidget(chips);
}

void AiChatFollowupCard::paintEvent(QPaintEvent *)
{
    paintReplyCardFrame(this);
}

// The text is scanned once, here, and the chips are ready when the constructor returns. The layout
// is installed before the empty check, so a widget without verses still has one but stays hidden.
AiChatVerseChips::AiChatVerseChips(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    const QList<DetectedVerse> verses = detectVerseReferences(text);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (verses.isEmpty()) {
        hide();
        return;
    }
    column->addWidget(replySectionLabel(QStringLiteral("menu_book"), QStringLiteral("VERSES MENTIONED"), this));
    WrapRow *chips = replyChipRow(this);
    for (const DetectedVerse &verse : verses) {
        auto *chip = new AiChatChip(verse.label, AiChatChip::Look{false, {}, true, 240}, chips);
        // The lambda keeps its own copy of the verse, because the detected list is gone once the
        // constructor ends. The sheet is a coroutine, started without waiting for its result.
        connect(chip, &QAbstractButton::clicked, this,
            [this, verse] { fireAndForget(showVerseActionsSheet(this, verse), QStringLiteral("AiChatVerseChips")); });
        chips->add(chip);
        m_chips.append(chip);
    }
    column->addWidget(chips);
}

// Runs the letter lookup outside the widget, so the coroutine holds only a guarded pointer to it.
// It is a friend of the view because fill() is private.
class AiChatResourceChipsLoad
{
public:
    // The parameters are taken by value so the coroutine frame owns them while it is suspended.
    // The store is a plain pointer and therefore has to outlive the lookup.
    static Task<> run(
        QPointer<AiChatResourceChips> view, PersonalLetterRefsStore *links, DetectedVerse verse, AssistantLetterCatalogLoader loader)
    {
        auto looking = lettersForVerse(links, std::move(verse), std::move(loader));
        QList<AssistantSourceItem> letters = co_await looking;
        // The reply's message may have been replaced meanwhile: only a living view fills.
        if (view && !letters.isEmpty()) {
            view->fill(std::move(letters));
        }
    }
};

// Starts hidden and empties no space into the reply until letters arrive; with no verse in the
// text, or no letters found, it stays that way.
AiChatResourceChips::AiChatResourceChips(const QString &text, std::function<void()> leave, QWidget *parent, AiChatLetterChipsDeps deps)
    : QWidget(parent)
    , m_leave(std::move(leave))
    , m_deps(std::move(deps))
{
    // The layout has to exist before the lookup starts, since fill() adds its rows to it.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    hide();
    const QList<DetectedVerse> verses = detectVerseReferences(text);
    if (verses.isEmpty()) {
        return;
    }
    PersonalLetterRefsStore *links = m_deps.letterLinks ? m_deps.letterLinks : &AppStores::instance().personalLetterRefs();
    // Only the first verse is looked up: a reply naming three verses still asks about one. The
    // constructor does not wait for the answer.
    fireAndForget(AiChatResourceChipsLoad::run(QPointer<AiChatResourceChips>(this), links, verses.first(), m_deps.loadLetters),
        QStringLiteral("AiChatResourceChips"));
}

// Runs at most once per widget, because the constructor starts a single lookup. A second call
// would append another heading and row under the first.
void AiChatResourceChips::fill(QList<AssistantSourceItem> letters)
{
    // The catalogue order is kept and the tail dropped, so five letters become the first three.
    if (letters.size() > 3) {
        letters.resize(3);
    }
    // The cast holds because the constructor installed a QVBoxLayout and nothing here replaces it.
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addWidget(replySectionLabel(QStringLiteral("mail_outline"), QStringLiteral("LETTERS"), this));
    WrapRow *chips = replyChipRow(this);
    for (const AssistantSourceItem &letter : letters) {
        auto *chip = new AiChatChip(letter.title, AiChatChip::Look{false, QStringLiteral("mail_outline"), false, 260}, chips);
        // A letter without a route becomes an empty string; its chip still appears and still calls
        // leave, but pushes nothing.
        const QString route = letter.route.value_or(QString());
        connect(chip, &QAbstractButton::clicked, this, [this, route] {
            // The router is found before leave runs, since leaving may take this widget out of the
            // place the lookup depends on. The guarded pointer then covers a router that is
            // destroyed during leave.
            AppRouter *router = replyRouterFor(this, m_deps.router);
            const QPointer<AppRouter> keep(router);
            if (m_leave) {
                m_leave();
            }
            if (keep && !route.isEmpty()) {
                keep->push(route);
            }
        });
        chips->add(chip);
        m_chips.append(chip);
    }
    column->addWidget(chips);
    // Undoes the hide() from the constructor; without it the new chips would exist but never show.
    setVisible(true);
    updateGeometry();
    // The parent is told as well, so the layouts above make room for a section that had no height
    // before.
    if (parentWidget()) {
        parentWidget()->updateGeometry();
    }
}

// Works like the letter chips but is filled at once from the given citations. With none it hides
// and returns before making a heading.
AiChatConfessionChips::AiChatConfessionChips(
    const QList<AiChatConfessionCite> &cites, std::function<void()> leave, QWidget *parent, AppRouter *router)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (cites.isEmpty()) {
        hide();
        return;
    }
    column->addWidget(replySectionLabel(QStringLiteral("menu_book"), QStringLiteral("CONFESSIONS"), this));
    WrapRow *chips = replyChipRow(this);
    for (const AiChatConfessionCite &cite : cites) {
        auto *chip = new AiChatChip(cite.label, AiChatChip::Look{false, QStringLiteral("account_balance"), false, 260}, chips);
        const QString route = cite.appRoute();
        connect(chip, &QAbstractButton::clicked, this, [this, route, leave, router] {
            // Same order as for letters: find the router, leave, then push if the router still
            // exists.
            const QPointer<AppRouter> keep(replyRouterFor(this, router));
            if (leave) {
                leave();
            }
            if (keep) {
                keep->push(route);
            }
        });
        chips->add(chip);
        m_chips.append(chip);
    }
    column->addWidget(chips);
}

AiChatPrevalenceTag::AiChatPrevalenceTag(AssistantPositionPrevalence prevalence, QWidget *parent)
    : QWidget(parent)
    , m_prevalence(prevalence)
{
    // The font comes first, because the fixed size on the next line is measured with it.
    setFont(fontPx(10.5, QFont::Bold));
    setFixedSize(sizeHint());
}

QString AiChatPrevalenceTag::text() const
{
    return prevalenceTagText(m_prevalence);
}

// The contested case breaks out to the muted colour, which also serves any value outside the enum.
// Leaving out a default lets the compiler warn when an enumerator is added but not handled.
Color AiChatPrevalenceTag::color() const
{
    switch (m_prevalence) {
    case AssistantPositionPrevalence::dominant:
        return AppColors::primary();
    case AssistantPositionPrevalence::common:
        return AppColors::accent();
    case AssistantPositionPrevalence::minority:
        return AppColors::secondary();
    case AssistantPositionPrevalence::contested:
        break;
    }
    return AppColors::textMuted();
}

// Allows 8 px on each side of the text and 2 px above and below. Text 52.3 px wide gives 68.3,
// rounded up to a pill 69 wide.
QSize AiChatPrevalenceTag::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + 16)), int(std::ceil(metrics.height() + 4)));
}

void AiChatPrevalenceTag::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color colour = color();
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(colour.withOpacity(0.45)), 1));
    painter.setBrush(toQColor(colour.withOpacity(0.12)));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setPen(toQColor(colour));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

AiChatPositionsCard::AiChatPositionsCard(const AssistantPositions &positions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AiChatPositionsCard"));
    auto *column = new QVBoxLayout(this);
    // The top margin is just 2 because the section label brings 10 of its own, which makes 12 like
    // the other sides.
    column->setContentsMargins(12, 2, 12, 12);
    column->setSpacing(4);
    column->addWidget(replySectionLabel(QStringLiteral("balance"), QStringLiteral("REFORMED POSITIONS"), this));
    QFont bounds = fontPx(11);
    bounds.setItalic(true);
    column->addWidget(replyCardLabel(QStringLiteral("within Westminster & Scots bounds"), bounds, AppColors::textMuted(), this));
    for (const AssistantPosition &position : positions.positions) {
        // The row has no parent yet; addLayout below hands it to the column, which then owns it.
        auto *head = new QHBoxLayout;
        head->setContentsMargins(0, 6, 0, 0);
        head->setSpacing(8);
        head->addWidget(replyCardLabel(position.label, fontPx(13.5, QFont::Bold), AppColors::text(), this), 1);
        // Top alignment and zero stretch keep the tag at its own size beside the first line when a
        // long label wraps.
        head->addWidget(new AiChatPrevalenceTag(position.prevalence, this), 0, Qt::AlignTop);
        column->addLayout(head);
        // Empty summaries and proponent lists get no label at all, so they leave no blank line or
        // extra spacing.
        if (!position.summary.isEmpty()) {
            column->addWidget(replyCardLabel(position.summary, fontPx(12.5), AppColors::textSecondary(), this));
        }
        if (!position.proponents.isEmpty()) {
            QFont names = fontPx(11.5);
            names.setItalic(true);
            column->addWidget(replyCardLabel(position.proponents.join(QStringLiteral(" · ")), names, AppColors::textMuted(), this));
        }
    }
}

void AiChatPositionsCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), stainedGlassSurfaceDecoration(kReplyCardRadius));
}

// Stacks the sections in reading order and passes each the same leave callback. The letter
// dependencies also supply the router for the confession chips, so both kinds of chip navigate
// through the same one.
AiChatMessageSections::AiChatMessageSections(const QString &text, const QList<AiChatConfessionCite> &cites,
    const std::optional<AssistantPositions> &positions, std::function<void()> leave, QWidget *parent, AiChatLetterChipsDeps letters)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_verses = new AiChatVerseChips(text, this);
    column->addWidget(m_verses);
    m_letters = new AiChatResourceChips(text, leave, this, letters);
    column->addWidget(m_letters);
    auto *confessions = new AiChatConfessionChips(cites, leave, this, letters.router);
    column->addWidget(confessions);
    // Both a missing value and an empty list mean no card, and the 10 px gap is added only
    // together with the card.
    if (positions && !positions->positions.isEmpty()) {
        column->addSpacing(10);
        column->addWidget(new AiChatPositionsCard(*positions, this));
    }
}
