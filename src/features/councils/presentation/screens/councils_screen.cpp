/*
 * Shows the list of councils as one scrolled page that is thrown away and built again whenever its
 * contents change. The screen waits for the council index behind a spinner, then build() lays out
 * the hero, the filter pills, an empty box for cards and the source note. Cards are added on
 * demand by buildCardsInView(), which scrolling, resizing, showing and changes of the scroll range
 * call. Picking a pill goes through setFilter() back to build(); tapping a card opens its dossier,
 * and build() runs again once that closes. Widget pointers kept by the screen therefore belong to
 * the latest build.
 */
#include "features/councils/presentation/screens/councils_screen.h"

#include "features/councils/application/council_offline_pack_service.h"
#include "features/councils/presentation/widgets/council_panels.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/asset_picture_memo.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/widget_pixmap.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCouncilsHeroSide = 16;
constexpr int kCouncilsHeroBottom = 18;
constexpr int kCouncilsPillsTop = 14;
constexpr int kCouncilsPillsBottom = 10;
constexpr int kCouncilsListSide = 16;
constexpr int kCouncilsListBottom = 12;
// The gap is part of each card's own height, as its bottom margin, since the cards layout has no
// spacing. tapDown() takes it off again, so both places must use this value.
constexpr int kCouncilsCardGap = 10;
constexpr int kCouncilsNoteSide = 20;
constexpr int kCouncilsNoteTop = 8;
constexpr int kCouncilsNoteBottom = 44;
constexpr int kCouncilsBlank = 40;
constexpr int kCouncilsNumeralWidth = 44;
// Cards are built this far below the visible part, so a scroll finds them ready.
constexpr int kCouncilsBuildAhead = 400;

QColor councilsSlot(Color color)
{
    return toQColor(color);
}

// The scrolled page: the column centred, at most 760 wide; the side margin it leaves is
// reported so the clearance can take it off.
class CouncilsColumn : public QWidget
{
public:
    explicit CouncilsColumn(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }

    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(layout()); }

protected:
    // The left margin takes the rounded-down half and the right one the rest, so the column keeps
    // exactly 760 px. At width 1001 the margins are 120 and 121; at 760 or less both are 0 and the
    // column fills the page.
    void resizeEvent(QResizeEvent *event) override
    {
        const int margin = std::max(0, (width() - CouncilsScreen::kMaxColumnWidth) / 2);
        const QMargins now = layout()->contentsMargins();
        if (now.left() != margin || now.right() != width() - CouncilsScreen::kMaxColumnWidth - margin) {
            layout()->setContentsMargins(margin, 0, std::max(0, width() - CouncilsScreen::kMaxColumnWidth - margin), 0);
        }
        QWidget::resizeEvent(event);
    }
};

// The pressed look of a card: a wash of the primary colour in the card's corners.
class CouncilCardPressWash : public QWidget
{
public:
    // The wash lies over the whole card, so it must let mouse events through, or it would come
    // between the pointer and the card during the press. It starts hidden and is shown by
    // tapDown().
    explicit CouncilCardPressWash(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The radius of 16 matches the one given to gradientCardDecoration() in CouncilCard, so
        // the wash doesn't spill past the card's corners.
        shape.addRoundedRect(QRectF(rect()), 16, 16);
        QColor wash = councilsSlot(AppColors::primary());
        wash.setAlphaF(0.1f);
        painter.fillPath(shape, wash);
    }
};

// The numeral column's one-pixel line on its right.
class CouncilCardNumeral : public QWidget
{
public:
    CouncilCardNumeral(const QString &numeral, QWidget *parent)
        : QWidget(parent)
    {
        setFixedWidth(kCouncilsNumeralWidth);
        auto *column = new QVBoxLayout(this);
        // The one pixel on the right is kept free for the line that paintEvent() draws there, so
        // the label never covers it.
        column->setContentsMargins(0, 2, 1, 0);
        const ConfessionTextStyle style = councilSerif(19, {.color = councilsSlot(AppColors::accent()), .fontWeight = QFont::Bold});
        QLabel *label = plainTextLabel(numeral, style.font, fromQColor(style.color), this);
        label->setObjectName(QStringLiteral("CouncilCardNumeral"));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        column->addWidget(label);
        column->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(width() - 1, 0, 1, height()), councilsSlot(AppColors::border()));
    }
};

} // namespace

// ---- Hero ----

CouncilsHero::CouncilsHero(QString title, QString subtitle, QWidget *parent)
    : QWidget(parent)
    , m_titleText(std::move(title))
    , m_subtitleText(std::move(subtitle))
{
    setObjectName(QStringLiteral("CouncilsHero"));
    // The stretch in the top row leaves the leading button at its left end, and the one in the
    // column pushes the title and subtitle to the bottom of the hero. The button itself is not
    // made here: placeLeadingButton() adds it on the first show.
    const auto [column, top] = heroLayout(this, kHeight);
    m_top = top;
    m_top->addStretch(1);
    column->addStretch(1);
    const ConfessionTextStyle titleStyle = councilSerif(32, {.color = QColor(Qt::white), .fontWeight = QFont::Bold, .height = 1.1});
    QWidget *titleView = councilText(m_titleText, titleStyle, this);
    titleView->setObjectName(QStringLiteral("CouncilsHeroTitle"));
    column->addWidget(titleView);
    column->addSpacing(6);
    // An empty subtitle still keeps its line.
    QWidget *subtitleView = nullptr;
    if (m_subtitleText.isEmpty()) {
        subtitleView = new QWidget(this);
        // The height is that of one subtitle line, 14 px at a line height of 1.3: 18.2, rounded up
        // to 19. The title so stays at about the same height with or without a subtitle.
        subtitleView->setFixedHeight(int(std::ceil(14 * 1.3)));
    } else {
        // The colour is written alpha first: 0xE6 is 230 of 255, so white at about 90 percent.
        subtitleView = councilText(m_subtitleText, {fontPx(14), QColor::fromRgba(0xE6FFFFFF), 1.3}, this);
    }
    subtitleView->setObjectName(QStringLiteral("CouncilsHeroSubtitle"));
    column->addWidget(subtitleView);
    applyInsets();
}

QString CouncilsHero::picturePath(bool desktopShell)
{
    return desktopShell ? QStringLiteral("assets/confessions/hero.jpg") : QStringLiteral("assets/confessions/hero_mobile.jpg");
}

// The insets are added to the hero's own margins. With a top inset of 47 the content starts at 55,
// and with no side insets it keeps 16 on the left and right. The picture is painted over the full
// widget and ignores these margins, so it runs under the inset area.
void CouncilsHero::applyInsets()
{
    // The safe area without its bottom.
    const QMarginsF insets = safeAreaInsets(this);
    layout()->setContentsMargins(kCouncilsHeroSide + int(std::round(insets.left())), int(std::round(insets.top())) + 8,
        kCouncilsHeroSide + int(std::round(insets.right())), kCouncilsHeroBottom);
}

// follow() tells whether the picture to show has changed. If so the cached face is dropped, so
// that the next paint composes it with the new picture instead of drawing the old one again.
void CouncilsHero::choosePicture()
{
    if (m_picture.follow(this)) {
        m_face = {};
        update();
    }
}

// These steps wait for the show because the hero is constructed inside a page that has no parent
// yet, so what is looked up from this widget may not be reachable earlier. The insets set by the
// constructor are read again here for the same reason.
void CouncilsHero::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyInsets();
    placeLeadingButton();
    choosePicture();
}

void CouncilsHero::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // While hidden nothing needs choosing: showEvent() does it when the hero appears.
    if (isVisible()) {
        choosePicture();
    }
}

void CouncilsHero::placeLeadingButton()
{
    // The choice between back and menu is made once per hero, and later shows keep it. A rebuild
    // of the screen makes a new hero, which decides again.
    if (m_leading) {
        return;
    }
    // The router decides where there is one; a page shown by a bare navigator asks it.
    bool canGoBack = false;
    if (const AppRouter *router = routerOf(this)) {
        canGoBack = router->canPop();
    } else if (const Navigator *navigator = Navigator::of(this)) {
        canGoBack = navigator->canPop();
    }
    if (canGoBack) {
        // The tap looks the router or navigator up again instead of keeping the pointer found
        // above, so the button holds nothing that could outlive its owner.
        m_leading = new HeroCircleButton(QStringLiteral("arrow_back"), QStringLiteral("Back"), [this] {
            if (AppRouter *router = routerOf(this)) {
                router->pop();
            } else if (Navigator *navigator = Navigator::of(this)) {
                navigator->maybePop();
            }
        });
    } else {
        m_leading = new HeroMenuButton;
    }
    m_leading->setObjectName(QStringLiteral("CouncilsHeroLeading"));
    // Index 0 puts the button before the stretch added in the constructor. The hero is already
    // being shown at this point, so the button is shown explicitly and the layout activated to
    // give it its place at once.
    m_top->insertWidget(0, m_leading);
    m_leading->show();
    layout()->activate();
}

void CouncilsHero::paintEvent(QPaintEvent *)
{
    // Picture and shade are composed into m_face only when the pixmap has to be renewed; other
    // paints just copy it. The title, subtitle and button are child widgets and not part of the
    // cached image.
    if (renewWidgetPixmap(m_face, this)) {
        QPainter face(&m_face);
        face.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box(QPointF(0, 0), QSizeF(size()));
        paintHeroPicture(face, box, m_picture.image(), councilsSlot(AppColors::primaryDark()), councilsSlot(AppColors::primary()));
        QLinearGradient shade(box.topLeft(), box.bottomLeft());
        // The shade grows from about a third opaque at the top (0x55 of 255) to 80 percent at the
        // bottom (0xCC), where the white title and subtitle stand.
        shade.setColorAt(0, QColor::fromRgba(0x55101826));
        shade.setColorAt(1, QColor::fromRgba(0xCC0B1118));
        face.fillRect(box, shade);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_face);
}

// ---- Pills ----

namespace {

QFont councilsPillFont()
{
    return fontPx(12, QFont::DemiBold);
}

} // namespace

_Pill::_Pill(QString label, bool selected, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(std::move(label))
    , m_selected(selected)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(m_label);
    setOnTap(std::move(onTap));
}

// The padding is 13 px on each side and 7 px above and below: a label 60 px wide and 15 px high
// gives a pill of 86 by 29. It must measure with the font that paintEvent() uses, hence the shared
// councilsPillFont().
QSize _Pill::sizeHint() const
{
    const QFontMetrics metrics(councilsPillFont());
    return {metrics.horizontalAdvance(m_label) + 2 * 13, metrics.height() + 2 * 7};
}

void _Pill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is taken off each side so that the 1 px outline falls inside the widget and on
    // whole pixels. Half the remaining height as radius gives fully round ends: a 29 px pill has a
    // 28 px box and a radius of 14.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    const QColor primary = councilsSlot(AppColors::primary());
    if (m_selected) {
        painter.setPen(QPen(primary, 1));
        painter.setBrush(primary);
    } else {
        painter.setPen(QPen(councilsSlot(AppColors::border()), 1));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(councilsPillFont());
    painter.setPen(m_selected ? councilsSlot(legibleOn(AppColors::primary())) : councilsSlot(AppColors::textSecondary()));
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

CouncilsFilterPills::CouncilsFilterPills(CouncilStanceFilter selected, std::function<void(CouncilStanceFilter)> onSelect,
    QSet<CouncilReceptionStance> present, int visibleCount, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CouncilsFilterPills"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const QList<CouncilStanceFilter> options = CouncilStanceFilters::options(present);
    // Without options the widget collapses to zero height and pills() stays empty; the screen can
    // add it to the page without a check of its own.
    if (options.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    // A row that scrolls sideways when the pills are wider than the column.
    auto *scroll = plainScrollArea(this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *row = new QWidget;
    row->setAutoFillBackground(false);
    auto *pills = new QHBoxLayout(row);
    pills->setContentsMargins(0, 0, 0, 0);
    pills->setSpacing(7);
    for (CouncilStanceFilter option : options) {
        // Each pill keeps its own copy of the callback and its option. A pill never changes its
        // selected state: the callback leads to a rebuild of the screen, which makes new pills
        // with the new selection.
        auto *pill = new _Pill(CouncilStanceFilters::pillLabel(option, visibleCount), option == selected, [onSelect, option] {
            if (onSelect) {
                onSelect(option);
            }
        });
        m_pills.append(pill);
        pills->addWidget(pill);
    }
    pills->addStretch(1);
    scroll->setWidget(row);
    // The height is taken after all pills are in the row, because the row's size hint depends on
    // them.
    scroll->setFixedHeight(row->sizeHint().height());
    outer->addWidget(scroll);
}

// ---- Card ----

CouncilCard::CouncilCard(const Council &council, int offlineCount, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_council(council)
{
    setObjectName(QStringLiteral("CouncilCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, kCouncilsCardGap);
    auto *card = new DecoratedBox(gradientCardDecoration(16), this);
    auto *row = new QHBoxLayout(card);
    // The left margin is 0 because the numeral column, with its fixed 44 px and centred numeral,
    // already keeps the text away from the card's edge.
    row->setContentsMargins(0, 14, 14, 13);
    row->setSpacing(14);
    row->addWidget(new CouncilCardNumeral(council.numeral, card));

    auto *body = new QWidget(card);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(councilText(council.name, councilSerif(19, {.fontWeight = QFont::DemiBold}), body));
    column->addSpacing(2);
    column->addWidget(councilText(councilWhereAndWhen(council), {fontPx(11.5), councilsSlot(AppColors::textMuted()), std::nullopt}, body));
    column->addSpacing(7);
    column->addWidget(councilText(council.question,
        councilSerif(14.5,
            {.color = councilsSlot(AppColors::textSecondary()),
                .fontStyle = QFont::StyleItalic,
                .fontWeight = QFont::Normal,
                .height = 1.42}),
        body));
    column->addSpacing(10);
    auto *chips = new WrapRow(6, 6, body);
    chips->setObjectName(QStringLiteral("CouncilCardChips"));
    // first() needs a non-empty list, so this chip is left out when nothing is condemned. A
    // council with two condemned entries, 20 documents and 3 offline gets four chips: the first
    // entry after "vs. ", the stance, "20 documents" and "3 offline". With none offline the last
    // one is dropped.
    if (!council.condemned.isEmpty()) {
        chips->add(new CouncilChip(QStringLiteral("vs. ") + council.condemned.first()));
    }
    chips->add(
        new CouncilChip(councilStanceLabel(council.receptionStance), councilsSlot(councilStanceColor(council.receptionStance)), true));
    chips->add(new CouncilChip(QString::number(council.documents.size()) + QStringLiteral(" documents")));
    if (offlineCount > 0) {
        chips->add(new CouncilChip(QString::number(offlineCount) + QStringLiteral(" offline"), councilsSlot(AppColors::primary())));
    }
    column->addWidget(chips);
    row->addWidget(body, 1);
    outer->addWidget(card);

    // The wash is in no layout, so it has no useful geometry until tapDown() sets it. Its object
    // name is how tapDown() and tapReleased() find it, so the three must agree.
    auto *wash = new CouncilCardPressWash(this);
    wash->setObjectName(QStringLiteral("CouncilCardWash"));
    setAccessibleName(council.name);
    setOnTap(std::move(onTap));
}

// The labels are read from the chip widgets themselves, so the list tells what the card really
// holds, with the optional chips present or absent.
QStringList CouncilCard::chipLabels() const
{
    QStringList labels;
    for (const CouncilChip *chip : findChildren<CouncilChip *>()) {
        labels.append(chip->label());
    }
    return labels;
}

// Left empty on purpose of the override: the base class's painting is replaced by nothing, as the
// DecoratedBox child draws the card and the wash draws the press.
void CouncilCard::paintEvent(QPaintEvent *)
{ }

void CouncilCard::tapDown()
{
    if (auto *wash = findChild<QWidget *>(QStringLiteral("CouncilCardWash"))) {
        // The geometry is set at each press because the card may have been resized since the last
        // one. The gap below the card is left out: a card widget 210 px high gets a wash of 200.
        wash->setGeometry(0, 0, width(), height() - kCouncilsCardGap);
        wash->raise();
        wash->show();
    }
}

void CouncilCard::tapReleased()
{
    if (auto *wash = findChild<QWidget *>(QStringLiteral("CouncilCardWash"))) {
        wash->hide();
    }
}

// ---- Screen ----

CouncilsScreen::CouncilsScreen(CouncilsScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_future(m_deps.index ? *m_deps.index : AppStores::instance().councilIndexProvider())
{
    setObjectName(QStringLiteral("CouncilsScreen"));
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, councilsSlot(AppColors::scaffold()));
    setPalette(page);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    m_index = settledValue(m_future);
    // An index that is already there is built at once, with no spinner. Otherwise the page waits
    // for the future, and if that settles without a value the fallback index is shown, so the
    // spinner never stays for good after a failure.
    if (!m_index) {
        m_spinner = new CircularProgress(36, 3, this);
        stack->addWidget(m_spinner, 0, Qt::AlignCenter);
        whenSettled(this, m_future, [this] {
            m_index = settledValue(m_future).value_or(CouncilIndex::fallback());
            build();
        });
        return;
    }
    build();
}

CouncilOfflinePackService &CouncilsScreen::offline() const
{
    return m_deps.offline ? *m_deps.offline : CouncilOfflinePackService::instance();
}

void CouncilsScreen::setFilter(CouncilStanceFilter filter)
{
    // Choosing the current filter again does nothing, which spares a full rebuild of the page.
    if (filter != m_filter) {
        m_filter = filter;
        build();
    }
}

// Only direct children of the current cards box count. buildCardsInView() takes the length of this
// list as its position in m_shown, so nothing else may put a CouncilCard directly into that box.
QList<CouncilCard *> CouncilsScreen::cards() const
{
    return m_cardsBox ? m_cardsBox->findChildren<CouncilCard *>(Qt::FindDirectChildrenOnly) : QList<CouncilCard *>();
}

// The clearance is the part of each side inset that the centred column's margin does not already
// cover. At width 800 the margin is 20, so an inset of 44 leaves 24; at 760 or less the whole 44
// remains, and a margin wider than the inset gives 0.
QMarginsF CouncilsScreen::sideClearance() const
{
    const double margin = std::max(0.0, (width() - kMaxColumnWidth) / 2.0);
    const QMarginsF padding = safeAreaInsets(this);
    return {std::max(0.0, padding.left() - margin), 0, std::max(0.0, padding.right() - margin), 0};
}

void CouncilsScreen::build()
{
    ++m_builds;
    if (m_spinner) {
        m_spinner->deleteLater();
        m_spinner = nullptr;
    }
    // The scroll position is read before the old area goes, to be set on the new one at the end.
    // The old area is deleted later, not at once, because build() can be running inside the tap of
    // one of its own pills.
    const int scrolled = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    if (m_scroll) {
        m_scroll->deleteLater();
    }
    // These belong to the old page and must not be read once it is deleted. Null also has a
    // meaning for the accessors and for applyClearance(): that part is not on the current page.
    m_cardsBox = nullptr;
    m_empty = nullptr;
    m_source = nullptr;
    m_blank = nullptr;

    const CouncilIndex &index = *m_index;
    m_scroll = plainScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("CouncilsScroll"));
    auto *page = new CouncilsColumn;
    QVBoxLayout *column = page->column();

    const QString range = index.yearRangeLabel();
    const QString subtitle = range.isEmpty() ? index.subtitle() : range + QStringLiteral(" · ") + index.subtitle();
    m_hero = new CouncilsHero(index.displayTitle(), subtitle, page);
    column->addWidget(m_hero);

    // The pills get the count of all councils in the index, before the stance filter, so their
    // labels don't change with the selection.
    const QList<Council> visible = index.councils();
    m_pillsBox = new QWidget(page);
    auto *pillsRow = new QVBoxLayout(m_pillsBox);
    m_pills = new CouncilsFilterPills(
        m_filter, [this](CouncilStanceFilter chosen) { setFilter(chosen); }, index.stancesPresent(), int(visible.size()), m_pillsBox);
    pillsRow->addWidget(m_pills);
    column->addWidget(m_pillsBox);

    // This concerns an index without councils to show, with one message for all hidden and another
    // for unreadable. A filter that admits none of the councils instead leaves an empty cards box
    // and no message.
    if (index.isEmpty()) {
        m_empty = plainTextLabel(index.allHidden() ? kAllHidden : kUnreadable, fontPx(14), AppColors::textMuted(), page, true);
        m_empty->setObjectName(QStringLiteral("CouncilsEmpty"));
        m_empty->setAlignment(Qt::AlignCenter);
        auto *emptyBox = new QWidget(page);
        auto *emptyRow = new QVBoxLayout(emptyBox);
        emptyRow->setContentsMargins(24, 40, 24, 40);
        m_empty->setParent(emptyBox);
        emptyRow->addWidget(m_empty);
        column->addWidget(emptyBox);
        m_shown.clear();
    } else {
        m_shown.clear();
        for (const Council &council : visible) {
            if (CouncilStanceFilters::admits(m_filter, council)) {
                m_shown.append(council);
            }
        }
        // The box starts empty; m_shown holds the matching councils in order, and
        // buildCardsInView() turns them into cards.
        m_cardsBox = new QWidget(page);
        m_cardsLayout = new QVBoxLayout(m_cardsBox);
        m_cardsLayout->setSpacing(0);
        column->addWidget(m_cardsBox);
    }

    if (index.source().isEmpty()) {
        m_blank = new QWidget(page);
        m_blank->setObjectName(QStringLiteral("CouncilsSourceBlank"));
        m_blank->setFixedHeight(kCouncilsBlank);
        column->addWidget(m_blank);
    } else {
        m_sourceBox = new QWidget(page);
        auto *note = new QVBoxLayout(m_sourceBox);
        QFont font = fontPx(11.5);
        font.setItalic(true);
        m_source = plainTextLabel(index.source(), font, AppColors::textMuted(), m_sourceBox, true);
        m_source->setObjectName(QStringLiteral("CouncilsSource"));
        m_source->setAlignment(Qt::AlignCenter);
        note->addWidget(m_source);
        column->addWidget(m_sourceBox);
    }
    // The stretch takes the spare height of a short page, so the parts stay together at the top.
    column->addStretch(1);

    // The page must be in the scroll area before buildCardsInView(), which maps positions to
    // m_scroll's widget. Added cards make the page taller, the range then changes, and that signal
    // calls buildCardsInView() again, until the view is filled or the cards run out.
    setPlainScrollContent(m_scroll, page);
    layout()->addWidget(m_scroll);
    applyClearance();
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildCardsInView(); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { buildCardsInView(); });
    buildCardsInView();
    // The scroll bar clamps the value to its range, so a position from a longer list ends at the
    // bottom of a shorter one.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

void CouncilsScreen::buildCardsInView()
{
    if (!m_cardsBox || !m_scroll) {
        return;
    }
    // Cards are only ever appended, in the order of m_shown, so the number built is also the index
    // of the next council. Once all are built the call returns early, which keeps it cheap on
    // every scroll step.
    const int built = int(cards().size());
    if (built >= m_shown.size()) {
        return;
    }
    // Where the visible part ends, in the cards box's coordinates.
    const int viewBottom = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() + kCouncilsBuildAhead;
    const int boxTop = m_cardsBox->mapTo(m_scroll->widget(), QPoint(0, 0)).y();
    int bottom = boxTop;
    for (CouncilCard *card : cards()) {
        bottom = std::max(bottom, boxTop + card->geometry().bottom());
    }
    // Before the first layout the heights are unknown: the first cards are built in any case.
    int next = built;
    int estimated = bottom;
    // With the view 800 px high at scroll 0, the limit is 1200. If the cards start at 400 and each
    // takes 200, the sum goes 600, 800, 1000, 1200 and four are built. The first card is built
    // even when it lies below the limit.
    while (next < m_shown.size() && (estimated < viewBottom || next == 0 || !m_scroll->isVisible())) {
        // The council is copied because the card's tap handler keeps it, while m_shown is cleared
        // and refilled by later builds.
        const Council council = m_shown[next];
        auto *card = new CouncilCard(
            council, offline().statusFor(council).offline, [this, council] { open(council); }, m_cardsBox);
        m_cardsLayout->addWidget(card);
        // The new card has no geometry yet, so its height is estimated, from the width where the
        // card supports that, else from its size hint. The next call measures the cards already
        // laid out.
        estimated += card->heightForWidth(std::max(1, m_cardsBox->width())) > 0 ? card->heightForWidth(m_cardsBox->width())
                                                                                : card->sizeHint().height();
        ++next;
        // While the area is hidden the view gives no limit, so the loop stops once three cards
        // exist; a later call while still hidden adds one more. showEvent() continues when the
        // size is known.
        if (!m_scroll->isVisible() && next >= 3) {
            break;
        }
    }
}

void CouncilsScreen::applyClearance()
{
    m_clearance = sideClearance();
    const int left = int(std::round(m_clearance.left()));
    const int right = int(std::round(m_clearance.right()));
    if (m_pillsBox) {
        m_pillsBox->layout()->setContentsMargins(
            kCouncilsListSide + left, kCouncilsPillsTop, kCouncilsListSide + right, kCouncilsPillsBottom);
    }
    // build() resets m_cardsBox and m_source but not m_cardsLayout and m_sourceBox, so those two
    // tests tell whether the layout belongs to the current page. Without them this could touch a
    // layout that was deleted with an earlier page.
    if (m_cardsLayout && m_cardsBox) {
        m_cardsLayout->setContentsMargins(kCouncilsListSide + left, 0, kCouncilsListSide + right, kCouncilsListBottom);
    }
    if (m_source && m_sourceBox) {
        m_sourceBox->layout()->setContentsMargins(
            kCouncilsNoteSide + left, kCouncilsNoteTop, kCouncilsNoteSide + right, kCouncilsNoteBottom);
    }
}

void CouncilsScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Margins are set again only when the clearance really changed. More height can bring further
    // cards into view even then, so buildCardsInView() runs at every resize.
    if (m_index && sideClearance() != m_clearance) {
        applyClearance();
    }
    buildCardsInView();
}

void CouncilsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_index) {
        applyClearance();
        buildCardsInView();
    }
}

void CouncilsScreen::open(const Council &council)
{
    fireAndForget(openAndRebuild(QStringLiteral("/councils/") + council.id), QStringLiteral("CouncilsScreen"));
}

// The location is taken by value because the coroutine goes on after its caller has returned.
// Where nothing can open it, it ends without a rebuild.
Task<> CouncilsScreen::openAndRebuild(QString location)
{
    // The screen can be destroyed while the dossier is open, so after the wait its members are
    // reached only through this guarded pointer.
    QPointer<CouncilsScreen> self(this);
    SharedFuture<QVariant> closed;
    if (m_deps.push) {
        closed = m_deps.push(location);
    } else if (AppRouter *router = routerOf(this)) {
        closed = router->pushForResult(location);
    } else if (AppRouter *router = routerOf(this)) {
        router->push(location);
        co_return;
    } else {
        co_return;
    }
    try {
        co_await closed;
    } catch (...) {
        // However the dossier closed, the counts are read again.
    }
    // The dossier may have saved or removed documents: the cards read their counts anew.
    if (self && self->m_index) {
        self->build();
    }
}

void registerCouncilsScreens(ScreenFactory &screens)
{
    // The screen is made with default dependencies: the app's index provider, the shared offline
    // service and the router found from the screen itself. That is why the route match and router
    // passed in are not used.
    screens.registerScreen(
        QStringLiteral("CouncilsScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new CouncilsScreen; });
}
