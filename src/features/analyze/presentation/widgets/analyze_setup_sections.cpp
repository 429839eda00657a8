/*
 * Builds the analyze page's setup sections and decides which one the top card shows.
 * AnalyzeTopCard::setInputs derives a key and a comparable record of inputs from the query state,
 * reuses the section held for that key while the record is equal, and otherwise has analyzeTopCard
 * make a new one. The sections have no setters for their texts, so changed inputs mean a new
 * section. Their explainers, headers and cards come from the shared helpers at the top. The
 * heavy-verse cards are the exception to building in the constructor: they wait for the first Show
 * event.
 */
#include "features/analyze/presentation/widgets/analyze_setup_sections.h"

#include "features/analyze/domain/analyze_card_grid_rules.h"
#include "features/analyze/domain/analyze_hue_colors.h"
#include "features/analyze/presentation/widgets/analyze_classic_rails.h"
#include "features/analyze/presentation/widgets/analyze_featured_cards.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "features/analyze/presentation/widgets/heavy_verse_card.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/interpretive_sense_color.h"
#include "shared/widgets/animated_height_box.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/color.h"
#include "utils/ticker.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

using namespace std::chrono_literals;

// The inset rows and the heavy-verse grid and rail take this same value, which keeps the cards in
// line with the headers above them.
constexpr int kSectionInset = 20;
constexpr double kExplainerRadius = 18;
constexpr auto kSensePulse = 1800ms;
constexpr auto kTopCardSwitch = 250ms;
constexpr double kHeavyBaseHeight = 92;
constexpr int kHeavyCardWidth = 200;
constexpr double kHeavyGap = 9;
// This desktop build has no text scaler of its own.
constexpr double kSetupTextScale = 1.0;

// A chip of a given fill with its label; the sense palette's chips read their opacity from
// the palette on every paint.
class AnalyzeTintChip : public QWidget
{
public:
    // An empty opacity function leaves the fill with its own alpha. The size is fixed here from
    // the label, which has no setter, so it is measured once.
    AnalyzeTintChip(const QString &label, QColor fill, QColor ink, std::function<double()> opacity, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_label(label)
        , m_fill(fill)
        , m_ink(ink)
        , m_opacity(std::move(opacity))
    {
        setAccessibleName(label);
        setFixedSize(sizeHint());
    }

    QSize sizeHint() const override
    {
        // Must be the same font that paintEvent sets, or the measured width no longer fits the
        // drawn text. The advance is rounded up before 22 px of padding is added: a label 40.3 px
        // wide gives 41 + 22 = 63 px.
        const QFontMetricsF metrics(fontPx(12, QFont::DemiBold));
        return {int(std::ceil(metrics.horizontalAdvance(m_label))) + 22, 26};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_fill;
        // Hue chips pass no function, and calling an empty std::function throws, hence the test.
        if (m_opacity) {
            fill.setAlphaF(float(m_opacity()));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // The radius is half the fixed height of 26, so the ends are full half circles. Changing
        // the height in sizeHint means changing this too.
        painter.drawRoundedRect(QRectF(rect()), 13, 13);
        painter.setFont(fontPx(12, QFont::DemiBold));
        painter.setPen(m_ink);
        painter.drawText(rect(), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
    QColor m_fill;
    QColor m_ink;
    std::function<double()> m_opacity;
};

// The wrap is returned without a parent; the explainer card's layout adopts it.
QWidget *analyzeHueChips(const QList<ThreadChip> &chips)
{
    auto *wrap = new WrapRow(8, 8);
    wrap->setObjectName(QStringLiteral("AnalyzeExplainerChips"));
    for (const ThreadChip &chip : chips) {
        wrap->add(new AnalyzeTintChip(chip.label, QColor::fromRgba(analyzeHueColor(chip.hue)), QColor::fromRgba(kAnalyzeHueChipLabel), {}));
    }
    return wrap;
}

QHBoxLayout *analyzeInsetRow(QWidget *child)
{
    // The row and its child have no parent yet. They get one when the caller adds the row to a
    // column that is installed on a section.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(kSectionInset, 0, kSectionInset, 0);
    row->addWidget(child);
    return row;
}

// "What you'll get" over a stained-glass card with the explanation and, below it, the
// chips (or the sense palette).
void analyzeAddExplainer(QVBoxLayout *column, const QString &text, QWidget *chips)
{
    column->addLayout(analyzeInsetRow(new AnalyzeSectionHeader(QStringLiteral("What you'll get"))));
    column->addSpacing(10);
    auto *card = new DecoratedBox(stainedGlassSurfaceDecoration(kExplainerRadius));
    card->setObjectName(QStringLiteral("AnalyzeExplainerCard"));
    // Installed on the card at once, so the label and the chips become the card's children as they
    // are added.
    auto *inner = new QVBoxLayout(card);
    inner->setContentsMargins(16, 14, 16, 16);
    inner->setSpacing(12);
    auto *label = new ElidedTextLabel(text, fontPx(13.5), toQColor(AppColors::textSecondary()), 8, 1.4);
    label->setObjectName(QStringLiteral("AnalyzeExplainerText"));
    inner->addWidget(label);
    inner->addWidget(chips);
    column->addLayout(analyzeInsetRow(card));
}

QVBoxLayout *analyzeSectionColumn(QWidget *section)
{
    // Margins and spacing are zero because each section sets its gaps with addSpacing and its
    // sides with analyzeInsetRow. The heavy-verse body can thus span the full width and apply the
    // inset itself.
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

QDate analyzeTodayOr(QDate today)
{
    return today.isValid() ? today : QDate::currentDate();
}

} // namespace

// ---- sense palette ------------------------------------------------------------------------

AnalyzeSensePalette::AnalyzeSensePalette(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_pulse(new AnimationController(ticker ? *ticker : TickerProvider::system(), kSensePulse, this))
{
    setObjectName(QStringLiteral("AnalyzeSensePalette"));
    auto *wrap = new WrapRow(8, 8, this);
    m_wrap = wrap;
    const QList<AnalyzeSense> &senses = analyzeSensePaletteSenses();
    for (int i = 0; i < senses.size(); ++i) {
        // The chip captures its index, not an opacity, and asks the palette for the current value
        // at each paint. The index sets its place in the wave, so it has to follow the order of
        // the senses. The captured pointer stays valid because the chips are descendants of the
        // palette.
        auto *chip = new AnalyzeTintChip(senses.at(i).label, toQColor(interpretiveSenseColor(senses.at(i).key)),
            toQColor(AppColors::text()), [this, i] { return chipOpacity(i); });
        wrap->add(chip);
        m_chips.append(chip);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrap);
    // A tick only schedules repaints. Chip sizes do not depend on the pulse, so no layout work is
    // needed.
    connect(m_pulse, &AnimationController::valueChanged, this, [this] {
        for (QWidget *chip : std::as_const(m_chips)) {
            chip->update();
        }
    });
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, [this] { sync(); });
}

// The controller is a child and goes with the palette.
AnalyzeSensePalette::~AnalyzeSensePalette() = default;

double AnalyzeSensePalette::chipOpacity(int index) const
{
    // Tested at each call and not stored, so a repaint after a policy change already draws the
    // still opacity.
    if (!MotionPolicy::animationsEnabled()) {
        return kAnalyzeSenseStillOpacity;
    }
    return analyzeSenseChipOpacity(index, m_pulse->value());
}

bool AnalyzeSensePalette::hasHeightForWidth() const
{
    // The number of chip rows depends on the width, so the palette forwards its size questions to
    // the wrap. That is exact only while its own column has zero margins.
    return true;
}

int AnalyzeSensePalette::heightForWidth(int width) const
{
    return m_wrap->heightForWidth(width);
}

QSize AnalyzeSensePalette::sizeHint() const
{
    return m_wrap->sizeHint();
}

void AnalyzeSensePalette::sync()
{
    // The chips are repainted here as well, because a controller that has stopped sends no more
    // ticks and they would keep the last opacity drawn.
    MotionPolicy::syncEndless(this, *m_pulse, true);
    for (QWidget *chip : std::as_const(m_chips)) {
        chip->update();
    }
}

bool AnalyzeSensePalette::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Visibility is the other input to the pulse besides the motion policy, so both events lead to
    // the same sync.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        sync();
    }
    return handled;
}

// ---- sections -----------------------------------------------------------------------------

AnalyzeVerseWeightSection::AnalyzeVerseWeightSection(const AnalyzeHomeData &home, const std::optional<QString> &anchorLabel,
    std::function<void(const FeaturedVerse &)> onFeatured, QDate today, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeVerseWeightSection"));
    QVBoxLayout *column = analyzeSectionColumn(this);
    analyzeAddExplainer(column, analyzeVerseExplainer(anchorLabel), new AnalyzeSensePalette(nullptr, ticker));
    column->addSpacing(26);
    column->addLayout(
        analyzeInsetRow(new AnalyzeSectionHeader(QStringLiteral("Analysis of the day"), analyzeDateLabel(analyzeTodayOr(today)))));
    column->addSpacing(10);
    // Copied because the tap handler runs long after the constructor, when the home data passed by
    // reference may be gone.
    const FeaturedVerse verse = home.verseOfTheDay;
    column->addLayout(analyzeInsetRow(new AnalyzeFeaturedCard(
        verse,
        [onFeatured, verse] {
            // Callers may leave the callback empty; a tap then does nothing.
            if (onFeatured) {
                onFeatured(verse);
            }
        },
        nullptr, ticker)));
}

AnalyzeReferenceSection::AnalyzeReferenceSection(
    AnalyzeHub::ReferenceType type, const std::optional<QString> &first, const std::optional<QString> &second, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeReferenceSection"));
    analyzeAddExplainer(
        analyzeSectionColumn(this), analyzeReferenceExplainer(first, second), analyzeHueChips(analyzeReferenceTypeChips(type)));
}

AnalyzeSynthesisSection::AnalyzeSynthesisSection(
    const AnalyzeHomeData &, const std::optional<QString> &anchorLabel, int count, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeSynthesisSection"));
    analyzeAddExplainer(
        analyzeSectionColumn(this), analyzeSynthesisExplainer(anchorLabel, count), analyzeHueChips(analyzeSynthesisSampleThreads()));
}

// The heavy verses and their callback are stored because buildHeavy needs them later, while the
// topic card and the header copy what they need into their handlers.
AnalyzeTopicWeightSection::AnalyzeTopicWeightSection(
    const AnalyzeHomeData &home, AnalyzeSectionActions actions, QDate today, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_heavy(home.heavyVerses)
    , m_onHeavy(actions.onHeavyVerse)
{
    setObjectName(QStringLiteral("AnalyzeTopicWeightSection"));
    QVBoxLayout *column = analyzeSectionColumn(this);
    // The gap after the topic card is added inside this branch, so without a topic the section
    // starts directly with the heavy-verse header.
    if (home.topicOfTheDay) {
        column->addLayout(analyzeInsetRow(
            new AnalyzeSectionHeader(QStringLiteral("Topic analysis of the day"), analyzeDateLabel(analyzeTodayOr(today)))));
        column->addSpacing(10);
        const FeaturedTopicVerse topic = *home.topicOfTheDay;
        auto onTopic = actions.onTopicVerse;
        column->addLayout(analyzeInsetRow(new AnalyzeTopicFeaturedCard(
            topic,
            [onTopic, topic] {
                if (onTopic) {
                    onTopic(topic);
                }
            },
            nullptr, ticker)));
        column->addSpacing(26);
    }
    auto onBrowse = actions.onBrowseTopics;
    column->addLayout(analyzeInsetRow(
        new AnalyzeSectionHeader(QStringLiteral("Heaviest verses · Providence"), QStringLiteral("Browse topics"), [onBrowse] {
            if (onBrowse) {
                onBrowse();
            }
        })));
    // This has to stay the last item of the constructor: buildHeavy appends the cards to the end
    // of the column, right below this gap.
    column->addSpacing(10);
}

bool AnalyzeTopicWeightSection::event(QEvent *event)
{
    // The marker is an ancestor only once the section stands in its page.
    if (event->type() == QEvent::Show) {
        // Until the first Show heavyCards() is empty and heavyAsGrid() is false, whatever the
        // page. Show also arrives each time the section comes back from hiding; the cards are then
        // rebuilt only if the marker's answer has changed.
        const bool grid = AnalyzeRailsAsGrid::of(this);
        if (!m_built || grid != m_grid) {
            buildHeavy(grid);
        }
    }
    return QWidget::event(event);
}

void AnalyzeTopicWeightSection::buildHeavy(bool grid)
{
    m_built = true;
    m_grid = grid;
    // deleteLater waits for the event loop, so the old body is hidden first. Layouts skip hidden
    // widgets, and without this both bodies would briefly take up room in the column.
    if (m_heavyBody) {
        m_heavyBody->hide();
        m_heavyBody->deleteLater();
    }
    // Emptied before refilling so that heavyCards() lists the cards of the current body alone.
    m_heavyCards.clear();
    const double height = AnalyzeCardGridRules::scaledHeight(kHeavyBaseHeight, kSetupTextScale);
    for (const HeavyVerse &verse : std::as_const(m_heavy)) {
        auto onHeavy = m_onHeavy;
        auto tap = [onHeavy, verse] {
            if (onHeavy) {
                onHeavy(verse);
            }
        };
        // In a grid the width is left open for the grid to set; in the rail each card is fixed at
        // 200 px.
        m_heavyCards.append(new HeavyVerseCard(verse, tap, grid ? std::nullopt : std::optional<int>(kHeavyCardWidth)));
    }
    if (grid) {
        m_heavyBody = new AnalyzeCardGrid(height, m_heavyCards, kSectionInset, kHeavyGap, this);
    } else {
        m_heavyBody = analyzeSidewaysRail(m_heavyCards, int(std::round(height)), kHeavyGap, kSectionInset, this);
    }
    // The cast holds because analyzeSectionColumn installed a QVBoxLayout on this section in the
    // constructor.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_heavyBody);
    // Qt shows the existing children before it delivers the Show event, so a body made during that
    // event must be shown explicitly.
    m_heavyBody->show();
}

// The section is returned without a parent, and the caller takes charge of it.
QWidget *analyzeTopCard(
    const AnalyzeQueryState &state, const AnalyzeHomeData &home, const AnalyzeSectionActions &actions, QDate today, TickerProvider *ticker)
{
    const std::optional<QString> anchor = state.anchor() ? std::optional<QString>(state.anchor()->label()) : std::nullopt;
    switch (analyzeTopCardKind(state)) {
    case AnalyzeTopCardKind::synthesis:
        return new AnalyzeSynthesisSection(home, anchor, int(state.passages.size()));
    case AnalyzeTopCardKind::reference:
        // The second label needs at least two passages, since at(1) on a shorter list is out of
        // range. With one passage the section gets the anchor and no second label.
        return new AnalyzeReferenceSection(
            state.referenceType, anchor, state.passages.size() >= 2 ? std::optional<QString>(state.passages.at(1).label()) : std::nullopt);
    case AnalyzeTopCardKind::topic:
        return new AnalyzeTopicWeightSection(home, actions, today, nullptr, ticker);
    // Leaves the switch for the return below, which also gives a section for a value that no case
    // matches.
    case AnalyzeTopCardKind::interpretive:
        break;
    }
    return new AnalyzeVerseWeightSection(home, anchor, actions.onFeaturedVerse, today, nullptr, ticker);
}

// The switcher must be declared before the box in the class, because members are initialised in
// that order and the box wraps the switcher. The constructor ends with setInputs, so the card has
// content from the start.
AnalyzeTopCard::AnalyzeTopCard(const AnalyzeQueryState &state, const AnalyzeHomeData &home, AnalyzeSectionActions actions, QWidget *parent,
    TickerProvider *ticker, QDate today)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_ticker(ticker)
    , m_today(today)
    , m_switch(new KeyedCrossFade({kTopCardSwitch, Curves::easeOutCubic(), Curves::easeOutCubic()}, nullptr, ticker))
    , m_box(new AnimatedHeightBox(m_switch, kTopCardSwitch, Curves::easeOutCubic(), this, ticker))
{
    setObjectName(QStringLiteral("AnalyzeTopCard"));
    // Sections that have faded out must outlive the fade, because m_kept may hand them back later.
    m_switch->setKeepsViews(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_box);
    setInputs(state, home);
}

void AnalyzeTopCard::setInputs(const AnalyzeQueryState &state, const AnalyzeHomeData &home)
{
    // Resolved once per call, so the compared inputs and the new section use the same date. When
    // no date was given, a call after midnight works with the new day.
    const QDate today = analyzeTodayOr(m_today);
    const AnalyzeTopCardInputs inputs = analyzeTopCardInputs(state, home, today);
    const QString key = analyzeTopCardKey(state);
    // For a new key operator[] inserts an empty entry, whose null view counts as outdated below.
    // The reference stays valid because nothing else is inserted into the hash during this call.
    Kept &kept = m_kept[key];
    // The QPointer turns null if the view was destroyed elsewhere, which leads to a new section
    // instead of a dangling pointer.
    const bool stillTrue = kept.view && kept.inputs == inputs;
    if (m_switch->current() && m_switch->key() == key) {
        if (stillTrue) {
            return;
        }
        // The old view is remembered before the entry is overwritten and released only after the
        // switcher has its replacement. If it is destroyed during the replacement, this pointer is
        // null and nothing is deleted twice.
        QPointer<QWidget> stale = kept.view;
        kept = Kept{inputs, analyzeTopCard(state, home, m_actions, today, m_ticker)};
        m_switch->replaceContent(kept.view);
        if (stale) {
            stale->deleteLater();
        }
        return;
    }
    // Another key is showing, so this ends in a fade. Going from key A to B and back to A with
    // equal inputs hands back A's first view; with changed inputs that view is released and a new
    // one fades in.
    if (!stillTrue) {
        if (kept.view) {
            kept.view->deleteLater();
        }
        kept = Kept{inputs, analyzeTopCard(state, home, m_actions, today, m_ticker)};
    }
    m_switch->setContent(kept.view, key);
}
