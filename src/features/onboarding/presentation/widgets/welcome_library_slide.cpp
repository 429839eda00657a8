/*
 * Runs the library step of the welcome carousel: an offer page with a button per kit size, then a
 * download page with a progress ring over a slowly brightening wall. A choice on the offer reaches
 * startDownload, which swaps the page, starts a timer and then hands the jobs to the controller.
 * From then on the controller's signal, the timer and the finishing steps all meet in
 * refreshStage, which computes a fresh stage value and pushes it down to the ring, the words and
 * the buttons. Taps travel back up through callbacks, and leaving goes through finishOnboarding,
 * which can be tried again after a failure.
 */
#include "features/onboarding/presentation/widgets/welcome_library_slide.h"

#include "features/onboarding/presentation/widgets/library_wall.h"
#include "features/onboarding/presentation/widgets/setup_progress_circle.h"
#include "services/library/library_bulk_install_controller.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Writes a colour for a style sheet. `alpha` multiplies the colour's own alpha instead of
// replacing it: 0.55 on an opaque colour gives 0.55, on a half transparent one about 0.275.
QString rgba(QColor color, double alpha = 1.0)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha * color.alphaF());
}

// The style sheet sets the text colour and clears the background, so whatever lies behind the
// label shows through. Font size and weight go through the QFont instead. Wrapping lets long copy
// grow downwards in a narrow window.
QLabel *centredLabel(const QString &text, double px, int weight, const QString &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    return label;
}

// The offer's crest: a tinted disc, a ring and the download cloud.
class OfferCrest : public QWidget
{
public:
    explicit OfferCrest(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("library-offer-crest"));
        setFixedSize(148, 148);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor primary = toQColor(AppColors::primary());
        QColor fill = primary;
        fill.setAlphaF(0.10f);
        QColor ring = primary;
        ring.setAlphaF(0.35f);
        painter.setBrush(fill);
        painter.setPen(QPen(ring, 4));
        // The pen is centred on the outline, so the 4 px ring reaches 2 px beyond this box on each
        // side. With the 2 px inset it ends exactly at the 148 px edge and is not clipped.
        painter.drawEllipse(QRectF(2, 2, 144, 144));
        MaterialIcons::paint(painter, QRectF(0, 0, 148, 148), QStringLiteral("cloud_download"), primary, 56);
    }
};

// Carries the size estimate to the slide once it arrives. Both arguments are taken by value so
// that they live in the coroutine's own frame: the slide, and the callable in its m_deps, may be
// gone before the fetch ends. Without a fetch function nothing is reported, and the complete kit
// stays disabled as in the offer's initial state.
Task<> loadCompleteSize(QPointer<WelcomeLibrarySlide> slide, std::function<Task<std::optional<qint64>>()> fetch)
{
    if (!fetch) {
        co_return;
    }
    auto fetching = fetch();
    const std::optional<qint64> size = co_await fetching;
    // The QPointer turns null when the slide is destroyed during the wait; the result is then
    // dropped.
    if (slide) {
        slide->setCompleteSize(size);
    }
}

} // namespace

_Pool::_Pool(int diameter, QList<Stop> stops, QWidget *parent)
    : QWidget(parent)
    , m_stops(std::move(stops))
{
    setFixedSize(diameter, diameter);
    // The pools lie over the library wall and under the ring; mouse events pass through them to
    // what is behind.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void _Pool::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double r = width() / 2.0;
    QRadialGradient glow(QPointF(r, r), r);
    // Stops are fractions of the radius. The dark pool is 340 px wide, so its stop at 0.7 makes it
    // fully transparent 119 px from the centre, well before the widget's edge. fromRgba keeps the
    // alpha byte, which the plain QColor constructor for such a value would ignore.
    for (const Stop &stop : m_stops) {
        glow.setColorAt(stop.at, QColor::fromRgba(stop.color));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(rect());
}

// Builds the page once, from top to bottom. The two stretches of equal weight keep the column
// vertically centred while there is room; when there is not, the scroll area takes over. Tier
// buttons are made in the order of libraryKitTiers(), and relabel relies on that order to match a
// button with its tier by index.
LibrarySetupOfferView::LibrarySetupOfferView(
    std::function<void(const LibraryKitTier &)> onChoose, std::function<void()> onSkip, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_onChoose(std::move(onChoose))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    // The view itself never holds the focus: when the carousel's footer hides its button the
    // focus moves on to the slide, and a focused view would draw its frame round the page.
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);
    auto *content = new QWidget;
    scroll->setWidget(content);
    auto *centre = new QVBoxLayout(content);
    centre->setContentsMargins(32, 24, 32, 24);
    centre->addStretch(1);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    centre->addLayout(column);
    centre->addStretch(1);

    column->addWidget(new OfferCrest(content), 0, Qt::AlignHCenter);
    column->addSpacing(32);
    const QColor text = toQColor(AppColors::text());
    column->addWidget(centredLabel(QStringLiteral("Add a free offline library?"), 24, 800, rgba(text), content));
    column->addSpacing(12);
    column->addWidget(
        centredLabel(QStringLiteral("Creeds & Confessions, hymnals, letters, bible image stories, commentary, and the Greek & "
                                    "Hebrew lexicon — ready even without signal. Change anytime in Library."),
            15, 400, rgba(toQColor(AppColors::textSecondary())), content));
    column->addSpacing(32);

    const QColor primary = toQColor(AppColors::primary());
    const QColor background = toQColor(AppColors::background());
    const QColor muted = toQColor(AppColors::textMuted());
    const auto &tiers = libraryKitTiers();
    for (int i = 0; i < tiers.size(); ++i) {
        auto *button = new QPushButton(content);
        button->setCursor(Qt::PointingHandCursor);
        QFont font = fontPx(15, QFont::Bold);
        button->setFont(font);
        button->setMinimumHeight(52);
        // Three looks mark the choices: the first tier is filled, the following ones are outlined,
        // and the complete tier has no border of its own because the gradient ring drawn round it
        // takes that place. The first test wins, so the tier at index 0 is filled whatever its
        // kind.
        if (i == 0) {
            button->setStyleSheet(
                QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 26px; padding: 16px; }")
                    .arg(rgba(primary), rgba(background)));
        } else if (!tiers[i].isComplete) {
            button->setStyleSheet(
                QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 26px; "
                               "padding: 16px; } QPushButton:disabled { color: %3; }")
                    .arg(rgba(primary), rgba(primary, 0.55), rgba(muted)));
        } else {
            button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; padding: 16px; } "
                                                 "QPushButton:disabled { color: %2; }")
                                      .arg(rgba(primary), rgba(muted)));
        }
        // The handler keeps its own copy of the tier, so a later click does not depend on the
        // loop's variables.
        const LibraryKitTier tier = tiers[i];
        connect(button, &QPushButton::clicked, this,
            [this, tier] { runGuarded([&] { m_onChoose(tier); }, QStringLiteral("LibrarySetupOfferView")); });
        m_tierButtons.append(button);
        if (tiers[i].isComplete) {
            QColor underlay = text;
            underlay.setAlphaF(0.35f);
            // The ring is built round the button and goes into the column in its place. Adding the
            // button to the column as well would take it out of the ring.
            auto *ring = new AnimatedGradientBorder(
                button, AnimatedGradientBorder::Options::rainbow(60, 2.2, 5, fromQColor(underlay)), content, ticker);
            m_completeRing = ring;
            column->addWidget(ring);
        } else {
            column->addWidget(button);
            column->addSpacing(8);
        }
    }
    column->addSpacing(10);
    auto *note = centredLabel(
        QStringLiteral("Larger kits are best on Wi-Fi. Narration streams online either way."), 12, 400, rgba(muted), content);
    column->addWidget(note);
    column->addSpacing(4);
    m_skip = new QPushButton(QStringLiteral("Skip for now"), content);
    m_skip->setCursor(Qt::PointingHandCursor);
    m_skip->setFont(fontPx(14, QFont::DemiBold));
    m_skip->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; padding: 14px; }")
                              .arg(rgba(toQColor(AppColors::textSecondary()))));
    connect(m_skip, &QPushButton::clicked, this, [onSkip] { runGuarded(onSkip, QStringLiteral("LibrarySetupOfferView")); });
    column->addWidget(m_skip);
    // Gives the buttons their first texts. No size is known yet, so the complete kit starts
    // disabled with its ring at rest.
    relabel();
}

// Takes two values because a missing size has two meanings: not known yet (no size, flag false,
// the initial state) and not obtainable (no size, flag true). Both keep the complete kit disabled;
// the flag is passed on to the label's wording.
void LibrarySetupOfferView::setCompleteSize(std::optional<qint64> completeSizeBytes, bool sizeUnavailable)
{
    m_completeSize = completeSizeBytes;
    m_sizeUnavailable = sizeUnavailable;
    relabel();
}

// Rewrites all the tier texts as "label · size". It needs one button per tier in the same order,
// so it may run only after the constructor's loop has filled m_tierButtons.
void LibrarySetupOfferView::relabel()
{
    const auto &tiers = libraryKitTiers();
    for (int i = 0; i < tiers.size(); ++i) {
        const auto &tier = tiers[i];
        m_tierButtons[i]->setText(tier.label + QStringLiteral(" · ")
            + libraryTierSizeLabel(tier.budgetBytes, tier.isComplete, m_completeSize, m_sizeUnavailable));
        if (tier.isComplete) {
            // The complete kit waits for its estimate; its ring turns only while it can be chosen.
            m_tierButtons[i]->setEnabled(m_completeSize.has_value());
            if (auto *ring = qobject_cast<AnimatedGradientBorder *>(m_completeRing)) {
                ring->setAnimate(m_completeSize.has_value());
            }
        }
    }
}

// Creates both versions of the words and of the footer up front, then lets setState choose between
// them. The two cross-fades share one motion but are switched separately. m_copy must exist before
// makeCopy runs, since it is the parent of what makeCopy creates.
LibrarySetupProgressView::LibrarySetupProgressView(
    std::function<void()> onContinue, std::function<void()> onMore, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 8, 32, 8);
    column->setSpacing(0);

    const KeyedCrossFade::Motion fade{std::chrono::milliseconds(kFadeMs), Curves::easeInOut(), Curves::easeInOut()};
    m_copy = new KeyedCrossFade(fade, this, ticker);
    // setState hands the same widgets back to the fade again and again, and title() and body()
    // compare against them, so they have to outlive being swapped out.
    m_copy->setKeepsViews(true);
    // Both copies and both footers belong to their cross-fade from the start; the one not
    // shown waits hidden.
    const auto makeCopy = [this](const QString &title, const QString &body, QLabel *&titleLabel, QLabel *&bodyLabel) {
        auto *copy = new QWidget(m_copy);
        copy->hide();
        auto *layout = new QVBoxLayout(copy);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        titleLabel = centredLabel(title, 24, 800, QStringLiteral("white"), copy);
        bodyLabel = centredLabel(body, 15, 400, QStringLiteral("rgba(255,255,255,0.82)"), copy);
        layout->addWidget(titleLabel);
        layout->addSpacing(12);
        layout->addWidget(bodyLabel);
        return copy;
    };
    m_workingCopy = makeCopy(QStringLiteral("Setting up your library"),
        QStringLiteral("Hang tight — we're downloading your topics, a few sample note maps, and a little offline library to get you "
                       "started."),
        m_workingTitle, m_workingBody);
    m_doneCopy = makeCopy(QStringLiteral("You're all set!"),
        QStringLiteral("Your library is ready. Welcome to Vellumar — let's open the Word together."), m_doneTitle, m_doneBody);
    column->addWidget(m_copy);
    column->addSpacing(26);

    m_footer = new KeyedCrossFade(fade, this, ticker);
    m_footer->setKeepsViews(true);
    m_buttons = new QWidget(m_footer);
    m_buttons->hide();
    auto *buttons = new QVBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(4);
    m_continue = new QPushButton(QStringLiteral("Continue to App"), m_buttons);
    m_continue->setCursor(Qt::PointingHandCursor);
    m_continue->setFont(fontPx(15, QFont::Bold));
    m_continue->setMaximumWidth(360);
    // This colour becomes the button's text and the spinner on the primary fill. When the theme's
    // background is not opaque, the surface colour is used, as a see-through text colour would
    // fade into the fill.
    const QColor background = toQColor(AppColors::background().isOpaque() ? AppColors::background() : AppColors::surface());
    m_continue->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 26px; padding: 16px; }")
                                  .arg(rgba(toQColor(AppColors::primary())), rgba(background)));
    // Full width up to 360 px, centred.
    m_continue->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *continueRow = new QHBoxLayout;
    continueRow->addStretch(1);
    // The large stretch gives the button nearly the whole row until it reaches its 360 px maximum;
    // the equal side stretches share the rest. A row of 500 px leaves 140, so 70 on either side.
    continueRow->addWidget(m_continue, 1000);
    continueRow->addStretch(1);
    buttons->addLayout(continueRow);
    // The spinner is a child of the button and belongs to no layout, so setState has to give it
    // its size.
    auto *spinner = new CircularProgress(20, 2, m_continue, ticker);
    spinner->setColor(fromQColor(background));
    spinner->hide();
    m_spinner = spinner;
    m_more = new QPushButton(QStringLiteral("Download more content"), m_buttons);
    m_more->setCursor(Qt::PointingHandCursor);
    m_more->setFont(fontPx(14, QFont::DemiBold));
    m_more->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: rgba(255,236,214,0.82); border: none; padding: 14px 20px; }"));
    buttons->addWidget(m_more, 0, Qt::AlignHCenter);
    m_wait = centredLabel(QStringLiteral("This only takes a moment…"), 13, 400, QStringLiteral("rgba(255,236,214,0.6)"), m_footer);
    m_wait->hide();
    column->addWidget(m_footer);
    connect(m_continue, &QPushButton::clicked, this, [onContinue] { runGuarded(onContinue, QStringLiteral("LibrarySetupProgressView")); });
    connect(m_more, &QPushButton::clicked, this, [onMore] { runGuarded(onMore, QStringLiteral("LibrarySetupProgressView")); });
    // Comes last because it touches both fades, both buttons and the spinner. The view starts with
    // the working words and the wait line.
    setState(false, false, false);
}

QLabel *LibrarySetupProgressView::title() const
{
    // The fade's current view decides, so during a transition this already names the incoming
    // label. Whatever is not the finished copy counts as the working one.
    return m_copy->current() == m_doneCopy ? m_doneTitle : m_workingTitle;
}

QLabel *LibrarySetupProgressView::body() const
{
    return m_copy->current() == m_doneCopy ? m_doneBody : m_workingBody;
}

QString LibrarySetupProgressView::footerKey() const
{
    return m_footer->key();
}

// Words and footer follow different flags: `finished` false with `canContinue` true shows "Setting
// up your library" above usable buttons. The key "continue" is also what showsButtons() looks for,
// so the two strings must stay equal.
void LibrarySetupProgressView::setState(bool finished, bool canContinue, bool finishing)
{
    m_copy->setContent(finished ? m_doneCopy : m_workingCopy, finished ? QStringLiteral("finished") : QStringLiteral("working"));
    m_footer->setContent(
        canContinue ? m_buttons : static_cast<QWidget *>(m_wait), canContinue ? QStringLiteral("continue") : QStringLiteral("wait"));
    // While the intro is being finished the button turns into a spinner and nothing takes taps.
    m_continue->setText(finishing ? QString() : QStringLiteral("Continue to App"));
    m_spinner->setVisible(finishing);
    // Measured again at each call, because the layout may have resized the button since the last
    // one.
    m_spinner->setGeometry(QRect(QPoint(0, 0), m_continue->size()));
    m_continue->setEnabled(!finishing);
    m_more->setEnabled(!finishing);
}

// Splits the stage into a stretching area for the picture and the words below it. The area has no
// layout: its children overlap, and placeArea positions them. The starting 0.14 appears in the
// fade, the wall and m_wallTarget; the three must agree, or setState could take the wall to be at
// its target while it shows another opacity.
LibraryDownloadStage::LibraryDownloadStage(
    std::function<void()> onContinue, std::function<void()> onMore, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_wallFade(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kWallFadeMs),
          AnimationController::Options{.value = 0.14}, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_area = new QWidget(this);
    column->addWidget(m_area, 1);
    m_wall = new LibraryWall(0.14, m_area, ticker);
    m_darkPool = new _Pool(340, {{0, 0xF7160D06}, {0.36, 0xE6160D06}, {0.7, 0x00160D06}}, m_area);
    m_warmPool = new _Pool(240, {{0, 0x42D65C1C}, {0.45, 0x14D65C1C}, {0.68, 0x00D65C1C}}, m_area);
    m_circle = new SetupProgressCircle(false, std::nullopt, m_area, ticker);
    m_progress = new LibrarySetupProgressView(std::move(onContinue), std::move(onMore), this, ticker);
    column->addWidget(m_progress);
    // The area can change size while the stage does not, for example when the words below need
    // another line, so its own resize events are watched as well.
    m_area->installEventFilter(this);
    // With the wall as the connection's context, the link ends when the wall is destroyed.
    connect(m_wallFade, &AnimationController::valueChanged, m_wall, [this](double value) { m_wall->setOpacity(value); });
    setMinimumHeight(minimumStageHeight());
}

void LibraryDownloadStage::setTextScale(double scale)
{
    m_textScale = scale;
    setMinimumHeight(minimumStageHeight());
}

int LibraryDownloadStage::minimumStageHeight() const
{
    // Rounded up so that the stage never falls below the exact height: scale 1 gives 510 px, scale
    // 1.5 gives 650 px.
    return int(std::ceil(230 + 280 * m_textScale));
}

// Spreads one stage value over the wall, the ring and the words. A finished stage counts as full
// progress whatever the number says, and unknown progress counts as 0 for the wall. Half way gives
// 0.14 + 0.14 × 0.5 = 0.21.
void LibraryDownloadStage::setState(const LibrarySetupStage &stage, bool finishing)
{
    const double shown = stage.finished ? 1.0 : stage.overallProgress.value_or(0.0);
    const double target = 0.14 + 0.14 * shown;
    // Repeated calls with the same progress leave a running fade alone; without this test each
    // controller signal would start it again.
    if (target != m_wallTarget) {
        m_wallTarget = target;
        MotionPolicy::animate(*m_wallFade, target, std::chrono::milliseconds(kWallFadeMs));
    }
    // The ring gets the optional itself, so unknown progress reaches it as unknown and not as 0.
    m_circle->setState(stage.finished, stage.overallProgress);
    m_progress->setState(stage.finished, stage.canContinue, finishing);
}

void LibraryDownloadStage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeArea();
}

bool LibraryDownloadStage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize) {
        placeArea();
    }
    // The resize is only observed here; it still goes on to the area.
    return QWidget::eventFilter(watched, event);
}

// Stacks the area's children round its centre. The offsets 170 and 120 are half the pools'
// diameters of 340 and 240 and must change together with them.
void LibraryDownloadStage::placeArea()
{
    const QRect area(QPoint(0, 0), m_area->size());
    m_wall->setGeometry(area);
    m_darkPool->move(area.center() - QPoint(170, 170));
    m_warmPool->move(area.center() - QPoint(120, 120));
    // A widget without a layout or a hint of its own reports an invalid size hint; the ring then
    // keeps its present size.
    const QSize circle = m_circle->sizeHint().isValid() && m_circle->sizeHint().width() > 0 ? m_circle->sizeHint() : m_circle->size();
    m_circle->resize(circle);
    m_circle->move(area.center() - QPoint(circle.width() / 2, circle.height() / 2));
    // The order of the raises sets the stacking: dark glow, warm glow, then the ring on top. The
    // wall is not raised and stays at the bottom.
    m_darkPool->raise();
    m_warmPool->raise();
    m_circle->raise();
}

// Wires the two pages to the slide. Skipping and continuing both leave for "/bible", asking for
// more content leaves for "/library". The offer is added first and so is the page shown at the
// start, as a stacked layout makes its first widget current.
WelcomeLibrarySlide::WelcomeLibrarySlide(WelcomeLibrarySlideDeps deps, std::function<void()> onDownloadStarted, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_onDownloadStarted(std::move(onDownloadStarted))
{
    // startDownload and the destructor use the scheduler without a null test, so it is settled
    // before anything else.
    if (!m_deps.scheduler) {
        m_deps.scheduler = &Scheduler::system();
    }
    m_pages = new QStackedLayout(this);
    m_offer = new LibrarySetupOfferView([this](const LibraryKitTier &tier) { startDownload(tier); },
        [this] { finishOnboarding(QStringLiteral("/bible")); }, this, m_deps.ticker);
    m_stage = new LibraryDownloadStage([this] { finishOnboarding(QStringLiteral("/bible")); },
        [this] { finishOnboarding(QStringLiteral("/library")); }, this, m_deps.ticker);
    m_stageScroll = new QScrollArea(this);
    m_stageScroll->setFrameShape(QFrame::NoFrame);
    m_stageScroll->setWidgetResizable(true);
    m_stageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stageScroll->setFocusPolicy(Qt::NoFocus);
    m_stageScroll->setWidget(m_stage);
    // The stage stands on the carousel's dark backdrop: neither the view nor the stage
    // paints a background of its own (setWidget turns the stage's on).
    m_stageScroll->viewport()->setAutoFillBackground(false);
    m_stage->setAutoFillBackground(false);
    m_pages->addWidget(m_offer);
    m_pages->addWidget(m_stageScroll);
    if (m_deps.controller) {
        connect(m_deps.controller, &LibraryBulkInstallController::changed, this, [this] { refreshStage(); });
    }
    fireAndForget(loadCompleteSize(QPointer<WelcomeLibrarySlide>(this), m_deps.fetchTotalSize), QStringLiteral("WelcomeLibrarySlide"));
}

WelcomeLibrarySlide::~WelcomeLibrarySlide()
{
    // The timer's callback captures this slide, so a pending timer must not outlive it.
    // m_waitTimer holds an id only from scheduling until the callback runs.
    if (m_waitTimer) {
        m_deps.scheduler->cancel(*m_waitTimer);
    }
}

void WelcomeLibrarySlide::setCompleteSize(std::optional<qint64> size)
{
    // An empty result means the fetch ended without an estimate, which the offer shows differently
    // from one still under way.
    m_offer->setCompleteSize(size, !size.has_value());
}

// Computed anew at each call from the controller and the elapsed wait, so no copy can go stale.
// Without a controller both jobs count as done at full progress.
LibrarySetupStage WelcomeLibrarySlide::stage() const
{
    if (!m_deps.controller) {
        return LibrarySetupStage::of(BulkInstallState::done, BulkInstallState::done, 1.0, m_canSkipWait);
    }
    return LibrarySetupStage::of(
        m_deps.controller->samplesState(), m_deps.controller->starterKitState(), m_deps.controller->starterKitProgress(), m_canSkipWait);
}

// Runs once per slide; a second choice is ignored. The flag is set before the callback and the
// jobs start, because refreshStage does nothing until it is true and a signal sent while the jobs
// are starting would otherwise be lost.
void WelcomeLibrarySlide::startDownload(const LibraryKitTier &tier)
{
    if (m_started) {
        return;
    }
    m_started = true;
    m_pages->setCurrentWidget(m_stageScroll);
    if (m_onDownloadStarted) {
        m_onDownloadStarted();
    }
    // After 8 seconds the stage is computed again with the wait marked as skippable. The id is
    // cleared first, so the destructor does not cancel a timer that has already fired.
    m_waitTimer = m_deps.scheduler->schedule(kWait, [this] {
        m_waitTimer.reset();
        m_canSkipWait = true;
        refreshStage();
    });
    if (m_deps.controller) {
        if (m_deps.sampleJob) {
            m_deps.controller->startSamples(m_deps.sampleJob);
        }
        m_deps.controller->startStarterKit(tier);
    }
    // Shows the first state even when there is no controller to send a signal.
    refreshStage();
}

// m_finishing turns away further calls while one is under way, and m_left does so after a success.
// From the offer page the refreshes have no effect, since no download has started. An exception
// restores the buttons and is then passed on to the caller.
void WelcomeLibrarySlide::finishOnboarding(const QString &route)
{
    if (m_finishing || m_left) {
        return;
    }
    m_finishing = true;
    refreshStage();
    try {
        if (m_deps.finish) {
            m_deps.finish(route);
        }
    } catch (...) {
        // The intro is not complete: the slide stays and its buttons work again.
        m_finishing = false;
        refreshStage();
        throw;
    }
    m_left = true;
    m_finishing = false;
}

void WelcomeLibrarySlide::refreshStage()
{
    // The controller may report changes while the offer is still showing; they are ignored, and
    // startDownload catches up with a refresh of its own.
    if (!m_started) {
        return;
    }
    m_stage->setState(stage(), m_finishing);
}
