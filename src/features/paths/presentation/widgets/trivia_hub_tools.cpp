/*
 * Draws the tools block of the trivia hub: a row of three statistics tiles, a strip of achievement
 * badges and, when offered, a row of chips that start rounds over a scope. TriviaHubTools stacks
 * them and hands the owner's callbacks down to the tiles and chips. The figures are fixed at
 * construction, while the texts of the tiles are set again when the row is shown, to follow the
 * study language. Tiles and badges compute their size and paint their content from the same fonts
 * and paddings, so both sides have to change together.
 */
#include "features/paths/presentation/widgets/trivia_hub_tools.h"

#include "features/paths/domain/trivia_hub_rules.h"
#include "features/paths/domain/trivia_levels.h"
#include "features/paths/domain/trivia_node_state.h"
#include "features/paths/presentation/widgets/trivia_choice_chips.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/study_language_scope.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kStatsTileRadius = 12;
constexpr double kStatsTilePadX = 8;
constexpr double kStatsTilePadY = 10;
constexpr int kStatsTileGap = 8;
constexpr double kBadgeRadius = 20;
constexpr double kBadgePadX = 10;
constexpr double kBadgePadY = 7;
constexpr double kBadgeIcon = 15;
constexpr double kBadgeIconGap = 6;
constexpr int kBadgeGap = 8;

QFont statsValueFont()
{
    return fontPx(18, QFont::ExtraBold);
}

QFont statsLabelFont()
{
    return fontPx(11.5, QFont::Bold);
}

QFont badgeFont()
{
    return fontPx(12, QFont::Bold);
}

} // namespace

// ---- TriviaStatsRow::Tile ----

TriviaStatsRow::Tile::Tile(QString value, QString label, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_value(std::move(value))
    , m_label(std::move(label))
{
    // Tiles share the row's width but keep the height of their size hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
}

// A repaint is enough and the layout need not run again, because the size hint does not depend on
// the texts.
void TriviaStatsRow::Tile::setTexts(QString value, QString label)
{
    m_value = std::move(value);
    m_label = std::move(label);
    setToolTip(QString());
    update();
}

// The accent ink marks a tile that can be tapped; the others use the muted ink.
Color TriviaStatsRow::Tile::labelColour() const
{
    return tappable() ? accentOn(AppColors::surface()) : AppColors::textMuted();
}

QSize TriviaStatsRow::Tile::sizeHint() const
{
    // Two paddings, two lines and the 2 px gap between them: with line heights of 24 and 15 px
    // this is 20 + 24 + 2 + 15 = 61 px. paintEvent places the lines by the same sum.
    const double height = 2 * kStatsTilePadY + QFontMetricsF(statsValueFont()).height() + 2 + QFontMetricsF(statsLabelFont()).height();
    return QSize(100, int(std::ceil(height)));
}

QSize TriviaStatsRow::Tile::minimumSizeHint() const
{
    // A tile may shrink to 40 px in width, where its texts are elided, but not in height, which
    // would cut off the label.
    return QSize(40, sizeHint().height());
}

void TriviaStatsRow::Tile::tapDown()
{
    m_pressed = true;
    update();
}

void TriviaStatsRow::Tile::tapReleased()
{
    m_pressed = false;
    update();
}

void TriviaStatsRow::Tile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(box, kStatsTileRadius, kStatsTileRadius);
    // A tile without a callback shows no press. The tint goes over the surface but under the
    // texts, which keep their full colour.
    if (m_pressed && tappable()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::text().withOpacity(0.08)));
        painter.drawRoundedRect(box, kStatsTileRadius, kStatsTileRadius);
    }
    const QRectF content = QRectF(rect()).adjusted(kStatsTilePadX, kStatsTilePadY, -kStatsTilePadX, -kStatsTilePadY);
    const QFontMetricsF valueMetrics(statsValueFont());
    painter.setFont(statsValueFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(content.left(), content.top(), content.width(), valueMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        valueMetrics.elidedText(m_value, Qt::ElideRight, content.width()));
    const QFontMetricsF labelMetrics(statsLabelFont());
    painter.setFont(statsLabelFont());
    painter.setPen(toQColor(labelColour()));
    // Starts below the value line plus the same 2 px gap that sizeHint counts.
    painter.drawText(QRectF(content.left(), content.top() + valueMetrics.height() + 2, content.width(), labelMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, labelMetrics.elidedText(m_label, Qt::ElideRight, content.width()));
}

// ---- TriviaStatsRow ----

TriviaStatsRow::TriviaStatsRow(TriviaStats stats, int missedCount, std::function<void()> onReviewMissed, QWidget *parent)
    : QWidget(parent)
    , m_stats(stats)
    , m_missed(std::max(0, missedCount))
    , m_onReviewMissed(std::move(onReviewMissed))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kStatsTileGap);
    std::function<void()> review;
    // The review callback reaches the tile only if there is something to review, so at a count of
    // 0 the third tile stays untappable. Negative counts were already raised to 0 above.
    if (m_missed >= 1 && m_onReviewMissed) {
        review = [this] { m_onReviewMissed(); };
    }
    // The order is fixed: applyTexts addresses the tiles by position, 0 for answered, 1 for the
    // share of right answers, 2 for missed. They start empty and get their texts at the end of the
    // constructor.
    m_tiles = {new Tile({}, {}, {}, this), new Tile({}, {}, {}, this), new Tile({}, {}, std::move(review), this)};
    for (Tile *tile : std::as_const(m_tiles)) {
        row->addWidget(tile, 1);
    }
    applyTexts();
}

void TriviaStatsRow::showEvent(QShowEvent *event)
{
    // The language is looked up from the widget, and at construction the row may not yet sit under
    // its final parent. Asking again on show picks up the language that applies there.
    applyTexts();
    QWidget::showEvent(event);
}

void TriviaStatsRow::applyTexts()
{
    const TriviaStatsLabels labels = triviaStatsLabels(m_missed, StudyLanguageScope::of(this));
    m_tiles.at(0)->setTexts(QString::number(m_stats.answered), labels.answered);
    m_tiles.at(1)->setTexts(triviaRightShare(m_stats), labels.right);
    m_tiles.at(2)->setTexts(QString::number(m_missed), labels.missed);
}

// ---- TriviaAchievementStrip ----

TriviaAchievementStrip::Badge::Badge(TriviaAchievement achievement, QWidget *parent)
    : QWidget(parent)
    , m_achievement(std::move(achievement))
{
    setToolTip(m_achievement.description);
    // The size is measured from the achievement's text, so m_achievement must be set first; a
    // badge with another text needs a new widget.
    setFixedSize(sizeHint());
}

// An earned badge shows its title, an unearned one its description. Size and painting both go
// through here, so the measured text is the drawn one.
QString TriviaAchievementStrip::Badge::shownText() const
{
    return m_achievement.earned ? m_achievement.title : m_achievement.description;
}

QSize TriviaAchievementStrip::Badge::sizeHint() const
{
    const QFontMetricsF metrics(badgeFont());
    // A text 80 px wide gives 20 + 15 + 6 + 80 = 121 px; with a font height of 16 px the badge is
    // 14 + 16 = 30 px high. The icon sets the height only if it is taller than the text.
    return QSize(int(std::ceil(2 * kBadgePadX + kBadgeIcon + kBadgeIconGap + metrics.horizontalAdvance(shownText()))),
        int(std::ceil(2 * kBadgePadY + std::max(kBadgeIcon, metrics.height()))));
}

void TriviaAchievementStrip::Badge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const bool earned = m_achievement.earned;
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(earned ? kTriviaDoneGreen.withOpacity(0.6) : AppColors::border()), 1));
    painter.setBrush(toQColor(earned ? kTriviaDoneGreen.withOpacity(0.12) : AppColors::surface()));
    // Half the height gives round ends, and the constant is just an upper limit: a badge 30 px
    // high has a pill of 29 px and a radius of 14.5.
    const double radius = std::min(kBadgeRadius, pill.height() / 2);
    painter.drawRoundedRect(pill, radius, radius);
    const QRectF icon(kBadgePadX, (height() - kBadgeIcon) / 2, kBadgeIcon, kBadgeIcon);
    // The icon font has one trophy; an unearned one is drawn in the muted ink.
    MaterialIcons::paint(
        painter, icon, QStringLiteral("emoji_events"), toQColor(earned ? kTriviaDoneGreen : AppColors::textMuted()), kBadgeIcon);
    painter.setFont(badgeFont());
    painter.setPen(toQColor(earned ? AppColors::text() : AppColors::textMuted()));
    // The text begins at 10 + 15 + 6 = 31 px. In a badge 121 px wide it gets 121 - 25 - 6 - 10 + 1
    // = 81 px, one more than the 80 px measured, so rounding does not clip the last letter.
    painter.drawText(QRectF(icon.right() + kBadgeIconGap, 0, width() - icon.right() - kBadgeIconGap - kBadgePadX + 1, height()),
        Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

TriviaAchievementStrip::TriviaAchievementStrip(QList<TriviaAchievement> achievements, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const TriviaAchievement &achievement : achievements) {
        auto *badge = new Badge(achievement, content);
        row->addWidget(badge);
        // The gap follows each badge, the last one included, which is why the row's own spacing is
        // 0.
        row->addSpacing(kBadgeGap);
        m_badges.append(badge);
    }
    // Takes up the spare width when the strip is wider than its badges, keeping them at the left.
    row->addStretch(1);
    // The content gets its layout and badges before it is handed over, as QScrollArea expects.
    // Being resizable, it then grows to the viewport's width, and the stretch above has room to
    // fill.
    setWidget(content);
    setWidgetResizable(true);
    // Badge heights depend on the font and icon but not on the text, so the first one stands for
    // all. With no achievements the strip collapses to 0 px.
    setFixedHeight(m_badges.isEmpty() ? 0 : m_badges.first()->height());
}

QSize TriviaAchievementStrip::sizeHint() const
{
    return QSize(360, height());
}

QSize TriviaAchievementStrip::minimumSizeHint() const
{
    // No minimum width: the strip may be narrower than its badges, since its content scrolls.
    return QSize(0, height());
}

// ---- TriviaHubTools ----

TriviaHubTools::TriviaHubTools(
    TriviaStats stats, int missedCount, std::function<void()> onReviewMissed, QList<TriviaAchievement> achievements, QWidget *parent)
    : QWidget(parent)
    , m_stats(new TriviaStatsRow(stats, missedCount, std::move(onReviewMissed), this))
    , m_strip(new TriviaAchievementStrip(std::move(achievements), this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(m_stats);
    column->addWidget(m_strip);
}

void TriviaHubTools::offerScopeRounds(StudyLanguage language, std::function<void(TriviaScopeKind)> onPlay)
{
    // Deleting the old row also takes it out of the layout, so a second call replaces the chips
    // instead of adding more. The delete is immediate: calling this from a chip's own tap would
    // destroy that chip while it is still handling the tap.
    delete m_scopes;
    auto *row = new WrapRow(8, 8, this);
    row->setObjectName(QStringLiteral("trivia-scope-rounds"));
    const struct
    {
        TriviaScopeKind scope;
        const char *name;
    } scopes[] = {{TriviaScopeKind::bible, "trivia-scope-bible"}, {TriviaScopeKind::oldTestament, "trivia-scope-old-testament"},
        {TriviaScopeKind::newTestament, "trivia-scope-new-testament"}, {TriviaScopeKind::gospels, "trivia-scope-gospels"}};
    // The array order is the order on screen. The chips start a round and hold no choice, so they
    // are built unselected; scope is captured by value because the array is gone when a tap
    // arrives.
    for (const auto &entry : scopes) {
        auto *chip = new TriviaChoiceChip(
            false, triviaScopeLabel(entry.scope, language), [onPlay, scope = entry.scope] { onPlay(scope); }, row);
        chip->setObjectName(QString::fromLatin1(entry.name));
        row->add(chip);
    }
    m_scopes = row;
    // Position 1 lies between the statistics at 0 and the achievement strip, which moves to 2. The
    // cast relies on the QVBoxLayout installed in the constructor.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, row);
}
