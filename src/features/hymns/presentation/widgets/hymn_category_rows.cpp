/*
 * Builds the tradition rows of the explore band from a flat list of playable hymns. The hymns are
 * grouped by tradition, and each group becomes a header with a link and a strip of cards. Taps
 * travel the other way through callbacks: a card reports its hymn and a link its tradition, while
 * the widgets here change no state themselves. The groups last shown are remembered as ids, so
 * feeding the same hymns again leaves the rows standing.
 */
#include "features/hymns/presentation/widgets/hymn_category_rows.h"

#include "features/hymns/domain/hymn_explore_rules.h"
#include "models/letters/tradition_color.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_leading_thumb.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/shelf_row_layout.h"
#include "shared/widgets/sideways_strip.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/text_pill.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kCategoryCardRadius = 14;
constexpr int kStripHeight = 148;

// The spacing is in pixels, not a percentage of the letter width, so 0.3 adds the same gap at any
// font size.
QFont spacedFont(double size, QFont::Weight weight, double spacing)
{
    QFont font = fontPx(size, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

} // namespace

ExploreTextLink::ExploreTextLink(
    const QString &text, double size, Color color, QMargins padding, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_color(color)
    , m_padding(padding)
{
    setText(text);
    setFont(fontPx(size, QFont::Bold));
    setCursor(Qt::PointingHandCursor);
    // Fixed in both directions, so the layout gives the link the size from sizeHint() and the rest
    // of the header goes to the stretch.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
    // Without a callback the link is still drawn and can be pressed, but nothing is connected.
    if (onTap) {
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    }
}

QSize ExploreTextLink::sizeHint() const
{
    // Measured in fractions and rounded up so that the text is not cut: a text 45.3 wide with 6 px
    // on each side needs 57.3 and gets 58.
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + m_padding.left() + m_padding.right())),
        int(std::ceil(metrics.height() + m_padding.top() + m_padding.bottom())));
}

void ExploreTextLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pressed link is usually under the mouse too, so the pressed state is asked first when the
    // strength is chosen: 0.16 pressed, 0.08 hovered.
    if (isDown() || underMouse()) {
        QColor wash = toQColor(m_color);
        wash.setAlphaF(isDown() ? 0.16F : 0.08F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    painter.setPen(toQColor(m_color));
    painter.setFont(font());
    painter.drawText(rect().marginsRemoved(m_padding), Qt::AlignCenter, text());
}

// The content is laid out inside a decorated box, which is then wrapped in an InteractiveCard that
// takes the tap for the whole surface.
HymnCategoryCard::HymnCategoryCard(
    const Hymn &hymn, QStringList traditions, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_hymn(hymn)
    , m_color(hymnAccentColor(traditions))
{
    setObjectName(QStringLiteral("HymnCategoryCard"));
    setFixedWidth(kWidth);
    auto *box = new DecoratedBox(accentCardDecoration(m_color, kCategoryCardRadius));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(new HymnLeadingThumb(hymn.author.value_or(QString()), traditions, 30, box), 0, Qt::AlignTop);
    top->addStretch(1);
    const Color kind = hymnKindColor(hymn.kind);
    auto *kindPill = new TextPill(kindLabel(),
        {spacedFont(9, QFont::ExtraBold, 0.3), kind, kind.withOpacity(0.55), kind.withOpacity(0.2), QMargins(6, 2, 6, 2)}, box);
    // The pill, the title and the author let mouse events through, so a press on them reaches the
    // card around them instead of stopping at the label.
    kindPill->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(kindPill, 0, Qt::AlignTop);
    column->addLayout(top);
    // The stretch takes the spare height, so the thumbnail and pill stay at the top and the title
    // and author at the bottom, whether the title has one line or two.
    column->addStretch(1);
    auto *title = new ElidedTextLabel(hymn.title, fontPx(13, QFont::ExtraBold), QColor(0xF8, 0xF4, 0xEC), 2, 1.15, box);
    title->setWholeWords(true);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(title);
    // A missing author and an empty one are treated alike: no line, no 2 px gap, and authorLine()
    // stays null.
    if (hymn.author && !hymn.author->isEmpty()) {
        column->addSpacing(2);
        auto *author = new ElidedTextLabel(*hymn.author, fontPx(11), QColor(0xF8, 0xF4, 0xEC, 0xC7), 1, 1.2, box);
        author->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_author = author;
        column->addWidget(author);
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pressable = new InteractiveCard(box, std::move(onTap), kCategoryCardRadius, this, ticker);
    outer->addWidget(m_pressable);
}

QString HymnCategoryCard::kindLabel() const
{
    return hymnKindLabel(m_hymn.kind);
}

// The header counts the whole group while the strip is capped, so the number can be larger than
// the cards below it.
HymnCategoryRow::HymnCategoryRow(const QString &label, const QString &tag, Color color, QList<Hymn> hymns,
    const std::function<QStringList(const Hymn &)> &traditionsOf, const std::function<void(const Hymn &)> &play,
    std::function<void()> onSeeAll, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_label(label)
    , m_count(int(hymns.size()))
{
    setObjectName(QStringLiteral("HymnCategoryRow"));
    const auto [column, header] = shelfRowLayout(this);
    // The tradition's dot, 8 × 8.
    header->addWidget(new ColorDot(color, 8, this), 0, Qt::AlignVCenter);
    auto *name = new QLabel(shownLabel(), this);
    name->setTextFormat(Qt::PlainText);
    name->setFont(spacedFont(12.5, QFont::ExtraBold, 0.6));
    // One palette serves both labels: it is set on the name first, then its text colour is changed
    // for the count. The name keeps its own copy and is not affected.
    QPalette palette = name->palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    name->setPalette(palette);
    header->addWidget(name, 0, Qt::AlignVCenter);
    auto *count = new QLabel(QString::number(m_count), this);
    count->setFont(fontPx(12, QFont::Bold));
    palette.setColor(QPalette::WindowText, toQColor(AppColors::textMuted()));
    count->setPalette(palette);
    header->addWidget(count, 0, Qt::AlignVCenter);
    auto *tagPill = new TextPill(tag,
        {spacedFont(9.5, QFont::Bold, 0.3), AppColors::textMuted(), AppColors::border(), AppColors::surface(), QMargins(7, 2, 7, 2)}, this);
    tagPill->setAttribute(Qt::WA_TransparentForMouseEvents);
    header->addWidget(tagPill, 0, Qt::AlignVCenter);
    header->addStretch(1);
    m_seeAll = new ExploreTextLink(QStringLiteral("See All"), 12.5, AppColors::primary(), QMargins(6, 2, 6, 2), std::move(onSeeAll), this);
    header->addWidget(m_seeAll, 0, Qt::AlignVCenter);

    m_strip = new SidewaysStrip(kStripHeight, 20, 12, this);
    // A group smaller than the cap gives as many cards as it has hymns. With 40 hymns the count
    // reads 40 and the strip stops at kHymnCategoryRowCards.
    for (qsizetype i = 0; i < std::min<qsizetype>(hymns.size(), kHymnCategoryRowCards); ++i) {
        const Hymn hymn = hymns.at(i);
        // The tap holds copies of the callback and the hymn, because both the parameter and the
        // loop's hymn are gone by the time a card is tapped.
        auto *card = new HymnCategoryCard(
            hymn, traditionsOf(hymn), [play, hymn] { play(hymn); }, nullptr, ticker);
        m_cards.append(card);
        m_strip->addItem(card);
    }
    column->addWidget(m_strip);
}

HymnCategoryRows::HymnCategoryRows(std::function<QStringList(const Hymn &)> traditionsOf, std::function<void(const Hymn &)> play,
    std::function<void(const QString &)> onTradition, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_traditionsOf(std::move(traditionsOf))
    , m_play(std::move(play))
    , m_onTradition(std::move(onTradition))
    , m_ticker(ticker)
{
    setObjectName(QStringLiteral("HymnCategoryRows"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

// Groups the hymns, reduces the groups to tradition names with hymn ids, and compares that with
// the last build. Order counts, so the same hymns in another order build the rows again.
void HymnCategoryRows::setHymns(const QList<Hymn> &playable)
{
    const QList<HymnTraditionGroup> groups = hymnTraditionGroups(playable, m_traditionsOf);
    QList<QPair<QString, QStringList>> shown;
    for (const HymnTraditionGroup &group : groups) {
        QStringList ids;
        for (const Hymn &hymn : group.hymns) {
            ids.append(hymn.id);
        }
        shown.append({group.tradition, ids});
    }
    // Before the first build m_shown is empty, just like the result for no groups. The check on
    // m_builds lets that first call through, so that setVisible() below hides the empty widget.
    if (shown == m_shown && m_builds > 0) {
        return;
    }
    m_shown = shown;
    ++m_builds;
    // Deleting a row also takes it out of the column. This happens at once, not through the event
    // loop, so setHymns() must not be called from inside a click handler of one of these rows.
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const HymnTraditionGroup &group : groups) {
        const QString tradition = group.tradition;
        auto *row = new HymnCategoryRow(
            hymnTraditionLabel(tradition), QStringLiteral("Tradition"), traditionColor(tradition), group.hymns, m_traditionsOf, m_play,
            [onTradition = m_onTradition, tradition] {
                if (onTradition) {
                    onTradition(tradition);
                }
            },
            this, m_ticker);
        m_rows.append(row);
        m_column->addWidget(row);
    }
    // With no rows the widget is hidden, so it takes no room in the layout around it; a later call
    // with groups shows it again.
    setVisible(!m_rows.isEmpty());
}
