/*
 * Builds the theme-set section of the lexicon and the cards, rows and buttons it is made of. The
 * section asks planLexiconThemeSection whether to show anything, turns the first set into the hero
 * card and the rest into rows, and arranges them in one column or hands them to the two-column
 * view. Taps on sets and on the browse button come back to the section as callbacks, which open a
 * sheet or push a screen, while a word row goes straight to the router. The faces are painted by
 * hand, so their measured widths and drawn positions must be changed together.
 */
#include "features/lexicon/presentation/widgets/lexicon_theme_sets.h"

#include "features/lexicon/domain/lexicon_language.h"
#include "features/lexicon/domain/lexicon_theme_views.h"
#include "features/lexicon/presentation/widgets/lexicon_section_label.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_sheet.h"
#include "features/lexicon/presentation/widgets/lexicon_themes_screen.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/route.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kThemeHeroRadius = 16;
constexpr double kThemeRowRadius = 14;
constexpr double kThemeLemmaWidth = 120;
constexpr int kThemeWordFaceHeight = 40;
constexpr double kThemeBarHeight = 5;
constexpr double kThemePip = 8;

QFont themeCapsFont()
{
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

// A thin rule in the border colour.
class ThemeRule : public QWidget
{
public:
    explicit ThemeRule(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), toQColor(AppColors::border())); }
};

// What a word row shows: title and lemma, then the bar and count or "never on its own".
class ThemeWordFace : public QWidget
{
public:
    ThemeWordFace(const LexemeChip &chip, double fraction, Color color, QWidget *parent)
        : QWidget(parent)
        , m_chip(chip)
        , m_fraction(fraction)
        , m_color(color)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The face only draws; letting the mouse through leaves the press to the row that holds
        // it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QSize sizeHint() const override { return QSize(280, kThemeWordFaceHeight); }
    QSize minimumSizeHint() const override { return QSize(120, kThemeWordFaceHeight); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFont lemmaFont = fontPx(16);
        const QFontMetricsF lemmaMetrics(lemmaFont);
        // The lemma takes its own width plus one, at most 120, and the title gets what is left
        // after a gap of 10. In a face 280 wide, a lemma measuring 60 takes 61 and the title 209.
        const double lemmaWidth = std::min(kThemeLemmaWidth, lemmaMetrics.horizontalAdvance(m_chip.lemma) + 1);
        const double lineHeight = 22;
        const bool hebrew = m_chip.isHebrew();

        // The title and the lemma share one baseline.
        const QFont titleFont = fontPx(14, QFont::DemiBold);
        const QFontMetricsF titleMetrics(titleFont);
        // The taller ascent of the two fonts decides, so neither text is cut at the top.
        const double baseline = std::max(titleMetrics.ascent(), lemmaMetrics.ascent()) + 1;
        const double titleWidth = std::max(0.0, width() - lemmaWidth - 10);
        painter.setFont(titleFont);
        painter.setPen(toQColor(accentOn(AppColors::surface(), 4.5)));
        painter.drawText(QPointF(0, baseline), titleMetrics.elidedText(m_chip.title(), Qt::ElideRight, titleWidth));
        painter.setFont(lemmaFont);
        painter.setPen(toQColor(AppColors::text()));
        QTextOption option(Qt::AlignRight | Qt::AlignBaseline);
        // The direction comes from the chip's language rather than from the layout of the
        // application, so an ellipsis in a shortened Hebrew lemma falls at its reading end, on the
        // left.
        option.setTextDirection(hebrew ? Qt::RightToLeft : Qt::LeftToRight);
        option.setWrapMode(QTextOption::NoWrap);
        const QString lemma = lemmaMetrics.elidedText(m_chip.lemma, Qt::ElideRight, kThemeLemmaWidth);
        // The box starts one lemma ascent above the shared baseline, because text laid out in a
        // rectangle is placed from its top, while the title is drawn from a point on the baseline.
        painter.drawText(QRectF(width() - lemmaWidth, baseline - lemmaMetrics.ascent(), lemmaWidth, lineHeight), lemma, option);

        const double second = lineHeight + 2;
        // A word without a count has nothing to scale, so the second line becomes a note and the
        // method ends before any bar is drawn.
        if (m_chip.count <= 0) {
            QFont italic = fontPx(12);
            italic.setItalic(true);
            painter.setFont(italic);
            painter.setPen(toQColor(AppColors::textMuted()));
            painter.drawText(
                QRectF(0, second, width(), height() - second), Qt::AlignLeft | Qt::AlignVCenter, LexiconThemeTexts::neverOnItsOwn());
            return;
        }
        const QFont countFont = fontPx(12);
        const QString count = LexiconThemeTexts::wordRowCount(m_chip.count);
        const double countWidth = QFontMetricsF(countFont).horizontalAdvance(count) + 1;
        // The count is measured first and the track takes the rest: at width 280 and a count 50
        // wide, the track is 222. On a very narrow face it stops at zero instead of turning
        // negative.
        const double trackWidth = std::max(0.0, width() - countWidth - 8);
        // Centred in the space under the first line: with height 40 the second line starts at 24
        // and is 16 high, so the bar of 5 sits at 29.5.
        const QRectF track(0, second + (height() - second - kThemeBarHeight) / 2, trackWidth, kThemeBarHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::borderLight().withOpacity(0.5)));
        painter.drawRoundedRect(track, kThemeBarHeight / 2, kThemeBarHeight / 2);
        // The filled part lies over the track from the left: a fraction of 0.25 on a track of 200
        // fills 50. The fraction is expected between 0 and 1, since nothing here clamps it.
        if (m_fraction > 0) {
            painter.setBrush(toQColor(m_color));
            painter.drawRoundedRect(
                QRectF(track.topLeft(), QSizeF(track.width() * m_fraction, track.height())), kThemeBarHeight / 2, kThemeBarHeight / 2);
        }
        painter.setFont(countFont);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(width() - countWidth, second, countWidth, height() - second), Qt::AlignRight | Qt::AlignVCenter, count);
    }

private:
    LexemeChip m_chip;
    double m_fraction;
    Color m_color;
};

// The hero card's bottom strip: a primary tint, the bold label and an arrow.
class ThemeExploreStrip : public PaintedPressable
{
public:
    ThemeExploreStrip(const QString &label, std::function<void()> onTap, QWidget *parent)
        : PaintedPressable(parent)
        , m_label(label)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(46);
        markAsSemanticButton(this, label);
        setOnTap(std::move(onTap));
    }

    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Square at the top, the card's corners at the bottom: the card clips its content.
        QPainterPath shape;
        const QRectF box = rect();
        shape.addRoundedRect(box, kThemeHeroRadius, kThemeHeroRadius);
        QPainterPath top;
        // Joining the upper half squares off the top corners only. At height 46 the half is 23,
        // which covers the upper arcs of radius 16 and ends above the lower ones, which begin at
        // 30. A strip lower than 32 would break this.
        top.addRect(QRectF(0, 0, box.width(), box.height() / 2));
        shape = shape.united(top);
        const Color primary = AppColors::primary();
        painter.fillPath(shape, toQColor(primary.withOpacity(pressed() ? 0.16 : 0.08)));
        painter.setFont(fontPx(14, QFont::Bold));
        painter.setPen(toQColor(primary));
        // The text box leaves 16 on the left and 44 on the right, 60 in all, which is the amount
        // taken off for the elision. The arrow's box starts 40 from the right edge, so the label
        // ends 4 before it.
        painter.drawText(box.adjusted(16, 0, -44, 0), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(fontPx(14, QFont::Bold)).elidedText(m_label, Qt::ElideRight, std::max(0.0, box.width() - 60)));
        MaterialIcons::paint(
            painter, QRectF(box.width() - 40, 0, 24, box.height()), QStringLiteral("arrow_forward"), toQColor(primary), 18);
    }

private:
    QString m_label;
};

// One square per language present, Greek first.
class ThemePips : public QWidget
{
public:
    ThemePips(bool greek, bool hebrew, QWidget *parent)
        : QWidget(parent)
        , m_greek(greek)
        , m_hebrew(hebrew)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QSize sizeHint() const override
    {
        const int pips = int(m_greek) + int(m_hebrew);
        // Two pips take 2 * 8 + 4 = 20 and one takes 8. None is handled apart, as the gap term
        // would otherwise make the width -4.
        return QSize(pips == 0 ? 0 : int(pips * kThemePip + (pips - 1) * 4), int(kThemePip));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        double x = 0;
        // False stands for Greek and comes first. The position moves on only after a pip is drawn,
        // so a lone Hebrew pip sits at the left edge, within the width sizeHint gives for one.
        for (const bool hebrew : {false, true}) {
            if (hebrew ? !m_hebrew : !m_greek) {
                continue;
            }
            painter.setBrush(toQColor(LexiconLanguage::color(hebrew)));
            painter.drawRoundedRect(QRectF(x, 0, kThemePip, kThemePip), 2, 2);
            x += kThemePip + 4;
        }
    }

private:
    bool m_greek;
    bool m_hebrew;
};

// A router handed in wins over the one found from the view. The answer can be null, so the caller
// tests it before pushing.
AppRouter *themeRouterFor(AppRouter *given, const QWidget *view)
{
    return given ? given : routerOf(view);
}

} // namespace

// ThemeRule is local to this file, so this function is how code elsewhere gets one. The parent
// owns the widget; with a null parent the caller does.
QWidget *lexiconThemeRule(QWidget *parent)
{
    return new ThemeRule(parent);
}

LexiconLanguageHead::LexiconLanguageHead(Color color, const QString &label, const std::optional<QString> &trailing, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_label(label)
    , m_trailing(trailing)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Read out in the label's own case, not in the capitals that are painted.
    setAccessibleName(trailing ? label + QStringLiteral(", ") + *trailing : label);
}

QSize LexiconLanguageHead::sizeHint() const
{
    return QSize(240, 24);
}

QSize LexiconLanguageHead::minimumSizeHint() const
{
    return QSize(60, 24);
}

void LexiconLanguageHead::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFilledBox(painter, QRectF(0, (height() - 8) / 2.0, 8, 8), toQColor(m_color), 2);
    const QFont trailingFont = fontPx(12);
    const double trailingWidth = m_trailing ? QFontMetricsF(trailingFont).horizontalAdvance(*m_trailing) + 1 : 0;
    const QFont caps = themeCapsFont();
    const double labelLeft = 16;
    // The trailing text keeps its full width and the label gives way. At width 240 with a trailing
    // text of 60, the label gets 240 - 16 - 60 - 8 = 156; without one it gets 224, as the gap of 8
    // falls away too.
    const double labelWidth = std::max(0.0, width() - labelLeft - trailingWidth - (m_trailing ? 8 : 0));
    painter.setFont(caps);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(labelLeft, 0, labelWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(caps).elidedText(m_label.toUpper(), Qt::ElideRight, labelWidth));
    if (m_trailing) {
        painter.setFont(trailingFont);
        painter.drawText(QRectF(width() - trailingWidth, 0, trailingWidth, height()), Qt::AlignRight | Qt::AlignVCenter, *m_trailing);
    }
}

// The fraction is worked out twice because the base class, which receives the face, is constructed
// before m_fraction exists. Both expressions must stay the same, or the stored value would differ
// from the bar shown. A count of zero gives 0.0 without calling lexiconThemeBarFraction.
LexiconThemeWordRow::LexiconThemeWordRow(const LexemeChip &chip, int largest, Color color, AppRouter *router, QWidget *parent)
    : PressableRow(new ThemeWordFace(chip, chip.count > 0 ? lexiconThemeBarFraction(chip.count, largest) : 0.0, color, nullptr), {},
        Options{QMargins(8, 6, 8, 6), 10, false, 16, LexiconThemeTexts::wordRowAnnouncement(chip)}, parent)
    , m_chip(chip)
    , m_fraction(chip.count > 0 ? lexiconThemeBarFraction(chip.count, largest) : 0.0)
{
    setOnTap([this, router] {
        // Looked up on the tap, not in the constructor, when the row may not yet be in its final
        // place among the views. A router passed in is held as a plain pointer and must outlive
        // the row. Without any router the tap does nothing.
        if (AppRouter *to = themeRouterFor(router, this)) {
            to->push(LexiconThemeTexts::wordLocation(m_chip.strong));
        }
    });
}

// Stacks the title, the blurb and a band of words per language over the explore strip. The bands'
// heads and rows are also kept in m_heads and m_rows; the card, as their parent, owns them.
LexiconThemeHeroCard::LexiconThemeHeroCard(const ResolvedThemeSet &set, std::function<void()> onOpen,
    const std::optional<QString> &actionLabel, AppRouter *router, QWidget *parent)
    : DecoratedBox(gradientCardDecoration(kThemeHeroRadius), parent)
{
    auto *column = new QVBoxLayout(this);
    // The outer column has no margins so that the strip reaches the card's edges; the inset of the
    // texts belongs to the body layout alone.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 8);
    body->setSpacing(4);
    body->addWidget(plainTextLabel(set.set().title, fontPx(18, QFont::Bold), AppColors::text(), this, true));
    body->addWidget(plainTextLabel(set.blurbText(), fontPx(13.5), AppColors::textSecondary(), this, true));
    body->addSpacing(10);
    body->addWidget(lexiconThemeRule(this));
    body->addSpacing(6);
    // Each list is sorted on every call: take each once.
    for (const bool hebrew : {false, true}) {
        const QList<LexemeChip> words = hebrew ? set.hebrew() : set.greek();
        // A language without words gets neither head nor rows, and first() below needs a list that
        // is not empty.
        if (words.isEmpty()) {
            continue;
        }
        const Color color = LexiconLanguage::color(hebrew);
        auto *head
            = new LexiconLanguageHead(color, LexiconLanguage::label(hebrew), LexiconThemeTexts::bandWordCount(int(words.size())), this);
        m_heads.append(head);
        body->addSpacing(6);
        body->addWidget(head);
        // The first word's count is the scale for the bars of this band, which relies on the list
        // being sorted with the largest count first. Each language has its own scale, so bars of
        // equal length in the two bands can stand for different counts.
        const int largest = words.first().count;
        // Rows stop at kLexiconThemeBandWords, while the head above them gives the size of the
        // whole list.
        for (qsizetype i = 0; i < std::min(words.size(), kLexiconThemeBandWords); ++i) {
            auto *row = new LexiconThemeWordRow(words.at(i), largest, color, router, this);
            m_rows.append(row);
            body->addWidget(row);
        }
    }
    column->addLayout(body);
    m_explore = new ThemeExploreStrip(actionLabel.value_or(LexiconThemeTexts::exploreAll(set)), std::move(onOpen), this);
    column->addWidget(m_explore);
}

QString LexiconThemeHeroCard::exploreLabel() const
{
    // The cast holds because the constructor sets m_explore to a ThemeExploreStrip. If another
    // kind of widget is ever put there, this must change with it.
    return static_cast<ThemeExploreStrip *>(m_explore)->label();
}

LexiconThemeRow::LexiconThemeRow(const QString &title, const QString &subtitle, const QString &summary, bool hasGreek, bool hasHebrew,
    std::function<void()> onTap, QWidget *parent)
    : DecoratedBox(gradientCardDecoration(kThemeRowRadius), parent)
    , m_title(title)
    , m_summary(summary)
    , m_hasGreek(hasGreek)
    , m_hasHebrew(hasHebrew)
{
    auto *face = new QWidget;
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainTextLabel(title, fontPx(15, QFont::Bold), AppColors::text(), face, true));
    texts->addWidget(plainTextLabel(subtitle, fontPx(13), AppColors::textSecondary(), face, true));
    texts->addWidget(plainTextLabel(summary, fontPx(12), AppColors::textMuted(), face));
    row->addLayout(texts, 1);
    row->addWidget(new ThemePips(hasGreek, hasHebrew, face), 0, Qt::AlignVCenter);
    // The labels and pips would otherwise lie between the pointer and the PressableRow built
    // around them, which handles the tap for the whole card.
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_press
        = new PressableRow(face, std::move(onTap), PressableRow::Options{QMargins(16, 12, 12, 12), kThemeRowRadius, true, 18, title}, this);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_press);
}

// Takes a set whose words are not resolved: the summary and the pips both come from its counts,
// each read once.
LexiconThemeRow *LexiconThemeRow::set(const LexiconThemeSet &set, std::function<void()> onTap, QWidget *parent)
{
    const int greek = set.greekCount();
    const int hebrew = set.hebrewCount();
    return new LexiconThemeRow(set.title, set.sub, themeSetSummary(greek, hebrew), greek > 0, hebrew > 0, std::move(onTap), parent);
}

// Here the pips follow the resolved lists, so a language in which no word was resolved gets none.
LexiconThemeRow *LexiconThemeRow::resolved(const ResolvedThemeSet &set, std::function<void()> onTap, QWidget *parent)
{
    return new LexiconThemeRow(
        set.set().title, set.set().sub, set.summary(), !set.greek().isEmpty(), !set.hebrew().isEmpty(), std::move(onTap), parent);
}

LexiconThemeBrowseAllButton::LexiconThemeBrowseAllButton(qsizetype total, std::function<void()> onPress, QWidget *parent)
    : PaintedPressable(parent)
    , m_text(LexiconThemeTexts::browseAll(total))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    markAsSemanticButton(this, m_text);
    setOnTap(std::move(onPress));
}

QSize LexiconThemeBrowseAllButton::sizeHint() const
{
    // The sum is the left inset, the icon, the gap, and the right inset. The first three make 40,
    // where paintEvent starts the text, so a label 100 wide gives a button of 152.
    return QSize(int(std::ceil(QFontMetricsF(fontPx(14, QFont::DemiBold)).horizontalAdvance(m_text))) + 12 + 20 + 8 + 12, 40);
}

void LexiconThemeBrowseAllButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color primary = AppColors::primary();
    if (pressed()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(primary.withOpacity(0.12)));
        // A radius of 20 is half the hinted height of 40, which makes the ends full half circles.
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
    }
    MaterialIcons::paint(painter, QRectF(12, 0, 20, height()), QStringLiteral("grid_view"), toQColor(primary), 20);
    painter.setFont(fontPx(14, QFont::DemiBold));
    painter.setPen(toQColor(primary));
    painter.drawText(QRectF(40, 0, width() - 40, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

LexiconThemeSetsWide::LexiconThemeSetsWide(const ResolvedThemeSet &hero, const QList<ResolvedThemeSet> &rest,
    std::function<void(const ResolvedThemeSet &)> onOpen, std::function<void()> onBrowse, std::optional<qsizetype> total, AppRouter *router,
    QWidget *parent)
    : QWidget(parent)
{
    // The plan counts all sets, so the hero is added back: four in the rest are planned as five.
    const LexiconThemeSectionPlan plan = planLexiconThemeSection(rest.size() + 1, total);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    auto *left = new QVBoxLayout;
    left->setSpacing(10);
    left->addWidget(new LexiconSectionLabel(QStringLiteral("Worth knowing"), this));
    m_hero = new LexiconThemeHeroCard(
        hero, [onOpen, hero] { onOpen(hero); }, std::nullopt, router, this);
    left->addWidget(m_hero);
    left->addStretch(1);
    row->addLayout(left, 3);
    // With the hero alone there is no right column, and so no browse button either, even when
    // onBrowse is given.
    if (rest.isEmpty()) {
        return;
    }
    auto *right = new QVBoxLayout;
    right->setSpacing(10);
    right->addWidget(new LexiconSectionLabel(QStringLiteral("More like this"), this));
    auto *lanes = new QHBoxLayout;
    lanes->setSpacing(12);
    qsizetype from = 0;
    // Lanes take consecutive runs of the list: sizes 3 and 2 put sets 0 to 2 in the first and 3 to
    // 4 in the second. The sizes must not add up to more than the rest holds, as at() requires a
    // valid index.
    for (const qsizetype size : plan.laneSizes) {
        auto *lane = new QVBoxLayout;
        lane->setSpacing(10);
        QList<LexiconThemeRow *> rows;
        for (qsizetype i = from; i < from + size; ++i) {
            const ResolvedThemeSet set = rest.at(i);
            auto *card = LexiconThemeRow::resolved(
                set, [onOpen, set] { onOpen(set); }, this);
            rows.append(card);
            lane->addWidget(card);
        }
        // Keeps the cards of a shorter lane at the top instead of spreading them over the height
        // of the longer one.
        lane->addStretch(1);
        from += size;
        m_lanes.append(rows);
        lanes->addLayout(lane, 1);
    }
    right->addLayout(lanes);
    // An empty callback means there is nothing more to browse, and the label needs the total, so
    // both must be present.
    if (onBrowse && total) {
        m_browse = new LexiconThemeBrowseAllButton(*total, std::move(onBrowse), this);
        right->addWidget(m_browse, 0, Qt::AlignLeft);
    }
    right->addStretch(1);
    row->addLayout(right, 2);
}

LexiconThemeSetsSection::LexiconThemeSetsSection(
    const QList<ResolvedThemeSet> &sets, std::optional<qsizetype> total, bool wide, LexiconThemeViewDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const LexiconThemeSectionPlan plan = planLexiconThemeSection(sets.size(), total);
    // Leaves an empty widget with no hero, rows or button. The plan must answer this way for an
    // empty list, because first() below requires an element.
    if (!plan.shown) {
        return;
    }
    const ResolvedThemeSet hero = sets.first();
    const QList<ResolvedThemeSet> rest = sets.mid(1);
    // Capturing this is sound in ownership terms: the views that hold the callback are children of
    // the section and are destroyed with it.
    auto opener = [this](const ResolvedThemeSet &set) { open(set); };
    if (wide) {
        m_wide = new LexiconThemeSetsWide(
            hero, rest, opener, plan.moreToBrowse ? std::function<void()>([this] { browse(); }) : nullptr, total, deps.router, this);
        // The two-column view's parts are copied into the same members that the one-column path
        // fills, so code using the section need not know which layout was chosen. They remain
        // children of that view.
        m_hero = m_wide->heroCard();
        for (const QList<LexiconThemeRow *> &lane : m_wide->lanes()) {
            m_rows += lane;
        }
        m_browse = m_wide->browseButton();
        column->addWidget(m_wide);
        return;
    }
    column->addWidget(new LexiconSectionLabel(QStringLiteral("Worth knowing"), this));
    m_hero = new LexiconThemeHeroCard(
        hero, [this, hero] { open(hero); }, std::nullopt, deps.router, this);
    column->addWidget(m_hero);
    if (!rest.isEmpty()) {
        column->addSpacing(6);
        column->addWidget(new LexiconSectionLabel(QStringLiteral("More like this"), this));
        for (const ResolvedThemeSet &set : rest) {
            auto *row = LexiconThemeRow::resolved(
                set, [this, set] { open(set); }, this);
            m_rows.append(row);
            column->addWidget(row);
        }
    }
    // The total is dereferenced without a test, so the plan may report more to browse only when a
    // total was given.
    if (plan.moreToBrowse) {
        m_browse = new LexiconThemeBrowseAllButton(
            *total, [this] { browse(); }, this);
        column->addWidget(m_browse, 0, Qt::AlignLeft);
    }
}

void LexiconThemeSetsSection::open(const ResolvedThemeSet &set)
{
    // Started from a tap handler, which cannot wait for the sheet, so the task is left to run by
    // itself.
    fireAndForget(showLexiconThemeSheet(this, set, m_deps.router));
}

void LexiconThemeSetsSection::browse()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator) {
        return;
    }
    // Copied to a local so that the route's builder holds its own dependencies and does not reach
    // back into the section, which may be gone when the page is built.
    const LexiconThemeViewDeps deps = m_deps;
    auto *route = new PageRoute([deps](PageRoute &) { return new LexiconThemesScreen(deps); });
    navigator->push(route);
}
