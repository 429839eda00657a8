/*
 * Runs one fill-the-blank question from the first tap to the graded answer: the sentence with its
 * gap, the word tiles, the word that flies between them and the explanation panel. A tap on a tile
 * or on the filled blank goes through tapWord, which scrolls the blank into view, asks m_state for
 * the next step and starts a flight if it calls for one. State changes come first and refresh then
 * pushes them into the widgets, which remember their last look to animate from it. check grades
 * the pick and swaps the button for the result bar; answer reports to the host at most once.
 */
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"

#include "features/review/application/quiz_why_evidence.h"
#include "features/review/presentation/widgets/quiz_why_sheet.h"
#include "l10n/quiz_strings.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "shared/platform/haptics.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/quiz_result_bar.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/bidi_text.h"
#include "utils/curves.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace std::chrono_literals;
namespace Cts = CompleteTheSentence;

namespace {

constexpr auto kCtsBlankFade = 180ms;
constexpr auto kCtsTileMotion = 220ms;
const Color kCtsRight = Color::argb(0xFF34C759);
const Color kCtsWrong = Color::argb(0xFFE5484D);

TickerProvider &ctsTicker(TickerProvider *ticker)
{
    // A null ticker means the system one, so every animated widget here can take the spec's ticker
    // unchecked.
    return ticker ? *ticker : TickerProvider::system();
}

QFont ctsSentenceFont()
{
    return fontPx(19);
}

QFont ctsBlankFont()
{
    return fontPx(19, QFont::Bold);
}

} // namespace

// ---- sentence ----

CompleteTheSentenceText::CompleteTheSentenceText(const SentenceExercise &exercise, TickerProvider *ticker, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(360), parent)
    , m_exercise(exercise)
    , m_font(ctsSentenceFont())
    , m_blankFont(ctsBlankFont())
    , m_color(toQColor(AppColors::primary()))
    , m_previousColor(m_color)
    , m_fade(new AnimationController(ctsTicker(ticker), kCtsBlankFade, this))
{
    // Starts at 1, the settled end of the fade, so the first paint shows the empty blank without a
    // transition.
    m_fade->setValue(1.0);
    connect(m_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The blank is read as three underscores and is not updated by setBlank, so the accessible
    // name keeps the question as first asked.
    setAccessibleName(exercise.before + QStringLiteral(" ___ ") + exercise.after);
}

CompleteTheSentenceText::~CompleteTheSentenceText() = default;

double CompleteTheSentenceText::blankWidthFor(const std::optional<QString> &word) const
{
    // The word is measured in the bold font it is painted with, plus 16 px of air. A word 100 px
    // wide asks for 116 px; an empty blank or a short word falls back to the minimum width, so the
    // gap stays visible and tappable.
    const double inked = word ? QFontMetricsF(m_blankFont).horizontalAdvance(*word) + 16 : 0;
    return std::max(Cts::kMinBlankWidth, inked);
}

void CompleteTheSentenceText::setBlank(const std::optional<QString> &word, QColor color)
{
    // refresh calls this on every pass, so an unchanged word and colour must return here;
    // otherwise each refresh would restart the fade. The very first refresh also ends here, since
    // the constructor already set the primary colour and no word.
    if (word == m_word && color == m_color) {
        return;
    }
    // The old word and colour are saved before being overwritten, as paintEvent fades from them. A
    // change in the middle of a fade starts from the last target, not from the half-blended state
    // on screen.
    m_previousWord = m_word;
    m_previousColor = m_color;
    m_word = word;
    m_color = color;
    m_fade->setValue(0.0);
    MotionPolicy::animate(*m_fade, 1.0, kCtsBlankFade);
    double height = 0;
    // The blank's width depends on the word, so the line breaks are worked out again at once.
    // Callers can then read the new blankRect without waiting for a resize or a paint.
    m_pieces = layoutFor(std::max(80, width()), &height);
    // Line heights are rounded up to whole pixels in layoutFor, so the cast loses nothing. The
    // parent layout is asked for a new pass only when the sentence no longer matches the widget's
    // height.
    if (int(height) != this->height()) {
        updateGeometry();
    }
    update();
}

// Places the words and the blank from left to right, breaking lines greedily. With a width of 200,
// a space of 5, words of 80 and 90 and a blank of 70, the words sit at 0 and 85 and end at 175;
// the blank would reach 250, so it opens the second line at x = 0. The painter, the hit test and
// the height all rest on this one result.
QList<CompleteTheSentenceText::Piece> CompleteTheSentenceText::layoutFor(double width, double *height) const
{
    const QFontMetricsF metrics(m_font);
    const double lineHeight = std::ceil(metrics.height() * 1.5);
    QList<Piece> pieces;
    // Empty parts are skipped, so repeated spaces, or one next to the blank, add no zero-width
    // pieces. The spacing is put back by the loop below.
    for (const QString &word : m_exercise.before.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        pieces.append(Piece{word, false, {}, metrics.horizontalAdvance(word)});
    }
    pieces.append(Piece{QString(), true, {}, blankWidthFor(m_word)});
    for (const QString &word : m_exercise.after.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        pieces.append(Piece{word, false, {}, metrics.horizontalAdvance(word)});
    }
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    double x = 0;
    double y = 0;
    for (int i = 0; i < pieces.size(); ++i) {
        Piece &piece = pieces[i];
        // Punctuation right after the blank stays on its line.
        const bool glued
            = i > 0 && pieces[i - 1].blank && !piece.text.isEmpty() && QStringLiteral(".,;:!?)]’”\"").contains(piece.text.at(0));
        const double gap = x > 0 && !glued ? space : 0;
        // The x > 0 test keeps a piece wider than the whole line from wrapping forever: it stays
        // alone at the start of its line and runs over. Glued punctuation may also pass the edge
        // rather than leave the blank.
        if (x > 0 && x + gap + piece.width > width && !glued) {
            x = 0;
            y += lineHeight;
        }
        // The gap was computed before a possible wrap, so x is tested again here; without that a
        // wrapped word would start one space in from the left edge.
        piece.at = QPointF(x + (x > 0 ? gap : 0), y);
        x = piece.at.x() + piece.width;
    }
    if (height) {
        *height = y + lineHeight;
    }
    return pieces;
}

// The blank's box in this widget's coordinates, a full line high. It serves as tap target, scroll
// goal and end point of the flight. Before the first layout there are no pieces and the rectangle
// is empty, which the callers treat as nothing to aim at.
QRectF CompleteTheSentenceText::blankRect() const
{
    const QFontMetricsF metrics(m_font);
    const double lineHeight = std::ceil(metrics.height() * 1.5);
    for (const Piece &piece : m_pieces) {
        if (piece.blank) {
            return QRectF(piece.at.x(), piece.at.y(), piece.width, lineHeight);
        }
    }
    return {};
}

int CompleteTheSentenceText::heightForWidth(int width) const
{
    double height = 0;
    // The same floor of 80 px is used here, on resize and on paint, so the height reported for a
    // width matches the lines drawn at it, even before the widget has a real width.
    layoutFor(std::max(80, width), &height);
    return int(std::ceil(height));
}

void CompleteTheSentenceText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    double height = 0;
    m_pieces = layoutFor(std::max(80, width()), &height);
}

void CompleteTheSentenceText::paintEvent(QPaintEvent *)
{
    if (m_pieces.isEmpty()) {
        m_pieces = layoutFor(std::max(80, width()), nullptr);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(m_font);
    const double lineHeight = std::ceil(metrics.height() * 1.5);
    // The line box is 1.5 times the font height and the spare room is split evenly above and
    // below. With a font height of 24 and an ascent of 19, the line is 36 high and the baseline
    // lies 6 + 19 = 25 below its top.
    const double baselineOffset = (lineHeight - metrics.height()) / 2 + metrics.ascent();
    const double t = m_fade->value();
    for (const Piece &piece : m_pieces) {
        const double baseline = piece.at.y() + baselineOffset;
        if (!piece.blank) {
            painter.setFont(m_font);
            painter.setPen(toQColor(AppColors::text()));
            painter.drawText(QPointF(piece.at.x(), baseline), piece.text);
            continue;
        }
        const QColor line = lerpQColor(m_previousColor, m_color, t);
        painter.setPen(QPen(line, 2));
        painter.drawLine(QPointF(piece.at.x() + 2, baseline + 5), QPointF(piece.at.x() + piece.width - 2, baseline + 5));
        painter.setFont(m_blankFont);
        const QRectF box(piece.at.x(), piece.at.y(), piece.width, lineHeight);
        // The old word fades out while the new one fades in over it: at t = 0.25 they are drawn at
        // 75% and 25% opacity. When only the colour changes, as after checking, the same word is
        // drawn in both colours and blends from one to the other.
        if (m_previousWord && t < 1) {
            QColor fading = m_previousColor;
            fading.setAlphaF(float(1 - t));
            painter.setPen(fading);
            painter.drawText(box, Qt::AlignCenter, *m_previousWord);
        }
        if (m_word) {
            QColor showing = m_color;
            showing.setAlphaF(float(t));
            painter.setPen(showing);
            painter.drawText(box, Qt::AlignCenter, *m_word);
        }
    }
}

void CompleteTheSentenceText::mousePressEvent(QMouseEvent *event)
{
    // Taking the press is what brings the release to this widget. A press outside the blank goes
    // to the base class, so the surrounding scroll area can still have it.
    if (blankRect().contains(event->position()) && onBlankTap) {
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CompleteTheSentenceText::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is cleared whatever follows, so a press that is released elsewhere cannot turn a
    // later release into a tap. A tap counts when both its press and its release fall on the
    // blank.
    if (!std::exchange(m_pressed, false)) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (blankRect().contains(event->position()) && onBlankTap) {
        onBlankTap();
    }
}

// ---- tiles ----

namespace {

struct CtsTileColours
{
    QColor fill;
    QColor border;
    QColor text;
};

// Gives the colours of one look, which the tile's paintEvent blends with those of the look before.
// They are read anew on each paint, so a changed palette shows at the next repaint.
CtsTileColours ctsTileColours(CompleteTheSentenceTile::Look look)
{
    const QColor surface = toQColor(AppColors::surface());
    const QColor border = toQColor(AppColors::border());
    const QColor text = toQColor(AppColors::text());
    switch (look) {
    // A ghost marks the place a word has left for the blank: its text is fully transparent while a
    // faint fill and border remain.
    case CompleteTheSentenceTile::Look::ghost: {
        QColor ghostFill = surface;
        ghostFill.setAlphaF(0.35f);
        QColor ghostBorder = border;
        ghostBorder.setAlphaF(border.alphaF() * 0.5f);
        return {ghostFill, ghostBorder, QColor(0, 0, 0, 0)};
    }
    case CompleteTheSentenceTile::Look::right:
        return {surface, toQColor(kCtsRight), toQColor(kCtsRight)};
    case CompleteTheSentenceTile::Look::wrong:
        return {surface, toQColor(kCtsWrong), toQColor(kCtsWrong)};
    case CompleteTheSentenceTile::Look::normal:
        break;
    }
    return {surface, border, text};
}

} // namespace

CompleteTheSentenceTile::CompleteTheSentenceTile(const QString &word, std::function<void()> onTap, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_word(word)
    , m_onTap(std::move(onTap))
    , m_motion(new AnimationController(ctsTicker(ticker), kCtsTileMotion, this))
{
    // Starts settled, so a new tile appears in its normal look with no motion.
    m_motion->setValue(1.0);
    connect(m_motion, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    markAsSemanticButton(this, word);
}

void CompleteTheSentenceTile::setLook(Look look)
{
    // refresh sets the look of every tile each time, so the tiles that did not change must leave
    // here or all of them would animate again.
    if (look == m_look) {
        return;
    }
    m_from = m_look;
    m_look = look;
    m_motion->setValue(0.0);
    MotionPolicy::animate(*m_motion, 1.0, kCtsTileMotion, Curves::easeOut());
    update();
}

QSize CompleteTheSentenceTile::sizeHint() const
{
    // The size depends on the word and not on the look, so a ghost keeps its place: the other
    // tiles do not shift, and a returning word finds its tile where it was. The 36 px are 18 on
    // either side of the text.
    const QFontMetricsF metrics(fontPx(17, QFont::DemiBold));
    return {int(std::ceil(metrics.horizontalAdvance(m_word))) + 36, 48};
}

void CompleteTheSentenceTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_motion->value();
    const CtsTileColours a = ctsTileColours(m_from);
    const CtsTileColours b = ctsTileColours(m_look);
    // The inset leaves room for the border, which is drawn centred on the edge of the box and
    // would otherwise be clipped.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -3);
    painter.setPen(QPen(lerpQColor(a.border, b.border, t), 1.5));
    painter.setBrush(lerpQColor(a.fill, b.fill, t));
    painter.drawRoundedRect(box, 12, 12);
    painter.setFont(fontPx(17, QFont::DemiBold));
    painter.setPen(lerpQColor(a.text, b.text, t));
    painter.drawText(box, Qt::AlignCenter, m_word);
}

void CompleteTheSentenceTile::mousePressEvent(QMouseEvent *event)
{
    if (!m_tappable || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
}

void CompleteTheSentenceTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (!std::exchange(m_pressed, false)) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // m_tappable is tested again because a refresh between press and release may have closed the
    // tile. Releasing outside the tile cancels the tap.
    if (m_tappable && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
    }
}

// ---- flying word ----

CompleteTheSentenceFlyingWord::CompleteTheSentenceFlyingWord(QRectF from, QRectF to, QString word, QFont font, QColor color,
    std::function<void()> onLanded, TickerProvider &ticker, QWidget *overlay)
    : QWidget(overlay)
    , m_from(from)
    , m_to(to)
    , m_word(std::move(word))
    , m_font(std::move(font))
    , m_color(color)
    , m_onLanded(std::move(onLanded))
    , m_motion(new AnimationController(ticker, Cts::kFlight, this))
{
    // The widget covers the whole overlay, so without this attribute it would swallow every tap
    // while a word is in the air.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Filling the overlay from its origin makes overlay coordinates the same as this widget's own,
    // so the from and to rectangles can be painted without conversion.
    setGeometry(overlay->rect());
    connect(m_motion, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_motion, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        if (status == AnimationStatus::Completed) {
            hide();
            // The deletion is deferred because this runs inside a signal of m_motion, a child of
            // this widget. Deleting at once would destroy the controller while it is still
            // emitting.
            deleteLater();
            if (m_onLanded) {
                m_onLanded();
            }
        }
    });
    show();
    raise();
}

// Kept apart from the constructor so that the word can rest over its starting place during a
// delay, and so that the owner can store its pointer before the landing callback may run.
void CompleteTheSentenceFlyingWord::start()
{
    // With animations off the value is set at once and the landing happens in the same step.
    MotionPolicy::animate(*m_motion, 1.0, Cts::kFlight, Curves::easeInOutCubic());
}

double CompleteTheSentenceFlyingWord::progress() const
{
    return m_motion->value();
}

QPointF CompleteTheSentenceFlyingWord::centre() const
{
    // The controller's value is already on the ease-in-out curve.
    return Cts::flightCentre(m_from.center(), m_to.center(), m_motion->value());
}

void CompleteTheSentenceFlyingWord::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_motion->value();
    const QPointF at = centre();
    painter.translate(at);
    // The origin was moved to the word's centre first, so the scaling grows and shrinks the word
    // around its middle and does not push it off its path.
    painter.scale(Cts::flightScale(t), Cts::flightScale(t));
    painter.setFont(m_font);
    painter.setPen(m_color);
    const QFontMetricsF metrics(m_font);
    const double w = metrics.horizontalAdvance(m_word);
    // Centres the ink box on the origin. With an ascent of 18 and a descent of 5 the baseline is
    // at 6.5, so the text spans from -11.5 to 11.5.
    painter.drawText(QPointF(-w / 2, metrics.ascent() / 2 - metrics.descent() / 2), m_word);
}

// ---- why panel ----

CompleteTheSentenceWhyPanel::CompleteTheSentenceWhyPanel(
    const SentenceExercise &exercise, const QString &selected, bool spanish, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    auto *sentence = new QLabel(this);
    sentence->setObjectName(QStringLiteral("whySentence"));
    sentence->setTextFormat(Qt::RichText);
    sentence->setWordWrap(true);
    sentence->setFont(fontPx(15));
    // A Hebrew word set in the sentence is a run of its own, and the line reads in the
    // direction of the sentence around it, its full stop at its end.
    const QString before = isolateRightToLeftRuns(exercise.before);
    const QString answer = isolateRightToLeftRuns(exercise.answer);
    const QString after = isolateRightToLeftRuns(exercise.after);
    const bool rightToLeft = lineDirectionOf(before + answer + after) == Qt::RightToLeft;
    // The texts are escaped because the label renders rich text, where a bare < or & would be read
    // as markup. All six values go into one arg call, which fills the places in a single pass, so
    // a percent sign with a digit in a verse is not taken for a placeholder.
    sentence->setText(QStringLiteral("<p dir=\"%1\"><span style=\"color:%2\">%3 <b style=\"color:%4\">%5</b> %6</span></p>")
                          .arg(rightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"), toQColor(AppColors::textSecondary()).name(),
                              before.toHtmlEscaped(), toQColor(kCtsRight).name(), answer.toHtmlEscaped(), after.toHtmlEscaped()));
    column->addWidget(sentence);
    for (const Cts::WhyNote &note : Cts::whyNotes(exercise, selected, spanish)) {
        QFont font = fontPx(14);
        font.setItalic(!note.isAnswer);
        column->addWidget(plainTextLabel(
            isolateRightToLeftRuns(note.text), font, note.isAnswer ? AppColors::textSecondary() : AppColors::textMuted(), this, true));
        // Stores the note as it came, without the direction isolates added for display.
        m_notes.append(note.text);
    }
}

void CompleteTheSentenceWhyPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), stainedGlassSurfaceDecoration(14));
}

// ---- the question ----

CompleteTheSentenceQuiz::CompleteTheSentenceQuiz(CompleteTheSentenceQuizSpec spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
    , m_ticker(&ctsTicker(m_spec.ticker))
    , m_scheduler(m_spec.scheduler ? m_spec.scheduler : &Scheduler::system())
{
    setObjectName(QStringLiteral("CompleteTheSentenceQuiz"));
    // The exercise is taken once: each question is a view of its own.
    // Never blanking a word the card's heading shows.
    m_exercise = m_spec.exercise
        ? m_spec.exercise
        : buildSentenceExercise(m_spec.card.text, Cts::daySaltedSeed(m_spec.card.id, m_spec.today.value_or(QDate::currentDate())),
            m_spec.language, m_spec.card.title);
    auto *column = new QVBoxLayout(this);
    const int side = m_spec.padded ? 20 : 0;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *body = new QWidget(this);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(side, m_spec.padded ? 12 : 0, side, 0);
    bodyColumn->setSpacing(10);
    column->addWidget(body, 1);
    // Without an exercise the card's plain text is shown with a button to go on. One of the two
    // builders must run before the footer is filled, since buildFallback creates the button placed
    // there.
    if (m_exercise) {
        buildQuestion(bodyColumn);
    } else {
        buildFallback(bodyColumn);
    }
    m_footer = new QVBoxLayout;
    m_footer->setContentsMargins(side, 0, side, m_spec.padded ? 24 : 0);
    column->addLayout(m_footer);
    if (m_exercise) {
        // Labelled and enabled by refresh.
        m_check = new QuizPushButton(QString(), kCtsRight, {}, {}, this, m_spec.ticker);
        m_footer->addWidget(m_check);
    } else if (m_fallbackButton) {
        m_footer->addWidget(m_fallbackButton);
    }
    // Must come last: it fills in the labels left empty above and reaches for the widgets built by
    // then.
    refresh();
}

CompleteTheSentenceQuiz::~CompleteTheSentenceQuiz()
{
    // A word still flying only removes itself.
    if (m_flying) {
        // The flying word is a child of the overlay, not of this view, so it would outlive the
        // question and stay on screen if it were not removed here.
        m_flying->hide();
        m_flying->deleteLater();
    }
}

QString CompleteTheSentenceQuiz::kicker() const
{
    return m_kicker ? m_kicker->text() : QString();
}

void CompleteTheSentenceQuiz::buildQuestion(QVBoxLayout *outer)
{
    // The header and the sentence form the upper pane; a fold puts a gap under it.
    m_upper = new QWidget(outer->parentWidget());
    auto *column = new QVBoxLayout(m_upper);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    outer->addWidget(m_upper, 1);
    m_foldGap = new QWidget(outer->parentWidget());
    // Zero height until applyFold finds a fold that splits the view, so the gap takes no room on
    // an ordinary screen.
    m_foldGap->setFixedHeight(0);
    outer->addWidget(m_foldGap);
    QWidget *host = m_upper;
    QFont kickerFont = fontPx(12, QFont::Bold);
    kickerFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    m_kicker = plainTextLabel(QString(), kickerFont, AppColors::primary(), host);
    m_kicker->setObjectName(QStringLiteral("kicker"));
    column->addWidget(m_kicker);
    if (!m_spec.card.title.isEmpty()) {
        auto *title = plainTextLabel(m_spec.card.title, fontPx(15, QFont::DemiBold), AppColors::textMuted(), host, true);
        title->setObjectName(QStringLiteral("title"));
        column->addWidget(title);
    }
    if (const std::optional<QString> source = Cts::sourceLabel(m_spec.card)) {
        QFont italic = fontPx(13);
        italic.setItalic(true);
        auto *line = plainTextLabel(*source, italic, AppColors::textMuted(), host, true);
        line->setObjectName(QStringLiteral("sourceLine"));
        column->addWidget(line);
    }
    m_scroll = plainScrollArea(host);
    m_sentence = new CompleteTheSentenceText(*m_exercise, m_spec.ticker);
    m_sentence->onBlankTap = [this] { tapBlank(); };
    setPlainScrollContent(m_scroll, m_sentence);
    column->addWidget(m_scroll, 1);
    auto *tiles = new WrapRow(10, 10, outer->parentWidget());
    // Tiles are found again by their word in refresh, tapWord and startFlight, so the options must
    // differ from one another and one must equal the answer exactly, letter case included.
    for (const QString &word : m_exercise->options) {
        auto *tile = new CompleteTheSentenceTile(
            word, [this, word] { tapWord(word); }, m_spec.ticker, tiles);
        m_tiles.append(tile);
        tiles->add(tile);
    }
    outer->addWidget(tiles);
    outer->addSpacing(12);
}

void CompleteTheSentenceQuiz::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyFold();
}

void CompleteTheSentenceQuiz::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The fold is fixed in the window, so moving the view changes where it crosses even when its
    // size stays the same.
    applyFold();
}

// Keeps the sentence above a screen fold and the tiles below it. This happens only if at least 160
// px of the view lie on both sides. A view from 100 to 900 with a fold from 450 to 480 has 350 and
// 420 and is split; with the fold at 200 to 230 only 100 are left above, and the normal layout
// stays.
void CompleteTheSentenceQuiz::applyFold()
{
    if (!m_upper || !m_foldGap) {
        return;
    }
    const std::optional<FoldBand> band = m_spec.foldBand ? m_spec.foldBand() : std::nullopt;
    const double top = mapTo(window(), QPoint(0, 0)).y();
    constexpr double kMinPane = 160;
    const bool split = band && band->top - top >= kMinPane && top + height() - band->bottom >= kMinPane;
    if (!split) {
        // setFixedHeight pins both the minimum and the maximum, so both are released here;
        // otherwise the pane would keep its split height after the fold is gone.
        m_upper->setMaximumHeight(QWIDGETSIZE_MAX);
        m_upper->setMinimumHeight(0);
        m_foldGap->setFixedHeight(0);
        return;
    }
    const QWidget *body = m_upper->parentWidget();
    const double upperTop = body->mapTo(window(), m_upper->pos()).y();
    // The pane ends where the fold begins and the gap covers the fold itself. With the pane
    // starting at 90 and a fold from 400 to 424, the pane gets 310 px and the gap 24. The lower
    // limit of 0 covers a fold that starts above the pane.
    m_upper->setFixedHeight(int(std::max(0.0, band->top - upperTop)));
    m_foldGap->setFixedHeight(int(std::ceil(band->bottom - band->top)));
}

void CompleteTheSentenceQuiz::buildFallback(QVBoxLayout *column)
{
    QWidget *host = column->parentWidget();
    QScrollArea *scroll = plainScrollArea(host);
    auto *content = new QWidget;
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(8);
    if (!m_spec.card.title.isEmpty()) {
        inner->addWidget(plainTextLabel(m_spec.card.title, fontPx(19, QFont::Bold), AppColors::text(), content, true));
    }
    if (const std::optional<QString> source = Cts::sourceLabel(m_spec.card)) {
        QFont italic = fontPx(13);
        italic.setItalic(true);
        inner->addWidget(plainTextLabel(*source, italic, AppColors::textMuted(), content, true));
    }
    inner->addWidget(plainTextLabel(m_spec.card.text, fontPx(16), AppColors::text(), content, true));
    inner->addStretch(1);
    setPlainScrollContent(scroll, content);
    column->addWidget(scroll, 1);
    // Reading the card counts as a right answer, since there was nothing to get wrong. The button
    // belongs to the view and the constructor moves it to the footer.
    m_fallbackButton = new QuizPushButton(
        QString(), AppColors::primary(), [this] { answer(true); }, {}, this, m_spec.ticker);
}

// Brings every widget in line with m_state and the current language. It can be called at any time
// after construction, because the setters for the blank and the tiles ignore values they already
// have.
void CompleteTheSentenceQuiz::refresh()
{
    ++m_rebuilds;
    const QuizStrings &strings = QuizStrings::of(this);
    // The labels follow the language of the interface strings; the notes in showWhy follow the
    // study language of the card instead, and the two may differ.
    const bool spanish = strings.isSpanish();
    if (m_kicker) {
        m_kicker->setText(spanish ? QStringLiteral("COMPLETA LA FRASE") : QStringLiteral("COMPLETE THE SENTENCE"));
    }
    if (m_fallbackButton) {
        m_fallbackButton->setLabel(strings.continueLabel);
    }
    if (!m_exercise) {
        return;
    }
    const bool checked = m_state.checked();
    const bool right = checked && m_state.selected() == m_exercise->answer;
    QColor blankColor = toQColor(AppColors::primary());
    if (checked) {
        blankColor = toQColor(right ? kCtsRight : kCtsWrong);
    }
    m_sentence->setBlank(m_state.selected(), blankColor);
    for (CompleteTheSentenceTile *tile : m_tiles) {
        using Look = CompleteTheSentenceTile::Look;
        Look look = Look::normal;
        if (checked) {
            // After checking, the answer's tile turns green whatever was picked, and a wrong pick
            // turns red. With the answer "end" and the pick "hope", "end" is green, "hope" red and
            // the other tiles normal.
            if (tile->word() == m_exercise->answer) {
                look = Look::right;
            } else if (m_state.selected() == tile->word()) {
                look = Look::wrong;
            }
        } else if (m_state.isGhost(tile->word())) {
            look = Look::ghost;
        }
        tile->setLook(look);
        tile->setTappable(m_state.acceptsTaps());
    }
    if (m_check) {
        m_check->setLabel(spanish ? QStringLiteral("Comprobar") : QStringLiteral("Check"));
        // Check waits for the word to land, so the result never appears while the word is still on
        // its way. An empty callback is what disables the button.
        const bool ready = m_state.selected().has_value() && !m_state.flight() && !checked;
        m_check->setOnTap(ready ? std::function<void()>([this] { check(); }) : std::function<void()>());
        m_check->update();
    }
}

// Translates a rectangle of a view into overlay coordinates, going through the screen because the
// two widgets need not share a branch of the widget tree. None when there is no overlay, the view
// is hidden or has no width, or the rectangle is empty; the word is then placed without a flight.
std::optional<QRectF> CompleteTheSentenceQuiz::overlayRectOf(const QWidget *view, QRectF local) const
{
    Navigator *root = Navigator::rootOf(this);
    QWidget *overlay = root ? root->overlayLayer() : nullptr;
    if (!overlay || !view || !view->isVisible() || view->width() <= 0 || local.isEmpty()) {
        return std::nullopt;
    }
    const QPoint topLeft = overlay->mapFromGlobal(view->mapToGlobal(local.topLeft().toPoint()));
    return QRectF(topLeft, local.size());
}

// Scrolls until the blank is in view. True means a scroll was started and `then` belongs to it;
// false means nothing had to move, or could not, and `then` will not be called, so the caller must
// go on by itself. With animations off `then` may already have run when this returns.
bool CompleteTheSentenceQuiz::reveal(std::function<void()> then)
{
    if (!m_scroll || !m_sentence) {
        return false;
    }
    const QRectF blank = m_sentence->blankRect();
    QWidget *viewport = m_scroll->viewport();
    if (blank.isEmpty() || viewport->height() <= 0) {
        return false;
    }
    const QPointF top = viewport->mapFromGlobal(m_sentence->mapToGlobal(blank.topLeft().toPoint()));
    if (top.y() >= 0 && top.y() + blank.height() <= viewport->height()) {
        return false;
    }
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // Aims to put the blank in the middle of the viewport, within the range of the bar. A blank
    // centred at 500 in a viewport of 200 gives 400, or 350 if the bar ends there.
    const double target = std::clamp(blank.center().y() - viewport->height() / 2.0, 0.0, double(bar->maximum()));
    const double from = bar->value();
    // Deleting the earlier run also drops its connections, so it can neither move the bar against
    // the new one nor call its own callback.
    delete m_scrollRun;
    m_scrollRun = new AnimationController(*m_ticker, Cts::kRevealScroll, this);
    QPointer<CompleteTheSentenceQuiz> self(this);
    // The controller runs evenly from 0 to 1 and the easing is applied here, on the way from the
    // starting position to the target.
    connect(m_scrollRun, &AnimationController::valueChanged, this, [this, bar, from, target](double t) {
        bar->setValue(int(std::lround(from + (target - from) * Curves::easeOutCubic().transform(t))));
    });
    auto finish = [self, then] {
        if (self) {
            then();
        }
    };
    connect(m_scrollRun, &AnimationController::statusChanged, this, [finish](AnimationStatus status) {
        if (status == AnimationStatus::Completed) {
            finish();
        }
    });
    MotionPolicy::animate(*m_scrollRun, 1.0, Cts::kRevealScroll);
    return true;
}

void CompleteTheSentenceQuiz::tapBlank()
{
    // Tapping a filled blank is the same as tapping the tile its word came from; an empty blank
    // does nothing.
    if (m_state.selected()) {
        tapWord(*m_state.selected());
    }
}

void CompleteTheSentenceQuiz::tapWord(const QString &word)
{
    if (!m_state.acceptsTaps()) {
        return;
    }
    // Set before reveal, since the rest of the tap may run only after the scroll has ended.
    // proceed takes it back first, before it asks the state to select.
    m_state.setRevealing(true);
    auto proceed = [this, word](bool scrolled) {
        m_state.setRevealing(false);
        CompleteTheSentenceTile *tile = nullptr;
        for (CompleteTheSentenceTile *candidate : m_tiles) {
            if (candidate->word() == word) {
                tile = candidate;
            }
        }
        const std::optional<QRectF> blank = m_sentence ? overlayRectOf(m_sentence, m_sentence->blankRect()) : std::nullopt;
        const std::optional<QRectF> tileRect = tile ? overlayRectOf(tile, QRectF(tile->rect())) : std::nullopt;
        // A flight is offered to the state only when both ends can be measured. Both were measured
        // after the scroll, because it moves the blank in the overlay.
        const Cts::SelectStep step = m_state.select(word, blank && tileRect);
        // Has to run before the flight starts, so that the tile and the blank already show the new
        // state under the flying word.
        refresh();
        if (step.kind == Cts::SelectStep::Kind::flight && step.flight) {
            startFlight(*step.flight, scrolled ? 0ms : Cts::kFlightDelay);
        }
    };
    // The blank is brought into view first when it is not wholly there.
    if (!reveal([proceed] { proceed(true); })) {
        proceed(false);
    }
}

void CompleteTheSentenceQuiz::startFlight(const Cts::Flight &flight, std::chrono::milliseconds delay)
{
    Navigator *root = Navigator::rootOf(this);
    QWidget *overlay = root ? root->overlayLayer() : nullptr;
    CompleteTheSentenceTile *tile = nullptr;
    for (CompleteTheSentenceTile *candidate : m_tiles) {
        if (candidate->word() == flight.word) {
            tile = candidate;
        }
    }
    // Measured a second time, because the refresh in between may have given the blank another word
    // and with it another width or line.
    const std::optional<QRectF> blank = overlayRectOf(m_sentence, m_sentence->blankRect());
    const std::optional<QRectF> tileRect = tile ? overlayRectOf(tile, QRectF(tile->rect())) : std::nullopt;
    if (!overlay || !blank || !tileRect) {
        // Without a place to fly from or to, the word lands at once. The state must still be told,
        // as an open flight keeps Check disabled and makes check return early.
        m_state.land();
        refresh();
        return;
    }
    QPointer<CompleteTheSentenceQuiz> self(this);
    auto *flying = new CompleteTheSentenceFlyingWord(
        flight.intoBlank ? *tileRect : *blank, flight.intoBlank ? *blank : *tileRect, flight.word, ctsBlankFont(),
        toQColor(AppColors::primary()),
        [self] {
            if (self) {
                self->m_flying = nullptr;
                self->m_state.land();
                self->refresh();
            }
        },
        *m_ticker, overlay);
    // Stored before start, because with animations off the landing runs inside start and clears
    // m_flying. Assigning it afterwards would bring back a pointer to a word already due for
    // deletion.
    m_flying = flying;
    QPointer<CompleteTheSentenceFlyingWord> guarded(flying);
    if (delay <= 0ms) {
        flying->start();
    } else {
        // The question may be closed during the delay and take the word with it, so the timer
        // holds a guarded pointer and does nothing if the word is gone.
        m_scheduler->schedule(delay, [guarded] {
            if (guarded) {
                guarded->start();
            }
        });
    }
}

void CompleteTheSentenceQuiz::check()
{
    // The same conditions that enable the button are tested again, so a late or repeated call
    // cannot grade twice or grade an empty blank.
    if (!m_exercise || m_state.checked() || !m_state.selected() || m_state.flight()) {
        return;
    }
    m_right = m_state.check(m_exercise->answer);
    if (m_right) {
        Haptics::mediumImpact();
    } else {
        Haptics::heavyImpact();
    }
    QuizSfx &sfx = m_spec.sfx ? *m_spec.sfx : QuizSfx::instance();
    fireAndForget(sfx.play(m_right ? QuizSound::correct : QuizSound::wrong), QStringLiteral("quiz sound"));
    m_footer->removeWidget(m_check);
    m_check->hide();
    // This method runs from the button's own tap callback, so the button is hidden now and deleted
    // later. The pointer is cleared at once, which makes the refresh below skip it.
    m_check->deleteLater();
    m_check = nullptr;
    QuizResultBar::Options options;
    options.correct = m_right;
    options.answer = m_exercise->answer;
    options.lastQuestion = m_spec.isLast;
    options.onWhy = [this] { showWhy(); };
    options.onContinue = [this] { answer(m_right); };
    options.docked = m_spec.padded;
    // Docked, the bar reaches the edges and adds the bottom inset itself.
    if (m_spec.padded) {
        m_footer->setContentsMargins(0, 0, 0, 0);
    }
    m_result = new QuizResultBar(options, this, m_spec.ticker);
    m_footer->addWidget(m_result);
    // Comes after m_state.check, so that the blank and the tiles take their right and wrong
    // colours and the tiles stop or keep taking taps as the state says.
    refresh();
}

void CompleteTheSentenceQuiz::answer(bool correct)
{
    // Once per question: a second press before the host replaces the view would grade the
    // card twice and skip the next question.
    if (m_answered) {
        return;
    }
    m_answered = true;
    // The flag is set before the host is called, so a host that comes back into this method from
    // its callback finds it closed.
    if (m_spec.onAnswered) {
        m_spec.onAnswered(correct);
    }
}

void CompleteTheSentenceQuiz::showWhy()
{
    if (!m_exercise) {
        return;
    }
    const bool spanish = m_spec.language == StudyLanguage::es;
    auto *panel = new CompleteTheSentenceWhyPanel(*m_exercise, m_state.selected().value_or(QString()), spanish);
    fireAndForget(showQuizWhySheet(this, m_exercise->answer, panel, QuizWhySource::fromCard(m_spec.card, *m_exercise, m_spec.language)),
        QStringLiteral("quiz why sheet"));
}
