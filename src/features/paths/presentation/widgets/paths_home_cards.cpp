/*
 * Paints and wires the home section for paths: a switch between two modes, an intro, a card to
 * continue a path and a devotional card that opens the paths page. The switch and the continue
 * card work from values given at construction, while the devotional card follows stores and loads
 * its paths in a coroutine. Both cards measure wrapped text with homeWrappedHeight and draw it
 * with homeDrawWrapped, and their height sums are repeated in paintEvent, so each pair must stay
 * in step. In the devotional card, a store change leads through watchSet, reload and load to a new
 * line of text. A generation counter discards loads that have been overtaken.
 */
#include "features/paths/presentation/widgets/paths_home_cards.h"

#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/domain/path_palette.h"
#include "features/paths/presentation/widgets/path_list_views.h"
#include "l10n/paths_strings.h"
#include "services/preferences/widget_preferences_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr Color kHomeWhite = Color::argb(0xFFFFFFFF);
constexpr double kHomeSwitchRadius = 22;
// Equal to the switch's radius of 22 less its 3 px layout margin, so the selected segment's
// corners run parallel to the outer ones.
constexpr double kHomeSegmentRadius = 19;
constexpr double kHomeSegmentPadY = 8;
constexpr double kHomeSegmentIcon = 16;
constexpr double kHomeSegmentIconGap = 6;
constexpr double kContinueRadius = 16;
constexpr double kContinuePad = 14;
constexpr double kContinueTile = 40;
constexpr double kContinueGap = 12;
// Room kept around the continue card for its shadow, which a parent would clip.
constexpr double kContinueShadowSide = 4;
constexpr double kContinueShadowBottom = 8;

QFont continueTitleFont()
{
    return fontPx(17, QFont::Bold);
}

QFont continueLineFont()
{
    return fontPx(13, QFont::Medium);
}

// The height of the wrapped text, capped at `maxLines` lines. With 21 px lines, text that needs 63
// px and a limit of 2 gives 42. The cards use it both to report their height and to place what
// follows the text.
double homeWrappedHeight(const QFont &font, const QString &text, double width, int maxLines)
{
    const QFontMetricsF metrics(font);
    const double full = metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), Qt::TextWordWrap, text).height();
    return std::min(full, metrics.lineSpacing() * maxLines);
}

// Draws wrapped plain text in at most `maxLines`, the last line elided.
void homeDrawWrapped(QPainter &painter, const QRectF &box, const QFont &font, const QString &text, int maxLines)
{
    const QFontMetricsF metrics(font);
    // Only the font is set here; the text takes whatever pen the caller has chosen.
    painter.setFont(font);
    QString rest = text;
    double y = box.top();
    for (int line = 0; line < maxLines && !rest.isEmpty(); ++line) {
        QString shown = rest;
        // The last line allowed takes all the remaining text and elides it, so a cut is marked by
        // an ellipsis instead of words silently going missing.
        if (line == maxLines - 1) {
            shown = metrics.elidedText(rest, Qt::ElideRight, box.width());
            rest.clear();
        } else {
            // Take whole words while they fit.
            const QStringList words = rest.split(QLatin1Char(' '));
            QString taken;
            qsizetype used = 0;
            for (const QString &word : words) {
                const QString candidate = taken.isEmpty() ? word : taken + QLatin1Char(' ') + word;
                // The first word is accepted even when it is too wide, so each pass uses up at
                // least one word; it is elided below. Suppose ten equal characters fit and the
                // text is "one two three four" in two lines. The first line stops at "one two",
                // because adding "three" makes 13, and "three four" fills the second.
                if (!taken.isEmpty() && metrics.horizontalAdvance(candidate) > box.width()) {
                    break;
                }
                taken = candidate;
                ++used;
            }
            shown = metrics.elidedText(taken, Qt::ElideRight, box.width());
            // Joins the unused words for the next line. When none are left the string is empty and
            // the loop ends before `maxLines`.
            rest = words.mid(used).join(QLatin1Char(' '));
        }
        painter.drawText(QRectF(box.left(), y, box.width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, shown);
        y += metrics.lineSpacing();
    }
}

} // namespace

// ---- PathsModeSegment ----

PathsModeSegment::PathsModeSegment(PathsMode mode, bool selected, QWidget *parent)
    : PressableBase(parent)
    , m_mode(mode)
    , m_selected(selected)
{
    markAsSemanticButton(this, label());
    setSemanticButtonSelected(this, selected);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Resolved from the language scope on each call, so measuring and painting use the current
// language. The accessible name, by contrast, is set once in the constructor.
QString PathsModeSegment::label() const
{
    const PathsStrings &strings = PathsStrings::forLanguage(StudyLanguageScope::of(this));
    return m_mode == PathsMode::trivia ? strings.bibleTrivia : strings.catechism;
}

// Tries sizes from 13 px down in half-pixel steps and keeps the first that fits. The last size
// tried is 7.5, because the loop stops at 7. If even that is too wide it is returned anyway, and
// paintEvent elides the label.
QFont PathsModeSegment::fittedFont(double width) const
{
    QFont font = fontPx(13, QFont::ExtraBold);
    const QString text = label();
    for (double px = 13; px > 7; px -= 0.5) {
        setFontPx(font, px);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width) {
            break;
        }
    }
    return font;
}

// Measured with the full 13 px font rather than the fitted one, so the height stays the same when
// a narrow segment shrinks its text. A 70 px label asks for 16 + 6 + 70 + 24 = 116 px.
QSize PathsModeSegment::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(13, QFont::ExtraBold));
    return QSize(int(std::ceil(kHomeSegmentIcon + kHomeSegmentIconGap + metrics.horizontalAdvance(label()) + 24)),
        int(std::ceil(std::max(metrics.height(), kHomeSegmentIcon) + 2 * kHomeSegmentPadY)));
}

QSize PathsModeSegment::minimumSizeHint() const
{
    // The segment may be narrower than its label needs, since the font shrinks and then elides.
    return QSize(60, sizeHint().height());
}

void PathsModeSegment::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = QRectF(rect());
    Color ink = AppColors::textSecondary();
    if (m_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary()));
        painter.drawRoundedRect(box, kHomeSegmentRadius, kHomeSegmentRadius);
        // The filled background takes the primary colour, so the ink is chosen to be readable on
        // it instead of using the secondary text colour.
        ink = legibleOn(AppColors::primary());
    }
    const QString text = label();
    // Leaves room for the icon, its gap and 16 px of side space. A 150 px segment gives the label
    // 150 - 16 - 6 - 16 = 112 px.
    const QFont font = fittedFont(std::max(1.0, box.width() - kHomeSegmentIcon - kHomeSegmentIconGap - 16));
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
    // Icon and label are centred as one group. The cap keeps the group at least 4 px from each
    // edge when the label is too long even at the smallest size.
    const double rowWidth = std::min(box.width() - 8, kHomeSegmentIcon + kHomeSegmentIconGap + textWidth);
    const double left = box.center().x() - rowWidth / 2;
    MaterialIcons::paint(painter, QRectF(left, box.center().y() - kHomeSegmentIcon / 2, kHomeSegmentIcon, kHomeSegmentIcon),
        m_mode == PathsMode::trivia ? QStringLiteral("quiz") : QStringLiteral("menu_book"), toQColor(ink), kHomeSegmentIcon);
    painter.setFont(font);
    painter.setPen(toQColor(ink));
    const double textLeft = left + kHomeSegmentIcon + kHomeSegmentIconGap;
    // The text box runs to 4 px from the right edge instead of ending at the measured width, so
    // rounding does not elide a label that fits.
    painter.drawText(QRectF(textLeft, box.top(), std::max(1.0, box.right() - 4 - textLeft), box.height()), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max(1.0, box.right() - 4 - textLeft)));
}

// ---- PathsModeSwitch ----

PathsModeSwitch::PathsModeSwitch(PathsMode mode, std::function<void(PathsMode)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
{
    m_trivia = new PathsModeSegment(PathsMode::trivia, mode == PathsMode::trivia, this);
    m_catechism = new PathsModeSegment(PathsMode::catechism, mode == PathsMode::catechism, this);
    for (PathsModeSegment *segment : {m_trivia, m_catechism}) {
        // Only the unselected segment gets a tap handler, so tapping the current mode reports
        // nothing. The handler captures copies because it outlives this loop and the constructor's
        // arguments. A tap only calls `onChanged`; the switch does not change its own selection,
        // so showing the new mode is up to the owner.
        if (!segment->isSelected() && onChanged) {
            const PathsMode target = segment->mode();
            segment->setOnTap([onChanged, target] { onChanged(target); });
        }
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(0);
    // Equal stretch gives both segments the same share of the width, whatever their labels.
    row->addWidget(m_trivia, 1);
    row->addWidget(m_catechism, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

PathsModeSegment *PathsModeSwitch::segment(PathsMode mode) const
{
    // Any mode other than trivia yields the catechism segment, so the result is not null.
    return mode == PathsMode::trivia ? m_trivia : m_catechism;
}

void PathsModeSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, kHomeSwitchRadius, kHomeSwitchRadius);
}

// ---- PathsIntro ----

PathsIntro::PathsIntro(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // The three labels start empty and are filled by applyTexts, which keeps the choice of
    // language in one place.
    m_kicker = new PathsKicker(QString(), std::nullopt, this);
    m_title = plainTextLabel(QString(), fontPx(22, QFont::ExtraBold), AppColors::text(), this, true);
    m_body = plainTextLabel(QString(), fontPx(14), AppColors::textSecondary(), this, true);
    column->addWidget(m_kicker);
    column->addWidget(m_title);
    column->addWidget(m_body);
    applyTexts();
}

// The strings are fetched again at each show, so a language that changed while the intro was
// hidden is picked up when it returns.
void PathsIntro::showEvent(QShowEvent *event)
{
    applyTexts();
    QWidget::showEvent(event);
}

void PathsIntro::applyTexts()
{
    const PathsStrings &strings = PathsStrings::of(this);
    m_kicker->setText(strings.introKicker);
    m_title->setText(strings.introTitle);
    m_body->setText(strings.introBody);
}

// ---- PathsContinueCard ----

PathsContinueCard::PathsContinueCard(PathsContinueInputs inputs, QWidget *parent)
    : HeightForWidthOf<PressableBase>(HeightForWidthSizes::preferred(360).withMinimum(200, 200), parent)
    , m_inputs(std::move(inputs))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Without a callback the card is a plain picture: it gets neither a tap handler nor a button
    // role.
    if (m_inputs.onTap) {
        setOnTap(m_inputs.onTap);
        markAsSemanticButton(this, title());
    }
}

StudyLanguage PathsContinueCard::language() const
{
    return StudyLanguageScope::of(this);
}

QString PathsContinueCard::kickerText() const
{
    // Upper-cased here so that the returned text equals what is shown. PathsKicker::paint
    // upper-cases again, which changes nothing for text already in capitals.
    return pathsContinueKicker(m_inputs.mode, language()).toUpper();
}

QString PathsContinueCard::title() const
{
    return pathsContinueTitle(m_inputs.mode, m_inputs.path.title, m_inputs.setLabel);
}

QString PathsContinueCard::secondLine() const
{
    return pathsContinueSecondLine(m_inputs.mode, m_inputs.path.rangeLabel, m_inputs.progress, language());
}

double PathsContinueCard::barFraction() const
{
    return pathsContinueFraction(m_inputs.progress);
}

// The two modes with nothing left to continue show a check; the others show the compass-like
// explore icon.
QString PathsContinueCard::iconName() const
{
    const bool rest = m_inputs.mode == PathsContinueMode::todayDone || m_inputs.mode == PathsContinueMode::setComplete;
    return rest ? QStringLiteral("check_circle_outline") : QStringLiteral("explore");
}

// The text column's width once the shadow room, padding, icon tile and optional arrow are taken
// off. For a 360 px card that is 352 - 28 - 40 - 12 = 272 px, or 220 with the arrow and its gap.
// Height and painting both use it, so the text wraps alike in each.
double PathsContinueCard::textWidth(double width) const
{
    const double card = width - 2 * kContinueShadowSide;
    const double arrow = showsArrow() ? kContinueGap + kContinueTile : 0;
    return std::max(1.0, card - 2 * kContinuePad - kContinueTile - kContinueGap - arrow);
}

// The text column decides the height unless it is shorter than the 40 px tile. A 70 px column
// gives 70 + 28 + 8 = 106, while a 30 px one is raised to 40 and gives 76. The last 8 px are
// shadow room below the card, and the bar adds an 8 px gap and its own 5 px.
int PathsContinueCard::heightForWidth(int width) const
{
    const double text = textWidth(width);
    double column = PathsKicker::height() + 2 + homeWrappedHeight(continueTitleFont(), title(), text, 2) + 2
        + homeWrappedHeight(continueLineFont(), secondLine(), text, 3);
    if (showsBar()) {
        column += 8 + 5;
    }
    return int(std::ceil(std::max(column, kContinueTile) + 2 * kContinuePad + kContinueShadowBottom));
}

void PathsContinueCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Color tint = pathTint(m_inputs.path.index);
    const Color panel = pathPanel(tint);
    const Color accent = pathAccentOnPanel(tint);
    // The visible card is smaller than the widget by the shadow room. The same insets are taken
    // off in textWidth and heightForWidth.
    const QRectF card = QRectF(rect()).adjusted(kContinueShadowSide, 0, -kContinueShadowSide, -kContinueShadowBottom);

    // Elevation 3 in the tint.
    paintBoxShadow(painter, card, kContinueRadius, BoxShadowSpec{tint.withOpacity(0.35), QPointF(0, 3), 8, 0});
    QPainterPath clip;
    clip.addRoundedRect(card, kContinueRadius, kContinueRadius);
    // The rounded clip applies to the panel, glass and wash only. The restore below lifts it, so
    // the border and the contents are drawn unclipped.
    painter.save();
    painter.setClipPath(clip);
    painter.fillRect(card, toQColor(panel));
    // As on the list card, the glass fills a square of the longer side, centred vertically, and
    // the clip trims the rest.
    const double side = std::max(card.width(), card.height());
    const QPixmap glass = stainedGlassTexture(tint, m_inputs.path.index * 3 + 7, 360, devicePixelRatioF());
    painter.setOpacity(0.55);
    painter.drawPixmap(QRectF(card.left(), card.center().y() - side / 2, side, side), glass, QRectF(QPointF(0, 0), glass.size()));
    painter.setOpacity(1.0);
    QLinearGradient wash(card.topLeft(), card.topRight());
    wash.setColorAt(0, toQColor(panel.withOpacity(0.94)));
    wash.setColorAt(1, toQColor(panel.withOpacity(0.62)));
    painter.fillRect(card, wash);
    painter.restore();
    painter.setPen(QPen(toQColor(tint.withOpacity(0.85)), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kContinueRadius - 0.5, kContinueRadius - 0.5);

    const QRectF content = card.adjusted(kContinuePad, kContinuePad, -kContinuePad, -kContinuePad);
    const double text = textWidth(width());
    // Repeats the sum from heightForWidth, where the bar's 13 is written as 8 + 5. If the two
    // drift apart, the text is no longer centred in the height the card asked for.
    double column = PathsKicker::height() + 2 + homeWrappedHeight(continueTitleFont(), title(), text, 2) + 2
        + homeWrappedHeight(continueLineFont(), secondLine(), text, 3) + (showsBar() ? 13 : 0);
    const double rowHeight = std::max(column, kContinueTile);

    const QRectF tile(content.left(), content.top() + (rowHeight - kContinueTile) / 2, kContinueTile, kContinueTile);
    painter.setPen(QPen(toQColor(kHomeWhite.withOpacity(0.22)), 1));
    painter.setBrush(toQColor(tint.withOpacity(0.55)));
    painter.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    MaterialIcons::paint(painter, tile, iconName(), toQColor(kHomeWhite), 20);

    const double left = tile.right() + kContinueGap;
    // Centres the text column in the row. A 30 px column beside the 40 px tile starts 5 px down; a
    // column taller than the tile starts at the top.
    double y = content.top() + (rowHeight - column) / 2;
    PathsKicker::paint(painter, QPointF(left, y), text, kickerText(), accent);
    y += PathsKicker::height() + 2;
    const double titleHeight = homeWrappedHeight(continueTitleFont(), title(), text, 2);
    // The kicker has left its accent colour in the pen, and homeDrawWrapped does not set one, so
    // the pen is chosen before each block of text.
    painter.setPen(toQColor(kHomeWhite));
    homeDrawWrapped(painter, QRectF(left, y, text, titleHeight), continueTitleFont(), title(), 2);
    y += titleHeight + 2;
    const double lineHeight = homeWrappedHeight(continueLineFont(), secondLine(), text, 3);
    painter.setPen(toQColor(kHomeWhite.withOpacity(0.82)));
    homeDrawWrapped(painter, QRectF(left, y, text, lineHeight), continueLineFont(), secondLine(), 3);
    y += lineHeight;
    if (showsBar()) {
        y += 8;
        const QRectF track(left, y, text, 5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(kHomeWhite.withOpacity(0.18)));
        painter.drawRoundedRect(track, 3, 3);
        const double fraction = barFraction();
        // At zero no fill is drawn, which leaves the bare track. Otherwise the fill is a share of
        // the track: 0.25 of 220 px is 55 px.
        if (fraction > 0) {
            painter.setBrush(toQColor(accent));
            painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction, track.height()), 3, 3);
        }
    }
    // The disc sits at the right end of the content, in the 52 px that textWidth set aside for it
    // and its gap.
    if (showsArrow()) {
        const QRectF disc(content.right() - kContinueTile, content.top() + (rowHeight - kContinueTile) / 2, kContinueTile, kContinueTile);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(kHomeWhite));
        painter.drawEllipse(disc);
        MaterialIcons::paint(painter, disc, QStringLiteral("arrow_forward_rounded"), toQColor(panel), 20);
    }
}

// ---- PathsDevotionalCard ----

PathsDevotionalCard::PathsDevotionalCard(PathsDevotionalCardDeps deps, QWidget *parent)
    : HeightForWidthOf<PressableBase>(HeightForWidthSizes::preferred(360), parent)
    , m_deps(deps)
{
    // Stores left null are taken from the application's shared ones. This has to happen before the
    // connections and watchSet below, which dereference all three. Stores passed in must stay
    // valid as long as the card, since painting reads them too.
    if (!m_deps.progress) {
        m_deps.progress = &AppStores::instance().pathProgressStoreProvider();
    }
    if (!m_deps.widget) {
        m_deps.widget = &AppStores::instance().widgetPreferences();
    }
    if (!m_deps.paths) {
        m_deps.paths = &AppStores::instance().pathsForSetProvider();
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setOnTap([this] {
        // The router is looked up at the moment of the tap, so the card can be built before it is
        // placed under one. Without a router the tap does nothing.
        if (AppRouter *router = routerOf(this)) {
            router->push(QStringLiteral("/paths"));
        }
    });
    markAsSemanticButton(this, PathsStrings::english().goDeeper);
    // A progress change may select another set, which watchSet handles. It may also alter only the
    // active path or today's state, where watchSet returns early, so the repaint is requested
    // separately.
    connect(m_deps.progress, &PathProgressStore::changed, this, [this] {
        watchSet();
        update();
    });
    connect(m_deps.widget, &WidgetPreferencesStore::changed, this, &PathsDevotionalCard::watchSet);
    watchSet();
}

PathsDevotionalCard::~PathsDevotionalCard() = default;

StudyLanguage PathsDevotionalCard::language() const
{
    return StudyLanguageScope::of(this);
}

// Works out which set to show from the selected set and the widget's catechism source, then
// subscribes to it. It runs on each change of either store, so an unchanged id returns at once and
// the loaded paths are kept.
void PathsDevotionalCard::watchSet()
{
    const QString setId = pathsDefaultSetId(m_deps.progress->selectedSetId(), m_deps.widget->catechismSourceId());
    if (m_set && m_set->setId() == setId) {
        return;
    }
    if (m_set) {
        // The set is shared and may live on elsewhere after this card lets go of it. Its later
        // changes must not trigger reloads here.
        disconnect(m_set.get(), nullptr, this, nullptr);
    }
    m_set = m_deps.paths->watch(setId);
    connect(m_set.get(), &PathsOfSet::changed, this, &PathsDevotionalCard::reload);
    reload();
}

// Drops the old paths first, so that line() falls back to its not-loaded text instead of mixing
// old paths with a new set. Raising the generation makes any load still running stale.
void PathsDevotionalCard::reload()
{
    m_paths.reset();
    update();
    fireAndForget(load(m_set, ++m_generation), QStringLiteral("PathsDevotionalCard"));
}

// The set is taken by value, so the coroutine keeps it alive while suspended even if the card
// switches to another one. The card itself may be destroyed during the wait, which is why it is
// tracked by a QPointer.
Task<> PathsDevotionalCard::load(std::shared_ptr<PathsOfSet> set, int generation)
{
    const QPointer<PathsDevotionalCard> self(this);
    auto loading = set->value();
    const QList<StudyPath> paths = co_await loading;
    // The pointer must be tested first, because m_generation belongs to the card and cannot be
    // read once it is gone. If load 3 finishes after reload has started load 4, the numbers differ
    // and its result is dropped.
    if (!self || generation != m_generation) {
        co_return;
    }
    m_paths = paths;
    // The new line may wrap to a different number of lines than the placeholder, so the height is
    // asked for again.
    updateGeometry();
    update();
}

// Until paths are loaded, or when the set has none, the input keeps its defaults and the domain
// picks the line for that case.
QString PathsDevotionalCard::line() const
{
    PathsDevotionalInput input;
    if (m_paths && !m_paths->isEmpty() && m_set) {
        const QString setId = m_set->setId();
        const int count = int(m_paths->size());
        const int active = m_deps.progress->activeIndex(setId, count);
        // The active index counts from 1 and the list from 0. Clamping keeps the lookup in range:
        // with 5 paths an index of 6 reads entry 4, and 0 reads entry 0. The check for an empty
        // list above is needed here, since the clamp requires a count of at least 1.
        const StudyPath &path = m_paths->at(std::clamp(active, 1, count) - 1);
        input.loaded = true;
        input.setComplete = m_deps.progress->setComplete(setId, count);
        input.activeNumber = path.index;
        input.activeTitle = path.title;
        input.activeProgress = m_deps.progress->progressFor(path.id());
        input.completedToday = m_deps.progress->completedToday();
    }
    return pathsDevotionalLine(input, language());
}

int PathsDevotionalCard::heightForWidth(int width) const
{
    // Takes off the left and right insets, the 38 px tile, two 12 px gaps and the 20 px chevron,
    // so a 360 px card leaves 250 px. paintEvent reaches the same figure from its rectangles, and
    // the wrapping agrees only while both do.
    const double text = std::max(1.0, width - 16.0 - 12.0 - 38 - 12 - 12 - 20);
    const double column = PathsKicker::height() + 2 + homeWrappedHeight(fontPx(14, QFont::Bold), line(), text, 2);
    // The row is at least as tall as the tile, and 28 is the 14 px inset above and below, so the
    // card is at least 66 px high.
    return int(std::ceil(std::max(column, 38.0) + 28));
}

void PathsDevotionalCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Color surface = AppColors::surface();
    const Color accent = accentOn(surface);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(surface));
    painter.drawRoundedRect(box, 14, 14);

    const QRectF content = QRectF(rect()).adjusted(16, 14, -12, -14);
    const QRectF tile(content.left(), content.center().y() - 19, 38, 38);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(accent.withOpacity(0.14)));
    painter.drawRoundedRect(tile, 10, 10);
    MaterialIcons::paint(painter, tile, QStringLiteral("route"), toQColor(accent), 20);

    const double left = tile.right() + 12;
    const double text = std::max(1.0, content.right() - 20 - 12 - left);
    const QFont lineFont = fontPx(14, QFont::Bold);
    // Fetched once, so the height measured and the text drawn come from the same string.
    const QString shown = line();
    const double lineHeight = homeWrappedHeight(lineFont, shown, text, 2);
    // Kicker and line are centred as one block on the card's middle, level with the tile and the
    // chevron.
    double y = content.center().y() - (PathsKicker::height() + 2 + lineHeight) / 2;
    PathsKicker::paint(painter, QPointF(left, y), text, PathsStrings::forLanguage(language()).goDeeper, accent);
    y += PathsKicker::height() + 2;
    painter.setPen(toQColor(AppColors::text()));
    homeDrawWrapped(painter, QRectF(left, y, text, lineHeight), lineFont, shown, 2);
    MaterialIcons::paint(painter, QRectF(content.right() - 20, content.center().y() - 10, 20, 20), QStringLiteral("chevron_right"),
        toQColor(AppColors::textMuted()), 20);
}
