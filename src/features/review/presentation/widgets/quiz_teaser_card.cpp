/*
 * Draws a tappable quiz card whose sentence has a blank to be filled by picking a word. The card
 * holds the teaser, the counts and the stored pick, and builds a new window of child widgets when
 * the teaser, the counts or the subtitle change. A chip reports its word to the card's onPick;
 * showPick then pushes the state down to the sentence, the options, the status line and the button
 * labels. Presses that no open chip takes pass up to the window, whose tap calls onStart. The
 * sentence and the chips animate with controllers of their own and repaint on each valueChanged.
 */
#include "features/review/presentation/widgets/quiz_teaser_card.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/confession_serif.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;
using namespace QuizTeaserPalette;
using QuizTeaserCardRules::Pick;

namespace {

constexpr double kTeaserFullMonogram = 52;
constexpr double kTeaserCompactMonogram = 38;
constexpr auto kTeaserBlankMotion = 220ms;
constexpr auto kTeaserChipMotion = 200ms;
// Pixels kept free left of the answer inside the blank, and right of it when no punctuation
// follows. Both blankWidth and the sentence's paintEvent use it, so the measured width and the
// drawn text stay in step.
constexpr double kTeaserBlankInset = 3;

// Scales the alpha the colour already has rather than replacing it: a colour at 0.5 given an
// opacity of 0.8 comes out at 0.4.
QColor teaserAlpha(QColor colour, double opacity)
{
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}

// Only the font is taken from the result, so the cream colour in the options has no effect on the
// text; painters set their own pen.
QFont teaserSerif(double size, QFont::Weight weight = QFont::DemiBold)
{
    return confessionSerif(size, ConfessionSerifOptions{kCream, weight}).font;
}

// Falls back to the system ticker, which makes null a valid ticker argument for the widgets here
// that animate.
TickerProvider &teaserTicker(TickerProvider *ticker)
{
    return ticker ? *ticker : TickerProvider::system();
}

} // namespace

// ---- window ----

QuizTeaserWindow::QuizTeaserWindow(std::function<void()> onTap, bool compact, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
    , m_content(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("QuizTeaserWindow"));
    setCursor(Qt::PointingHandCursor);
    const int pad = compact ? 12 : 18;
    // These margins and the spacing apply to whatever the card later adds through content(), so
    // the children set none against the window's edge.
    m_content->setContentsMargins(pad, pad, pad, pad);
    m_content->setSpacing(compact ? 8 : 12);
}

void QuizTeaserWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path, so the box is inset to keep the whole border inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const double radius = 18;
    // The soft gold glow: a few widening rims fading out.
    for (int i = 3; i >= 1; --i) {
        // The pens are 6, 4 and 2 wide on the same path. Each coat is faint, but near the edge all
        // three overlap, while the outermost pixels get only the widest one.
        painter.setPen(QPen(teaserAlpha(kGold, 0.05), i * 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, radius, radius);
    }
    QLinearGradient ground(box.topLeft(), box.bottomRight());
    ground.setColorAt(0, kNavy);
    ground.setColorAt(1, kDeepNavy);
    painter.setBrush(ground);
    painter.setPen(QPen(teaserAlpha(kGold, m_pressed ? 0.9 : 0.7), 1.0));
    painter.drawRoundedRect(box, radius, radius);
    // The pressed wash goes on after the ground, which would otherwise cover it. The child widgets
    // paint later still, so they are not tinted.
    if (m_pressed) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(teaserAlpha(kGold, 0.08));
        painter.drawRoundedRect(box, radius, radius);
    }
}

// Takes only the left button; for others the base handler ignores the event and it goes on to the
// parent. m_pressed both changes the look and tells the release handler that the press began here.
void QuizTeaserWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    update();
    event->accept();
}

void QuizTeaserWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The flag is cleared before the tap is reported, and nothing of this object is touched after
    // m_onTap, because the callback may make the card replace this window. A release outside the
    // window clears the look but does not count as a tap.
    m_pressed = false;
    update();
    event->accept();
    if (rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
    }
}

// ---- monogram, badge, heads ----

QuizTeaserMonogram::QuizTeaserMonogram(double size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    // Room for the glow around the disc.
    setFixedSize(int(std::ceil(size)) + 6, int(std::ceil(size)) + 6);
}

void QuizTeaserMonogram::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The disc starts 3 px in, matching the 6 px the constructor adds: a size of 52 gives a widget
    // of 58 with the disc from 3 to 55. The glow's 5 px pen, 1 px inside the edge, reaches 1.5 px
    // beyond the disc and so stays within that margin.
    const QRectF disc(3, 3, m_size, m_size);
    painter.setPen(QPen(teaserAlpha(kGold, 0.18), 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(kGold, 1.4));
    painter.setBrush(kDeepNavy);
    painter.drawEllipse(disc.adjusted(0.7, 0.7, -0.7, -0.7));
    painter.setFont(teaserSerif(m_size * 0.56, QFont::Bold));
    painter.setPen(kGold);
    painter.drawText(disc, Qt::AlignCenter, QStringLiteral("?"));
}

QuizTeaserBadge::QuizTeaserBadge(const QString &text, QWidget *parent)
    : PaintedTextWidget(text, parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

// Leaves 10 px on each side of the text. The font must be the one paintEvent uses, or the text no
// longer fits the fixed-size pill.
QSize QuizTeaserBadge::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(12, QFont::Bold));
    return {int(std::ceil(metrics.horizontalAdvance(m_text))) + 20, 24};
}

void QuizTeaserBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(teaserAlpha(kGold, 0.8), 1));
    painter.setBrush(teaserAlpha(kGold, 0.16));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(fontPx(12, QFont::Bold));
    painter.setPen(kGold);
    painter.drawText(box, Qt::AlignCenter, m_text);
}

QuizTeaserHeader::QuizTeaserHeader(const QString &title, const QString &subtitle, int dueCount, int learnedCount, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new QuizTeaserMonogram(kTeaserFullMonogram, this), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLabel = new ElidedTextLabel(title, teaserSerif(22, QFont::Bold), kCream, 2, 1.15, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    texts->addWidget(titleLabel);
    // An empty subtitle adds no label at all, so the layout keeps no gap or blank line for it.
    if (!subtitle.isEmpty()) {
        auto *subtitleLabel = new ElidedTextLabel(subtitle, fontPx(13), teaserAlpha(kCream, 0.72), 2, 1.3, this);
        subtitleLabel->setObjectName(QStringLiteral("subtitle"));
        texts->addWidget(subtitleLabel);
    }
    row->addLayout(texts, 1);
    // The rules decide from the two counts whether there is a badge; without one, the texts take
    // the full remaining width.
    if (const std::optional<QString> badge = QuizTeaserCardRules::badgeText(dueCount, learnedCount)) {
        m_badge = new QuizTeaserBadge(*badge, this);
        row->addWidget(m_badge, 0, Qt::AlignTop);
    }
}

namespace {

// The gold tag itself, raised over the monogram and reaching beyond its corner.
class QuizTeaserDueTag final : public QWidget
{
public:
    // Sizes itself once from its text, with 5 px on each side and a minimum width of 18: a text
    // 6.2 px wide needs 7 + 10 = 17 and gets 18, one 14 px wide gets 24. Mouse events pass
    // through, so a press on the tag still reaches the window.
    QuizTeaserDueTag(const QString &text, QWidget *parent)
        : QWidget(parent)
        , m_text(text)
    {
        const QFontMetricsF metrics(fontPx(10, QFont::Bold));
        setFixedSize(std::max(18, int(std::ceil(metrics.horizontalAdvance(text))) + 10), 16);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(kNavy, 1));
        painter.setBrush(kGold);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(fontPx(10, QFont::Bold));
        painter.setPen(kNavy);
        painter.drawText(box, Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// A gold pill with the play icon and the button label in navy.
class QuizTeaserGoldPill final : public QWidget
{
public:
    QuizTeaserGoldPill(const QString &label, QWidget *parent)
        : QWidget(parent)
    {
        // The pill only looks like a button. Its presses go through to the widget beneath, and the
        // window handles the tap for the whole card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setLabel(label);
    }

    // The width follows the label, so the layout has to be told of a new size hint as well as the
    // repaint; otherwise a longer label would be cut off.
    void setLabel(const QString &label)
    {
        m_label = label;
        setAccessibleName(label);
        updateGeometry();
        update();
    }
    QString label() const { return m_label; }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(fontPx(13, QFont::Bold));
        // The 46 px are the 30 before the label, the 14 after it and 2 spare for rounding. The 18
        // px icon sits at 10 to 28 within the first part. These numbers must change together with
        // those in paintEvent.
        return {int(std::ceil(metrics.horizontalAdvance(m_label))) + 46, 32};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF box(rect());
        paintFilledBox(painter, box, kGold, box.height() / 2);
        MaterialIcons::paint(painter, QRectF(10, (box.height() - 18) / 2, 18, 18), QStringLiteral("play_arrow_rounded"), kNavy, 18);
        painter.setFont(fontPx(13, QFont::Bold));
        painter.setPen(kNavy);
        painter.drawText(box.adjusted(30, 0, -14, 0), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    }

private:
    QString m_label;
};

} // namespace

QuizTeaserCompactHeader::QuizTeaserCompactHeader(
    const QString &title, const QString &kicker, const QString &buttonLabel, int dueCount, QWidget *parent)
    : QWidget(parent)
    , m_dueTag(QuizTeaserCardRules::dueDiscText(dueCount))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *disc = new QWidget(this);
    // The holder is 54 by 48, wider than the 44 px monogram placed at its left and 6 px down. That
    // leaves the tag room to stick out: one 18 px wide lies at x 36 to 54, covering the monogram's
    // upper right and passing it by 10 px.
    disc->setFixedSize(int(kTeaserCompactMonogram) + 16, int(kTeaserCompactMonogram) + 10);
    auto *monogram = new QuizTeaserMonogram(kTeaserCompactMonogram, disc);
    monogram->move(0, 6);
    // m_dueTag is empty when the rules give no text for the count; the holder keeps its size
    // either way, so the title does not shift.
    if (m_dueTag) {
        auto *tag = new QuizTeaserDueTag(*m_dueTag, disc);
        tag->move(disc->width() - tag->width(), 0);
        tag->raise();
    }
    row->addWidget(disc, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto *titleLabel = new ElidedTextLabel(title, teaserSerif(17, QFont::Bold), kCream, 1, 1.15, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    texts->addWidget(titleLabel);
    m_kicker = new ElidedTextLabel(kicker, fontPx(10.5, QFont::Bold), kGold, 1, 1.3, this);
    m_kicker->setObjectName(QStringLiteral("kicker"));
    texts->addWidget(m_kicker);
    row->addLayout(texts, 1);
    m_pill = new QuizTeaserGoldPill(buttonLabel, this);
    row->addWidget(m_pill, 0, Qt::AlignVCenter);
}

void QuizTeaserCompactHeader::setButtonLabel(const QString &label)
{
    // The constructor makes m_pill a QuizTeaserGoldPill and nothing here replaces it, which is
    // what the unchecked cast relies on, here and in pillLabel. Putting another widget type in
    // m_pill would break both.
    static_cast<QuizTeaserGoldPill *>(m_pill)->setLabel(label);
}

QString QuizTeaserCompactHeader::kicker() const
{
    return m_kicker->text();
}

QString QuizTeaserCompactHeader::pillLabel() const
{
    return static_cast<QuizTeaserGoldPill *>(m_pill)->label();
}

// ---- sentence ----

QuizTeaserSentence::QuizTeaserSentence(const SentenceExercise &exercise, bool compact, TickerProvider *ticker, QWidget *parent)
    : HeightForWidthWidget(320, parent)
    , m_exercise(exercise)
    , m_compact(compact)
    , m_fontSize(compact ? 14 : 16)
    , m_reveal(new AnimationController(teaserTicker(ticker), kTeaserBlankMotion, this))
    , m_font(teaserSerif(m_fontSize, QFont::Medium))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Cuts the sentence to the text around the blank, with tighter limits for the compact card,
    // then splits off punctuation that directly follows the blank. m_font is built from m_fontSize
    // in the initialiser list, so m_fontSize must stay declared before it in the class.
    const TeaserWindow window = compact ? teaserWindow(exercise, 46, 34) : teaserWindow(exercise);
    const QuizTeaserCardRules::BlankTail tail = QuizTeaserCardRules::leadingPunctuation(window.after);
    m_before = window.before;
    m_punctuation = tail.punctuation;
    m_after = tail.rest;
    // The blank changes width while the answer is revealed, which moves the words after it and may
    // change the line breaks. Each step therefore needs a new layout and not just a repaint.
    connect(m_reveal, &AnimationController::valueChanged, this, [this] {
        relayout();
        update();
    });
    // The blank is read as a gap and the answer is not given away: "She drank", "," and " then
    // left" become "She drank ___, then left".
    setAccessibleName(m_before + QStringLiteral(" ___") + m_punctuation + m_after);
}

QuizTeaserSentence::~QuizTeaserSentence() = default;

// The card calls this after every rebuild and pick, so an unchanged state returns early and does
// not start the animation again. The value runs to 1 to show the answer and back to 0 to hide it.
void QuizTeaserSentence::setRevealed(bool revealed)
{
    if (revealed == m_revealed) {
        return;
    }
    m_revealed = revealed;
    MotionPolicy::animate(*m_reveal, revealed ? 1.0 : 0.0, kTeaserBlankMotion);
    update();
}

// Blends between the closed width, which the rules derive from the answer, and the open width,
// which is measured in the bold font the answer is drawn in. With 60 closed and 80 open, a
// half-finished reveal gives 70. The room is 3 + 3 = 6 px, or 3 + 1 = 4 with punctuation.
double QuizTeaserSentence::blankWidth() const
{
    const double closed = QuizTeaserCardRules::blankWidth(m_exercise.answer, m_fontSize);
    // Revealed, the blank hugs the answer with a little room on each side, less on the
    // right when punctuation follows.
    const double room = kTeaserBlankInset + (m_punctuation.isEmpty() ? kTeaserBlankInset : 1.0);
    const double open = std::max(QuizTeaserCardRules::kRevealedMinimumWidth,
        QFontMetricsF(teaserSerif(m_fontSize, QFont::Bold)).horizontalAdvance(m_exercise.answer) + room);
    const double t = m_reveal->value();
    return closed + (open - closed) * t;
}

// Breaks the text greedily into lines for the given width, using the blank's width at this moment
// of the reveal. It changes no member, so heightForWidth can try out widths without disturbing the
// lines on screen. The blank is always among the pieces, so the result has at least one line.
QList<QuizTeaserSentence::Line> QuizTeaserSentence::layoutFor(double width) const
{
    const QFontMetricsF metrics(m_font);
    // A piece is its text, the blank flag, x and width; the last two are filled in below. The
    // blank's text is only its punctuation, plus a space if the next word stands apart: "," before
    // " then" gives ", ", while "-" before "made" stays "-" so that the word joins on.
    QList<Piece> pieces;
    auto addWords = [&](const QString &text) {
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &word : words) {
            pieces.append(Piece{word + QLatin1Char(' '), false, 0, 0});
        }
    };
    addWords(m_before);
    // The blank and its punctuation are one piece, so no line breaks between them.
    pieces.append(Piece{
        m_punctuation + (m_after.startsWith(QLatin1Char(' ')) || m_punctuation.isEmpty() ? QStringLiteral(" ") : QString()), true, 0, 0});
    addWords(m_after);
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    for (Piece &piece : pieces) {
        piece.width = piece.blank ? blankWidth() + metrics.horizontalAdvance(piece.text) : metrics.horizontalAdvance(piece.text);
    }
    QList<Line> lines;
    Line line;
    double x = 0;
    for (Piece piece : pieces) {
        // The trailing space may hang over the edge. At width 100 and x 60, a word of 44 with a 4
        // px space has 40 px of ink and still fits. A piece wider than the whole line is not
        // split; it gets a line of its own, since an empty line is never closed.
        const double inked = piece.width - (piece.text.endsWith(QLatin1Char(' ')) ? space : 0);
        if (!line.pieces.isEmpty() && x + inked > width) {
            lines.append(line);
            line = Line{};
            x = 0;
        }
        piece.x = x;
        line.pieces.append(piece);
        x += piece.width;
    }
    if (!line.pieces.isEmpty()) {
        lines.append(line);
    }
    // Caps the height too, because heightForWidth counts the lines returned here.
    const int most = m_compact ? 4 : 10;
    if (lines.size() > most) {
        lines = lines.mid(0, most);
        // The last line shown ends in an ellipsis, dropping words until it fits.
        Line &last = lines.last();
        const double ellipsis = metrics.horizontalAdvance(QStringLiteral("…"));
        // With a width of 100 and an ellipsis of 10, a piece ending at 95 is dropped, and if the
        // one before ends at 70 the ellipsis goes there. The first piece is kept even when it does
        // not fit, so last() is valid below.
        while (last.pieces.size() > 1 && last.pieces.last().x + last.pieces.last().width + ellipsis > width) {
            last.pieces.removeLast();
        }
        Piece tail{QStringLiteral("…"), false, last.pieces.last().x + last.pieces.last().width, ellipsis};
        last.pieces.append(tail);
    }
    return lines;
}

void QuizTeaserSentence::relayout()
{
    // The same lower bound of 40 is used wherever lines are computed from a width, so the height
    // asked for and the lines drawn agree.
    m_lines = layoutFor(std::max(40, width()));
    // Runs on each animation step, so the parent layout is only disturbed when the number of lines
    // has really changed the height.
    if (heightForWidth(width()) != height()) {
        updateGeometry();
    }
}

QStringList QuizTeaserSentence::shownLines() const
{
    QStringList shown;
    for (const Line &line : m_lines) {
        QString text;
        for (const Piece &piece : line.pieces) {
            text += piece.blank ? QStringLiteral("[blank]") + piece.text : piece.text;
        }
        shown.append(text.trimmed());
    }
    return shown;
}

int QuizTeaserSentence::heightForWidth(int width) const
{
    const QFontMetricsF metrics(m_font);
    // One line is the font height with a quarter added, rounded up: 19 gives 24, so two lines take
    // 48. paintEvent uses the same formula, and the two must stay equal or the last line is
    // clipped.
    const double lineHeight = std::ceil(metrics.height() * 1.25);
    return int(lineHeight * std::max<qsizetype>(1, layoutFor(std::max(40, width)).size()));
}

QSize QuizTeaserSentence::minimumSizeHint() const
{
    return {40, heightForWidth(std::max(40, width()))};
}

void QuizTeaserSentence::resizeEvent(QResizeEvent *event)
{
    m_lines = layoutFor(std::max(40, width()));
    HeightForWidthWidget::resizeEvent(event);
}

void QuizTeaserSentence::paintEvent(QPaintEvent *)
{
    // Covers a paint that comes before any resize or animation step has filled the lines.
    if (m_lines.isEmpty()) {
        m_lines = layoutFor(std::max(40, width()));
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetricsF metrics(m_font);
    const double lineHeight = std::ceil(metrics.height() * 1.25);
    // Splits the extra line height evenly above and below the text: 24 for a font height of 19
    // leaves 2.5 px on top.
    const double lead = (lineHeight - metrics.height()) / 2;
    const QFont answerFont = teaserSerif(m_fontSize, QFont::Bold);
    for (int i = 0; i < m_lines.size(); ++i) {
        const double baseline = i * lineHeight + lead + metrics.ascent();
        for (const Piece &piece : m_lines[i].pieces) {
            if (!piece.blank) {
                painter.setFont(m_font);
                painter.setPen(kCream);
                painter.drawText(QPointF(piece.x, baseline), piece.text);
                continue;
            }
            // Matches the width the layout used, because each change of the reveal value runs
            // relayout before it asks for a repaint. The punctuation is drawn at the right end of
            // this box, so the two must not differ.
            const double blank = blankWidth();
            const QString punctuation = piece.text.trimmed();
            const QRectF box(piece.x, baseline - metrics.ascent(), blank, metrics.ascent() + metrics.descent());
            // The underline sits inside the blank's box; less room on the right when
            // punctuation follows, so that it reads as attached.
            const double right = punctuation.isEmpty() ? kTeaserBlankInset : 1;
            painter.setPen(QPen(kGold, 1.6, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(box.left() + kTeaserBlankInset, baseline + 3), QPointF(box.right() - right, baseline + 3));
            if (m_reveal->value() > 0) {
                painter.setFont(answerFont);
                painter.setPen(teaserAlpha(kGold, m_reveal->value()));
                painter.save();
                // While the blank is still narrower than the answer, the clip hides the part that
                // would run over the following words, so the answer uncovers from the left as the
                // blank opens. The 4 px above and below spare strokes that overshoot the font's
                // height.
                painter.setClipRect(box.adjusted(0, -4, 0, 4));
                painter.drawText(QPointF(box.left() + kTeaserBlankInset, baseline), m_exercise.answer);
                painter.restore();
            }
            if (!punctuation.isEmpty()) {
                painter.setFont(m_font);
                painter.setPen(kCream);
                painter.drawText(QPointF(box.right(), baseline), punctuation);
            }
        }
    }
}

// ---- chips ----

namespace {

struct TeaserChipColours
{
    QColor fill;
    QColor border;
    QColor text;
    double opacity = 1.0;
};

// An open and a faded chip share their colours and differ only in opacity, so fading dims the
// whole chip, border and word alike.
TeaserChipColours teaserChipColours(QuizTeaserChipLook look)
{
    switch (look) {
    case QuizTeaserChipLook::right:
        return {kGold, kGold, kNavy, 1.0};
    case QuizTeaserChipLook::wrong:
        return {teaserAlpha(kRose, 0.10), kRose, kRose, 1.0};
    case QuizTeaserChipLook::faded:
        return {QColor(0, 0, 0, 0), teaserAlpha(kGold, 0.6), kCream, 0.4};
    case QuizTeaserChipLook::open:
        break;
    }
    return {QColor(0, 0, 0, 0), teaserAlpha(kGold, 0.6), kCream, 1.0};
}

// An empty name means no icon. The size calculations test for exactly that, so a look given an
// icon here also gets its room.
QString teaserChipIcon(QuizTeaserChipLook look)
{
    if (look == QuizTeaserChipLook::right) {
        return QStringLiteral("check_rounded");
    }
    if (look == QuizTeaserChipLook::wrong) {
        return QStringLiteral("close_rounded");
    }
    return {};
}

QFont teaserChipFont(bool compact)
{
    return fontPx(compact ? 13 : 15, QFont::DemiBold);
}

} // namespace

// Shared by the single chips and the compact row so that both measure alike. A word 50 px wide
// needs 50 + 24 = 74 in compact form, or 94 with the 16 px icon and its 4 px gap.
QSize QuizTeaserOptionChip::chipSize(const QString &word, bool compact, bool withIcon)
{
    const QFontMetricsF metrics(teaserChipFont(compact));
    const double icon = withIcon ? (compact ? 16 : 18) + 4 : 0;
    const double pad = compact ? 12 : 16;
    return {int(std::ceil(metrics.horizontalAdvance(word) + 2 * pad + icon)), compact ? 30 : 36};
}

// Draws one chip part of the way from one look to another, with t from 0 to 1. The compact row
// calls it as well, so it depends only on its arguments, and save and restore keep its opacity and
// pen from leaking into the next chip.
void QuizTeaserOptionChip::paintChip(
    QPainter &painter, const QRectF &box, const QString &word, bool compact, QuizTeaserChipLook from, QuizTeaserChipLook to, double t)
{
    const TeaserChipColours a = teaserChipColours(from);
    const TeaserChipColours b = teaserChipColours(to);
    const QColor fill = lerpQColor(a.fill, b.fill, t);
    const QColor border = lerpQColor(a.border, b.border, t);
    const QColor text = lerpQColor(a.text, b.text, t);
    const double opacity = a.opacity + (b.opacity - a.opacity) * t;
    painter.save();
    // Multiplies the opacity already set on the painter. Halfway from open (1.0) to faded (0.4)
    // the factor is 0.7.
    painter.setOpacity(painter.opacity() * opacity);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = box.adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setPen(QPen(border, 1.3));
    painter.setBrush(fill);
    painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    // The icon belongs to the target look and takes its full room at once, as chipSize does; only
    // its alpha grows with t. Icon and word are centred together as one group.
    const QString icon = teaserChipIcon(to);
    const double iconSize = compact ? 16 : 18;
    const QFontMetricsF metrics(teaserChipFont(compact));
    const double wordWidth = metrics.horizontalAdvance(word);
    const double total = wordWidth + (icon.isEmpty() ? 0 : iconSize + 4);
    double x = box.center().x() - total / 2;
    if (!icon.isEmpty()) {
        QColor iconColour = text;
        iconColour.setAlphaF(float(iconColour.alphaF() * t));
        MaterialIcons::paint(painter, QRectF(x, box.center().y() - iconSize / 2, iconSize, iconSize), icon, iconColour, iconSize);
        x += iconSize + 4;
    }
    painter.setFont(teaserChipFont(compact));
    painter.setPen(text);
    painter.drawText(QRectF(x, box.top(), wordWidth + 2, box.height()), Qt::AlignVCenter | Qt::AlignLeft, word);
    painter.restore();
}

QuizTeaserOptionChip::QuizTeaserOptionChip(
    const QString &word, bool compact, std::function<void(const QString &)> onPick, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_word(word)
    , m_compact(compact)
    , m_onPick(std::move(onPick))
    , m_motion(new AnimationController(teaserTicker(ticker), kTeaserChipMotion, this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Starts at rest: at 1 the chip is painted entirely in its current look, and no animation runs
    // until setLook.
    m_motion->setValue(1.0);
    connect(m_motion, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    markAsSemanticButton(this, word);
}

void QuizTeaserOptionChip::setLook(QuizTeaserChipLook look)
{
    if (look == m_look) {
        return;
    }
    // The old look has to be saved before it is overwritten, and the value put back to 0, where it
    // would otherwise still stand at 1 with nothing left to animate. The size hint changes too,
    // since a right or wrong chip gains an icon.
    m_from = m_look;
    m_look = look;
    m_motion->setValue(0.0);
    MotionPolicy::animate(*m_motion, 1.0, kTeaserChipMotion);
    updateGeometry();
    update();
}

QSize QuizTeaserOptionChip::sizeHint() const
{
    return chipSize(m_word, m_compact, !teaserChipIcon(m_look).isEmpty());
}

void QuizTeaserOptionChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintChip(painter, QRectF(rect()), m_word, m_compact, m_from, m_look, m_motion->value());
}

void QuizTeaserOptionChip::mousePressEvent(QMouseEvent *event)
{
    // Once answered the chip has no tap of its own: the press reaches the card.
    if (m_look != QuizTeaserChipLook::open || !m_onPick || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
}

void QuizTeaserOptionChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    event->accept();
    // Moving off the chip before letting go cancels the pick. The callback comes last because it
    // leads back through the card to setLook on this same chip.
    if (rect().contains(event->position().toPoint()) && m_onPick) {
        m_onPick(m_word);
    }
}

// One widget paints all compact chips, so they can shrink together to fit the width. m_looks is
// copied from m_from in the initialiser list, so m_from must stay declared first in the class.
QuizTeaserCompactChipRow::QuizTeaserCompactChipRow(
    const QStringList &words, std::function<void(const QString &)> onPick, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_words(words)
    , m_onPick(std::move(onPick))
    , m_from(QList<QuizTeaserChipLook>(words.size(), QuizTeaserChipLook::open))
    , m_looks(m_from)
    , m_motion(new AnimationController(teaserTicker(ticker), kTeaserChipMotion, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_motion->setValue(1.0);
    connect(m_motion, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setAccessibleName(words.join(QStringLiteral(", ")));
}

// Animates all chips with one controller. A chip whose look did not change blends between equal
// colours and so stands still.
void QuizTeaserCompactChipRow::setLooks(const QList<QuizTeaserChipLook> &looks)
{
    if (looks == m_looks) {
        return;
    }
    m_from = m_looks;
    m_looks = looks;
    m_motion->setValue(0.0);
    MotionPolicy::animate(*m_motion, 1.0, kTeaserChipMotion);
    updateGeometry();
    update();
}

// The width at full scale, with 6 px between chips and none after the last: three chips of 74 make
// 222 + 12 = 234. The looks count as well, because an icon widens its chip.
double QuizTeaserCompactChipRow::naturalWidth() const
{
    double total = 0;
    for (int i = 0; i < m_words.size(); ++i) {
        total += QuizTeaserOptionChip::chipSize(m_words[i], true, !teaserChipIcon(m_looks.value(i)).isEmpty()).width();
    }
    return total + 6.0 * std::max<qsizetype>(0, m_words.size() - 1);
}

// Shrinks but never enlarges: a natural width of 234 in 117 px gives 0.5, in 300 px it gives 1. A
// row without words also gives 1, which avoids dividing by zero.
double QuizTeaserCompactChipRow::scaleFor(double width) const
{
    const double natural = naturalWidth();
    return natural <= 0 || natural <= width ? 1.0 : width / natural;
}

double QuizTeaserCompactChipRow::scale() const
{
    return scaleFor(width());
}

// Returns the rectangle in widget coordinates, already scaled, so that it can be compared with
// mouse positions. It walks the same sizes and gaps as naturalWidth; the two must agree or the
// last chip ends short of the edge or beyond it. An unknown index gives an empty rectangle.
QRectF QuizTeaserCompactChipRow::chipRect(int index) const
{
    const double s = scale();
    double x = 0;
    for (int i = 0; i < m_words.size(); ++i) {
        const QSize size = QuizTeaserOptionChip::chipSize(m_words[i], true, !teaserChipIcon(m_looks.value(i)).isEmpty());
        if (i == index) {
            return QRectF(x * s, 0, size.width() * s, size.height() * s);
        }
        x += size.width() + 6.0;
    }
    return {};
}

int QuizTeaserCompactChipRow::heightForWidth(int width) const
{
    // 30 is the compact chip height from chipSize, so a scale of 0.5 makes the row 15 px high.
    return int(std::ceil(30 * scaleFor(width)));
}

QSize QuizTeaserCompactChipRow::sizeHint() const
{
    return {int(std::ceil(naturalWidth())), heightForWidth(width() > 0 ? width() : int(naturalWidth()))};
}

QSize QuizTeaserCompactChipRow::minimumSizeHint() const
{
    // A minimum width of 0 lets the layout squeeze the row; the chips then scale down instead of
    // forcing the card wider.
    return {0, heightForWidth(width())};
}

void QuizTeaserCompactChipRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The height follows the scale, which follows the width.
    if (height() != heightForWidth(width())) {
        updateGeometry();
    }
}

// Gives -1 between and beside the chips, and the press handler passes such presses on to the card.
int QuizTeaserCompactChipRow::chipAt(QPointF point) const
{
    for (int i = 0; i < m_words.size(); ++i) {
        if (chipRect(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

void QuizTeaserCompactChipRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = scale();
    painter.scale(s, s);
    const double t = m_motion->value();
    for (int i = 0; i < m_words.size(); ++i) {
        const QRectF at = chipRect(i);
        // The painter is already scaled, so the rectangle from chipRect is divided back first;
        // otherwise the scale would apply twice. At 0.5 a chip at x 40 is handed over as 80 and
        // lands on 40 again.
        const QRectF unscaled(at.x() / s, 0, at.width() / s, at.height() / s);
        QuizTeaserOptionChip::paintChip(painter, unscaled, m_words[i], true, m_from.value(i), m_looks.value(i), t);
    }
}

void QuizTeaserCompactChipRow::mousePressEvent(QMouseEvent *event)
{
    // One look other than open means the question is answered. The row then takes no more presses,
    // and they reach the window and start the quiz.
    const bool answered = std::any_of(m_looks.begin(), m_looks.end(), [](QuizTeaserChipLook l) { return l != QuizTeaserChipLook::open; });
    const int at = chipAt(event->position());
    if (answered || at < 0 || !m_onPick || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = at;
    event->accept();
}

void QuizTeaserCompactChipRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed < 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Clears the stored index before the callback runs. The pick counts only if the release is on
    // the chip that was pressed; sliding to its neighbour picks neither.
    const int pressed = std::exchange(m_pressed, -1);
    event->accept();
    if (chipAt(event->position()) == pressed && m_onPick) {
        m_onPick(m_words[pressed]);
    }
}

QuizTeaserOptions::QuizTeaserOptions(
    const SentenceExercise &exercise, bool compact, std::function<void(const QString &)> onPick, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_exercise(exercise)
    , m_looks(QList<QuizTeaserChipLook>(exercise.options.size(), QuizTeaserChipLook::open))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The compact form has only m_row and leaves m_chips empty, the full form the reverse.
    // setPicked relies on this when it updates whichever exists.
    if (compact) {
        m_row = new QuizTeaserCompactChipRow(exercise.options, onPick, ticker, this);
        layout->addWidget(m_row);
        return;
    }
    auto *flow = new WrapRow(8, 8, this);
    for (const QString &word : exercise.options) {
        auto *chip = new QuizTeaserOptionChip(word, false, onPick, ticker, flow);
        m_chips.append(chip);
        flow->add(chip);
    }
    layout->addWidget(flow);
}

// Derives every look from the pick alone. With options a, b, c and the answer b, picking a makes a
// wrong, b right and c faded; picking b makes b right and the others faded. The answer is tested
// first, so a correct pick is not marked wrong. No pick leaves all of them open.
void QuizTeaserOptions::setPicked(const std::optional<QString> &picked)
{
    for (int i = 0; i < m_exercise.options.size(); ++i) {
        const QString &word = m_exercise.options[i];
        QuizTeaserChipLook look = QuizTeaserChipLook::open;
        if (picked) {
            if (word == m_exercise.answer) {
                look = QuizTeaserChipLook::right;
            } else if (word == *picked) {
                look = QuizTeaserChipLook::wrong;
            } else {
                look = QuizTeaserChipLook::faded;
            }
        }
        m_looks[i] = look;
        if (i < m_chips.size()) {
            m_chips[i]->setLook(look);
            if (picked) {
                // An answered chip can no longer be picked, so it stops being announced as a
                // button.
                unmarkAsSemanticButton(m_chips[i], word);
            }
        }
    }
    if (m_row) {
        m_row->setLooks(m_looks);
    }
}

// ---- status and go bar ----

QuizTeaserStatusLine::QuizTeaserStatusLine(QWidget *parent)
    : QWidget(parent)
    , m_text(new ElidedTextLabel(QString(), fontPx(13, QFont::Medium), teaserAlpha(kCream, 0.85), 1, 1.3, this))
{
    auto *row = new QHBoxLayout(this);
    // The left margin of 24 is for the icon, which is painted by hand rather than laid out: 17 px
    // plus a gap of 7.
    row->setContentsMargins(24, 0, 0, 0);
    row->addWidget(m_text, 1);
}

void QuizTeaserStatusLine::set(const QString &text, const QString &icon)
{
    m_text->setText(text);
    m_icon = icon;
    update();
}

QString QuizTeaserStatusLine::text() const
{
    return m_text->text();
}

void QuizTeaserStatusLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    MaterialIcons::paint(painter, QRectF(0, (height() - 17) / 2.0, 17, 17), m_icon, kGold, 17);
}

QuizTeaserGoButton::QuizTeaserGoButton(QWidget *parent)
    : QWidget(parent)
{
    // Like the gold pill, this bar takes no presses itself; they fall through to the window, so
    // the bar and the rest of the card start the quiz in the same way.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void QuizTeaserGoButton::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    update();
}

QSize QuizTeaserGoButton::sizeHint() const
{
    return {240, 46};
}

void QuizTeaserGoButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGold);
    painter.drawRoundedRect(box, 12, 12);
    // At a width of 240 the play icon covers 14 to 36, the label 44 to 196 and the arrow 204 to
    // 224. The label's insets of 44 keep it 8 px clear of both icons.
    MaterialIcons::paint(painter, QRectF(14, (box.height() - 22) / 2, 22, 22), QStringLiteral("play_arrow_rounded"), kNavy, 22);
    MaterialIcons::paint(
        painter, QRectF(box.width() - 36, (box.height() - 20) / 2, 20, 20), QStringLiteral("arrow_forward_rounded"), kNavy, 20);
    painter.setFont(fontPx(15, QFont::Bold));
    painter.setPen(kNavy);
    painter.drawText(box.adjusted(44, 0, -44, 0), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

// ---- card ----

QuizTeaserCard::QuizTeaserCard(QuizTeaserCardSpec spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
    , m_outer(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("QuizTeaserCard"));
    m_outer->setContentsMargins(0, 0, 0, 0);
    // The pick state must know the teaser before rebuild, which ends by showing the current pick.
    m_picked.teaserChanged(m_spec.teaser);
    setAccessibleName(m_spec.title);
    rebuild();
}

void QuizTeaserCard::setTeaser(std::optional<QuizTeaser> teaser)
{
    // The comparison and teaserChanged both need the argument intact, so they come before the
    // move. The pick state is told of every call, but the widgets are only rebuilt for a different
    // teaser.
    const bool same = teaser == m_spec.teaser;
    m_picked.teaserChanged(teaser);
    m_spec.teaser = std::move(teaser);
    if (!same) {
        rebuild();
    }
}

// The pick is kept in the card and not in the widgets, so an answered question stays answered when
// new counts force a rebuild.
void QuizTeaserCard::setCounts(int dueCount, int learnedCount)
{
    if (dueCount == m_spec.dueCount && learnedCount == m_spec.learnedCount) {
        return;
    }
    m_spec.dueCount = dueCount;
    m_spec.learnedCount = learnedCount;
    rebuild();
}

void QuizTeaserCard::setSubtitle(const QString &subtitle)
{
    if (subtitle == m_spec.subtitle) {
        return;
    }
    m_spec.subtitle = subtitle;
    rebuild();
}

Pick QuizTeaserCard::pick() const
{
    return QuizTeaserCardRules::pickOf(m_spec.teaser, m_picked.picked());
}

QString QuizTeaserCard::statusText() const
{
    // Without a teaser there is no answer to name, so an empty string is passed.
    return QuizTeaserCardRules::statusText(
        pick(), m_spec.questionCount, m_spec.detail, m_spec.teaser ? m_spec.teaser->exercise.answer : QString());
}

QString QuizTeaserCard::statusIcon() const
{
    return QuizTeaserCardRules::statusIcon(pick());
}

QString QuizTeaserCard::buttonLabel() const
{
    return QuizTeaserCardRules::buttonLabel(pick());
}

// Replaces the whole window instead of updating it. The order matters: drop the old window, clear
// the pointers into it, build the parts that apply, then let showPick fill in the state.
void QuizTeaserCard::rebuild()
{
    if (m_window) {
        // A rebuild can be set off from inside the old window's own tap handler, so deletion waits
        // for the event loop. Hiding it at once keeps it from taking room in the layout until
        // then.
        m_window->hide();
        m_window->deleteLater();
    }
    // These point to children of the old window. Some of them are not made again for each form,
    // and showPick uses whichever is not null, so a stale pointer would be used after its widget
    // is gone.
    m_header = nullptr;
    m_compactHeader = nullptr;
    m_kicker = nullptr;
    m_sentence = nullptr;
    m_options = nullptr;
    m_status = nullptr;
    m_go = nullptr;
    m_window = new QuizTeaserWindow(
        [this] {
            if (m_spec.onStart) {
                m_spec.onStart();
            }
        },
        m_spec.compact, this);
    m_outer->addWidget(m_window);
    QVBoxLayout *content = m_window->content();
    const bool compact = m_spec.compact;
    if (compact) {
        // The compact header carries the kicker itself and falls back to a fixed one without a
        // teaser. The subtitle and the learned count appear only in the full header.
        m_compactHeader = new QuizTeaserCompactHeader(m_spec.title,
            m_spec.teaser ? m_spec.teaser->kicker : QuizTeaserCardRules::kCompactKicker, buttonLabel(), m_spec.dueCount, m_window);
        content->addWidget(m_compactHeader);
    } else {
        m_header = new QuizTeaserHeader(m_spec.title, m_spec.subtitle, m_spec.dueCount, m_spec.learnedCount, m_window);
        content->addWidget(m_header);
    }
    // A teaser without options has nothing to answer: the header alone.
    if (m_spec.teaser && !m_spec.teaser->exercise.options.isEmpty()) {
        const SentenceExercise &exercise = m_spec.teaser->exercise;
        if (!compact) {
            m_kicker = new ElidedTextLabel(m_spec.teaser->kicker, fontPx(11.5, QFont::Bold), kGold, 1, 1.3, m_window);
            m_kicker->setObjectName(QStringLiteral("kicker"));
            content->addWidget(m_kicker);
        }
        m_sentence = new QuizTeaserSentence(exercise, compact, m_spec.ticker, m_window);
        content->addWidget(m_sentence);
        m_options = new QuizTeaserOptions(
            exercise, compact, [this](const QString &word) { onPick(word); }, m_spec.ticker, m_window);
        content->addWidget(m_options);
    }
    if (!compact) {
        m_status = new QuizTeaserStatusLine(m_window);
        content->addWidget(m_status);
        m_go = new QuizTeaserGoButton(m_window);
        content->addWidget(m_go);
    }
    // The new widgets start out unanswered and without status or button text; this puts the stored
    // pick and the texts on them.
    showPick();
    // Shown at once rather than on the next turn of the event loop, so the card never
    // stands empty between the old window and the new one (a box following its height
    // would move to nothing and back).
    if (isVisible()) {
        m_window->show();
    }
}

void QuizTeaserCard::onPick(const QString &word)
{
    // The pick state decides whether the word is accepted; a refused one changes nothing, so there
    // is nothing to show.
    if (!m_picked.pick(word)) {
        return;
    }
    showPick();
}

// The one place where the pick reaches the widgets, used after a rebuild and after a pick. Which
// of them exist depends on the form and on whether the teaser has options, hence the test before
// each call.
void QuizTeaserCard::showPick()
{
    const std::optional<QString> &picked = m_picked.picked();
    if (m_sentence) {
        m_sentence->setRevealed(picked.has_value());
    }
    if (m_options) {
        m_options->setPicked(picked);
    }
    if (m_status) {
        m_status->set(statusText(), statusIcon());
    }
    if (m_go) {
        m_go->setLabel(buttonLabel());
    }
    if (m_compactHeader) {
        m_compactHeader->setButtonLabel(buttonLabel());
    }
}
