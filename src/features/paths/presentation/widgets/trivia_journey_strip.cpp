/*
 * Shows one trivia book as a strip with its name and progress, and lays the book's levels out in
 * rows of two cards across a fold. The strip's face paints itself from the strip's getters, so
 * texts, colours and sizes are read afresh on each paint. Hover and press set three animation
 * controllers moving, and each value change repaints the face. The grid hands a row builder to a
 * lazy list, and each row places its cards on resize from the far page's width and the hinge gap.
 * Row height is worked out in two places, which must agree.
 */
#include "features/paths/presentation/widgets/trivia_journey_strip.h"

#include "features/paths/domain/trivia_hub_rules.h"
#include "features/paths/presentation/widgets/path_list_views.h"
#include "features/paths/presentation/widgets/trivia_level_band.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/foldable_scope.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/painted_layer.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

namespace {

constexpr Color kStripWhite = Color::argb(0xFFFFFFFF);
constexpr double kStripPadLeft = 20;
constexpr double kStripPadY = 18;
constexpr double kStripPadRight = 16;
constexpr double kStripGo = 40;
constexpr double kStripGoGap = 10;
constexpr double kStripBar = 5;
constexpr double kGridRadius = 16;
// The go disc's fill at rest; the wash, fill and slide move over 130 ms.
constexpr double kGoFillRest = 0.16;
constexpr std::chrono::milliseconds kStripLookMove{130};
constexpr int kGridGap = 12;

QFont stripNameFont()
{
    return fontPx(26, QFont::ExtraBold);
}

QFont stripLineFont()
{
    return fontPx(12.5);
}

// 26 * 1.15 is 29.9, rounded up to 30. Both the height sum below and the painter use this value,
// so the name's box and the space kept for it stay equal.
double stripNameHeight()
{
    return std::ceil(26 * 1.15);
}

// The terms are in painting order: kicker, 4, name (30), 6, progress line, 10, bar (5).
// TriviaStripFace::paintLayer steps down by the same numbers, so a gap changed in one place has to
// change in the other or the block is no longer centred.
double stripTextHeight()
{
    return PathsKicker::height() + 4 + stripNameHeight() + 6 + QFontMetricsF(stripLineFont()).height() + 10 + kStripBar;
}

// The strip's painted face; its wash and go disc follow the strip's animated look.
class TriviaStripFace : public PaintedLayer
{
public:
    explicit TriviaStripFace(const TriviaJourneyStrip *strip)
        : m_strip(strip)
    { }

protected:
    // Paints from back to front: panel colour, glass, wash, texts, bar, go disc. The strip
    // outlives its face as the face's ancestor, so the plain pointer to it holds for every paint.
    void paintLayer(QPainter &painter) override
    {
        const TriviaBookColours colours = m_strip->colours();
        const QRectF box = QRectF(rect());
        painter.fillRect(box, toQColor(colours.panel));
        // The glass is drawn as a square on the longer side so that it covers the face without
        // distortion. On a face 360 wide and 120 high the side is 360 and the top is 60 - 180 =
        // -120, so the middle third shows.
        const double side = std::max(box.width(), box.height());
        const QPixmap &glass = m_strip->glass(devicePixelRatioF());
        painter.setOpacity(0.5);
        painter.drawPixmap(QRectF(0, box.center().y() - side / 2, side, side), glass, QRectF(QPointF(0, 0), glass.size()));
        // Opacity stays on the painter until it is set again; without this line the wash, texts
        // and disc would be drawn at half strength too.
        painter.setOpacity(1);
        const bool go = m_strip->hasGoButton();
        // The wash goes on before the texts, so it lightens the panel and glass but leaves the
        // lettering's colours alone.
        if (go && m_strip->washOpacity() > 0) {
            painter.fillRect(box, toQColor(kStripWhite.withOpacity(m_strip->washOpacity())));
        }

        const QRectF goRect = m_strip->goButtonRect(box.width(), box.height());
        // Texts and bar share one width. On a face 400 wide with a go disc, the disc starts at 400
        // - 16 - 40 = 344, the texts end at 334 and are 314 wide; without the disc they end at 384
        // and are 364 wide.
        const double right = go ? goRect.left() - kStripGoGap : box.width() - kStripPadRight;
        const double left = kStripPadLeft;
        // At least 1, so a very narrow face never gives the elision and the bar a negative width.
        const double width = std::max(1.0, right - left);
        double y = (box.height() - stripTextHeight()) / 2;
        PathsKicker::paint(painter, QPointF(left, y), width, m_strip->kickerText(), colours.accent);
        y += PathsKicker::height() + 4;
        const QFont name = stripNameFont();
        painter.setFont(name);
        painter.setPen(toQColor(kStripWhite));
        painter.drawText(QRectF(left, y, width, stripNameHeight()), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(name).elidedText(m_strip->nameText(), Qt::ElideRight, width));
        y += stripNameHeight() + 6;
        const QFont line = stripLineFont();
        const double lineHeight = QFontMetricsF(line).height();
        painter.setFont(line);
        painter.setPen(toQColor(kStripWhite.withOpacity(0.82)));
        painter.drawText(QRectF(left, y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(line).elidedText(m_strip->progressText(), Qt::ElideRight, width));
        y += lineHeight + 10;
        const QRectF track(left, y, width, kStripBar);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(kStripWhite.withOpacity(0.18)));
        painter.drawRoundedRect(track, 3, 3);
        const double fraction = m_strip->barFraction();
        // With nothing finished only the pale track shows; the accent bar is drawn over it from
        // the same left edge.
        if (fraction > 0) {
            painter.setBrush(toQColor(colours.accent));
            painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction, kStripBar), 3, 3);
        }
        if (go) {
            // The go disc slides right by 0.18 of its width while pressed.
            const QRectF disc = goRect.translated(m_strip->goSlide() * kStripGo, 0);
            painter.setPen(QPen(toQColor(kStripWhite.withOpacity(0.45)), 1.2));
            painter.setBrush(toQColor(kStripWhite.withOpacity(m_strip->goFill())));
            // Half of the 1.2 pen width on each side keeps the whole outline inside the disc's
            // rectangle.
            painter.drawEllipse(disc.adjusted(0.6, 0.6, -0.6, -0.6));
            MaterialIcons::paint(painter, disc, QStringLiteral("chevron_right"), toQColor(kStripWhite), 26);
        }
    }

private:
    const TriviaJourneyStrip *m_strip;
};

// Starts at the view itself and climbs the parent chain, so the nearest scope wins. Null when no
// ancestor is one, as for a view that has no parent yet.
const FoldableScope *triviaFoldableScopeOf(const QWidget *view)
{
    for (const QWidget *w = view; w; w = w->parentWidget()) {
        if (const auto *found = qobject_cast<const FoldableScope *>(w)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// Looks the scope up anew on each call, so a view moved to another parent or a changed posture is
// seen the next time it asks.
std::optional<ShellPageBeyond> triviaPageBeyondHinge(const QWidget *view)
{
    const FoldableScope *scope = triviaFoldableScopeOf(view);
    if (!scope) {
        return std::nullopt;
    }
    return shellPageBeyondHinge(scope->metrics(), scope->published());
}

// ---- TriviaJourneyStrip ----

TriviaJourneyStrip::TriviaJourneyStrip(Inputs inputs, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_colours(TriviaBookColours::forBook(m_inputs.number))
{
    // The colours were picked from m_inputs.number in the initialiser list, which works because
    // m_inputs is declared before m_colours in the class; swapping the two would read the number
    // too early.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_inputs.onBack) {
        m_backRow = new QWidget(this);
        auto *row = new QHBoxLayout(m_backRow);
        row->setContentsMargins(8, 8, 20, 6);
        row->setSpacing(6);
        m_back = new BackIconButton(m_backRow);
        connect(m_back, &QToolButton::clicked, this, [this] { m_inputs.onBack(); });
        row->addWidget(m_back);
        auto *line = new QLabel(m_backRow);
        line->setObjectName(QStringLiteral("TriviaJourneyBackLine"));
        line->setFont(fontPx(12, QFont::Bold));
        // An ignored width keeps a long book name from forcing the strip's minimum width up; the
        // stretch of 1 then gives the line whatever the button leaves.
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(line, 1);
        column->addWidget(m_backRow);
    }
    PressBounce::Options options;
    options.pressedScale = 0.985;
    // No growth on hover: hovering shows through the wash and the disc's fill instead, which
    // moveLook drives.
    options.hoverScale = 1.0;
    options.haptics = false;
    // Stays an empty function without `onGo`, so the surface is given no action to run.
    std::function<void()> tap;
    if (m_inputs.onGo) {
        tap = [this] { go(); };
    }
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    // The starting values 0, kGoFillRest and 0 are the same resting values moveLook returns to, so
    // the first hover moves from what is already on screen. The controllers must exist before the
    // face is painted, as its getters read them unchecked.
    m_wash = new AnimationController(frames, kStripLookMove, AnimationController::Options{.value = 0.0}, this);
    m_goFill = new AnimationController(frames, kStripLookMove, AnimationController::Options{.value = kGoFillRest}, this);
    m_goSlide = new AnimationController(frames, kStripLookMove, AnimationController::Options{.value = 0.0}, this);
    auto *face = new TriviaStripFace(this);
    for (AnimationController *look : {m_wash, m_goFill, m_goSlide}) {
        connect(look, &AnimationController::valueChanged, face, qOverload<>(&QWidget::update));
    }
    m_surface = new PressBounce(face, std::move(tap), options, this, ticker);
    // surfaceHeight() is already rounded up to a whole number, so the cast cuts nothing off.
    m_surface->setFixedHeight(int(surfaceHeight()));
    connect(m_surface, &PressBounce::pressedChanged, this, [this] { moveLook(); });
    // The pointer coming and going, seen before the surface takes it.
    m_surface->installEventFilter(this);
    column->addWidget(m_surface);
    if (m_inputs.onGo) {
        markAsSemanticButton(m_surface, goLabel());
    }
}

void TriviaJourneyStrip::showEvent(QShowEvent *event)
{
    // The back row and the screen reader's name follow the study language where it shows.
    if (m_backRow) {
        const StudyLanguage language = StudyLanguageScope::of(this);
        m_back->setToolTip(triviaBackTooltip(language));
        if (auto *line = m_backRow->findChild<QLabel *>(QStringLiteral("TriviaJourneyBackLine"))) {
            line->setText(triviaJourneyBackLine(nameText(), language));
            setTextColor(line, AppColors::textMuted());
        }
    }
    if (m_inputs.onGo) {
        markAsSemanticButton(m_surface, goLabel());
    }
    QWidget::showEvent(event);
}

// Picks each target from the two flags, press before hover. Wash, fill and slide go to 0, 0.16, 0
// at rest, to 0.05, 0.3, 0 on hover and to 0.1, 0.3, 0.18 when pressed. A strip without `onGo`
// keeps its resting look.
void TriviaJourneyStrip::moveLook()
{
    if (!m_inputs.onGo) {
        return;
    }
    const bool pressed = m_surface->pressed();
    const bool hovered = m_hovered;
    MotionPolicy::animate(*m_wash, pressed ? 0.1 : (hovered ? 0.05 : 0.0), kStripLookMove, Curves::easeOut());
    MotionPolicy::animate(*m_goFill, pressed || hovered ? 0.3 : kGoFillRest, kStripLookMove, Curves::easeOut());
    MotionPolicy::animate(*m_goSlide, pressed ? 0.18 : 0.0, kStripLookMove, Curves::easeOut());
}

bool TriviaJourneyStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        m_hovered = event->type() == QEvent::Enter;
        moveLook();
    }
    // The event is only watched, not consumed, so the surface still handles its own enter and
    // leave.
    return QWidget::eventFilter(watched, event);
}

double TriviaJourneyStrip::washOpacity() const
{
    return m_wash->value();
}

double TriviaJourneyStrip::goFill() const
{
    return m_goFill->value();
}

double TriviaJourneyStrip::goSlide() const
{
    return m_goSlide->value();
}

void TriviaJourneyStrip::go()
{
    if (m_inputs.onGo) {
        m_inputs.onGo(pushOriginRect(this));
    }
}

QString TriviaJourneyStrip::kickerText() const
{
    return triviaJourneyKicker(m_inputs.number, StudyLanguageScope::of(this)).toUpper();
}

QString TriviaJourneyStrip::nameText() const
{
    return triviaBookName(m_inputs.book.id, m_inputs.book.name, StudyLanguageScope::of(this));
}

QString TriviaJourneyStrip::progressText() const
{
    return triviaChaptersFinished(m_inputs.completed, m_inputs.chapterCount, StudyLanguageScope::of(this));
}

QString TriviaJourneyStrip::goLabel() const
{
    return triviaJourneyGoLabel(nameText(), StudyLanguageScope::of(this));
}

double TriviaJourneyStrip::barFraction() const
{
    return triviaFinishedFraction(m_inputs.completed, m_inputs.chapterCount);
}

// On a face 400 by 100 the disc is at x 344, y 30. The rectangle does not include the press slide,
// which the painter adds.
QRectF TriviaJourneyStrip::goButtonRect(double faceWidth, double faceHeight) const
{
    if (!m_inputs.onGo) {
        return {};
    }
    return QRectF(faceWidth - kStripPadRight - kStripGo, (faceHeight - kStripGo) / 2, kStripGo, kStripGo);
}

// Cached because painting asks for it on every frame of an animation; it is rendered again only
// when the ratio changes, as on a move to another screen. The reference is to the member, so a
// call with another ratio replaces what it shows.
const QPixmap &TriviaJourneyStrip::glass(qreal ratio) const
{
    if (m_glass.isNull() || m_glass.devicePixelRatio() != ratio) {
        // The second argument differs for each book number: 16 for book 1, 21 for book 2.
        m_glass = stainedGlassTexture(m_colours.tint, m_inputs.number * 5 + 11, 360, ratio);
    }
    return m_glass;
}

// Twice the vertical padding (36) around the taller of the text block and the disc, so the disc
// fits even if the fonts turn out small.
double TriviaJourneyStrip::surfaceHeight()
{
    return std::ceil(2 * kStripPadY + std::max(stripTextHeight(), kStripGo));
}

// ---- TriviaJourneyDuoGrid ----

TriviaJourneyDuoGrid::TriviaJourneyDuoGrid(QList<QList<int>> levels, BandBuilder buildBand, QWidget *parent, TriviaPageQuery pageQuery)
    : QWidget(parent)
    , m_levels(std::move(levels))
    , m_buildBand(std::move(buildBand))
    , m_pageQuery(std::move(pageQuery))
    , m_list(new LazyRowList(this))
{
    // After this the query is never empty, so farWidth and hingeGap call it unchecked. The default
    // asks the grid's own ancestors on each call, not once here.
    if (!m_pageQuery) {
        m_pageQuery = [this] { return triviaPageBeyondHinge(this); };
    }
    m_list->setContentMargins(QMargins(0, 0, 0, 40));
    // Rows are made through buildRow when the list wants them. The height given here must equal
    // DuoRow::rowHeight().
    m_list->setRows(
        rowCount(), [this](int row) { return buildRow(row); }, int(kTriviaLevelHeaderHeight + kPanelHeight), kGridGap);
}

// Rounds up so an odd last level gets a row of its own: 5 levels make 3 rows, 4 make 2, none make
// 0.
int TriviaJourneyDuoGrid::rowCount() const
{
    return int((m_levels.size() + 1) / 2);
}

double TriviaJourneyDuoGrid::farWidth() const
{
    if (const std::optional<ShellPageBeyond> beyond = m_pageQuery()) {
        return beyond->pageWidth;
    }
    return width() / 2.0;
}

double TriviaJourneyDuoGrid::hingeGap() const
{
    if (const std::optional<ShellPageBeyond> beyond = m_pageQuery()) {
        return beyond->gutterWidth;
    }
    return 16;
}

void TriviaJourneyDuoGrid::setHeader(QWidget *header)
{
    // The rows start 12 below the strip: the list's row spacing after a header.
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, kGridGap);
    column->addWidget(header);
    m_list->setHeader(holder);
}

// Finds the cards by the object names buildRow gives them, among direct children only, so nothing
// nested inside a band can match.
std::pair<QWidget *, QWidget *> TriviaJourneyDuoGrid::rowCards(int row) const
{
    QWidget *built = m_list->rowAt(row);
    if (!built) {
        return {nullptr, nullptr};
    }
    return {built->findChild<QWidget *>(QStringLiteral("TriviaDuoNearCard"), Qt::FindDirectChildrenOnly),
        built->findChild<QWidget *>(QStringLiteral("TriviaDuoFarCard"), Qt::FindDirectChildrenOnly)};
}

// The holder carries the rounded mask and the object name, leaving the band itself untouched. It
// has no parent until buildRow puts it in the row.
QWidget *TriviaJourneyDuoGrid::card(TriviaLevelBand *band)
{
    auto *holder = new QWidget;
    band->setParent(holder);
    band->move(0, 0);
    return holder;
}

// Row r takes levels 2r and 2r + 1. With 5 levels, row 2 gets index 4 on the near side, and index
// 5 is out of range, so its far side stays empty. A builder that returns null leaves its side
// empty as well.
QWidget *TriviaJourneyDuoGrid::buildRow(int row)
{
    // Each side's card; the row lays them out on every resize of the list.
    class DuoRow : public QWidget
    {
    public:
        explicit DuoRow(const TriviaJourneyDuoGrid *grid)
            : m_grid(grid)
        {
            setFixedHeight(rowHeight());
        }
        // The list stacks rows by their size hint: a plain widget has none, which put every
        // row at the list's top and left nothing to scroll.
        QSize sizeHint() const override { return QSize(std::max(width(), 1), rowHeight()); }
        static int rowHeight() { return int(kTriviaLevelHeaderHeight + kPanelHeight); }
        QWidget *near = nullptr;
        QWidget *far = nullptr;

    protected:
        void resizeEvent(QResizeEvent *) override
        {
            // This local hides the member of the same name, hence `this->far` for the card below.
            const double far = m_grid->farWidth();
            const double gap = m_grid->hingeGap();
            // The gap is taken out of the far width. With row and grid 800 wide and no page
            // beyond, far is 400 and the gap 16: the near card runs from 20 to 388, the far one
            // from 428 to 780. Widths stop at 0 when the room runs out.
            const double nearWidth = std::max(0.0, width() - far - 20 - kGridGap);
            place(near, QRectF(20, 0, nearWidth, height()));
            place(this->far, QRectF(width() - far + gap + kGridGap, 0, std::max(0.0, far - gap - kGridGap - 20), height()));
        }

    private:
        static void place(QWidget *card, const QRectF &box)
        {
            if (!card) {
                return;
            }
            // Rounds outward to whole pixels; band and mask below both use this rounded size, so
            // they match the card exactly.
            const QRect rect = box.toAlignedRect();
            card->setGeometry(rect);
            // The band has no layout to size it, so it is stretched over the card here, which in
            // turn makes it lay out its own parts.
            for (QWidget *child : card->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                child->setGeometry(QRect(QPoint(0, 0), rect.size()));
            }
            QPainterPath rounded;
            rounded.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(rect.size())), kGridRadius, kGridRadius);
            // A mask is fixed in the card's own coordinates and does not follow its size, so it is
            // rebuilt on each placing.
            card->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
        }

        const TriviaJourneyDuoGrid *m_grid;
    };

    auto *view = new DuoRow(this);
    const int nearIndex = 2 * row;
    if (nearIndex < m_levels.size()) {
        if (TriviaLevelBand *band = m_buildBand(nearIndex, kPanelHeight)) {
            view->near = card(band);
            view->near->setObjectName(QStringLiteral("TriviaDuoNearCard"));
            view->near->setParent(view);
        }
    }
    if (nearIndex + 1 < m_levels.size()) {
        if (TriviaLevelBand *band = m_buildBand(nearIndex + 1, kPanelHeight)) {
            view->far = card(band);
            view->far->setObjectName(QStringLiteral("TriviaDuoFarCard"));
            view->far->setParent(view);
        }
    }
    return view;
}

void TriviaJourneyDuoGrid::resizeEvent(QResizeEvent *)
{
    m_list->setGeometry(rect());
}
