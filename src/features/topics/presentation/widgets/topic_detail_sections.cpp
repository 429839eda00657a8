/*
 * Builds the parts of a topic's page: a head card, a tab bar, a card grid, and the cards for hymns
 * and letters with their AI tag. Inside a card the texts and icons let the mouse through to the
 * surrounding InteractiveCard, whose tap handler prefers a callback from TopicMaterialActions and
 * otherwise uses the router or the app's player. The tab bar and the grid have no layout: they
 * work out their geometry from the width, once to answer heightForWidth and again on resize, and
 * both calculations must agree. A tab's selection is fixed at construction, so a click only
 * reports the wish to change and the owner has to build a new bar.
 */
#include "features/topics/presentation/widgets/topic_detail_sections.h"

#include "models/letters/tradition_color.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/hymn_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_leading_thumb.h"
#include "shared/widgets/hymn_list_card.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The bar's measures are shared by heightForWidth, place and the painting of the segments, so a
// change here keeps all three in step.
constexpr double kTabsRadius = 18;
constexpr int kTabsMargin = 3;
constexpr int kTabsRowGap = 3;
constexpr int kSegmentHeight = 36;

// Text inside a tappable card: the card takes the taps.
QLabel *sectionText(const QString &text, const QFont &font, Color color, QWidget *parent, bool wrap = false)
{
    QLabel *label = plainTextLabel(text, font, color, parent, wrap);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The arrow at the right end of cards that lead to another page; like the texts it leaves the taps
// to the card.
QWidget *chevron(QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), 20).pixmap(20, 20));
    icon->setFixedSize(20, 20);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

// A given callback replaces the router entirely. Without one the router is looked up from the
// widget, and if there is none the tap has no effect.
void navigateFrom(QWidget *from, const TopicMaterialActions &actions, const QString &location)
{
    if (actions.navigate) {
        actions.navigate(location);
    } else if (AppRouter *router = routerOf(from)) {
        router->push(location);
    }
}

// One segment of the tab bar.
class RelatedTabSegment : public QAbstractButton
{
public:
    RelatedTabSegment(TopicRelatedTab tab, std::optional<int> count, bool selected, QWidget *parent)
        : QAbstractButton(parent)
        , m_tab(tab)
        , m_count(count)
        , m_selected(selected)
    {
        setObjectName(QStringLiteral("TopicRelatedTab"));
        setText(topicRelatedTabLabel(tab));
        // The selected tab keeps the plain arrow because clicking it does nothing.
        setCursor(selected ? Qt::ArrowCursor : Qt::PointingHandCursor);
        // The spoken name includes the count, which is otherwise only painted: a count of 12 adds
        // ", 12" to the label. A tab without a count is announced by its label alone.
        markAsSemanticButton(this, count ? text() + QStringLiteral(", ") + QString::number(*count) : text());
        setSemanticButtonSelected(this, selected);
    }

    TopicRelatedTab tab() const { return m_tab; }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_selected) {
            painter.setPen(QPen(toQColor(AppColors::borderLight()), 1));
            painter.setBrush(toQColor(AppColors::surfaceLight()));
            // The bar's radius less its margin, 18 - 3 = 15, so that the segment's corners run
            // parallel to the bar's.
            painter.drawRoundedRect(box, kTabsRadius - kTabsMargin, kTabsRadius - kTabsMargin);
        }
        const QFont labelFont = fontPx(12.5, m_selected ? QFont::DemiBold : QFont::Medium);
        const QFont pillFont = fontPx(11, QFont::DemiBold);
        const QFontMetricsF labelMetrics(labelFont);
        const QFontMetricsF pillMetrics(pillFont);
        const QString pill = m_count ? QString::number(*m_count) : QString();
        // The number gets 6 px on each side but the pill is never narrower than 20: a 6 px digit
        // would need 18 and gets 20, while 20 px of digits get 32.
        const double pillWidth = m_count ? std::max(20.0, pillMetrics.horizontalAdvance(pill) + 12) : 0;
        // A segment shows either a pill or an icon, never both: without a count, a 14 px icon and
        // a 5 px gap stand before the label.
        const double iconWidth = m_count ? 0 : 14 + 5;
        const double gap = m_count ? 6 : 0;
        // The content shrinks to fit: the label is cut first.
        const double room = std::max(0.0, width() - 12.0 - pillWidth - gap - iconWidth);
        // In a 100 px wide segment with a 20 px pill, the label may take 100 - 12 - 20 - 6 = 62 px
        // before it is elided.
        const QString label = labelMetrics.elidedText(text(), Qt::ElideRight, room);
        const double labelWidth = labelMetrics.horizontalAdvance(label);
        // Centres icon, label and pill as one group. With a 40 px label and a 20 px pill in 100
        // px, x starts at 17, the pill begins at 63 and ends at 83, which leaves 17 on the right
        // too.
        double x = (width() - (iconWidth + labelWidth + gap + pillWidth)) / 2;
        const Color ink = m_selected ? AppColors::text() : AppColors::textSecondary();
        if (!m_count) {
            MaterialIcons::paint(painter, QRectF(x, (height() - 14) / 2.0, 14, 14), QStringLiteral("hub"),
                toQColor(m_selected ? AppColors::primary() : AppColors::textSecondary()), 14);
            x += iconWidth;
        }
        painter.setFont(labelFont);
        painter.setPen(toQColor(ink));
        // The extra pixel gives slack for fractional text widths, so the last letter is not cut.
        painter.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
        x += labelWidth + gap;
        if (m_count) {
            const QRectF pillBox(x, (height() - 18) / 2.0, pillWidth, 18);
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(m_selected ? AppColors::primary().withOpacity(0.15) : AppColors::text().withOpacity(0.08)));
            painter.drawRoundedRect(pillBox, 9, 9);
            painter.setFont(pillFont);
            painter.setPen(toQColor(m_selected ? AppColors::primary() : AppColors::textMuted()));
            painter.drawText(pillBox, Qt::AlignCenter, pill);
        }
    }

private:
    TopicRelatedTab m_tab;
    std::optional<int> m_count;
    bool m_selected;
};

} // namespace

// ---- Hero ---------------------------------------------------------------------------

TopicHeroIconButton::TopicHeroIconButton(QString icon, const QString &tooltip, Color topic, std::function<void()> onPress, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(std::move(icon))
    , m_colours(topicHeroButtonColours(topic, AppColors::surface()))
{
    setObjectName(QStringLiteral("TopicHeroIconButton"));
    setFixedSize(36, 36);
    setToolTip(tooltip);
    setCursor(Qt::PointingHandCursor);
    markAsSemanticButton(this, tooltip);
    // The callback may be empty; the button then still shows its press but does nothing.
    connect(this, &QAbstractButton::clicked, this, [onPress = std::move(onPress)] {
        if (onPress) {
            onPress();
        }
    });
}

void TopicHeroIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(m_colours.border), 1));
    // While held down the fill is 0.15 more opaque, capped at 1. The stored alpha runs from 0 to
    // 255, hence the division: 51 is 0.2 and becomes 0.35, while 230 is about 0.9 and stops at 1.
    painter.setBrush(toQColor(isDown() ? m_colours.fill.withOpacity(std::min(1.0, m_colours.fill.a / 255.0 + 0.15)) : m_colours.fill));
    painter.drawEllipse(box);
    MaterialIcons::paint(painter, QRectF(rect()), m_icon, toQColor(m_colours.icon), 18);
}

// Lays out a coloured bar beside a column with the optional description above a foot row, which
// holds the passage count on the left and the two buttons on the right. The callbacks move into
// the buttons, which accept empty ones.
TopicHeroCard::TopicHeroCard(std::optional<QString> description, int passages, Color colour, std::function<void()> onEdit,
    std::function<void()> onShare, QWidget *parent)
    : QWidget(parent)
    , m_passages(QString::number(passages) + QStringLiteral(" passages"))
{
    setObjectName(QStringLiteral("TopicHeroCard"));
    CardDecoration decoration = gradientCardDecoration(12);
    auto *box = new DecoratedBox(decoration, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    auto *bar = new QWidget(box);
    bar->setFixedSize(4, 48);
    fillBackground(bar, colour);
    row->addWidget(bar, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    // A missing description and one of nothing but whitespace are treated alike: no inset is made
    // and m_description is not assigned.
    const QString text = description.value_or(QString()).trimmed();
    if (!text.isEmpty()) {
        auto *inset = new DecoratedBox(frostedInsetDecoration(12), box);
        inset->setObjectName(QStringLiteral("TopicHeroDescription"));
        auto *insetColumn = new QVBoxLayout(inset);
        insetColumn->setContentsMargins(12, 10, 12, 10);
        insetColumn->addWidget(sectionText(text, fontPx(14), AppColors::textSecondary(), inset, true));
        m_description = inset;
        column->addWidget(inset);
        column->addSpacing(10);
    }
    auto *foot = new QHBoxLayout;
    foot->setSpacing(0);
    foot->addWidget(sectionText(m_passages, fontPx(13, QFont::DemiBold), AppColors::textMuted(), box), 0, Qt::AlignVCenter);
    // Takes up the free width, which pushes the buttons to the right edge.
    foot->addStretch(1);
    m_edit = new TopicHeroIconButton(QStringLiteral("edit_outlined"), QStringLiteral("Edit topic"), colour, std::move(onEdit), box);
    foot->addWidget(m_edit);
    foot->addSpacing(8);
    m_share = new TopicHeroIconButton(shareIconFor(this), QStringLiteral("Share topic"), colour, std::move(onShare), box);
    foot->addWidget(m_share);
    column->addLayout(foot);
    row->addLayout(column, 1);
}

// ---- Tabs ---------------------------------------------------------------------------

TopicRelatedMaterialTabs::TopicRelatedMaterialTabs(
    TopicRelatedTab selected, Counts counts, std::function<void(TopicRelatedTab)> onSelect, QWidget *parent)
    : HeightForWidthWidget(560, parent)
{
    setObjectName(QStringLiteral("TopicRelatedMaterialTabs"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Lets a parent layout ask for the height that belongs to a width, since the tabs may break
    // into several rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The order must follow the values of TopicRelatedTab, because segment() uses the enum value
    // as an index into m_segments. The connections tab carries no count and therefore gets the
    // icon.
    const std::pair<TopicRelatedTab, std::optional<int>> tabs[] = {{TopicRelatedTab::letters, counts.letters},
        {TopicRelatedTab::hymns, counts.hymns}, {TopicRelatedTab::scripture, counts.scripture}, {TopicRelatedTab::notes, counts.notes},
        {TopicRelatedTab::connections, std::nullopt}};
    for (const auto &[tab, count] : tabs) {
        auto *segment = new RelatedTabSegment(tab, count, tab == selected, this);
        connect(segment, &QAbstractButton::clicked, this, [segment, onSelect, tab = tab] {
            // The tab shown already stays as it is.
            if (!segment->isSelected() && onSelect) {
                onSelect(tab);
            }
        });
        m_segments.append(segment);
    }
    // Provisional rows for the preferred width given to the base class; place() replaces them with
    // those of the real width on the first resize.
    m_rows = topicRelatedTabRows(560);
}

QAbstractButton *TopicRelatedMaterialTabs::segment(TopicRelatedTab tab) const
{
    // value() answers null for an index outside the list, where operator[] would be out of range.
    return m_segments.value(int(tab));
}

int TopicRelatedMaterialTabs::heightForWidth(int width) const
{
    const int rows = int(topicRelatedTabRows(width).size());
    // Margins above and below, the rows, and a gap between rows only: one row needs 6 + 36 = 42
    // px, two need 6 + 72 + 3 = 81.
    return 2 * kTabsMargin + rows * kSegmentHeight + (rows - 1) * kTabsRowGap;
}

void TopicRelatedMaterialTabs::resizeEvent(QResizeEvent *event)
{
    place();
    HeightForWidthWidget::resizeEvent(event);
}

// Shares each row's width equally among its tabs, so a row with fewer tabs has wider ones. At a
// width of 366 a row of three gets 120 px each, at x = 3, 123 and 243, and a second row starts at
// y = 42.
void TopicRelatedMaterialTabs::place()
{
    m_rows = topicRelatedTabRows(width());
    const double inner = width() - 2 * kTabsMargin;
    double y = kTabsMargin;
    for (const QList<TopicRelatedTab> &row : m_rows) {
        const double each = inner / row.size();
        for (int i = 0; i < row.size(); ++i) {
            // Each position is computed from the index and rounded only here, so rounding errors
            // do not add up along the row.
            segment(row[i])->setGeometry(QRectF(kTabsMargin + i * each, y, each, kSegmentHeight).toRect());
        }
        y += kSegmentHeight + kTabsRowGap;
    }
}

void TopicRelatedMaterialTabs::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), kTabsRadius);
}

// ---- Grid ---------------------------------------------------------------------------

TopicRelatedMaterialGrid::TopicRelatedMaterialGrid(QList<QWidget *> cards, QWidget *parent)
    : HeightForWidthWidget(720, parent)
    , m_cards(std::move(cards))
{
    setObjectName(QStringLiteral("TopicRelatedMaterialGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (QWidget *card : m_cards) {
        // The grid becomes the cards' Qt parent and deletes them with itself. The list must not
        // contain null pointers.
        card->setParent(this);
    }
}

// Lays the cards out for `width`, each row as tall as its tallest card at the column
// width; answers the height.
int TopicRelatedMaterialGrid::place(int width, bool apply) const
{
    // Measuring calls write this too, so m_columns belongs to the last width asked about, whether
    // or not the cards were placed for it.
    m_columns = topicRelatedGridColumns(width);
    // The gaps lie only between columns, so there is one fewer than columns; a single column takes
    // the full width.
    const double cellWidth = (width - kGap * (m_columns - 1)) / double(m_columns);
    const auto heightOf = [cellWidth](QWidget *card) {
        // Rounded down, so a card whose text wraps is measured at the narrower whole width and
        // gets enough height.
        const int w = int(std::floor(cellWidth));
        return card->hasHeightForWidth() ? card->heightForWidth(w) : card->sizeHint().height();
    };
    int y = 0;
    const QList<QList<int>> rows = topicRelatedGridRows(int(m_cards.size()), m_columns);
    for (int r = 0; r < rows.size(); ++r) {
        int tallest = 0;
        for (int index : rows[r]) {
            tallest = std::max(tallest, heightOf(m_cards[index]));
        }
        // The cards can be placed only once the whole row has been measured, as they all get the
        // height of the tallest. A measuring call skips this and leaves them where they are.
        if (apply) {
            for (int c = 0; c < rows[r].size(); ++c) {
                m_cards[rows[r][c]]->setGeometry(QRectF(c * (cellWidth + kGap), y, cellWidth, tallest).toRect());
            }
        }
        // No gap follows the last row, and with no rows the height stays 0.
        y += tallest + (r + 1 < rows.size() ? kGap : 0);
    }
    return y;
}

int TopicRelatedMaterialGrid::heightForWidth(int width) const
{
    return place(width, false);
}

void TopicRelatedMaterialGrid::resizeEvent(QResizeEvent *)
{
    const int height = place(width(), true);
    // The parent gave another height than the cards need, so its layout is asked to measure again.
    // The comparison keeps a fitting grid from requesting a new layout on each resize.
    if (height != this->height()) {
        updateGeometry();
    }
}

// ---- AI tag -------------------------------------------------------------------------

TopicAiMatchedTag::TopicAiMatchedTag(const std::optional<QString> &attestationKind, QWidget *parent)
    : PaintedTextWidget(topicAiMatchedText(attestationKind), parent)
{
    setObjectName(QStringLiteral("TopicAiMatchedTag"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 0);
    row->setSpacing(4);
    auto *sparkle = new QLabel(this);
    sparkle->setPixmap(MaterialIcons::icon(QStringLiteral("auto_awesome"), toQColor(AppColors::primary()), 11).pixmap(11, 11));
    sparkle->setFixedSize(11, 11);
    row->addWidget(sparkle, 0, Qt::AlignVCenter);
    // The text was made by topicAiMatchedText and is kept by the base class, so the label shows
    // the same string.
    row->addWidget(sectionText(m_text, fontPx(10.5, QFont::Bold), AppColors::primary(), this), 0, Qt::AlignVCenter);
    row->addStretch(1);
}

// ---- Hymn card ----------------------------------------------------------------------

TopicHymnCard::TopicHymnCard(const TopicHymnSummary &summary, std::optional<Hymn> catalogueHymn, QStringList traditions,
    QStringList topicIds, bool matchedByAi, TopicMaterialActions actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicHymnCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    // The tap handlers check this guarded pointer, which turns null when the card is destroyed, so
    // a late tap does not touch a dead widget.
    const QPointer<TopicHymnCard> self(this);
    // With the full hymn at hand a tap plays it in place; with only the summary the card draws its
    // own row and a tap opens the player's page instead.
    if (catalogueHymn) {
        auto *box = new DecoratedBox(gradientCardDecoration(12));
        auto *inner = new QVBoxLayout(box);
        inner->setContentsMargins(0, 0, 0, 0);
        auto *listCard = new HymnListCard(*catalogueHymn, traditions, topicIds, box);
        // The list card serves as a picture only: whatever it would do with a click itself is left
        // to the InteractiveCard around it.
        listCard->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(listCard);
        // The handler keeps copies of the hymn, the traditions and the actions, because the
        // constructor's arguments are gone by the time of a tap.
        m_card = new InteractiveCard(
            box,
            [self, hymn = *catalogueHymn, traditions, actions] {
                if (!self) {
                    return;
                }
                if (actions.playHymn) {
                    actions.playHymn(hymn, traditions);
                } else {
                    // The app's one player: pauses or resumes this hymn, or starts it.
                    fireAndForget(ViewFactory<HymnPlayToggleView>::make(self, hymn, &AppStores::instance().audio(), traditions),
                        QStringLiteral("TopicHymnCard"));
                }
            },
            12, this);
        markAsSemanticButton(m_card, catalogueHymn->title);
    } else {
        m_navigation = true;
        m_detail = topicHymnCardDetail(summary);
        auto *box = new DecoratedBox(gradientCardDecoration(12));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        // A missing or empty tradition becomes an empty list, not a list holding one empty string.
        const QStringList thumbTraditions
            = summary.hymnalTradition && !summary.hymnalTradition->isEmpty() ? QStringList{*summary.hymnalTradition} : QStringList{};
        row->addWidget(new HymnLeadingThumb(summary.author.value_or(QString()), thumbTraditions, 36, box), 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *title = new ElidedTextLabel(summary.title, fontPx(15, QFont::DemiBold), toQColor(AppColors::text()), 1, 1.25, box);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(title);
        // Without a detail no label is made, so the title stands alone with no blank line or
        // spacing below it.
        if (!m_detail.isEmpty()) {
            auto *detail = new ElidedTextLabel(m_detail, fontPx(12), toQColor(AppColors::textSecondary()), 1, 1.25, box);
            detail->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(detail);
        }
        row->addLayout(texts, 1);
        row->addWidget(chevron(box), 0, Qt::AlignVCenter);
        m_card = new InteractiveCard(
            box,
            [self, actions, location = topicHymnPlayerLocation(summary.id)] {
                if (self) {
                    navigateFrom(self, actions, location);
                }
            },
            12, this);
        markAsSemanticButton(m_card, summary.title);
    }
    column->addWidget(m_card);
    if (matchedByAi) {
        // The tag stands below the card, not inside it, so a tap on it does not trigger the card's
        // action; in TopicLetterCard the tag is part of the card.
        m_tag = new TopicAiMatchedTag(summary.attestationKind, this);
        // These margins add to those of the tag's own layout, so the text ends up 2 + 2 = 4 px
        // below the tag's top edge and 8 px in from the left.
        m_tag->setContentsMargins(8, 2, 0, 0);
        column->addWidget(m_tag);
    }
}

// ---- Letter card --------------------------------------------------------------------

TopicLetterCard::TopicLetterCard(
    const TopicLetterSummary &letter, std::optional<QString> portrait, bool matchedByAi, TopicMaterialActions actions, QWidget *parent)
    : QWidget(parent)
    , m_title(topicLetterCardTitle(letter))
    , m_detail(topicLetterCardDetail(letter))
{
    setObjectName(QStringLiteral("TopicLetterCard"));
    auto *box = new DecoratedBox(gradientCardDecoration(12));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    auto *avatar = new LetterAuthorAvatar(std::move(portrait), traditionColor(letter.tradition), 36, false, nullptr, letter.author, box);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Held at the top, level with the first line, because the title may run to two lines and a tag
    // and a detail may follow.
    row->addWidget(avatar, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *title = new ElidedTextLabel(m_title, fontPx(15, QFont::DemiBold), toQColor(AppColors::text()), 2, 1.25, box);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    if (matchedByAi) {
        m_tag = new TopicAiMatchedTag(letter.attestationKind, box);
        // This tag lies within the tappable box, so it has to let the taps through like the texts
        // around it.
        m_tag->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(m_tag);
    }
    if (!m_detail.isEmpty()) {
        // The spacing belongs to the detail and is left out with it.
        texts->addSpacing(2);
        auto *detail = new ElidedTextLabel(m_detail, fontPx(12), toQColor(AppColors::textSecondary()), 1, 1.25, box);
        detail->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(detail);
    }
    row->addLayout(texts, 1);
    row->addWidget(chevron(box), 0, Qt::AlignVCenter);
    // Guards the handler as in TopicHymnCard: once the card is destroyed, a tap is ignored.
    const QPointer<TopicLetterCard> self(this);
    m_card = new InteractiveCard(
        box,
        [self, actions, location = topicLetterLocation(letter.id)] {
            if (self) {
                navigateFrom(self, actions, location);
            }
        },
        12, this);
    markAsSemanticButton(m_card, m_title);
    auto *column = new QVBoxLayout(this);
    // The 8 px at the bottom are part of the widget, so cards stacked without spacing still stand
    // apart.
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(m_card);
}
