/*
 * Shows the verses of a chapter that have recorded variants as a scrolling strip of chips, with a
 * panel below for the chosen verse. Control starts in the card, which waits for the comparison of
 * editions and hands it to a section; the section picks the verse to show, keeps the strip up to
 * date and builds the panel once the English has settled. A chip tap travels back through the
 * strip's callback to the section, which rebuilds and passes the new selection to the strip.
 * Inside the strip, the horizontal scroll bar is the shared state: thumb, chevrons and edge mask
 * are all worked out from its value and range.
 */
#include "features/insights/presentation/widgets/edition_verse_map_section.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/edition_verse_stemma.h"
#include "shared/platform/motion_policy.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/scroll_bar_run.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kVerseChipPadX = 11;
constexpr double kVerseChipPadY = 5;
constexpr int kVerseChipSpacing = 6;
constexpr int kStripChevron = 26;
// Left out of the height when the chevrons are centred, which lifts them by half of this, towards
// the middle of the chips and off the thumb.
constexpr int kStripChevronBottom = 10;
// Height kept under the chips for the thumb. A 3-px track centred in 11 px leaves 4 px above and
// below it.
constexpr int kStripThumbRoom = 11;
constexpr double kStripThumbThickness = 3;
constexpr double kStripThumbMin = 24;
constexpr int kStripLoadingHeight = 180;

// Measuring and painting must use the same font, or the label would no longer fit the size fixed
// for its chip.
QFont verseChipFont()
{
    return fontPx(12.5, QFont::DemiBold);
}

} // namespace

// Label and selection are fixed for the chip's life, so the size can be set once here. A change of
// selection is shown by building new chips.
EditionVerseChip::EditionVerseChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(label)
    , m_selected(selected)
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, QStringLiteral("Map verse ") + label);
    setSemanticButtonSelected(this, selected);
    setFixedSize(sizeHint());
}

// Rounded up so that a fractional text width is not cut: a label 24.3 px wide gives 24.3 + 22 =
// 46.3, so the chip is 47 px wide.
QSize EditionVerseChip::sizeHint() const
{
    const QFontMetricsF metrics(verseChipFont());
    return QSize(
        int(std::ceil(metrics.horizontalAdvance(m_label) + 2 * kVerseChipPadX)), int(std::ceil(metrics.height() + 2 * kVerseChipPadY)));
}

void EditionVerseChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel in on each side, so the 1-px outline falls on whole pixels and is not clipped
    // at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(m_selected ? AppColors::primary() : AppColors::border()), 1));
    painter.setBrush(m_selected ? QBrush(toQColor(AppColors::primary())) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(toQColor(m_selected ? AppColors::background() : AppColors::text()));
    painter.setFont(verseChipFont());
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

// Starts hidden, in line with m_shown being false: fully faded and letting the mouse through. The
// start value is set before the repaint connection is made.
StripChevron::StripChevron(bool leading, const QString &label, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_leading(leading)
    , m_fade(new AnimationController(ticker ? *ticker : TickerProvider::system(), 160ms, this))
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, label);
    setFixedSize(kStripChevron, kStripChevron);
    m_fade->setValue(0);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    connect(m_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void StripChevron::setShown(bool shown)
{
    // The strip may report the same state again; returning here leaves a fade already under way
    // alone.
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    // Hidden, taps reach the chips beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    // Only the look fades. m_shown and the mouse attribute have already changed, so a chevron on
    // its way out takes no taps although it can still be seen.
    MotionPolicy::animate(*m_fade, shown ? 1.0 : 0.0, 160ms);
}

double StripChevron::opacity() const
{
    return m_fade->value();
}

void StripChevron::paintEvent(QPaintEvent *)
{
    // Goes by the fade value and not by m_shown, so a chevron being hidden is still drawn until
    // its fade reaches zero.
    if (m_fade->value() <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(m_fade->value());
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF icon((width() - 18) / 2.0, (height() - 18) / 2.0, 18, 18);
    MaterialIcons::paint(
        painter, icon, m_leading ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), toQColor(AppColors::text()), 18);
}

StripThumb::StripThumb(QScrollArea *scroller, QWidget *parent)
    : QWidget(parent)
    , m_scroller(scroller)
{
    // The thumb only displays the scroll position; it takes no mouse input and cannot be dragged.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QScrollBar *bar = m_scroller->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(bar, &QScrollBar::rangeChanged, this, qOverload<>(&QWidget::update));
}

// Maps the scroll bar onto the track. With a width of 328 the track is 300; a page step of 328 and
// a range of 0 to 656 make the content 984, so the thumb is 300 * 328 / 984 = 100 long. At value
// 328, half the range, it has moved half of the free 200 and starts at 14 + 100 = 114.
QRectF StripThumb::thumbRect() const
{
    const QScrollBar *bar = m_scroller->horizontalScrollBar();
    const double track = std::max(0.0, width() - 2.0 * EditionVerseChipStrip::kPad);
    const double content = double(bar->maximum() - bar->minimum() + bar->pageStep());
    // The lower bound is itself capped at the track, because std::clamp needs its low bound not to
    // exceed the high one and a narrow strip can have a track under 24 px. Empty content gives a
    // thumb as long as the track.
    const double length = content > 0 ? std::clamp(track * bar->pageStep() / content, std::min(kStripThumbMin, track), track) : track;
    const double range = double(bar->maximum() - bar->minimum());
    // When everything fits, the range is zero; the thumb then stays at the start and the division
    // is skipped.
    const double at = range > 0 ? (bar->value() - bar->minimum()) / range * (track - length) : 0;
    return QRectF(EditionVerseChipStrip::kPad + at, (height() - kStripThumbThickness) / 2.0, length, kStripThumbThickness);
}

void StripThumb::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const double track = std::max(0.0, width() - 2.0 * EditionVerseChipStrip::kPad);
    painter.setBrush(toQColor(AppColors::border()));
    painter.drawRoundedRect(
        QRectF(EditionVerseChipStrip::kPad, (height() - kStripThumbThickness) / 2.0, track, kStripThumbThickness), 1.5, 1.5);
    painter.setBrush(toQColor(AppColors::primary().withOpacity(0.8)));
    painter.drawRoundedRect(thumbRect(), 1.5, 1.5);
}

// The order matters. The thumb and chevrons are made before the scroll bar is connected, since
// updateFades uses the chevrons and may run as soon as the content changes the range. The chips
// come before the fixed height, which is read from their row.
EditionVerseChipStrip::EditionVerseChipStrip(
    int chapter, const QList<int> &verses, int selected, std::function<void(int)> onSelect, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_chapter(chapter)
    , m_verses(verses)
    , m_selected(selected)
    , m_onSelect(std::move(onSelect))
    , m_ticker(ticker)
    , m_scroller(plainScrollArea(this))
    , m_mask(new QGraphicsOpacityEffect(this))
    , m_run(new ScrollBarRun(ticker, this))
{
    // The row keeps its natural width and scrolls, where a resizable one would be fitted to the
    // viewport.
    m_scroller->setWidgetResizable(false);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setGraphicsEffect(m_mask);
    m_thumb = new StripThumb(m_scroller, this);
    m_leading = new StripChevron(
        true, QStringLiteral("Earlier verses"), [this] { page(-1); }, this, ticker);
    m_trailing = new StripChevron(
        false, QStringLiteral("Later verses"), [this] { page(1); }, this, ticker);
    connect(m_scroller->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateFades(); });
    connect(m_scroller->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateFades(); });
    buildChips();
    setFixedHeight(m_row->sizeHint().height() + 1 + kStripThumbRoom);
    // The first reveal has to wait until the chips have positions, and it jumps without a run.
    afterLayout([this] { reveal(false); });
}

EditionVerseChipStrip::~EditionVerseChipStrip() = default;

// Replaces the whole row for the current verses and selection. The row is sized by hand at the end
// because the scroll area does not resize it.
void EditionVerseChipStrip::buildChips()
{
    // The old chips go once the event loop turns: the tap that asked may be inside one.
    if (QWidget *old = m_scroller->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_row = new QWidget;
    auto *line = new QHBoxLayout(m_row);
    line->setContentsMargins(kPad, 1, kPad, 0);
    line->setSpacing(kVerseChipSpacing);
    // These pointers belong to the row just retired, so they must go before the new chips are
    // added. Afterwards m_chips and m_verses have the same order, which reveal relies on to find a
    // chip by index.
    m_chips.clear();
    for (const int verse : m_verses) {
        auto *chip = new EditionVerseChip(
            QStringLiteral("%1:%2").arg(m_chapter).arg(verse), verse == m_selected,
            [this, verse] {
                if (m_onSelect) {
                    m_onSelect(verse);
                }
            },
            m_row);
        line->addWidget(chip);
        m_chips.append(chip);
    }
    m_row->adjustSize();
    setPlainScrollContent(m_scroller, m_row);
    // Set again after the content is handed over, so the row keeps its own width whatever that
    // call left in place.
    m_scroller->setWidgetResizable(false);
    m_row->resize(m_row->sizeHint());
}

// Does nothing when neither input differs. Otherwise the chips are rebuilt, the old scroll
// position is put back and the chosen chip is revealed from there.
void EditionVerseChipStrip::setInputs(const QList<int> &verses, int selected)
{
    const bool selectionChanged = selected != m_selected;
    const bool listChanged = verses != m_verses;
    if (!selectionChanged && !listChanged) {
        return;
    }
    // Read before the row is replaced, because new content can change the bar's range and value.
    // Restoring it lets a run start from where the reader was; the bar limits it to the new range
    // by itself.
    const int value = m_scroller->horizontalScrollBar()->value();
    m_verses = verses;
    m_selected = selected;
    buildChips();
    m_scroller->horizontalScrollBar()->setValue(value);
    afterLayout([this, selectionChanged] { reveal(selectionChanged); });
}

// The strip is the timer's context object, so the action is dropped if the strip is destroyed
// first. The fades are refreshed even when the action did not move the bar.
void EditionVerseChipStrip::afterLayout(std::function<void()> action)
{
    // At the end of this turn of the event loop, once the chips have their places.
    QTimer::singleShot(0, this, [this, action = std::move(action)] {
        action();
        updateFades();
    });
}

// Called for every scroll step, but chevrons and mask are touched only when an end changes between
// having more to scroll and having none.
void EditionVerseChipStrip::updateFades()
{
    const QScrollBar *bar = m_scroller->horizontalScrollBar();
    const StripFades fades = stripFadeFlags(bar->value(), bar->minimum(), bar->maximum());
    if (fades == m_fades) {
        return;
    }
    m_fades = fades;
    m_leading->setShown(fades.before);
    m_trailing->setShown(fades.after);
    applyMask();
}

// Scrolls so that the chosen chip sits in the middle of the viewport. For a chip centred at 500 in
// a 300-px viewport the target is 350; for one centred at 100 it would be -50 and is held at the
// minimum.
void EditionVerseChipStrip::reveal(bool animate)
{
    const int at = int(m_verses.indexOf(m_selected));
    // A selection that is not in the list leaves the scroll position as it is.
    if (at < 0 || at >= m_chips.size()) {
        return;
    }
    QScrollBar *bar = m_scroller->horizontalScrollBar();
    const EditionVerseChip *chip = m_chips.at(at);
    const int centre = chip->geometry().center().x();
    const int target = std::clamp(centre - m_scroller->viewport()->width() / 2, bar->minimum(), bar->maximum());
    if (!animate || !MotionPolicy::animationsEnabled()) {
        // A run still going is stopped first, so that it does not compete with the value set
        // directly.
        m_run->stop();
        bar->setValue(target);
        return;
    }
    m_run->run(bar, target, 260ms, Curves::easeOutCubic());
}

// Direction is -1 for the leading chevron and 1 for the trailing one.
void EditionVerseChipStrip::page(int direction)
{
    QScrollBar *bar = m_scroller->horizontalScrollBar();
    const int target
        = int(std::lround(stripPageTarget(bar->value(), direction, m_scroller->viewport()->width(), bar->minimum(), bar->maximum())));
    if (!MotionPolicy::animationsEnabled()) {
        m_run->stop();
        bar->setValue(target);
        return;
    }
    m_run->run(bar, target, 280ms, Curves::easeOutCubic());
}

double EditionVerseChipStrip::fadeFraction() const
{
    return stripEdgeFade(m_scroller->width(), m_fades.before, m_fades.after).fraction;
}

// Depends on both the fade flags and the scroller's width, so it is redone when either changes.
// With a width of 300 and a fraction of 0.1, the chips would be fully opaque from 30 to 270 and
// blend towards the end alphas outside that.
void EditionVerseChipStrip::applyMask()
{
    const StripFadeStops stops = stripEdgeFade(m_scroller->width(), m_fades.before, m_fades.after);
    // The mask's alpha multiplies the chips': transparent at an end with more to scroll.
    QLinearGradient gradient(0, 0, std::max(1, m_scroller->width()), 0);
    gradient.setColorAt(0, QColor(255, 255, 255, int(std::lround(255 * stops.startAlpha))));
    gradient.setColorAt(stops.fraction, Qt::white);
    gradient.setColorAt(1 - stops.fraction, Qt::white);
    gradient.setColorAt(1, QColor(255, 255, 255, int(std::lround(255 * stops.endAlpha))));
    m_mask->setOpacityMask(QBrush(gradient));
}

// Places everything by hand, as the strip has no layout. The chevrons overlap the chips and are
// raised to stay on top.
void EditionVerseChipStrip::placeChrome()
{
    const int chipsHeight = height() - kStripThumbRoom;
    m_scroller->setGeometry(0, 0, width(), chipsHeight);
    m_thumb->setGeometry(0, chipsHeight, width(), kStripThumbRoom);
    // At a height of 40 this gives (40 - 10 - 26) / 2 = 2. A strip too short for the chevron would
    // give a negative value, which the moves below hold at 0.
    const int top = (height() - kStripChevronBottom - kStripChevron) / 2;
    m_leading->move(kPad, std::max(0, top));
    m_trailing->move(width() - kPad - kStripChevron, std::max(0, top));
    m_leading->raise();
    m_trailing->raise();
    applyMask();
}

void EditionVerseChipStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Placing the parts also renews the mask, which is needed even if the fade flags stay the
    // same, because its gradient spans the old width.
    placeChrome();
    updateFades();
}

EditionVerseMapSection::EditionVerseMapSection(std::shared_ptr<const EditionWitnesses> comparison, int chapter, const QList<int> &verses,
    const QString &translationId, EditionVerseMapDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_comparison(std::move(comparison))
    , m_chapter(chapter)
    , m_verses(verses)
    , m_translationId(translationId)
    , m_deps(std::move(deps))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The default loader must be in place before the first rebuild, which already asks for the
    // English of the shown verse.
    if (!m_deps.loadEnglish) {
        m_deps.loadEnglish = [](QString bookId, int chapterNumber, bool newTestament, QString translation, QList<VariationUnit> units,
                                 int verse) {
            return share(
                EditionVerseEnglish::load(std::move(bookId), chapterNumber, newTestament, std::move(translation), std::move(units), verse));
        };
    }
    rebuild();
}

EditionVerseStemmaPanel *EditionVerseMapSection::panel() const
{
    return m_panel;
}

// The units were read from the previous comparison, so they are dropped even if the same verse
// stays on show.
void EditionVerseMapSection::setComparison(std::shared_ptr<const EditionWitnesses> comparison)
{
    m_comparison = std::move(comparison);
    m_units.reset();
    rebuild();
}

void EditionVerseMapSection::choose(int verse)
{
    m_chosen = verse;
    rebuild();
}

// Remembers one load, that of the verse last asked for. Rebuilding for the same verse reuses it,
// while going from 3 to 5 and back to 3 starts three loads.
SharedFuture<EditionVerseEnglish> EditionVerseMapSection::englishFor(int verse, const QList<VariationUnit> &units)
{
    if (m_englishVerse == verse && m_english) {
        return *m_english;
    }
    m_englishVerse = verse;
    // The settled value belongs to the previous verse and must not reach the new verse's panel.
    m_englishValue.reset();
    ++m_loads;
    m_english = m_deps.loadEnglish(m_comparison->bookId, m_chapter, m_comparison->readings.isNewTestament(), m_translationId, units, verse);
    if (!m_english->isReady()) {
        const SharedFuture<EditionVerseEnglish> load = *m_english;
        whenSettled(this, load, [this, verse] {
            // A load for a verse no longer shown is ignored.
            if (m_englishVerse == verse) {
                rebuildPanel();
            }
        });
    }
    return *m_english;
}

// Works out the offered verses and the one to show, then either updates the existing strip and
// panel or builds the content anew. The full build happens the first time, when there is no verse
// to show, and when a verse appears after the note.
void EditionVerseMapSection::rebuild()
{
    const BookReadings &readings = m_comparison->readings;
    const QList<int> offered = editionVersesWithVariants(readings, m_chapter, m_verses);
    const std::optional<int> shown = editionMapShownVerse(offered, m_chosen);
    if (m_shown != shown) {
        // Units are kept for one verse at a time. While the verse is unchanged, the same shared
        // list goes to each new panel.
        m_units.reset();
    }
    m_shown = shown;
    if (shown && !m_units) {
        m_units = std::make_shared<const QList<VariationUnit>>(readings.unitsFor(m_chapter, *shown));
    }
    m_credit = editionApparatusCredit(readings);
    m_count = editionVariantsCount(int(offered.size()));
    if (shown && m_strip) {
        // The strip keeps its scroll and reveals the new choice; the panel follows it.
        m_countLabel->setText(m_count);
        m_creditLabel->setText(m_credit);
        m_strip->setInputs(offered, *shown);
        rebuildPanel();
        return;
    }
    replaceLaidContent(m_layout, m_content, new QWidget(this));
    QVBoxLayout *column = bareLayout(m_content);
    // These widgets lived in the content just replaced. Clearing m_strip is what sends the next
    // rebuild down the full path; the two labels need no clearing because they are used only while
    // m_strip is set.
    m_strip = nullptr;
    m_panelArea = nullptr;
    m_panelShown = nullptr;
    m_panel = nullptr;
    m_noteText.clear();
    if (!shown) {
        m_noteText = QStringLiteral("The apparatus records no variation units in this chapter.");
        column->addWidget(new InsightsCardNote(m_noteText, m_content));
        return;
    }
    auto *head = new QHBoxLayout();
    head->setContentsMargins(0, 0, 0, 0);
    m_creditLabel = plainTextLabel(m_credit, fontPx(10.5), AppColors::textMuted(), m_content);
    m_countLabel = plainTextLabel(m_count, fontPx(10.5), AppColors::textMuted(), m_content);
    head->addWidget(m_creditLabel, 1, Qt::AlignBaseline);
    head->addWidget(m_countLabel, 0, Qt::AlignBaseline);
    column->addLayout(head);
    column->addSpacing(8);
    m_strip = new EditionVerseChipStrip(
        m_chapter, offered, *shown,
        [this](int verse) {
            // A tap on the verse already shown is ignored. Any other tap rebuilds the chips,
            // including the one being tapped, while its handler is still running.
            if (verse != m_shown) {
                choose(verse);
            }
        },
        m_content, m_deps.ticker);
    column->addWidget(m_strip);
    column->addSpacing(10);
    m_panelArea = new QWidget(m_content);
    auto *area = new QVBoxLayout(m_panelArea);
    area->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_panelArea);
    rebuildPanel();
}

// Swaps the loading box or panel for a fresh one. It runs after a rebuild and again when a pending
// load for the shown verse settles; without a panel area or shown verse there is nothing to fill.
void EditionVerseMapSection::rebuildPanel()
{
    if (!m_panelArea || !m_shown) {
        return;
    }
    const SharedFuture<EditionVerseEnglish> load = englishFor(*m_shown, *m_units);
    if (m_panelShown) {
        m_panelArea->layout()->removeWidget(m_panelShown);
        m_panelShown->hide();
        // m_panel is a QPointer, so it turns null by itself when a panel is really deleted.
        m_panelShown->deleteLater();
        m_panelShown = nullptr;
    }
    m_panelLoading = !load.isReady();
    if (m_panelLoading) {
        auto *box = new QWidget(m_panelArea);
        box->setFixedHeight(kStripLoadingHeight);
        auto *inner = new QVBoxLayout(box);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(new InsightsCardLoading(box));
        m_panelShown = box;
    } else {
        // One object per finished load: the stemma knows its English again by it.
        if (!m_englishValue && !load.hasError()) {
            m_englishValue = std::make_shared<const EditionVerseEnglish>(*settledValue(load));
        }
        const bool newTestament = m_comparison->readings.isNewTestament();
        EditionVerseStemmaPanel::Inputs inputs{QStringLiteral("%1:%2").arg(m_chapter).arg(*m_shown), m_chapter, *m_shown, m_units,
            editionMapVerseText(*m_comparison, *m_shown), newTestament ? QStringLiteral("SBL") : QStringLiteral("base"), newTestament,
            !newTestament, m_englishValue};
        m_panel = new EditionVerseStemmaPanel(inputs, {m_deps.router, m_deps.ticker}, m_panelArea);
        m_panelShown = m_panel;
    }
    m_panelArea->layout()->addWidget(m_panelShown);
    m_panelShown->show();
}

EditionVerseMapCard::EditionVerseMapCard(
    const InsightsScope &scope, const QString &translationId, const QString &caption, Deps deps, QWidget *parent)
    : InsightsChapterVersesCard(QStringLiteral("Witness map"),
        {QStringLiteral("Switch to a chapter to map a verse's readings and the editions that carry each one."),
            QStringLiteral("Open Scriptures Hebrew Bible (Ketiv and Qere)"),
            {std::nullopt, QStringLiteral("One verse at a time · readings and their witnesses"), QStringLiteral("Tap a reading")}},
        scope, translationId, caption, parent)
    , m_deps(std::move(deps))
{
    // Filled in before start is called, since showVerses depends on it. The app's own providers
    // are looked up only when the comparison is requested, and only if none were passed in.
    if (!m_deps.witnesses) {
        InsightsProviders *providers = m_deps.providers;
        m_deps.witnesses = [providers](const QString &key) {
            return (providers ? *providers : AppStores::instance().insights()).editionWitnessesProvider(key);
        };
    }
    start(m_deps.chapterVerses ? m_deps.chapterVerses : insightsChapterVersesFromTermScan(m_deps.providers));
}

// May run more than once: first to begin the load and show the loading body, then again after it
// settles. Needs a scope with a chapter, because the chapter is dereferenced without a check.
void EditionVerseMapCard::showVerses(const QList<int> &verses)
{
    // The load is kept once begun, so later calls reuse it, failed or not, and do not ask for it
    // again.
    if (!m_comparison) {
        m_comparison = m_deps.witnesses(witnessesKey(m_scope.bookId, *m_scope.chapter, verses, m_translationId));
        if (!m_comparison->isReady()) {
            whenSettled(this, *m_comparison, [this] { rebuild(); });
        }
    }
    if (!m_comparison->isReady()) {
        setBody(new InsightsCardLoading);
        return;
    }
    if (m_comparison->hasError()) {
        showNote(QStringLiteral("Readings unavailable offline."));
        return;
    }
    // Copied out of the settled load once and then shared, so each section made here points to the
    // same comparison.
    if (!m_value) {
        m_value = std::make_shared<const EditionWitnesses>(*settledValue(*m_comparison));
    }
    // A new section has no chosen verse of its own yet, so a choice made in an earlier one does
    // not carry over.
    m_section = new EditionVerseMapSection(m_value, *m_scope.chapter, verses, m_translationId, m_deps.section);
    setBody(m_section);
}
