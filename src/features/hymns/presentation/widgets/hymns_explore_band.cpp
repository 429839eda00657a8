/*
 * Lays out the explore part of the hymns home as one column and keeps it in step with the data it
 * is given. The constructor makes the lasting parts once; setData compares new data with the
 * stored data and touches the topic rail or the featured area when their inputs differ, while the
 * category rows get their hymns on every call. The featured area is not updated in place:
 * buildFeatured deletes it and builds the narrow or the desktop form from m_data. A resize that
 * switches between the two forms does the same, so pointers to the card, grid or list last until
 * the next build.
 */
#include "features/hymns/presentation/widgets/hymns_explore_band.h"

#include "features/hymns/presentation/widgets/hymn_category_rows.h"
#include "features/hymns/presentation/widgets/hymn_scrim.h"
#include "features/hymns/presentation/widgets/topic_marquee_rail.h"
#include "shared/state/app_colors.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_card_play_button.h"
#include "shared/widgets/hymn_tradition_chip.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr double kDayCardRadius = 14;
constexpr int kNarrowHymnOfTheDayHeight = 178;
constexpr int kDesktopRowHeight = 300;

// The sparkle before "HYMN OF THE DAY".
class SparkleIcon : public QWidget
{
public:
    explicit SparkleIcon(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(14, 14);
        // A press on the sparkle goes through to the widget behind it, so it still counts as a tap
        // on the card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("auto_awesome"), Qt::white, 14);
    }
};

QLabel *sectionTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Without this QLabel would guess the format and could treat a title that looks like markup as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(fontPx(17, QFont::ExtraBold));
    setTextColor(label, AppColors::text());
    return label;
}

QString picksTitleFor(bool recent)
{
    return recent ? QStringLiteral("Recently Played") : QStringLiteral("Featured");
}

// Reduces hymns to their ids, in order, for the comparison in setData: the same hymns in another
// order count as a change, and other fields of a hymn play no part.
QStringList hymnIds(const QList<Hymn> &hymns)
{
    QStringList ids;
    for (const Hymn &hymn : hymns) {
        ids.append(hymn.id);
    }
    return ids;
}

} // namespace

ExploreSectionHeader::ExploreSectionHeader(const QString &title, std::function<void()> onSeeAll, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    setObjectName(QStringLiteral("ExploreSectionHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(0);
    row->addWidget(sectionTitle(title, this), 0, Qt::AlignVCenter);
    row->addStretch(1);
    // An empty std::function tests false, so a header made with {} gets no link and m_seeAll stays
    // null.
    if (onSeeAll) {
        m_seeAll = new ExploreTextLink(QStringLiteral("See All"), 13, AppColors::textSecondary(), QMargins(), std::move(onSeeAll), this);
        row->addWidget(m_seeAll, 0, Qt::AlignVCenter);
    }
}

HymnOfTheDayCard::HymnOfTheDayCard(const Hymn &hymn, Color accent, std::optional<QString> pictureUrl, QStringList traditions,
    QStringList topicIds, std::optional<int> height, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_hymn(hymn)
    , m_subtitle(hymnMetaLine(hymn))
{
    setObjectName(QStringLiteral("HymnOfTheDayCard"));
    if (height) {
        setFixedHeight(*height);
    }
    // Black 0x99 at the top, 0x22 at 40 %, 0xCC at the bottom.
    QWidget *face = hymnTileFace(accent, std::move(pictureUrl), kDayCardRadius,
        {{0.0, QColor(0, 0, 0, 0x99)}, {0.4, QColor(0, 0, 0, 0x22)}, {1.0, QColor(0, 0, 0, 0xCC)}}, m_background);
    // The cast is unchecked: it relies on hymnTileFace having given the face a QGridLayout. The
    // content is put into cell 0, 0 of that grid further down.
    auto *layers = static_cast<QGridLayout *>(face->layout());

    auto *content = new QWidget(face);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(new SparkleIcon(content), 0, Qt::AlignVCenter);
    top->addSpacing(6);
    auto *label = new QLabel(QStringLiteral("HYMN OF THE DAY"), content);
    QFont labelFont = fontPx(11, QFont::ExtraBold);
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    label->setFont(labelFont);
    setTextColor(label, Qt::white);
    top->addWidget(label, 0, Qt::AlignVCenter);
    top->addStretch(1);
    m_pill = hymnTraditionPill(traditions, content);
    // The pill can be null; the row then simply ends in the stretch.
    if (m_pill) {
        top->addWidget(m_pill, 0, Qt::AlignVCenter);
    }
    column->addLayout(top);
    column->addStretch(1);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *title = new ElidedTextLabel(hymn.title, fontPx(18, QFont::ExtraBold), Qt::white, 2, 1.2, content);
    title->setWholeWords(true);
    // Lets presses on the title reach the card, whose tap plays the hymn.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    // The 4 px gap belongs to the subtitle, so a hymn without one leaves no empty space under its
    // title.
    if (!m_subtitle.isEmpty()) {
        texts->addSpacing(4);
        QColor soft(Qt::white);
        soft.setAlphaF(0.85F);
        auto *subtitle = new ElidedTextLabel(m_subtitle, fontPx(13), soft, 1, 1.2, content);
        subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(subtitle);
    }
    bottom->addLayout(texts, 1);
    m_play = new HymnCardPlayButton(hymn, traditions, accent, 46, nullptr, content);
    bottom->addWidget(m_play, 0, Qt::AlignBottom);
    column->addLayout(bottom);
    // The strip is made even when there are no topics, so topicStrip() has an object to return; it
    // joins the layout, with its 8 px gap, when it has something to show.
    m_topics = new TileTopicStrip(topicIds, content);
    if (!m_topics->isEmptyStrip()) {
        column->addSpacing(8);
        column->addWidget(m_topics);
    }
    layers->addWidget(content, 0, 0);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pressable = new InteractiveCard(face, std::move(onTap), kDayCardRadius, this, ticker);
    outer->addWidget(m_pressable);
}

HymnsExploreBand::HymnsExploreBand(HymnsExploreBandActions actions, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_ticker(ticker)
{
    setObjectName(QStringLiteral("HymnsExploreBand"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    m_topicsSection = new QWidget(this);
    auto *topics = new QVBoxLayout(m_topicsSection);
    topics->setContentsMargins(0, 6, 0, 0);
    topics->setSpacing(0);
    topics->addWidget(new ExploreSectionHeader(QStringLiteral("Topics"), m_actions.seeAllTopics, m_topicsSection));
    topics->addSpacing(10);
    // Hidden until setData brings topics; the rail itself is not made before then either.
    m_topicsSection->hide();
    m_column->addWidget(m_topicsSection);

    m_featuredSlot = new QWidget(this);
    auto *slot = new QVBoxLayout(m_featuredSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_featuredSlot);

    m_column->addSpacing(8);
    // The rows and the downloads card are made once and live as long as the band. Rebuilding the
    // featured area above them does not touch them.
    m_rows = new HymnCategoryRows(m_actions.hymns.traditions, m_actions.hymns.play, m_actions.toggleTradition, this, ticker);
    m_column->addWidget(m_rows);
    m_column->addSpacing(18);
    m_downloads = new HymnsDownloadsCard(m_actions.downloads, this);
    m_column->addWidget(m_downloads);
    m_desktop = useDesktopShell(this);
}

QString HymnsExploreBand::picksTitle() const
{
    return m_data.picks.isEmpty() ? QString() : picksTitleFor(m_data.recent);
}

void HymnsExploreBand::setData(const HymnsExploreData &data)
{
    // The new data is stored before anything is rebuilt, because buildFeatured and its helpers
    // read m_data and not the argument. The old value is kept for the comparisons below.
    const HymnsExploreData previous = std::exchange(m_data, data);
    // True on the first call alone. It forces a first build even for empty data, which would
    // compare equal to the initial m_data and leave m_featured null.
    const bool first = !std::exchange(m_hasData, true);

    if (first || previous.topics != data.topics) {
        if (data.topics.isEmpty()) {
            m_topicsSection->hide();
        } else {
            // The rail is made with the first topics and reused from then on. When the topics
            // become empty the section is hidden but the rail is kept for the next ones.
            if (!m_rail) {
                m_rail = new TopicsTwoRowRail(data.topics, m_actions.selectTopic, m_topicsSection, m_ticker);
                m_topicsSection->layout()->addWidget(m_rail);
            } else {
                m_rail->setTopics(data.topics);
            }
            ++m_railBuilds;
            m_topicsSection->show();
        }
    }

    // A missing hymn of the day becomes an empty id, so going from none to one, or back, counts as
    // a change.
    const auto dayId = [](const HymnsExploreData &d) { return d.hymnOfTheDay ? d.hymnOfTheDay->id : QString(); };
    // The topics change when the hymn-to-topics map arrives: the cards' topic strips with them.
    if (first || dayId(previous) != dayId(data) || hymnIds(previous.picks) != hymnIds(data.picks) || previous.recent != data.recent
        || previous.topics != data.topics) {
        // One difference is enough. The same picks with `recent` flipped rebuild too, since the
        // heading changes between "Featured" and "Recently Played".
        buildFeatured();
    }
    m_rows->setHymns(data.playable);
}

void HymnsExploreBand::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Before the first data there is nothing to build. After it, a resize within the same form
    // leaves the featured area alone, and only a switch between narrow and desktop rebuilds it.
    if (m_hasData && useDesktopShell(this) != m_desktop) {
        buildFeatured();
    }
}

// Replaces the featured area as a whole. The builders set just the pointers for what they make:
// the narrow form leaves m_list null, the desktop form leaves m_grid null, and m_hymnOfTheDay
// stays null without a hymn of the day.
void HymnsExploreBand::buildFeatured()
{
    m_desktop = useDesktopShell(this);
    ++m_featuredBuilds;
    // This destroys the card, grid and list inside the area as well, so the three pointers to them
    // must be cleared before a builder runs. Deleting at once also takes the old area out of the
    // slot's layout before the new one is added.
    delete m_featured;
    m_hymnOfTheDay = nullptr;
    m_grid = nullptr;
    m_list = nullptr;
    m_featured = m_desktop ? buildDesktopFeatured() : buildNarrowFeatured();
    m_featuredSlot->layout()->addWidget(m_featured);
}

// Requires m_data.hymnOfTheDay to be set, as it is dereferenced without a check; both builders
// test it first.
HymnOfTheDayCard *HymnsExploreBand::makeHymnOfTheDay(std::optional<int> height)
{
    const Hymn hymn = *m_data.hymnOfTheDay;
    const HymnExploreFns &fns = m_actions.hymns;
    // The tap callback holds its own copies of the hymn and of play, so it does not depend on
    // m_data, which setData replaces.
    return new HymnOfTheDayCard(
        hymn, fns.accent(hymn), fns.pictureUrl(hymn), fns.traditions(hymn), fns.topicIds(hymn), height,
        [play = fns.play, hymn] { play(hymn); }, nullptr, m_ticker);
}

QWidget *HymnsExploreBand::buildNarrowFeatured()
{
    // Made without a parent; it gets one when buildFeatured adds it to the slot's layout.
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("HymnsFeaturedNarrow"));
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_data.hymnOfTheDay) {
        column->addSpacing(20);
        auto *padded = new QHBoxLayout;
        padded->setContentsMargins(20, 0, 20, 0);
        m_hymnOfTheDay = makeHymnOfTheDay(kNarrowHymnOfTheDayHeight);
        padded->addWidget(m_hymnOfTheDay);
        column->addLayout(padded);
    }
    if (!m_data.picks.isEmpty()) {
        column->addSpacing(20);
        column->addWidget(new ExploreSectionHeader(picksTitleFor(m_data.recent), {}, area));
        column->addSpacing(10);
        auto *padded = new QHBoxLayout;
        padded->setContentsMargins(20, 0, 20, 0);
        // mid() takes at most three picks and copes with fewer: two picks give a grid of two.
        m_grid = new RecentlyPlayedGrid(m_data.picks.mid(0, 3), m_actions.hymns, nullptr, m_ticker);
        padded->addWidget(m_grid);
        column->addLayout(padded);
    }
    return area;
}

QWidget *HymnsExploreBand::buildDesktopFeatured()
{
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("HymnsFeaturedDesktop"));
    // With nothing to show the area collapses to zero height, instead of keeping the 20 px margin
    // and an empty 300 px row.
    if (!m_data.hymnOfTheDay && m_data.picks.isEmpty()) {
        area->setFixedHeight(0);
        return area;
    }
    auto *outer = new QVBoxLayout(area);
    outer->setContentsMargins(20, 20, 20, 0);
    auto *rowBox = new QWidget(area);
    rowBox->setFixedHeight(kDesktopRowHeight);
    auto *row = new QHBoxLayout(rowBox);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (m_data.hymnOfTheDay) {
        // No height is passed, so the card stretches to the fixed height of the row.
        m_hymnOfTheDay = makeHymnOfTheDay(std::nullopt);
        // The card and the picks share the width 3 to 2 as far as their size limits allow: a row
        // 976 wide, less the 16 gap, gives 576 and 384. If one is missing the other takes the
        // whole row.
        row->addWidget(m_hymnOfTheDay, 3);
    }
    if (m_data.hymnOfTheDay && !m_data.picks.isEmpty()) {
        row->addSpacing(16);
    }
    if (!m_data.picks.isEmpty()) {
        auto *picks = new QWidget(rowBox);
        auto *column = new QVBoxLayout(picks);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(sectionTitle(picksTitleFor(m_data.recent), picks));
        column->addSpacing(10);
        m_list = new RecentlyPlayedList(m_data.picks.mid(0, 4), m_actions.hymns, picks, m_ticker);
        column->addWidget(m_list, 1);
        row->addWidget(picks, 2);
    }
    outer->addWidget(rowBox);
    return area;
}
