/*
 * Builds the controls above and below the passage picker: the tab's header, the line that names
 * the mode, the mode chips and the call-to-action. Apart from the header, each control takes the
 * whole query state through setState, which its constructor also calls, and derives from it what
 * to show. A key or the present child decides whether the shown widget is updated in place or
 * replaced, so repeated calls with an unchanged state start no new transition. Taps only run the
 * callbacks given; the new look arrives with the next setState.
 */
#include "features/analyze/presentation/widgets/analyze_setup_controls.h"

#include "features/analyze/presentation/widgets/analyze_classic_rails.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/animated_height_box.h"
#include "shared/widgets/drawer_edge.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/feature_tour_button.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "shared/widgets/page_link_button.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/color.h"
#include "utils/ticker.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

using namespace std::chrono_literals;

// The height runs 50 ms longer than the cross-fade, so the space is still settling when the new
// content is fully shown.
constexpr auto kSetupHeightMove = 250ms;
constexpr auto kSetupSwitch = 200ms;
constexpr auto kChipMove = 150ms;
constexpr double kAnalyzeModeChipHeight = 34;
constexpr double kCtaHeight = 52;

// The mode line's row: the count in muted grey, a dot, the mode's name and, in synthesis,
// the "DEEP" badge.
class AnalyzeModeLineRow : public QWidget
{
public:
    // The texts are taken from the state once and there is no setter, so another count or mode
    // needs a new row; AnalyzeModeLine::setState makes it.
    AnalyzeModeLineRow(const AnalyzeQueryState &state, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_count(analyzePassageCountText(int(state.passages.size())))
        , m_mode(analyzeModeName(state.mode()))
        , m_deep(state.mode() == AnalyzeMode::synthesis)
    {
        setObjectName(QStringLiteral("AnalyzeModeLineRow"));
        setFixedHeight(30);
        // The words are painted by hand rather than held in labels, so the accessible name is what
        // carries them to assistive tools.
        setAccessibleName(texts().join(QLatin1Char(' ')));
    }

    QStringList texts() const
    {
        QStringList out{m_count, m_mode};
        if (m_deep) {
            out.append(QStringLiteral("DEEP"));
        }
        return out;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFont font = fontPx(11, QFont::ExtraBold);
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        const double cy = height() / 2.0;
        // One text line's height centred on the row, so the count and the mode share a baseline.
        const QRectF line(0, cy - metrics.height() / 2, width(), metrics.height());
        // x is the running left edge; each part is drawn there and then moves it by its own width
        // and gap.
        double x = 0;
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(x, line.top(), width(), line.height()), Qt::AlignLeft | Qt::AlignVCenter, m_count);
        x += metrics.horizontalAdvance(m_count) + 8;
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::textMuted()));
        // With a count 80 wide, x is now 88, the dot is centred at 89.5 and the mode's name starts
        // at 99.
        painter.drawEllipse(QPointF(x + 1.5, cy), 1.8, 1.8);
        x += 11;
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QRectF(x, line.top(), width() - x, line.height()), Qt::AlignLeft | Qt::AlignVCenter, m_mode);
        x += metrics.horizontalAdvance(m_mode) + 10;
        if (m_deep) {
            const QFont badgeFont = fontPx(9.5, QFont::Black);
            const QFontMetricsF badgeMetrics(badgeFont);
            const QString deep = QStringLiteral("DEEP");
            // The width leaves 7 on each side of the word, and a radius of half the 18 height
            // makes the ends fully round. In the 30 high row the badge runs from 6 to 24.
            const QRectF badge(x, cy - 9, badgeMetrics.horizontalAdvance(deep) + 14, 18);
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::text()));
            painter.drawRoundedRect(badge, 9, 9);
            painter.setFont(badgeFont);
            painter.setPen(toQColor(AppColors::background()));
            painter.drawText(badge, Qt::AlignCenter, deep);
        }
    }

private:
    QString m_count;
    QString m_mode;
    bool m_deep;
};

// The call-to-action's button; its content follows the mode in place.
class AnalyzeCtaButton : public QWidget
{
public:
    AnalyzeCtaButton(AnalyzeCtaContent content, std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("AnalyzeCtaButton"));
        setFixedHeight(int(kCtaHeight));
        setCursor(Qt::PointingHandCursor);
        // Goes through setContent so that the semantic label is set from the start, not only at
        // the first change of mode.
        setContent(std::move(content));
    }

    void setContent(AnalyzeCtaContent content)
    {
        m_content = std::move(content);
        // Marked again with each content, because the label changes with the mode while the button
        // stays the same widget.
        markAsSemanticButton(this, m_content.label);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor fill = toQColor(AppColors::text());
        if (m_down) {
            fill = fill.lighter(130);
        }
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
        const QColor ink = toQColor(AppColors::background());
        const QFont font = fontPx(15, QFont::Bold);
        const QFontMetricsF metrics(font);
        const double icon = 20;
        const double gap = 8;
        const double textWidth = metrics.horizontalAdvance(m_content.label);
        // Icon, gap and text are centred as one group. In a width of 350 with a text of 122 the
        // group is 150 wide, so the icon starts at 100 and the text at 128.
        const double left = (width() - icon - gap - textWidth) / 2;
        MaterialIcons::paint(painter, QRectF(left, (height() - icon) / 2, icon, icon), m_content.icon, ink, 19);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(left + icon + gap, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, m_content.label);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Assigned rather than only set: pressing another button during a left press clears the
        // flag, and the release then counts as no tap.
        m_down = event->button() == Qt::LeftButton;
        update();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool tap = m_down && rect().contains(event->position().toPoint());
        // The pressed look is cleared before the action runs, since the action may change or
        // remove this button.
        m_down = false;
        update();
        if (tap && m_onTap) {
            // Runs a copy: the action may lead to a setState that drops this button, and the
            // member function would then be destroyed while still running. Touch no member after
            // the call.
            auto run = m_onTap;
            run();
        }
    }

private:
    AnalyzeCtaContent m_content;
    std::function<void()> m_onTap;
    bool m_down = false;
};

// Mixes each channel, alpha included, in a straight line: t 0 gives a, t 1 gives b, and a red
// going from 0.2 to 1.0 is 0.4 at t 0.25. A t outside 0 to 1 would run past the two colours.
QColor setupMix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

// ---- header -----------------------------------------------------------------------------

AnalyzeHeader::AnalyzeHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeHeader"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The side is read once, from the parent given, so the header must be built with its real
    // parent; moving it to another shell later leaves the toggle where it is.
    const bool trailing = shellDrawerToggleTrailing(parent);
    if (!trailing) {
        row->addWidget(new DrawerToggleButton(false, this));
    }
    auto *title = new QLabel(QStringLiteral("Analyze"), this);
    title->setObjectName(QStringLiteral("AnalyzeHeaderTitle"));
    title->setFont(fontPx(30, QFont::ExtraBold));
    setTextColor(title, AppColors::text());
    row->addWidget(title);
    row->addWidget(new FeatureTourButton(FeatureTour::analyze, false, this));
    // Takes the spare width, which pushes the link, and a trailing toggle after it, to the right
    // edge.
    row->addStretch(1);
    // The charts of the user's own study graph, beside the analyses of passages.
    auto *analytics = new PageLinkButton(QStringLiteral("Analytics"), QStringLiteral("/analytics"), QStringLiteral("insights"), this);
    analytics->setObjectName(QStringLiteral("analyze-analytics-link"));
    row->addWidget(analytics, 0, Qt::AlignVCenter);
    if (trailing) {
        row->addWidget(new DrawerToggleButton(false, this));
        // Room kept free after the toggle for the shell's corner, rounded up so that whole pixels
        // cover all of it.
        row->addSpacing(int(std::ceil(shellHeaderCornerReserve(parent))));
    }
    column->addLayout(row);
    auto *subtitle = new QLabel(QStringLiteral("Enter one or more passages"), this);
    subtitle->setObjectName(QStringLiteral("AnalyzeHeaderSubtitle"));
    subtitle->setFont(fontPx(14));
    setTextColor(subtitle, AppColors::textSecondary());
    column->addWidget(subtitle);
}

// ---- mode line ----------------------------------------------------------------------------

AnalyzeSwitchingLine::AnalyzeSwitchingLine(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_ticker(ticker)
    , m_switch(new KeyedCrossFade({kSetupSwitch, Curves::easeOutCubic(), Curves::easeOutCubic()}, nullptr, ticker))
    , m_box(new AnimatedHeightBox(m_switch, kSetupHeightMove, Curves::easeOutCubic(), this, ticker))
{
    // The switcher is made without a parent and handed to the height box, which is the only widget
    // in this layout. Members are initialised in the order of their declaration, so m_switch must
    // stay declared before m_box.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_box);
}

AnalyzeModeLine::AnalyzeModeLine(const AnalyzeQueryState &state, QWidget *parent, TickerProvider *ticker)
    : AnalyzeSwitchingLine(parent, ticker)
{
    setState(state);
}

void AnalyzeModeLine::setState(const AnalyzeQueryState &state)
{
    if (state.passages.isEmpty()) {
        // No passage has its own key, so the first passage chosen afterwards counts as a change
        // and gets a row.
        switcher()->setContent(nullptr, QStringLiteral("none"));
        return;
    }
    const QString key = analyzeModeLineKey(state);
    // An equal key leaves the row alone, so a state that differs only in something the key leaves
    // out does not fade. The second test still builds a row when the key matches but nothing is
    // shown.
    if (switcher()->key() != key || !switcher()->current()) {
        switcher()->setContent(new AnalyzeModeLineRow(state), key);
    }
}

QStringList AnalyzeModeLine::texts() const
{
    // The row class has no Q_OBJECT macro, so qobject_cast cannot be used here. With nothing shown
    // the cast gives null and the list is empty.
    const auto *row = dynamic_cast<const AnalyzeModeLineRow *>(switcher()->current());
    return row ? row->texts() : QStringList();
}

// ---- chips --------------------------------------------------------------------------------

AnalyzeModeChip::AnalyzeModeChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_label(label)
    , m_selected(selected)
    , m_onTap(std::move(onTap))
    , m_selection(new AnimationController(ticker ? *ticker : TickerProvider::system(), kChipMove, this))
{
    setFixedHeight(int(kAnalyzeModeChipHeight));
    setCursor(Qt::PointingHandCursor);
    markAsSemanticButton(this, label);
    // Set before the signal is connected, so a new chip starts at its resting look with no
    // animation.
    m_selection->setValue(selected ? 1.0 : 0.0);
    connect(m_selection, &AnimationController::valueChanged, this, [this] { update(); });
}

void AnalyzeModeChip::setSelected(bool selected)
{
    // Returns early because setState passes the selection to all chips on each update; an
    // unchanged one must not start its animation again.
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    MotionPolicy::animate(*m_selection, selected ? 1.0 : 0.0, kChipMove, Curves::easeOutCubic());
}

double AnalyzeModeChip::selectionNow() const
{
    return m_selection->value();
}

QSize AnalyzeModeChip::sizeHint() const
{
    // The font must be the one paintEvent uses, or the label would not fit. A label 61.2 wide
    // gives 62 + 32 = 94, which leaves 16 on each side.
    const QFontMetricsF metrics(fontPx(13, QFont::DemiBold));
    return {int(std::ceil(metrics.horizontalAdvance(m_label))) + 32, int(kAnalyzeModeChipHeight)};
}

void AnalyzeModeChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One value drives all three colours. The fill moves towards the text colour while the label
    // moves towards the background, so the two trade places together.
    const double t = selectionNow();
    const QColor text = toQColor(AppColors::text());
    const QColor fill = setupMix(toQColor(AppColors::surface()), text, t);
    const QColor outline = setupMix(toQColor(AppColors::border()), text, t);
    const QColor label = setupMix(toQColor(AppColors::textSecondary()), toQColor(AppColors::background()), t);
    // Half a pixel in on each side keeps the 1 wide outline inside the widget. At the height of 34
    // the box is 33 high and its radius 16.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(fontPx(13, QFont::DemiBold));
    painter.setPen(label);
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

void AnalyzeModeChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        // Copied first, as the tap may end in a new row that drops this chip. The chip does not
        // select itself; that waits for setSelected.
        auto run = m_onTap;
        run();
    }
}

AnalyzeModeChipRow::AnalyzeModeChipRow(const QList<AnalyzeModeChip *> &chips, QWidget *parent)
    : QWidget(parent)
    , m_chips(chips)
{
    setObjectName(QStringLiteral("AnalyzeModeChipRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QList<QWidget *> cards(chips.begin(), chips.end());
    for (AnalyzeModeChip *chip : chips) {
        // Fixed from the label once, so the strip scrolls when the chips outgrow it instead of
        // squeezing them.
        chip->setFixedWidth(chip->sizeHint().width());
    }
    column->addWidget(analyzeSidewaysRail(cards, int(kAnalyzeModeChipHeight), 8, 0, this));
    setFixedHeight(int(kAnalyzeModeChipHeight));
}

AnalyzeModeChips::AnalyzeModeChips(const AnalyzeQueryState &state, std::function<void(WeightKind)> setWeightKind,
    std::function<void(AnalyzeHub::ReferenceType)> setReferenceType, QWidget *parent, TickerProvider *ticker)
    : AnalyzeSwitchingLine(parent, ticker)
    , m_setWeightKind(std::move(setWeightKind))
    , m_setReferenceType(std::move(setReferenceType))
{
    setState(state);
}

QWidget *AnalyzeModeChips::makeRow(const QList<AnalyzeModeChipSpec> &specs)
{
    QList<AnalyzeModeChip *> chips;
    for (const AnalyzeModeChipSpec &spec : specs) {
        // Copied into the callback, because spec refers to an entry of the caller's list, which is
        // gone by the time of a tap.
        const auto value = spec.value;
        chips.append(new AnalyzeModeChip(
            spec.label, spec.selected,
            [this, value] {
                // The value holds either a weight kind or a reference type, and its type picks the
                // setter. Another alternative added to the variant would reach std::get below and
                // throw, so it needs a branch here.
                if (const auto *kind = std::get_if<WeightKind>(&value)) {
                    if (m_setWeightKind) {
                        m_setWeightKind(*kind);
                    }
                } else if (m_setReferenceType) {
                    m_setReferenceType(std::get<AnalyzeHub::ReferenceType>(value));
                }
            },
            nullptr, ticker()));
    }
    return new AnalyzeModeChipRow(chips);
}

void AnalyzeModeChips::setState(const AnalyzeQueryState &state)
{
    const QList<AnalyzeModeChipSpec> specs = analyzeModeChips(state);
    // The key is the mode alone: a new selection within a mode updates the chips in place, and
    // only another mode brings a new row.
    const QString key = QString::number(int(state.mode()));
    if (specs.isEmpty()) {
        // Passing the mode's key with no content lets the old chips leave, and a later mode with
        // chips still differs from it.
        switcher()->setContent(nullptr, key);
        return;
    }
    if (switcher()->key() == key && row()) {
        const QList<AnalyzeModeChip *> &chips = row()->chips();
        // Chips and specs are paired by position, and only the selection is refreshed. The specs
        // of one mode must therefore keep their order, labels and values, since a chip keeps those
        // it was built with. The loop stops at the shorter list.
        for (qsizetype i = 0; i < chips.size() && i < specs.size(); ++i) {
            chips.at(i)->setSelected(specs.at(i).selected);
        }
        return;
    }
    switcher()->setContent(makeRow(specs), key);
}

AnalyzeModeChipRow *AnalyzeModeChips::row() const
{
    return qobject_cast<AnalyzeModeChipRow *>(switcher()->current());
}

// ---- call-to-action ---------------------------------------------------------------------------

AnalyzeCta::AnalyzeCta(const AnalyzeQueryState &state, std::function<void()> onAnalyze, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_onAnalyze(std::move(onAnalyze))
    , m_box(new AnimatedHeightBox(nullptr, kSetupHeightMove, Curves::easeOutCubic(), this, ticker))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_box);
    // Comes last because setState works on the box, which is made empty and gets its first button
    // here.
    setState(state);
}

void AnalyzeCta::setState(const AnalyzeQueryState &state)
{
    if (state.passages.isEmpty()) {
        m_box->setChild(nullptr);
        return;
    }
    const AnalyzeCtaContent content = analyzeCtaContent(state.mode());
    // The static_cast holds only because this method is the one place that fills the box, with
    // this class or null; another kind of child would break it. The button is kept across modes
    // and its height is fixed, so a change of mode moves no height.
    if (auto *shown = static_cast<AnalyzeCtaButton *>(m_box->child())) {
        shown->setContent(content);
        return;
    }
    // The wrapper is itself never empty, so the button's own check passes and the test for a
    // missing action has to be made inside.
    m_box->setChild(new AnalyzeCtaButton(content, [this] {
        if (m_onAnalyze) {
            m_onAnalyze();
        }
    }));
}

QWidget *AnalyzeCta::button() const
{
    return m_box->child();
}
