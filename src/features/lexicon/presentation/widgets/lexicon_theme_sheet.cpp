/*
 * Shows the words of one theme set in a sheet, with a fixed head above a scrolling list, and leads
 * from there to the set's quiz or to a word. showLexiconThemeSheet hands a new LexiconThemeSheet
 * to the sheet host and waits until it closes. The sheet reads the set only while it is built,
 * making one row per word and keeping just the set's id for the quiz. A tap on a row or on "Quiz"
 * closes the sheet first and then pushes the new location, so whatever that push needs from the
 * sheet's place in the widget tree has to be looked up beforehand.
 */
#include "features/lexicon/presentation/widgets/lexicon_theme_sheet.h"

#include "features/lexicon/domain/lexicon_language.h"
#include "features/lexicon/domain/lexicon_theme_views.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_sets.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTextOption>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The widest a lemma may get, so that a long one is elided rather than squeezing the title beside
// it.
constexpr double kSheetLemmaWidth = 140;

// "Quiz" with its icon, or "Done": a text button in the primary colour.
class ThemeSheetTextButton : public PaintedPressable
{
public:
    ThemeSheetTextButton(const QString &text, const QString &icon, std::function<void()> onTap, QWidget *parent)
        : PaintedPressable(parent)
        , m_text(text)
        , m_icon(icon)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        markAsSemanticButton(this, text);
        setOnTap(std::move(onTap));
    }

    QSize sizeHint() const override
    {
        const double text = QFontMetricsF(buttonFont()).horizontalAdvance(m_text);
        // 12 px of padding on each side, plus 18 px of icon and a 6 px gap when there is an icon.
        // A text 30.2 px wide takes 31 + 24 = 55 px alone and 79 px with an icon. paintEvent lays
        // out with the same numbers, so change both together.
        return QSize(int(std::ceil(text)) + 24 + (m_icon.isEmpty() ? 0 : 24), 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor primary = toQColor(AppColors::primary());
        if (pressed()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::primary().withOpacity(0.12)));
            painter.drawRoundedRect(QRectF(rect()), 20, 20);
        }
        double left = 12;
        if (!m_icon.isEmpty()) {
            MaterialIcons::paint(painter, QRectF(left, 0, 18, height()), m_icon, primary, 18);
            // The icon's 18 px and the 6 px gap that sizeHint reserved.
            left += 24;
        }
        painter.setFont(buttonFont());
        painter.setPen(primary);
        painter.drawText(QRectF(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    static QFont buttonFont() { return fontPx(14, QFont::DemiBold); }

    QString m_text;
    QString m_icon;
};

// The lemma at the end of a row: right-aligned, right to left for Hebrew, one line.
class ThemeSheetLemma : public QWidget
{
public:
    ThemeSheetLemma(const QString &lemma, bool hebrew, QWidget *parent)
        : QWidget(parent)
        , m_lemma(lemma)
        , m_hebrew(hebrew)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(lemmaFont());
        // The extra pixel keeps rounding from eliding a lemma that fits: an advance of 96.3 gives
        // a width of 98. An advance of 200 is cut to 140, and paintEvent then elides the text to
        // that width.
        return QSize(int(std::ceil(std::min(kSheetLemmaWidth, metrics.horizontalAdvance(m_lemma) + 1))), int(std::ceil(metrics.height())));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(lemmaFont());
        painter.setPen(toQColor(AppColors::text()));
        QTextOption option(Qt::AlignRight | Qt::AlignVCenter);
        option.setTextDirection(m_hebrew ? Qt::RightToLeft : Qt::LeftToRight);
        option.setWrapMode(QTextOption::NoWrap);
        // NoWrap alone would let a long lemma run past the edge, so the text is shortened to the
        // widget's real width first.
        painter.drawText(QRectF(rect()), QFontMetricsF(lemmaFont()).elidedText(m_lemma, Qt::ElideRight, width()), option);
    }

private:
    static QFont lemmaFont() { return fontPx(18); }

    QString m_lemma;
    bool m_hebrew;
};

// The outlined pill of how often a word occurs.
class ThemeSheetCountTag : public QWidget
{
public:
    ThemeSheetCountTag(const QString &text, QWidget *parent)
        : QWidget(parent)
        , m_text(text)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QString text() const { return m_text; }
    // 10 px of room on each side of the text. The width is measured with tagFont, so the letter
    // spacing is counted in.
    QSize sizeHint() const override { return QSize(int(std::ceil(QFontMetricsF(tagFont()).horizontalAdvance(m_text))) + 20, 22); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the 1 px outline on whole pixels and inside the widget. At the
        // hinted height of 22 the box is 21 high, and the radius of 10.5 makes the ends full half
        // circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(tagFont());
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, m_text);
    }

private:
    static QFont tagFont()
    {
        QFont font = fontPx(10.5, QFont::DemiBold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        return font;
    }

    QString m_text;
};

// Builds what a row shows. The face is returned without a parent, for the row's constructor to
// pass on to PressableRow.
QWidget *themeSheetRowFace(const LexemeChip &chip)
{
    auto *face = new QWidget;
    // Covers the labels inside as well, so that a press anywhere on the face reaches the row
    // beneath it.
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(face);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(plainTextLabel(chip.title(), fontPx(15, QFont::Bold), AppColors::text(), face, true), 1, Qt::AlignBaseline);
    // The lemma has a fixed width and no stretch, so the title gets all the room that is left.
    top->addWidget(new ThemeSheetLemma(chip.lemma, chip.isHebrew(), face), 0, Qt::AlignBaseline);
    column->addLayout(top);
    column->addWidget(plainTextLabel(LexiconThemeTexts::sheetMetaLine(chip), fontPx(12.5), AppColors::textMuted(), face, true));
    // The note may be missing or empty; either way no label is added, which would otherwise leave
    // a blank line above the pill.
    if (chip.usageLine && !chip.usageLine->isEmpty()) {
        column->addWidget(plainTextLabel(*chip.usageLine, fontPx(13), AppColors::textSecondary(), face, true));
    }
    column->addSpacing(2);
    column->addWidget(new ThemeSheetCountTag(LexiconThemeTexts::countTag(chip.count).toUpper(), face), 0, Qt::AlignLeft);
    return face;
}

} // namespace

// The set is taken by value, so the coroutine holds its own copy, and `context` is used only
// before the wait. The sheet closes without handing back a result, so the awaited value is
// dropped.
Task<> showLexiconThemeSheet(QWidget *context, ResolvedThemeSet set, AppRouter *router)
{
    SheetShape shape;
    shape.maxHeightFraction = SheetRoute::kMaxHeightFraction;
    auto showing = SheetHost::show<bool>(context, new LexiconThemeSheet(set, router), SheetHost::defaultOptions(), shape);
    co_await showing;
}

// The base is constructed before m_chip, so the face and the options must be made from the
// parameter and not from the member.
LexiconThemeSheetRow::LexiconThemeSheetRow(const LexemeChip &chip, std::function<void()> onTap, QWidget *parent)
    : PressableRow(themeSheetRowFace(chip), std::move(onTap), Options{QMargins(20, 12, 20, 12), 0, false, 16, chip.title()}, parent)
    , m_chip(chip)
{ }

QString LexiconThemeSheetRow::metaLine() const
{
    return LexiconThemeTexts::sheetMetaLine(m_chip);
}

QString LexiconThemeSheetRow::countTag() const
{
    // Computed afresh from the chip, not read from the pill, so it must stay the same expression
    // as in themeSheetRowFace.
    return LexiconThemeTexts::countTag(m_chip.count).toUpper();
}

void LexiconThemeSheetRow::paintEvent(QPaintEvent *event)
{
    PressableRow::paintEvent(event);
    QPainter painter(this);
    // Drawn after the base has painted, so that the row's own painting cannot cover it. It takes
    // the last pixel row: y = 59 in a row 60 high.
    painter.fillRect(QRectF(0, height() - 1, width(), 1), toQColor(AppColors::border()));
}

LexiconThemeSheet::LexiconThemeSheet(const ResolvedThemeSet &set, AppRouter *router, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(600), parent)
    , m_setId(set.set().id)
    , m_router(router)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_head = new QWidget(this);
    auto *head = new QHBoxLayout(m_head);
    head->setContentsMargins(20, 4, 12, 12);
    head->setSpacing(4);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(plainTextLabel(set.set().title, fontPx(18, QFont::Bold), AppColors::text(), m_head, true));
    titles->addWidget(plainTextLabel(set.summary(), fontPx(13), AppColors::textMuted(), m_head, true));
    head->addLayout(titles, 1);
    // The callbacks can hold a bare `this` because both buttons sit inside m_head, a child of the
    // sheet, and go when it goes.
    m_quiz = new ThemeSheetTextButton(
        QStringLiteral("Quiz"), QStringLiteral("quiz"), [this] { openQuiz(); }, m_head);
    m_done = new ThemeSheetTextButton(
        QStringLiteral("Done"), QString(), [this] { closePopup(this); }, m_head);
    head->addWidget(m_quiz, 0, Qt::AlignVCenter);
    head->addWidget(m_done, 0, Qt::AlignVCenter);
    column->addWidget(m_head);
    column->addWidget(lexiconThemeRule(this));

    // Has no parent until setPlainScrollContent puts it into the scroll area below.
    m_list = new QWidget;
    auto *list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 8, 0, 16);
    list->setSpacing(0);
    // Each list is sorted on every call: take each once.
    for (const bool hebrew : {false, true}) {
        // The loop runs with false first, which puts Greek above Hebrew. A language without words
        // gets no head either.
        const QList<LexemeChip> words = hebrew ? set.hebrew() : set.greek();
        if (words.isEmpty()) {
            continue;
        }
        auto *band = new QHBoxLayout;
        band->setContentsMargins(20, 10, 20, 4);
        auto *languageHead = new LexiconLanguageHead(LexiconLanguage::color(hebrew), LexiconLanguage::label(hebrew), std::nullopt, m_list);
        band->addWidget(languageHead);
        m_heads.append(languageHead);
        list->addLayout(band);
        for (const LexemeChip &chip : words) {
            // Copied for the callback, since `chip` refers into a list that is gone by the time of
            // a tap.
            const QString strong = chip.strong;
            auto *row = new LexiconThemeSheetRow(
                chip, [this, strong] { openWord(strong); }, m_list);
            m_rows.append(row);
            list->addWidget(row);
        }
    }
    // Takes up spare height, so that a short list keeps its rows together at the top.
    list->addStretch(1);
    m_scroll = plainScrollArea(this);
    setPlainScrollContent(m_scroll, m_list);
    column->addWidget(m_scroll, 1);
}

// The height at which nothing would need to scroll: the head, 1 px for the rule and the whole
// list. It asks m_list rather than the scroll area, whose own hint does not follow its content. A
// head of 60 and a list of 900 give 961; the sheet's height limit then leaves the rest to
// scrolling.
int LexiconThemeSheet::heightForWidth(int width) const
{
    const auto partHeight
        = [width](const QWidget *part) { return part->hasHeightForWidth() ? part->heightForWidth(width) : part->sizeHint().height(); };
    return partHeight(m_head) + 1 + partHeight(m_list);
}

// A router given to the constructor wins. Otherwise it is looked up from the sheet, which works
// only while the sheet is still in its navigator.
AppRouter *LexiconThemeSheet::router() const
{
    return m_router ? m_router : routerOf(this);
}

void LexiconThemeSheet::openQuiz()
{
    // The sheet goes with its route, so the router and the navigator's own view are
    // taken before it closes.
    Navigator *navigator = Navigator::rootOf(this);
    // Without a given router, the search starts at the root navigator, or at the sheet itself when
    // there is none.
    AppRouter *to = m_router ? m_router : routerOf(navigator ? static_cast<const QWidget *>(navigator) : this);
    const QString location = LexiconThemeTexts::quizLocation(m_setId);
    closePopup(this);
    // With no router found, the tap just closes the sheet.
    if (to) {
        to->push(location);
    }
}

void LexiconThemeSheet::openWord(const QString &strong)
{
    // Looked up before the close for the same reason as in openQuiz.
    AppRouter *to = router();
    closePopup(this);
    if (to) {
        to->push(LexiconThemeTexts::wordLocation(strong));
    }
}
