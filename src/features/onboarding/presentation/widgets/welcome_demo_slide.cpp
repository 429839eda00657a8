/*
 * Lets the reader tap a sample verse and see what belongs to a word or to the whole verse. Taps on
 * words and on the toggle are turned into a new scope state by the demo functions and all end in
 * WelcomeDemoSlide::apply(). That method alone stores the state and pushes it to the card, the
 * toggle and the panel below, so the three stay in step. Card and toggle decide nothing
 * themselves: they report taps through callbacks and wait to be told what to show. The helper
 * widgets at the top paint in the theme's current colours and are private to this code.
 */
#include "features/onboarding/presentation/widgets/welcome_demo_slide.h"

#include "features/onboarding/presentation/widgets/feature_tour_slides.h"
#include "features/onboarding/presentation/widgets/reference_map_demo.h"
#include "features/onboarding/presentation/widgets/tap_demo_panels.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/animated_height_box.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/tinted_svg.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <limits>

namespace {

// Stands for no line limit in practice. A quarter of the int range leaves headroom, so arithmetic
// on the count, up to four times its value, does not overflow.
constexpr int kDemoSlideLines = std::numeric_limits<int>::max() / 4;
constexpr int kDemoPanelMs = 200;
constexpr int kWordHighlightMs = 120;

QFont demoSlideFont(double px, int weight = 400, double spacing = 0)
{
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    // A spacing of 0 leaves the font's own letter spacing alone; other values are absolute pixels
    // added between letters.
    if (spacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    return font;
}

QFont verseWordFont()
{
    QFont font = demoSlideFont(17);
    font.setItalic(true);
    return font;
}

// The notes glyph of the verse card, tinted with the primary colour.
class NotesGlyph : public QWidget
{
public:
    explicit NotesGlyph(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(38, 38);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintTintedSvgAsset(painter, QRectF(rect()), QStringLiteral("assets/icons/notes_3.svg"), toQColor(AppColors::primary()));
    }
};

// The verse's rounded box, tinted with the primary at 0.16 in verse mode.
class VerseBox : public QWidget
{
public:
    explicit VerseBox(QWidget *parent)
        : QWidget(parent)
    { }

    void setTinted(bool tinted)
    {
        // Repaints only on a real change, since the card sends the mode with each new state, also
        // when only the word differs.
        if (tinted != m_tinted) {
            m_tinted = tinted;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_tinted) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary().withOpacity(0.16)));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }

private:
    bool m_tinted = false;
};

// The stained-glass overlay and the border over a drifting gradient card.
class VerseCardFrame : public QWidget
{
public:
    explicit VerseCardFrame(QWidget *parent)
        : QWidget(parent)
    {
        // The frame lies over the whole card, so without this it would take the taps meant for the
        // words below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        CardDecoration decoration;
        decoration.overlay = stainedGlassCardOverlay();
        decoration.borderColor = AppColors::border();
        decoration.borderWidth = 1;
        decoration.radius = 14;
        paintCardDecoration(painter, QRectF(rect()), decoration);
    }
};

// A card whose content sits on a drifting gradient of the deepened card colours, clipped to
// radius 14 under the overlay and border; plain gradient cards where the palette has none.
class VerseCardBackground : public QWidget
{
public:
    VerseCardBackground(QWidget *content, TickerProvider *ticker, QWidget *parent)
        : QWidget(parent)
    {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        // The palette decides the build once, in the constructor. With gradient colours the
        // content goes into a moving gradient and needs a mask and a separate frame. Without them
        // one decorated box paints fill, border and corners, and both member pointers stay null.
        if (const std::optional<std::vector<Color>> colours = deepenedCardGradient()) {
            m_gradient = new AnimatedGradient(*colours, content, this, ticker);
            outer->addWidget(m_gradient);
            // Kept out of the layout so that it can overlap the gradient; resizeEvent() gives it
            // its size.
            m_frame = new VerseCardFrame(this);
        } else {
            auto *box = new DecoratedBox(gradientCardDecoration(14), this);
            auto *inside = new QVBoxLayout(box);
            inside->setContentsMargins(0, 0, 0, 0);
            inside->addWidget(content);
            outer->addWidget(box);
        }
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (m_gradient) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), 14, 14);
            // Child widgets are not clipped to a rounded parent, so the gradient is cut to shape
            // with a mask. A mask follows whole pixels and has hard edges; the frame's border is
            // drawn over them with the same radius of 14.
            m_gradient->setMask(QRegion(path.toFillPolygon().toPolygon()));
        }
        if (m_frame) {
            m_frame->setGeometry(rect());
            // Keeps the overlay and border above the gradient and its content.
            m_frame->raise();
        }
    }

private:
    AnimatedGradient *m_gradient = nullptr;
    VerseCardFrame *m_frame = nullptr;
};

// One segment of the toggle.
class DemoToggleSegment : public PressableBase
{
public:
    DemoToggleSegment(QString label, QString icon, bool active, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_label(std::move(label))
        , m_icon(std::move(icon))
        , m_active(active)
    {
        setObjectName(QStringLiteral("toggle-segment"));
        setAccessibleName(m_label);
        setFont(demoSlideFont(13, 700));
        // The width is the label plus 16 for the icon, 6 for the gap and 14 of padding on each
        // side. A label of 40 px gives 90. paintEvent() relies on the same sum: text starts at 36
        // (14 + 16 + 6) and gets 90 - 36 - 14 = 40 px, so change both together. The font must be
        // set before it is measured here.
        setFixedSize(QFontMetrics(font()).horizontalAdvance(m_label) + 16 + 6 + 28, 34);
        // The active segment takes no taps.
        if (!active) {
            setOnTap(std::move(onTap));
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_active) {
            painter.setPen(QPen(toQColor(AppColors::borderLight()), 1));
            painter.setBrush(toQColor(AppColors::surfaceLight()));
            // A 1 px pen is centred on the outline, so the box moves in by half a pixel to keep
            // the whole line inside the widget. At a height of 34 the box is 33 high, with end
            // radii of 16.5.
            const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        }
        const Color iconColour = m_active ? AppColors::text() : AppColors::textMuted();
        const Color labelColour = m_active ? AppColors::text() : AppColors::textSecondary();
        MaterialIcons::paint(painter, QRectF(14, (height() - 16) / 2.0, 16, 16), m_icon, toQColor(iconColour), 16);
        painter.setFont(font());
        painter.setPen(toQColor(labelColour));
        painter.drawText(QRectF(36, 0, width() - 36 - 14, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }

private:
    QString m_label;
    QString m_icon;
    bool m_active;
};

// The toggle's fully rounded pill on the background colour.
class DemoTogglePill : public QWidget
{
public:
    explicit DemoTogglePill(QWidget *parent)
        : QWidget(parent)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::background()));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

} // namespace

// --- Words ----------------------------------------------------------------------------

_VerseWord::_VerseWord(DemoVerseToken token, bool selected, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_token(std::move(token))
    , m_selected(selected)
    , m_highlight(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kWordHighlightMs),
          AnimationController::Options{.value = selected ? 1.0 : 0.0}, this))
{
    setObjectName(QStringLiteral("_VerseWord"));
    setAccessibleName(m_token.text);
    // Set on the widget so that sizeHint() and paintEvent() measure with the same font.
    setFont(verseWordFont());
    setOnTap(std::move(onTap));
    // Repaints at each step of the fade, as paintEvent() reads the running value.
    connect(m_highlight, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void _VerseWord::setSelected(bool selected)
{
    // DemoVerseCard::setState() calls this on every word for each new state; words that keep their
    // look must not start their fade again.
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    MotionPolicy::animate(*m_highlight, selected ? 1.0 : 0.0, std::chrono::milliseconds(kWordHighlightMs));
    // The underline follows m_selected and switches at once, so it needs a repaint of its own,
    // apart from those of the fade.
    update();
}

double _VerseWord::highlight() const
{
    return m_highlight->value();
}

QSize _VerseWord::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The 8 px are 4 on each side, matching the x of 4 where paintEvent() starts the text. The
    // height is fixed rather than taken from the font: 17 * 0.9 = 15.3, rounded up to 16, plus 12
    // makes 28.
    return QSize(metrics.horizontalAdvance(m_token.text) + 8, int(std::ceil(17 * 0.9)) + 12);
}

void _VerseWord::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (highlight() > 0) {
        painter.setPen(Qt::NoPen);
        // The fade scales the opacity: half way through, 0.16 becomes 0.08.
        painter.setBrush(toQColor(AppColors::primary().withOpacity(0.16 * highlight())));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    painter.setFont(font());
    painter.setPen(toQColor(AppColors::text()));
    const QFontMetricsF metrics(font());
    // Centres the line of text and finds its baseline. In a height of 28, a font with ascent 16
    // and descent 4 gives (28 - 20) / 2 + 16 = 20.
    const double baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPointF(4, baseline), m_token.text);
    // Only words with a key are underlined, the same ones whose tap reports a word and not the
    // verse.
    if (m_token.key) {
        const double thickness = m_selected ? 2.0 : 1.5;
        const Color line = AppColors::text().withOpacity(m_selected ? 1.0 : 0.5);
        // Places the line within the descent, below the baseline: with baseline 20 and descent 4
        // it starts at 22.4. It is as wide as the text, without the side padding.
        const double y = baseline + metrics.descent() * 0.6;
        painter.fillRect(QRectF(4, y, metrics.horizontalAdvance(m_token.text), thickness), toQColor(line));
    }
}

// --- Verse card -----------------------------------------------------------------------

DemoVerseCard::DemoVerseCard(std::function<void(QString)> onWord, std::function<void()> onVerse, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_onWord(std::move(onWord))
    , m_onVerse(std::move(onVerse))
{
    setObjectName(QStringLiteral("DemoVerseCard"));
    // Has no parent yet; VerseCardBackground takes it into its own tree at the end of this
    // constructor.
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    row->addWidget(new NotesGlyph(content), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    auto *reference
        = new ElidedTextLabel(QStringLiteral("JOHN 3:16"), demoSlideFont(12, 800, 1.6), toQColor(AppColors::primary()), 1, 1.2, content);
    column->addWidget(reference);
    column->addWidget(_verseWrap(ticker));
    auto *topics = new WrapRow(6, 6, content);
    for (const QString &key : demoVerseTopics()) {
        topics->add(new DemoTopicChip(key));
    }
    column->addWidget(topics);
    row->addLayout(column, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VerseCardBackground(content, ticker, this));
}

QWidget *DemoVerseCard::_verseWrap(TickerProvider *ticker)
{
    auto *box = new VerseBox(nullptr);
    // Kept as a plain QWidget because the VerseBox type is private to this code; setState() casts
    // it back, so nothing else may be stored here.
    m_verseBox = box;
    auto *inside = new QVBoxLayout(box);
    inside->setContentsMargins(4, 4, 4, 4);
    auto *wrap = new WrapRow(2, 2, box);
    wrap->setCentred(true);
    for (const DemoVerseToken &token : demoVerseTokens()) {
        // The tap handler outlives this loop, so it captures its own copy of the key and not the
        // token reference.
        const std::optional<QString> key = token.key;
        auto *word = new _VerseWord(
            token, false,
            [this, key] {
                // A word without a key stands for the verse as a whole. Both callbacks are called
                // unchecked, so the card must be given both.
                if (key) {
                    m_onWord(*key);
                } else {
                    m_onVerse();
                }
            },
            nullptr, ticker);
        // setState() goes through this list to update the selection.
        m_words << word;
        wrap->add(word);
    }
    inside->addWidget(wrap);
    return box;
}

void DemoVerseCard::setState(bool verseMode, const std::optional<QString> &selectedKey)
{
    m_verseMode = verseMode;
    static_cast<VerseBox *>(m_verseBox)->setTinted(verseMode);
    for (_VerseWord *word : m_words) {
        // In verse mode no word is selected, whatever key is passed. The check for a present key
        // matters: two empty optionals compare equal, so without it an empty selection would light
        // up each word that has no key. Words that share a key are selected together.
        word->setSelected(!verseMode && selectedKey && word->token().key == selectedKey);
    }
}

// --- Toggle ---------------------------------------------------------------------------

DemoWordVerseToggle::DemoWordVerseToggle(std::function<void()> onWord, std::function<void()> onVerse, QWidget *parent)
    : QWidget(parent)
    , m_onWord(std::move(onWord))
    , m_onVerse(std::move(onVerse))
{
    setObjectName(QStringLiteral("DemoWordVerseToggle"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    auto *pill = new DemoTogglePill(this);
    auto *segments = new QHBoxLayout(pill);
    segments->setContentsMargins(3, 3, 3, 3);
    segments->setSpacing(2);
    row->addWidget(pill);
    row->addStretch(1);
    // Makes the first pair of segments for the initial scope; setScope() does nothing while the
    // scope stays the same.
    rebuild();
}

QWidget *DemoWordVerseToggle::_segment(const QString &label, const QString &icon, bool active, std::function<void()> onTap)
{
    // Made without a parent; adding the segment to the pill's layout gives it one.
    return new DemoToggleSegment(label, icon, active, std::move(onTap), nullptr);
}

void DemoWordVerseToggle::setScope(WordVerseScope scope)
{
    if (scope != m_scope) {
        m_scope = scope;
        rebuild();
    }
}

// A segment's look and tap handler are fixed when it is made, so a change of scope replaces both
// segments instead of updating them.
void DemoWordVerseToggle::rebuild()
{
    // Relies on the pill being the toggle's only direct child widget and on its layout being the
    // QHBoxLayout set in the constructor.
    auto *pill = findChild<DemoTogglePill *>(QString(), Qt::FindDirectChildrenOnly);
    auto *segments = static_cast<QHBoxLayout *>(pill->layout());
    for (QWidget *old : {m_word, m_verse}) {
        if (old) {
            // A hidden widget takes no room in a layout, so the new pair can be added while the
            // old one still waits to be deleted.
            old->hide();
            // A tap on a segment leads through the slide's apply() and setScope() back to here,
            // while that segment is still handling the tap. Deleting it at once would destroy an
            // object in use, so deletion waits for the event loop.
            old->deleteLater();
        }
    }
    // The callback is passed as a copy, so the member stays usable for the next rebuild. The
    // active segment drops it.
    m_word = _segment(QStringLiteral("Word"), QStringLiteral("translate_rounded"), m_scope == WordVerseScope::word, m_onWord);
    m_verse = _segment(QStringLiteral("Verse"), QStringLiteral("hub_outlined"), m_scope == WordVerseScope::verse, m_onVerse);
    segments->addWidget(m_word);
    segments->addWidget(m_verse);
}

// --- Callout --------------------------------------------------------------------------

DemoLexiconCallout::DemoLexiconCallout(const DemoLexEntry &entry, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DemoLexiconCallout"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new DecoratedBox(gradientCardDecoration(14, AppColors::primary().withOpacity(0.45), false), this);
    outer->addWidget(card);
    auto *inside = new QVBoxLayout(card);
    inside->setContentsMargins(14, 14, 14, 14);
    m_panel = new TapDemoLexiconPanel(entry, card);
    inside->addWidget(m_panel);
}

// --- Slide ----------------------------------------------------------------------------

WelcomeDemoSlide::WelcomeDemoSlide(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_ticker(ticker ? ticker : &TickerProvider::system())
{
    setObjectName(QStringLiteral("WelcomeDemoSlide"));
    QVBoxLayout *column = featureTourSlideColumn(this, 20, 18, 680);
    auto *title = new ElidedTextLabel(
        QStringLiteral("Everything connects"), demoSlideFont(26, 800), toQColor(AppColors::text()), kDemoSlideLines, 1.2);
    title->setCentred(true);
    column->addWidget(title);
    column->addSpacing(8);
    auto *subtitle = new ElidedTextLabel(QStringLiteral("The Bible doesn't sit alone. Tap an underlined word for its original language, "
                                                        "or switch to Verse to see how the church's broader witness connects."),
        demoSlideFont(14), toQColor(AppColors::textSecondary()), kDemoSlideLines, 1.5);
    subtitle->setCentred(true);
    column->addWidget(subtitle);
    column->addSpacing(16);
    // Both handlers read m_state at the time of the tap, not when the card is built. A tap on a
    // word without a key is passed on as an empty key, and demoTapWord() works out the next state
    // in either case.
    m_card = new DemoVerseCard([this](const QString &key) { apply(demoTapWord(m_state, key)); },
        [this] { apply(demoTapWord(m_state, std::nullopt)); }, nullptr, m_ticker);
    column->addWidget(m_card);
    column->addSpacing(14);

    auto *panel = new DecoratedBox(stainedGlassSurfaceDecoration(16));
    panel->setObjectName(QStringLiteral("demo-panel"));
    auto *inside = new QVBoxLayout(panel);
    inside->setContentsMargins(14, 14, 14, 14);
    inside->setSpacing(14);
    m_toggle = new DemoWordVerseToggle([this] { showWord(); }, [this] { showVerse(); }, panel);
    inside->addWidget(m_toggle);
    // Starts empty; the apply() at the end of this constructor gives it its first panel.
    m_panelBox = new AnimatedHeightBox(nullptr, std::chrono::milliseconds(kDemoPanelMs), Curves::easeOut(), panel, m_ticker);
    inside->addWidget(m_panelBox);
    column->addWidget(panel);
    column->addStretch(1);
    // Forced, because the state is compared with itself here and would otherwise count as
    // unchanged, leaving the panel empty. It must come last, since apply() uses the card, the
    // toggle and the panel box.
    apply(m_state, true);
}

void WelcomeDemoSlide::_selectWord(const QString &key)
{
    // Sets word scope and key directly, whatever the state was, where a tap on the card goes
    // through demoTapWord().
    apply(DemoScopeState{WordVerseScope::word, key});
}

void WelcomeDemoSlide::showVerse()
{
    apply(demoTapVerseSegment(m_state));
}

void WelcomeDemoSlide::showWord()
{
    apply(demoTapWordSegment(m_state));
}

DemoLexiconCallout *WelcomeDemoSlide::callout() const
{
    // The panel box holds either the callout or the verse tabs, so the cast gives null while the
    // tabs are shown. verseTabs() works the same way the other way round.
    return qobject_cast<DemoLexiconCallout *>(m_panelBox->child());
}

TapDemoVerseTabs *WelcomeDemoSlide::verseTabs() const
{
    return qobject_cast<TapDemoVerseTabs *>(m_panelBox->child());
}

void WelcomeDemoSlide::apply(const DemoScopeState &state, bool force)
{
    // An unchanged state returns early, which also keeps the panel in place: with the tabs open, a
    // tap that leads to the same state does not send them back to the first one.
    if (state == m_state && !force) {
        return;
    }
    m_state = state;
    const bool verse = state.scope == WordVerseScope::verse;
    // In verse mode the card is told of no selected word, though m_state still holds the key.
    m_card->setState(verse, verse ? std::nullopt : std::optional<QString>(state.key));
    m_toggle->setScope(state.scope);
    // Each switch builds the panel anew, so the sources start on their first tab again.
    if (verse) {
        m_panelBox->setChild(new TapDemoVerseTabs(nullptr, m_ticker));
    } else if (const DemoLexEntry *entry = demoLexEntry(state.key)) {
        // Another word also gets a new callout, as each one is built for a single entry. A key
        // without an entry leaves the panel's current child in place.
        m_panelBox->setChild(new DemoLexiconCallout(*entry));
    }
}
