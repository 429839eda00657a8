/*
 * Paints a card of centred text lines over a radial wash that fades and rises into place. Every
 * line has a fixed height, so the card is equally tall at any width, and `paintEvent` steps down
 * through the same constants that `contentHeight` adds up. The first `showEvent` starts the
 * entrance; each new value of the controller asks for a repaint, which turns the eased value into
 * an opacity and an offset. Style and colours are looked up at each paint and not stored, so a
 * repaint picks up the current theme.
 */
#include "features/living_scene/presentation/widgets/keyword_reveal.h"

#include "features/living_scene/presentation/widgets/original_word_fonts.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

// Shared by `contentHeight` and `paintEvent`: a line or gap added to one has to be added to the
// other, or the text runs out of the card's fixed height.
constexpr int kRevealTopGap = 12;
constexpr int kRevealPadTop = 6;
constexpr int kRevealPadBottom = 10;
constexpr int kRevealHeaderLine = 16;
constexpr int kRevealLemmaLine = 46;
constexpr int kRevealTranslitLine = 21;
constexpr int kRevealEchoGap = 4;
constexpr int kRevealEchoLine = 15;
constexpr int kRevealLineGap = 1;
constexpr double kRevealRise = 8;

QFont revealHeaderFont()
{
    QFont font = fontPx(12, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    return font;
}

QFont revealEchoFont()
{
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.3);
    return font;
}

// Wrapping is off because each text has a single row of fixed height; a second row would run into
// the line below.
QTextOption revealCentred()
{
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::NoWrap);
    return option;
}

} // namespace

KeywordReveal::KeywordReveal(
    OriginalWord word, QString reference, bool correct, QString answerLetter, bool onScene, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_word(std::move(word))
    , m_reference(std::move(reference))
    , m_correct(correct)
    , m_answerLetter(std::move(answerLetter))
    , m_onScene(onScene)
    , m_entrance(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kEntranceMs)))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(m_word.semanticsLabel());
    // `qOverload<>` picks the `update()` without arguments, since the overloaded name alone would
    // be ambiguous.
    connect(m_entrance.get(), &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// Defined here, where `AnimationController` is a complete type; the header just declares it, and
// the `unique_ptr` member needs the full type to delete it.
KeywordReveal::~KeywordReveal() = default;

QString KeywordReveal::header() const
{
    return keywordRevealHeader(m_correct, m_answerLetter, m_reference);
}

QString KeywordReveal::transliterationLine() const
{
    return m_word.transliteration + QStringLiteral(" — “") + m_word.gloss + QStringLiteral("”");
}

std::optional<QString> KeywordReveal::echoLine() const
{
    if (!m_word.echo) {
        return std::nullopt;
    }
    return keywordRevealEchoLine(*m_word.echo);
}

KeywordRevealStyle KeywordReveal::style() const
{
    return keywordRevealStyle(m_onScene, AppColors::isDark());
}

KeywordRevealColors KeywordReveal::colors() const
{
    return KeywordRevealColors::of(style(), AppColors::current());
}

QFont KeywordReveal::lemmaFont() const
{
    return originalWordFont(m_word.isHebrew, 36, QFont::Medium);
}

Qt::LayoutDirection KeywordReveal::lemmaDirection() const
{
    return m_word.isHebrew ? Qt::RightToLeft : Qt::LeftToRight;
}

// Eases the controller's linear 0 to 1, quick at first and slow at the end. The curve is the same
// for all cards, so it is built once.
double KeywordReveal::entrance() const
{
    static const Curve curve = Curve::cubic(0.2, 0.8, 0.2, 1.0);
    return curve.transform(m_entrance->value());
}

// Without an echo this is 12 + 6 + 16 + 1 + 46 + 1 + 21 + 10 = 113; an echo adds 1 + 4 + 15, for
// 133.
int KeywordReveal::contentHeight() const
{
    int height = kRevealTopGap + kRevealPadTop + kRevealHeaderLine + kRevealLineGap + kRevealLemmaLine + kRevealLineGap
        + kRevealTranslitLine + kRevealPadBottom;
    if (m_word.echo) {
        height += kRevealLineGap + kRevealEchoGap + kRevealEchoLine;
    }
    return height;
}

QSize KeywordReveal::sizeHint() const
{
    return {320, contentHeight()};
}

// A layout may squeeze the width down to nothing, but never the height, as the lines cannot
// shrink.
QSize KeywordReveal::minimumSizeHint() const
{
    return {0, contentHeight()};
}

int KeywordReveal::heightForWidth(int) const
{
    return contentHeight();
}

void KeywordReveal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the card again after it was hidden does not replay the entrance.
    if (!m_started) {
        m_started = true;
        MotionPolicy::animate(*m_entrance, 1, std::chrono::milliseconds(kEntranceMs));
    }
}

void KeywordReveal::paintEvent(QPaintEvent *)
{
    const double t = entrance();
    if (t <= 0) {
        return;
    }
    const KeywordRevealColors c = colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(std::clamp(t, 0.0, 1.0));
    // The offset shrinks as the card fades in: at an eased value of 0.25 everything is drawn 6 px
    // low, at 1 in its place.
    painter.translate(0, (1 - t) * kRevealRise);

    // The top gap stays bare, as space between the card and what is above it. With no echo at
    // width 320 the box is 320 by 101, so the wash has a radius of 0.72 * 101 = 72.72.
    const QRectF box(0, kRevealTopGap, width(), contentHeight() - kRevealTopGap);
    // Radius 0.72 of the box's shorter side.
    QRadialGradient wash(box.center(), 0.72 * std::min(box.width(), box.height()));
    // The three stops share one colour and differ in alpha alone, so the wash thins out without a
    // change of hue and is fully clear from the rim outward.
    QColor base = toQColor(c.base);
    QColor mid = base;
    QColor rim = base;
    base.setAlphaF(0.94f);
    mid.setAlphaF(0.7f);
    rim.setAlphaF(0);
    wash.setColorAt(0, base);
    wash.setColorAt(0.625, mid);
    wash.setColorAt(1, rim);
    painter.fillRect(box, wash);

    double y = box.top() + kRevealPadTop;
    const double w = width();
    painter.setFont(revealHeaderFont());
    painter.setPen(toQColor(m_correct ? c.headerCorrect : c.headerWrong));
    painter.drawText(QRectF(0, y, w, kRevealHeaderLine), header(), revealCentred());
    y += kRevealHeaderLine + kRevealLineGap;

    // The lemma alone gets an explicit direction, so that a Hebrew word is laid out right to left
    // whatever the application's own direction.
    QTextOption lemmaOption = revealCentred();
    lemmaOption.setTextDirection(lemmaDirection());
    painter.setFont(lemmaFont());
    painter.setPen(toQColor(c.lemma));
    painter.drawText(QRectF(0, y, w, kRevealLemmaLine), m_word.lemma, lemmaOption);
    y += kRevealLemmaLine + kRevealLineGap;

    painter.setFont(originalWordSerif(16, true));
    painter.setPen(toQColor(c.transliteration));
    painter.drawText(QRectF(0, y, w, kRevealTranslitLine), transliterationLine(), revealCentred());
    y += kRevealTranslitLine;

    // The extra gap is added inside the branch, as in `contentHeight`, so a card without an echo
    // leaves no empty row.
    if (const auto echo = echoLine()) {
        y += kRevealLineGap + kRevealEchoGap;
        painter.setFont(revealEchoFont());
        painter.setPen(toQColor(c.echo));
        painter.drawText(QRectF(0, y, w, kRevealEchoLine), *echo, revealCentred());
    }
}
