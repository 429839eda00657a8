/*
 * Draws the people and the Greek terms of a council's dossier: a sideways scrolling strip of
 * monogram tiles, wrapping term chips, and the bottom sheet a chip opens. The strip builds its
 * tiles against the commentator directory and builds them again when the directory changes, since
 * that decides which tiles lead anywhere. A chip's tap starts a coroutine that makes the sheet and
 * gives it a callback for going to the lexicon. The sheet closes itself before that callback runs,
 * so the callback holds its own copies and does not rely on the sheet. Each piece navigates
 * through the dossier dependencies.
 */
#include "features/councils/presentation/widgets/council_figures.h"

#include "features/councils/application/council_dossier_texts.h"
#include "features/councils/presentation/widgets/council_panels.h"
#include "services/commentary/commentator_directory_provider.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kFigureNameGap = 6;
constexpr int kFigureNameLines = 2;
constexpr double kFigureNameSize = 11.5;
constexpr int kTermChipPadX = 12;
constexpr int kTermChipPadY = 8;
constexpr int kTermChipLabelGap = 6;
constexpr int kTermSheetSide = 22;
constexpr int kTermSheetBottom = 22;

QColor figuresAt(Color color, double opacity)
{
    return toQColor(color.withOpacity(opacity));
}

QFont figureNameFont()
{
    return fontPx(kFigureNameSize);
}

// Measured in the chip's sizeHint and drawn in its paintEvent, like the label font below; a change
// to either font then reaches both.
QFont termWordFont()
{
    return councilSerif(17, {.fontWeight = QFont::Medium}).font;
}

QFont termLabelFont()
{
    QFont font = fontPx(9, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

// The sheet's lexeme button: filled in the primary colour, its label legible on it.
class CouncilLexemeButton : public PaintedPressable
{
public:
    explicit CouncilLexemeButton(QWidget *parent)
        : PaintedPressable(parent, true)
    {
        setObjectName(QStringLiteral("CouncilLexemeButton"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(kLabel);
    }

    // One string for the painted text and the accessible name, so the two can't drift apart.
    static inline const QString kLabel = QStringLiteral("Open the lexeme page");

    // The width of 200 is just a preference, as the policy lets the button expand to the sheet's
    // width; the height of 48 is fixed.
    QSize sizeHint() const override { return QSize(200, 48); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintPrimaryButtonBox(painter, QRectF(rect()), pressed(), 12);
        painter.setFont(fontPx(14, QFont::Bold));
        // The text colour is derived from the fill, so it follows the theme's primary colour.
        painter.setPen(toQColor(legibleOn(AppColors::primary())));
        painter.drawText(rect(), Qt::AlignCenter, kLabel);
    }
};

// The note of a word made for the council: warning text on a warning tint.
class CouncilTermNotice : public QWidget
{
public:
    explicit CouncilTermNotice(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("CouncilTermNotice"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 12, 14, 12);
        QLabel *text = plainTextLabel(kCouncilTermNotInNt, fontPx(13, QFont::Medium), AppColors::warning(), this, true);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(figuresAt(AppColors::warning(), 0.5), 1));
        painter.setBrush(figuresAt(AppColors::warning(), 0.08));
        // The half-pixel inset keeps the 1 px border whole inside the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

// ---- Figure ----

_Figure::_Figure(CouncilFigure figure, std::optional<QString> route, CouncilDossierDeps deps, QWidget *parent)
    : PaintedPressable(parent, false)
    , m_figure(std::move(figure))
    , m_route(std::move(route))
    , m_deps(std::move(deps))
    , m_monogram(councilFigureMonogram(m_figure))
{
    setObjectName(QStringLiteral("CouncilFigure"));
    setFixedWidth(kWidth);
    setToolTip(councilFigureTooltip(m_figure, linked()));
    setAccessibleName(m_figure.name);
    // A tile without a route gets no tap handler. The handler reads m_route when it fires, so code
    // that ever cleared the route would also have to remove the handler.
    if (m_route) {
        setOnTap([this] { m_deps.open(this, *m_route); });
    }
}

QSize _Figure::sizeHint() const
{
    // Room for two name lines is kept even for a one-line name, so the tiles of a strip are
    // equally tall. A line spacing of 14.2 gives 28.4, rounded up to 29.
    const int name = int(std::ceil(QFontMetricsF(figureNameFont()).lineSpacing() * kFigureNameLines));
    return QSize(kWidth, kCircle + kFigureNameGap + name);
}

void _Figure::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The tint appears only on linked tiles, since pressing the others does nothing.
    if (pressed() && linked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(figuresAt(AppColors::primary(), 0.08));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
    // Half a pixel in and one pixel smaller, so the outline's outer edge spans exactly kCircle.
    // With a 72 px tile and a 52 px circle, for instance, it would start at 10.5 and be 51 across.
    const QRectF circle((width() - kCircle) / 2.0 + 0.5, 0.5, kCircle - 1, kCircle - 1);
    painter.setPen(QPen(linked() ? toQColor(AppColors::border()) : figuresAt(AppColors::border(), 0.5), 1));
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    painter.drawEllipse(circle);
    painter.setFont(councilSerif(16, {.fontWeight = QFont::Bold}).font);
    painter.setPen(toQColor(linked() ? AppColors::accent() : AppColors::textMuted()));
    painter.drawText(circle, Qt::AlignCenter, m_monogram);

    const QFont font = figureNameFont();
    painter.setFont(font);
    painter.setPen(toQColor(linked() ? AppColors::textSecondary() : AppColors::textMuted()));
    const double pitch = QFontMetricsF(font).lineSpacing();
    // The name is wrapped to the tile's width in at most two lines, the same limit sizeHint
    // reserves room for. It must use the font set on the painter, or lines that fit when measured
    // would overflow when drawn.
    const ElidedTextLabel::Lines lines = ElidedTextLabel::wrap(m_figure.name, font, width(), kFigureNameLines);
    double y = kCircle + kFigureNameGap;
    for (const QString &line : lines.lines) {
        // Each line is centred by itself and moved down by the line spacing that sizeHint counted
        // with.
        painter.drawText(QRectF(0, y, width(), pitch), Qt::AlignHCenter | Qt::AlignTop, line);
        y += pitch;
    }
}

// ---- Figures strip ----

CouncilFiguresStrip::CouncilFiguresStrip(QList<CouncilFigure> figures, CouncilDossierDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_figures(std::move(figures))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("CouncilFiguresStrip"));
    // The strip's height is fixed and its vertical bar is off, so it scrolls sideways only and the
    // page keeps its layout whatever number of figures there is.
    setFixedHeight(kHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll = plainScrollArea(this);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_scroll);
    // Comes last because rebuild puts its content into m_scroll.
    rebuild();
}

void CouncilFiguresStrip::rebuild()
{
    // While the directory loads or after it failed it is empty: every figure known only by
    // an author id waits without a route until it arrives.
    const CommentatorDirectory &directory = m_deps.directoryProvider().currentFor(this, m_watching, [this] { rebuild(); });
    // Each rebuild makes a whole new band instead of editing tiles, because a tile takes its
    // route, tooltip and tap handler when it is constructed. The band has no parent until it is
    // handed to the scroll area at the end.
    auto *band = new QWidget;
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(kGap);
    // The old pointers belong to the band about to be replaced, so they are dropped before new
    // tiles are added.
    m_tiles.clear();
    for (const CouncilFigure &figure : m_figures) {
        // Whether the directory has an entry for the author is passed to the route choice. While
        // the directory is empty this is false for each figure, and the rebuild after loading
        // corrects it.
        const bool known = directory[figure.authorId].has_value();
        auto *tile = new _Figure(figure, councilFigureRoute(figure, known), m_deps, band);
        row->addWidget(tile, 0, Qt::AlignTop);
        m_tiles.append(tile);
    }
    // Takes up the spare width, so a few tiles stay together at the left instead of spreading out.
    row->addStretch(1);
    setPlainScrollContent(m_scroll, band);
}

// ---- Term chip ----

_TermChip::_TermChip(CouncilTerm term, CouncilDossierDeps deps, QWidget *parent)
    : PaintedPressable(parent, true)
    , m_term(std::move(term))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("CouncilTermChip"));
    setAccessibleName(m_term.gr);
    // The term and the dependencies are passed by value, so the coroutine works on copies and the
    // sheet can outlast the chip that opened it.
    setOnTap([this] { fireAndForget(showCouncilTermSheet(this, m_term, m_deps), QStringLiteral("CouncilTermChip")); });
}

QColor _TermChip::tone() const
{
    // Having a lexicon route decides the colour: primary with one, warning without. The sheet
    // makes the same test to choose between its button and its notice, so chip and sheet agree.
    return toQColor(councilTermLexiconRoute(m_term) ? AppColors::primary() : AppColors::warning());
}

QString _TermChip::label() const
{
    return councilTermChipLabel(m_term);
}

QSize _TermChip::sizeHint() const
{
    const QFontMetricsF word(termWordFont());
    const QFontMetricsF small(termLabelFont());
    // The order of the sum is the order of painting: a word 60.3 px wide and a label of 40.2 give
    // 60.3 + 6 + 40.2 + 24 = 130.5, so 131.
    const double width = word.horizontalAdvance(m_term.gr) + kTermChipLabelGap + small.horizontalAdvance(label()) + 2 * kTermChipPadX;
    // The height counts only the word, whose font is much the larger; the small label sits on its
    // baseline and needs no room of its own.
    return QSize(int(std::ceil(width)), int(std::ceil(word.height())) + 2 * kTermChipPadY);
}

void _TermChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = toQColor(AppColors::surfaceLight());
    if (pressed()) {
        fill = fill.darker(110);
    }
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    // The word and its label share one baseline.
    const QFont wordFont = termWordFont();
    const QFontMetricsF word(wordFont);
    // Text drawn at a point is placed by its baseline, not by its top, so the ascent is added to
    // the padding: 8 + 18 would put both texts on y = 26.
    const double baseline = kTermChipPadY + word.ascent();
    painter.setFont(wordFont);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QPointF(kTermChipPadX, baseline), m_term.gr);
    painter.setFont(termLabelFont());
    painter.setPen(tone());
    // The label's start repeats the terms of sizeHint; a gap changed in one place only would push
    // the label into the right padding or away from it.
    painter.drawText(QPointF(kTermChipPadX + word.horizontalAdvance(m_term.gr) + kTermChipLabelGap, baseline), label());
}

CouncilTermChips::CouncilTermChips(const QList<CouncilTerm> &terms, CouncilDossierDeps deps, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CouncilTermChips"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The chips are parented to the wrapping row, with the same gap between neighbours and between
    // lines. m_chips only points at them.
    auto *row = new WrapRow(kGap, kGap, this);
    for (const CouncilTerm &term : terms) {
        auto *chip = new _TermChip(term, deps, row);
        row->add(chip);
        m_chips.append(chip);
    }
    column->addWidget(row);
}

// ---- Term sheet ----

_CouncilTermSheet::_CouncilTermSheet(CouncilTerm term, std::function<void(std::optional<QRectF>)> onOpenLexeme, QWidget *parent)
    : QWidget(parent)
    , m_term(std::move(term))
    , m_onOpenLexeme(std::move(onOpenLexeme))
{
    setObjectName(QStringLiteral("CouncilTermSheet"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The top margin of 30 leaves room for the drag handle, which paintEvent draws from y = 10 to
    // 14. At the bottom the inset is rounded and added: 33.6 becomes 34, and 34 + 22 = 56.
    auto *column = new QVBoxLayout(this);
    // Clear of the bottom inset, not of the top: the sheet rises from the bottom edge.
    column->setContentsMargins(kTermSheetSide, 30, kTermSheetSide, kTermSheetBottom + int(std::round(safeAreaInsets(parent).bottom())));
    column->setSpacing(0);
    QWidget *word = councilText(m_term.gr, councilSerif(30, {.fontWeight = QFont::DemiBold}), this);
    word->setObjectName(QStringLiteral("CouncilTermWord"));
    column->addWidget(word);
    column->addSpacing(4);
    QLabel *subtitle = plainTextLabel(councilTermSubtitle(m_term), fontPx(12.5), AppColors::textMuted(), this, true);
    subtitle->setObjectName(QStringLiteral("CouncilTermSubtitle"));
    column->addWidget(subtitle);
    column->addSpacing(14);
    QWidget *gloss = councilText(m_term.en, councilSerif(17, {.fontWeight = QFont::Normal}), this);
    gloss->setObjectName(QStringLiteral("CouncilTermGloss"));
    column->addWidget(gloss);
    column->addSpacing(10);
    QWidget *note = councilText(
        m_term.note, councilSerif(15, {.color = toQColor(AppColors::textSecondary()), .fontWeight = QFont::Normal, .height = 1.45}), this);
    note->setObjectName(QStringLiteral("CouncilTermNote"));
    column->addWidget(note);
    column->addSpacing(20);
    // The sheet ends in exactly one of two things: a button when the term has a lexicon route, or
    // the notice. The other pointer is never assigned here, which is why openLexeme checks
    // m_button.
    if (councilTermLexiconRoute(m_term)) {
        auto *button = new CouncilLexemeButton(this);
        button->setOnTap([this] { openLexeme(); });
        m_button = button;
        column->addWidget(m_button);
    } else {
        m_notice = new CouncilTermNotice(this);
        column->addWidget(m_notice);
    }
}

// Leaves the sheet for the lexeme page in a fixed order: take what is needed from the sheet, close
// it, then navigate.
void _CouncilTermSheet::openLexeme()
{
    // The button's rectangle is taken first: once the sheet has closed the button is gone.
    const std::optional<QRectF> origin = m_button ? pushOriginRect(m_button) : std::nullopt;
    // A local copy, because closing may destroy the sheet and its members with it. After
    // closePopup only locals may be used.
    const std::function<void(std::optional<QRectF>)> open = m_onOpenLexeme;
    closePopup(this);
    // With an empty callback the button just closes the sheet.
    if (open) {
        open(origin);
    }
}

int _CouncilTermSheet::heightForWidth(int width) const
{
    // The texts wrap, so the sheet's height depends on its width; the layout adds up the wrapped
    // lines, margins and spacings for the width offered.
    return layout()->totalHeightForWidth(width);
}

void _CouncilTermSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath panel;
    panel.moveTo(box.left(), box.bottom() + 1);
    panel.lineTo(box.left(), box.top() + kRadius);
    // Angles run counter-clockwise from three o'clock, so 180 is the left side of the corner's
    // circle and a sweep of -90 goes over to its top. The right corner then runs from 90 down to
    // 0.
    panel.arcTo(QRectF(box.left(), box.top(), 2 * kRadius, 2 * kRadius), 180, -90);
    panel.lineTo(box.right() + 1 - kRadius, box.top());
    panel.arcTo(QRectF(box.right() + 1 - 2 * kRadius, box.top(), 2 * kRadius, 2 * kRadius), 90, -90);
    panel.lineTo(box.right() + 1, box.bottom() + 1);
    panel.closeSubpath();
    // This fill is the sheet's only background, since the host is told to use a transparent one;
    // that leaves the area outside the rounded corners see-through.
    painter.fillPath(panel, toQColor(AppColors::surface()));
    // The top edge in the border colour: the arcs and the line between them.
    QPainterPath edge;
    // A separate open path: stroking the closed panel would also put a border down the sides and
    // along the bottom.
    edge.moveTo(box.left() + 0.5, box.top() + kRadius);
    edge.arcTo(QRectF(box.left() + 0.5, box.top() + 0.5, 2 * kRadius, 2 * kRadius), 180, -90);
    edge.lineTo(box.right() + 0.5 - kRadius, box.top() + 0.5);
    edge.arcTo(QRectF(box.right() + 0.5 - 2 * kRadius, box.top() + 0.5, 2 * kRadius, 2 * kRadius), 90, -90);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(edge);
    // The drag handle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::border()));
    // Centred and 34 px wide, so on a 400 px sheet it runs from 183 to 217.
    painter.drawRoundedRect(QRectF((width() - 34) / 2.0, 10, 34, 4), 2, 2);
}

// Shows the sheet and waits on its showing. Going to the lexicon happens in the callback, not
// through the awaited result, which is ignored.
Task<> showCouncilTermSheet(QWidget *context, CouncilTerm term, CouncilDossierDeps deps)
{
    // The opener may be destroyed while the sheet is up, for example when the dossier is rebuilt,
    // so the callback keeps a guarded pointer that turns null.
    QPointer<QWidget> opener(context);
    // Read before the term is moved into the sheet below; afterwards the parameter can no longer
    // be relied on.
    std::optional<QString> route = councilTermLexiconRoute(term);
    auto open = [opener, deps, route](std::optional<QRectF> origin) {
        // Without a number there is nowhere to go; without the opener, no router to go on.
        if (!route || (!opener && !deps.push)) {
            return;
        }
        // The button's rectangle travels as the route's extra value; without one an invalid
        // QVariant is sent, the same as leaving the argument out.
        const QVariant extra = origin ? QVariant(*origin) : QVariant();
        // The opener can be null here only if a push was supplied, and open uses that push before
        // it looks at the context.
        deps.open(opener.data(), *route, extra);
    };
    // The opener's window is the parent so that the sheet's constructor can read that window's
    // safe-area insets.
    auto *sheet = new _CouncilTermSheet(std::move(term), std::move(open), context ? context->window() : nullptr);
    SheetShape shape;
    shape.fill = Color::transparent();
    // The sheet paints its own handle, so the host is told that the content takes care of it;
    // otherwise there could be two.
    shape.contentDrawsHandle = true;
    // The sheet may take more than half the window when its note is long.
    shape.maxHeightFraction = 0.9;
    auto showing = SheetHost::show<int>(context, sheet, SheetHost::defaultOptions(), shape);
    co_await showing;
}
