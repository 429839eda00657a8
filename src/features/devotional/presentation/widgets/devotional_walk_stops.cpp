/*
 * Builds the cards that the walk places under its labels: the Scripture hero, the commentary, the
 * quote, the hymn and the collect. Each constructor fixes the texts from the value it is given,
 * except that the collect can switch its wording later; new content otherwise means a new view. A
 * tap anywhere on a card ends in one action, which opens the step, the verse sheet, a route or the
 * hymn's playback. Where a replacement for that action was handed in, it runs instead of the
 * default.
 */
#include "features/devotional/presentation/widgets/devotional_walk_stops.h"

#include "constants/study_language.h"
#include "features/devotional/application/devotional_walk_stop_rules.h"
#include "features/devotional/domain/devotional_walk_text.h"
#include "features/devotional/presentation/widgets/devotional_verse_sheet.h"
#include "features/devotional/presentation/widgets/devotional_walk_portrait.h"
#include "l10n/devotional_strings.h"
#include "models/letters/tradition_color.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/feature_views/hymn_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_list_card.h"
#include "shared/widgets/ink_pressable.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr double kHeroRadius = 16;
constexpr double kStopRadius = 14;

// Whatever is not Spanish counts as English.
StudyLanguage languageAt(const QWidget *view)
{
    return DevotionalStrings::of(view).isSpanish() ? StudyLanguage::es : StudyLanguage::en;
}

// Wraps the text in curly double quotation marks; the marks become part of what the text accessors
// return.
QString quoted(const QString &text)
{
    return QChar(0x201C) + text + QChar(0x201D);
}

// One Material symbol in a colour, in a square of its size.
class StopIcon : public QWidget
{
public:
    StopIcon(QString name, Color color, double size, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_name(std::move(name))
        , m_color(color)
        , m_size(size)
    {
        // Rounded up, so a fractional size such as 14.5 gets a 15 square and the symbol is not
        // cut.
        setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        MaterialIcons::paint(painter, QRectF(rect()), m_name, toQColor(m_color), m_size);
    }

private:
    QString m_name;
    Color m_color;
    double m_size;
};

// A gradient card (no shadow) that answers a tap anywhere, with an ink tint while hovered
// and pressed.
class StopCard : public InkPressable
{
public:
    StopCard(QMargins insets, std::function<void()> onTap, QWidget *parent)
        : InkPressable(kStopRadius, parent)
        , m_decoration(gradientCardDecoration(kStopRadius, std::nullopt, false))
    {
        setOnTap(std::move(onTap));
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(insets);
        m_column->setSpacing(0);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    // The layout a stop fills with its rows; its margins are the insets given at construction.
    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect());
        paintCardDecoration(painter, box, m_decoration);
        // The ink goes over the gradient but under the labels, since child widgets paint after
        // their parent.
        paintInk(painter, box);
    }

private:
    CardDecoration m_decoration;
    QVBoxLayout *m_column;
};

// The hero's glow in its accent: 30 % opacity, 6 down, blur 18 at rest; a little deeper
// while it lifts under the pointer and tighter while pressed.
InteractiveCard::Shadows heroCardShadows(Color accent)
{
    return {{BoxShadowSpec{accent.withOpacity(0.30), QPointF(0, 6), 18, 0}},
        {BoxShadowSpec{accent.withOpacity(0.40), QPointF(0, 8), 20, 0}}, {BoxShadowSpec{accent.withOpacity(0.26), QPointF(0, 2), 8, 0}}};
}

// The returned row has no parent yet. Adding it to a card's column hands over the layout and gives
// the icon its parent widget.
QHBoxLayout *footerRow(QLabel *text, Color color, double iconSize)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(text, 1);
    row->addWidget(new StopIcon(QStringLiteral("chevron_right"), color, iconSize), 0, Qt::AlignVCenter);
    return row;
}

// Without a router in scope of the view the tap has no effect.
void pushFrom(QWidget *view, const QString &route)
{
    if (AppRouter *router = routerOf(view)) {
        router->push(route);
    }
}

} // namespace

// The hero's painted face: stained glass in the accent under the diagonal of the base,
// clipped to the corners, with the border in the accent on top.
class DevotionalScriptureHero::Face : public QWidget
{
public:
    Face(DevotionalHeroColors colors, QWidget *parent)
        : QWidget(parent)
        , m_colors(colors)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawn in by 0.7, half the 1.4 pen, so that the outer half of the border stroke still
        // lies inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
        QPainterPath clip;
        clip.addRoundedRect(box, kHeroRadius, kHeroRadius);
        // The clip is for the glass and the gradient. It is undone before the border is drawn, as
        // it would cut away the outer half of the stroke.
        painter.save();
        painter.setClipPath(clip);
        const QPixmap glass = stainedGlassTexture(m_colors.accent, 7, 360, devicePixelRatioF());
        // The pixmap's size counts device pixels; dividing by its ratio gives the size in the
        // widget's units, so the crop is the same on dense screens.
        const QSizeF logical = QSizeF(glass.size()) / glass.devicePixelRatio();
        // Scales the glass to cover the box. For a 320 × 200 box and a logical 360 × 360 glass the
        // factor is the larger of 0.889 and 0.556; it is drawn 320 × 320, with 60 cut off at the
        // top and at the bottom.
        const double cover = std::max(box.width() / logical.width(), box.height() / logical.height());
        const QSizeF drawn = logical * cover;
        painter.setOpacity(0.55);
        painter.drawPixmap(QRectF(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn), glass, QRectF(glass.rect()));
        painter.setOpacity(1);
        QLinearGradient diagonal(box.topLeft(), box.bottomRight());
        // The base colour goes from about 94 % opaque (240 of 255) at the top left to about 70 %
        // (179) at the bottom right, so the glass shows through more towards that corner.
        diagonal.setColorAt(0, toQColor(m_colors.base.withAlpha(240)));
        diagonal.setColorAt(1, toQColor(m_colors.base.withAlpha(179)));
        painter.fillRect(box, diagonal);
        painter.restore();
        painter.setPen(QPen(toQColor(m_colors.accent.withAlpha(217)), 1.4));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(clip);
    }

private:
    DevotionalHeroColors m_colors;
};

// Fills the face with its labels first, then hands it to the interactive card, which carries the
// tap and the shadow.
DevotionalScriptureHero::DevotionalScriptureHero(DevotionalStep step, bool done, std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent)
    , m_done(done)
{
    const StudyLanguage language = languageAt(parent);
    const DevotionalHeroColors colors = devotionalHeroColors(step.kind);
    const DevotionalHeroButtonLook look = devotionalHeroButtonLook(done, colors.accent, language);
    const Color white = Color::argb(0xFFFFFFFF);

    // Made without a parent because the card that will hold it does not exist yet.
    m_face = new Face(colors, nullptr);

    auto *column = new QVBoxLayout(m_face);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(8);
    top->addWidget(new StopIcon(step.icon, white, 18, m_face), 0, Qt::AlignVCenter);
    QFont subtitleFont = fontPx(12.5, QFont::ExtraBold);
    subtitleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    QLabel *subtitle = plainTextLabel(step.subtitle, subtitleFont, white.withAlpha(217), m_face);
    // The text accessors below look the labels up by these object names, so a name has to change
    // in both places.
    subtitle->setObjectName(QStringLiteral("heroSubtitle"));
    subtitle->setMinimumWidth(0);
    // The subtitle's own width is ignored: it gets what the icon and the minutes leave over, and a
    // long one cannot widen the card.
    subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(subtitle, 1);
    QLabel *minutes = plainTextLabel(devotionalHeroMinutes(step.minutes), fontPx(12), white.withAlpha(184), m_face);
    minutes->setObjectName(QStringLiteral("heroMinutes"));
    top->addWidget(minutes);
    column->addLayout(top);
    column->addSpacing(10);
    QLabel *title = plainTextLabel(step.title, fontPx(22, QFont::ExtraBold), white, m_face, true);
    title->setObjectName(QStringLiteral("heroTitle"));
    column->addWidget(title);
    // A detail of nothing but spaces counts as none. No excerpt label exists then, which is why
    // excerptText tests for one.
    if (step.detail && !step.detail->trimmed().isEmpty()) {
        QFont italic = fontPx(14.5);
        italic.setItalic(true);
        QLabel *excerpt = plainTextLabel(quoted(devotionalExcerpt(*step.detail, 180)), italic, white.withAlpha(219), m_face, true);
        excerpt->setObjectName(QStringLiteral("heroExcerpt"));
        // At most four lines.
        excerpt->setMaximumHeight(QFontMetrics(italic).lineSpacing() * 4 + 4);
        column->addSpacing(8);
        column->addWidget(excerpt);
    }
    column->addSpacing(14);

    // The button is only a face: the whole card's tap applies.
    auto *button = new QWidget(m_face);
    button->setObjectName(QStringLiteral("heroButton"));
    // Makes the plain widget paint the background and border that its style sheet sets.
    button->setAttribute(Qt::WA_StyledBackground);
    // The rule names the button's id so that its border and fill do not spread to the label and
    // icons inside. HexArgb keeps the alpha, which a plain colour name would drop.
    button->setStyleSheet(QStringLiteral("#heroButton{background:%1;border:1px solid %2;border-radius:12px;}")
                              .arg(toQColor(look.fill).name(QColor::HexArgb), toQColor(white.withAlpha(64)).name(QColor::HexArgb)));
    auto *buttonRow = new QHBoxLayout(button);
    buttonRow->setContentsMargins(12, 12, 12, 12);
    buttonRow->setSpacing(6);
    // Together with the stretch at the end of the row this keeps the check, label and arrow
    // centred as a group.
    buttonRow->addStretch(1);
    if (look.check) {
        buttonRow->addWidget(new StopIcon(QStringLiteral("check_circle"), white, 16, button), 0, Qt::AlignVCenter);
    }
    QLabel *label = plainTextLabel(look.label, fontPx(15, QFont::Bold), look.foreground, button);
    label->setObjectName(QStringLiteral("heroButtonLabel"));
    buttonRow->addWidget(label, 0, Qt::AlignVCenter);
    buttonRow->addWidget(new StopIcon(QStringLiteral("arrow_forward"), look.foreground, 16, button), 0, Qt::AlignVCenter);
    buttonRow->addStretch(1);
    column->addWidget(button);

    // The glow in the accent is the card's one shadow, also while it lifts and presses.
    const InteractiveCard::Shadows shadows = heroCardShadows(colors.accent);
    m_card = new InteractiveCard(m_face, std::move(onOpen), kHeroRadius, this);
    m_card->setShadows(shadows);
    auto *outer = new QVBoxLayout(this);
    // The shadow reaches outside the card: leave it room (the faint edge of the deeper
    // hover glow may meet the next view).
    CardDecoration reach;
    reach.shadows = shadows.rest;
    // Room is added below only, rounded up to whole pixels; the other three sides stay flush with
    // the stop's edges.
    outer->setContentsMargins(0, 0, 0, int(std::ceil(cardDecorationReach(reach))));
    outer->addWidget(m_card);
}

QString DevotionalScriptureHero::subtitleText() const
{
    return m_face->findChild<QLabel *>(QStringLiteral("heroSubtitle"))->text();
}

QString DevotionalScriptureHero::minutesText() const
{
    return m_face->findChild<QLabel *>(QStringLiteral("heroMinutes"))->text();
}

QString DevotionalScriptureHero::titleText() const
{
    return m_face->findChild<QLabel *>(QStringLiteral("heroTitle"))->text();
}

QString DevotionalScriptureHero::excerptText() const
{
    // Null when the step had no usable detail.
    QLabel *excerpt = m_face->findChild<QLabel *>(QStringLiteral("heroExcerpt"));
    return excerpt ? excerpt->text() : QString();
}

QString DevotionalScriptureHero::buttonText() const
{
    return m_face->findChild<QLabel *>(QStringLiteral("heroButtonLabel"))->text();
}

// Keeps the anchor for the tap and turns the commentary into labels at once; the commentary itself
// is not stored.
DevotionalCommentaryStop::DevotionalCommentaryStop(
    DevotionalWalkCommentary commentary, DevotionalWalkAnchor anchor, QWidget *parent, std::function<void(DevotionalWalkAnchor)> openSheet)
    : QWidget(parent)
    , m_anchor(std::move(anchor))
    , m_openSheet(std::move(openSheet))
{
    const StudyLanguage language = languageAt(parent);
    // Capturing this is sound because the card is a child of the stop and goes away with it.
    auto *card = new StopCard(
        QMargins(16, 14, 16, 14), [this] { open(); }, this);
    QVBoxLayout *column = card->column();
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(12);
    // A missing portrait becomes an empty path, which the portrait widget answers with its
    // placeholder.
    top->addWidget(new DevotionalWalkPortrait(commentary.entry.portrait.value_or(QString()), card), 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(2);
    m_author = plainTextLabel(commentary.entry.author, fontPx(15, QFont::Bold), AppColors::text(), card);
    m_line = plainTextLabel(devotionalCommentaryLine(commentary.entry.category, commentary.citation, language),
        fontPx(11.5, QFont::DemiBold), AppColors::textMuted(), card);
    // A long category and citation may not set the card's minimum width; the line takes the width
    // that is there.
    m_line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addWidget(m_author);
    names->addWidget(m_line);
    top->addLayout(names, 1);
    column->addLayout(top);
    column->addSpacing(12);
    m_excerpt = plainTextLabel(devotionalExcerpt(commentary.entry.text, 260), fontPx(14.5), AppColors::textSecondary(), card, true);
    column->addWidget(m_excerpt);
    column->addSpacing(10);
    const bool spanish = language == StudyLanguage::es;
    m_more = plainTextLabel(
        spanish ? QStringLiteral("Leer más") : QStringLiteral("Read more"), fontPx(13, QFont::Bold), AppColors::primary(), card);
    auto *more = new QHBoxLayout;
    more->setContentsMargins(0, 0, 0, 0);
    more->setSpacing(0);
    more->addWidget(m_more);
    more->addWidget(new StopIcon(QStringLiteral("chevron_right"), AppColors::primary(), 16, card), 0, Qt::AlignVCenter);
    // Holds the chevron right beside the words instead of letting the two drift apart across the
    // card.
    more->addStretch(1);
    column->addLayout(more);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

QString DevotionalCommentaryStop::authorText() const
{
    return m_author->text();
}

QString DevotionalCommentaryStop::lineText() const
{
    return m_line->text();
}

QString DevotionalCommentaryStop::excerptText() const
{
    return m_excerpt->text();
}

QString DevotionalCommentaryStop::moreText() const
{
    return m_more->text();
}

// Hands the anchor to the given opener if there is one, else shows the verse sheet for it.
void DevotionalCommentaryStop::open()
{
    if (m_openSheet) {
        m_openSheet(m_anchor);
        return;
    }
    // The sheet's task completes when the sheet closes. Nothing here waits for that, so the tap
    // returns at once.
    fireAndForget(
        showDevotionalVerseSheet(this, m_anchor.bookId, m_anchor.chapter, m_anchor.verse), QStringLiteral("DevotionalCommentaryStop"));
}

// Works out the route from the letter's id at construction, so the quote need not be kept for the
// tap.
DevotionalQuoteStop::DevotionalQuoteStop(DevotionalWalkQuote quote, QWidget *parent, std::function<void(QString)> push)
    : QWidget(parent)
    , m_route(QStringLiteral("/letters/") + quote.letter.id)
    , m_push(std::move(push))
{
    const Color tradition = traditionColor(quote.letter.tradition);
    auto *card = new StopCard(
        QMargins(16, 16, 16, 14), [this] { open(); }, this);
    QVBoxLayout *column = card->column();
    QFont italic = fontPx(16);
    italic.setItalic(true);
    m_quote = plainTextLabel(quoted(quote.text), italic, AppColors::text(), card, true);
    column->addWidget(m_quote);
    column->addSpacing(12);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(
        new LetterAuthorAvatar(quote.portraitPath, tradition, 34, true, nullptr, quote.letter.author, card), 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(0);
    // The dash is part of the label, so authorText returns it too.
    m_author = plainTextLabel(QStringLiteral("— ") + quote.letter.author, fontPx(13.5, QFont::Bold), AppColors::text(), card);
    m_source = plainTextLabel(devotionalQuoteSourceLine(quote.letter), fontPx(12), AppColors::textMuted(), card);
    // As with the commentary's line, a long source must not widen the card.
    m_source->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addWidget(m_author);
    names->addWidget(m_source);
    row->addLayout(names, 1);
    row->addWidget(new StopIcon(QStringLiteral("chevron_right"), AppColors::textMuted(), 20, card), 0, Qt::AlignVCenter);
    column->addLayout(row);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

QString DevotionalQuoteStop::quoteText() const
{
    return m_quote->text();
}

QString DevotionalQuoteStop::authorText() const
{
    return m_author->text();
}

QString DevotionalQuoteStop::sourceText() const
{
    return m_source->text();
}

QString DevotionalQuoteStop::route() const
{
    return m_route;
}

// Goes to the letter the quote comes from, through the given push or else the router in scope.
void DevotionalQuoteStop::open()
{
    if (m_push) {
        m_push(m_route);
        return;
    }
    pushFrom(this, m_route);
}

// Wraps the hymn list's card in an interactive one, so that a tap on it plays the hymn. The hymn
// and its traditions are kept, because the tap needs them again.
DevotionalHymnStop::DevotionalHymnStop(DevotionalWalkHymn hymn, QWidget *parent, HymnAudioPlaybackStore *store)
    : QWidget(parent)
    , m_hymn(std::move(hymn))
    , m_store(store)
{
    HymnListCardDeps deps;
    // May be null; the same member is used for the tap, so a given store serves both the card and
    // the playback.
    deps.playback = m_store;
    m_hymnCard = new HymnListCard(m_hymn.hymn, m_hymn.traditions, {}, deps);
    m_card = new InteractiveCard(
        m_hymnCard, [this] { open(); }, 12, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
}

void DevotionalHymnStop::open()
{
    // The app's store is looked up at the tap and only when none was given, so building the stop
    // does not touch it.
    HymnAudioPlaybackStore *store = m_store ? m_store : &AppStores::instance().audio();
    // The result is not awaited; the string names this stop as the origin of the detached task.
    fireAndForget(ViewFactory<HymnPlayToggleView>::make(this, m_hymn.hymn, store, m_hymn.traditions), QStringLiteral("DevotionalHymnStop"));
}

// Builds the card with an empty text and footer and lets _body fill them last, so the first
// wording and a later switch take the same path.
DevotionalCollectStop::DevotionalCollectStop(
    Collect collect, QString work, QString modernLabel, QWidget *parent, std::function<void(QString)> push)
    : QWidget(parent)
    , m_collect(std::move(collect))
    , m_work(std::move(work))
    , m_modernLabel(std::move(modernLabel))
    , m_push(std::move(push))
{
    auto *card = new StopCard(
        QMargins(16, 16, 16, 14), [this] { open(); }, this);
    QVBoxLayout *column = card->column();
    m_title = plainTextLabel(m_collect.title, fontPx(13.5, QFont::Bold), AppColors::text(), card, true);
    column->addWidget(m_title);
    column->addSpacing(8);
    // The choice of wording is offered only where the collect has a modern text.
    if (m_collect.modernText) {
        // The toggle keeps this callback. The guarded pointer turns null when the stop is
        // destroyed, so a late call does nothing.
        QPointer<DevotionalCollectStop> self(this);
        m_toggle = ViewFactory<CommentaryVariantToggleView>::make(
            m_variant,
            [self](CommentaryTranslationVariant variant) {
                if (self) {
                    self->setVariant(variant);
                }
            },
            QStringLiteral("1662"), QStringLiteral("Modern English, rendered by AI"));
        // The factory may give no view; the stop then keeps its initial wording and has no toggle.
        if (m_toggle) {
            m_toggle->setParent(card);
            column->addWidget(m_toggle, 0, Qt::AlignLeft);
        }
    }
    m_text = plainTextLabel(QString(), fontPx(16), AppColors::text(), card, true);
    column->addWidget(m_text);
    column->addSpacing(10);
    m_footer = plainTextLabel(QString(), fontPx(12), AppColors::textMuted(), card);
    // The footer gives way to the chevron: its text gets the remaining width and does not force
    // the card wider.
    m_footer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addLayout(footerRow(m_footer, AppColors::textMuted(), 20));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    // Needs both labels, so it has to come after they are made.
    _body();
}

// Changes the wording within the existing labels; the card and the toggle stay as they are.
void DevotionalCollectStop::setVariant(CommentaryTranslationVariant variant)
{
    m_variant = variant;
    _body();
}

// Text and footer come from a single answer for the current variant, so the footer fits the
// wording above it. Both labels are written each time.
void DevotionalCollectStop::_body()
{
    const DevotionalCollectShown shown = devotionalCollectShown(m_collect, m_variant, m_work, m_modernLabel);
    m_text->setText(shown.text);
    m_footer->setText(shown.footer);
}

QString DevotionalCollectStop::titleText() const
{
    return m_title->text();
}

QString DevotionalCollectStop::bodyText() const
{
    return m_text->text();
}

QString DevotionalCollectStop::footerText() const
{
    return m_footer->text();
}

// The route depends on the collect alone, so both wordings lead to the same place in the reader.
void DevotionalCollectStop::open()
{
    const QString route = collectReaderRoute(m_collect);
    if (m_push) {
        m_push(route);
        return;
    }
    pushFrom(this, route);
}
