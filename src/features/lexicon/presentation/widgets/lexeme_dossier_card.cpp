/*
 * Builds a decorated card once from a dossier: a text column with headword, tags, pin and
 * description and, when the dossier yields one, an occurrence figure. The constructor makes the
 * views and puts text, divider and figure in one box layout, whose direction placeHero then
 * switches between side by side and stacked. A window watch repeats that step, so a resize moves
 * the existing views instead of rebuilding them. The pin's look is set at construction and a click
 * just runs the callback, so showing a new pin state takes a new card.
 */
#include "features/lexicon/presentation/widgets/lexeme_dossier_card.h"

#include "features/lexicon/domain/lexeme_dossier_texts.h"
#include "features/lexicon/presentation/lexicon_window.h"
#include "features/lexicon/presentation/widgets/lexicon_speak_button.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <cmath>

namespace {

// Plain text format keeps Qt from reading markup in dictionary text that happens to contain angle
// brackets. The text can be selected with the mouse, for copying.
QLabel *dossierText(const QString &text, const QFont &font, Color color, QWidget *parent, bool wrap = true)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColor(label, color);
    return label;
}

// A rounded tag: tinted and bold for the primary one (the id), outlined otherwise.
class DossierTag : public QLabel
{
public:
    DossierTag(const QString &text, bool primary, QWidget *parent)
        : QLabel(text, parent)
        , m_primary(primary)
    {
        setTextFormat(Qt::PlainText);
        setFont(fontPx(12, primary ? QFont::Bold : QFont::Medium));
        // The margins enlarge the label's size hint, which gives the text its padding inside the
        // pill painted behind it.
        setContentsMargins(10, 4, 10, 4);
        setTextColor(this, primary ? AppColors::primary() : AppColors::textSecondary());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in from each side, the one-pixel pen stays inside the widget. The radius is
        // half the box's height, so a tag 24 high has a box of 23 and fully round ends of 11.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(m_primary ? AppColors::primary().withOpacity(0.35) : AppColors::border()), 1));
        painter.setBrush(m_primary ? toQColor(AppColors::primary().withOpacity(0.12)) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // The painter must end before the base class paints, since QLabel opens its own painter on
        // the same widget and only one may be active. Calling the base last also puts the text
        // over the tint.
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    bool m_primary;
};

// A thin line across the card.
class DossierDivider : public QWidget
{
public:
    explicit DossierDivider(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(AppColors::border()));
    }
};

// Stacks the large count over its two lines of explanation. The closing stretch holds them at the
// top when the figure stands beside a taller text column.
QWidget *dossierHero(const LexemeDossierTexts::HeroFigure &hero, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *count = dossierText(QString::number(hero.count), fontPx(40, QFont::Bold), AppColors::primary(), box, false);
    // A name by which the count can be found among the card's labels.
    count->setObjectName(QStringLiteral("heroCount"));
    column->addWidget(count);
    column->addWidget(dossierText(hero.occurrencesLine(), fontPx(12.5, QFont::Medium), AppColors::textSecondary(), box, false));
    column->addWidget(dossierText(hero.rateLine(), fontPx(12.5), AppColors::textMuted(), box, false));
    column->addStretch(1);
    return box;
}

} // namespace

// A missing copy entry, an empty transliteration or a dossier without a figure leaves the matching
// view pointers null, so callers of the accessors have to check them.
LexemeDossierCard::LexemeDossierCard(LexemeDossier dossier, LexiconDepth depth, bool pinned, bool canPin,
    std::optional<LexemeCopyEntry> copy, std::function<void()> onTogglePin, QWidget *parent)
    : QWidget(parent)
    , m_dossier(std::move(dossier))
{
    // No shadow: the card lines up with the page's other sections, edge to edge.
    const CardDecoration decoration = gradientCardDecoration(16, std::nullopt, false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *box = new DecoratedBox(decoration, this);
    outer->addWidget(box);
    // Kept because placeHero reaches the box layout through it.
    m_body = box;

    auto *text = new QWidget(box);
    auto *column = new QVBoxLayout(text);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The headword block: the depth decides which of headword and transliteration leads.
    const bool scholar = depth == LexiconDepth::scholar;
    const QString transliteration = m_dossier.transliteration();
    // Headword and speak button share one widget, so the wrap row moves them together and can't
    // leave the button alone on a line.
    auto *headRow = new QWidget(text);
    auto *headLayout = new QHBoxLayout(headRow);
    headLayout->setContentsMargins(0, 0, 0, 0);
    headLayout->setSpacing(6);
    // Size and weight follow the depth alone: 34 and semibold for a scholar, 20 and normal
    // otherwise, even where no transliteration is there to lead.
    m_headword = dossierText(m_dossier.headword(), fontPx(scholar ? 34 : 20, scholar ? QFont::DemiBold : QFont::Normal),
        scholar ? AppColors::text() : AppColors::textSecondary(), headRow, false);
    // Set from the dossier's language, so a Hebrew headword reads right to left inside a
    // left-to-right page.
    m_headword->setLayoutDirection(m_dossier.isHebrew() ? Qt::RightToLeft : Qt::LeftToRight);
    m_speak = new LexiconSpeakButton(m_dossier.headword(), LexemeDossierTexts::spokenFallback(m_dossier), headRow);
    headLayout->addWidget(m_headword);
    headLayout->addWidget(m_speak, 0, Qt::AlignVCenter);
    auto *lead = new WrapRow(12, 2, text);
    // The two texts differ in size, 34 against 17 or 28 against 20, so they are lined up at the
    // bottom of the line instead of the top.
    lead->setLineAlignment(Qt::AlignBottom);
    // With an empty transliteration the label isn't created, and the null pointer is what the
    // ordering below tests.
    if (!transliteration.isEmpty()) {
        QFont font = fontPx(scholar ? 17 : 28, scholar ? QFont::Normal : QFont::Bold);
        font.setItalic(scholar);
        m_transliteration = dossierText(transliteration, font, scholar ? AppColors::textSecondary() : AppColors::text(), lead, false);
        m_transliteration->setLayoutDirection(Qt::LeftToRight);
    }
    // The headword leads at scholar depth and also when there is no transliteration. Otherwise the
    // transliteration comes first and the headword follows in its smaller style.
    if (scholar || !m_transliteration) {
        lead->add(headRow);
        if (m_transliteration) {
            lead->add(m_transliteration);
        }
    } else {
        lead->add(m_transliteration);
        lead->add(headRow);
    }
    column->addWidget(lead);

    m_meta = dossierText(LexemeDossierTexts::metaLine(m_dossier), fontPx(13), AppColors::textMuted(), text);
    column->addWidget(m_meta);

    auto *tags = new WrapRow(6, 6, text);
    const QStringList tagTexts = LexemeDossierTexts::tags(m_dossier);
    for (int i = 0; i < tagTexts.size(); ++i) {
        // The first tag is the id and the one drawn as primary, so the order of the tag texts
        // matters.
        auto *tag = new DossierTag(tagTexts.at(i), i == 0, tags);
        tags->add(tag);
        m_tags.append(tag);
    }
    column->addWidget(tags);
    column->addWidget(new FreeOfflineBadge(QStringLiteral("Free · works offline"), text), 0, Qt::AlignLeft);

    const LexemeDossierTexts::PinButton pin = LexemeDossierTexts::pinButton(pinned, canPin);
    m_pin = new QToolButton(text);
    m_pin->setText(pin.label);
    m_pin->setToolTip(pin.tooltip);
    m_pin->setEnabled(pin.enabled);
    m_pin->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The icon is drawn in a fixed colour, chosen here, because the style sheet's text colour does
    // not tint it.
    m_pin->setIcon(MaterialIcons::icon(pin.filledIcon ? QStringLiteral("push_pin") : QStringLiteral("push_pin_outlined"),
        toQColor(pin.filledIcon ? AppColors::primary() : AppColors::textSecondary()), 18));
    m_pin->setIconSize(QSize(18, 18));
    m_pin->setCursor(Qt::PointingHandCursor);
    m_pin->setFont(fontPx(13, QFont::DemiBold));
    m_pin->setAccessibleName(pin.label);
    // HexArgb writes the alpha in front of the colour, which the 0.12 tint for the pressed state
    // needs: the default name leaves alpha out and would fill the button with the solid primary
    // colour.
    m_pin->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 16px; padding: 5px 12px; color: %2; "
                                        "background: transparent; } QToolButton:disabled { color: %3; }"
                                        " QToolButton:pressed { background: %4; }")
                             .arg(toQColor(pinned ? AppColors::primary() : AppColors::border()).name(QColor::HexArgb),
                                 toQColor(pinned ? AppColors::primary() : AppColors::text()).name(QColor::HexArgb),
                                 toQColor(AppColors::textMuted()).name(QColor::HexArgb),
                                 toQColor(AppColors::primary().withOpacity(0.12)).name(QColor::HexArgb)));
    // The callback is optional, and calling an empty std::function throws, hence the test. The
    // button does not change its own look here.
    connect(m_pin, &QToolButton::clicked, this, [onTogglePin] {
        if (onTogglePin) {
            onTogglePin();
        }
    });
    column->addWidget(m_pin, 0, Qt::AlignLeft);

    // The copy entry wins over the gloss, and it alone brings a usage text. With neither, the
    // description stays null and the column ends at the pin.
    if (copy) {
        m_description = dossierText(copy->label, fontPx(17, QFont::Bold), AppColors::text(), text);
        column->addWidget(m_description);
        m_usage = dossierText(copy->usage, fontPx(14), AppColors::textSecondary(), text);
        column->addWidget(m_usage);
    } else if (const QString gloss = m_dossier.gloss(); !gloss.isEmpty()) {
        QFont font = fontPx(16);
        font.setItalic(true);
        m_description = dossierText(gloss, font, AppColors::text(), text);
        column->addWidget(m_description);
    }

    // This direction and spacing are provisional: the first placeHero call below replaces both.
    // The text's stretch of 1 gives it the width the figure leaves.
    auto *layout = new QBoxLayout(QBoxLayout::LeftToRight, box);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(20);
    layout->addWidget(text, 1);
    // Without a figure neither it nor the divider exists, and the text has the box to itself.
    if (const std::optional<LexemeDossierTexts::HeroFigure> hero = LexemeDossierTexts::heroFigure(m_dossier)) {
        m_divider = new DossierDivider(box);
        m_hero = dossierHero(*hero, box);
        layout->addWidget(m_divider);
        layout->addWidget(m_hero);
    }
    // Must come after the layout and the divider exist, since it works on both. The watch is then
    // handed the same step, so that later window changes place the figure again.
    placeHero();
    new LexiconWindowWatch(this, [this] { placeHero(); });
}

QStringList LexemeDossierCard::tagTexts() const
{
    QStringList texts;
    for (const QLabel *tag : m_tags) {
        texts.append(tag->text());
    }
    return texts;
}

void LexemeDossierCard::placeHero()
{
    // The bound is inclusive: with a limit of 720, a window of 720 puts the figure beside the text
    // and one of 719 puts it below.
    const bool side = lexiconWindowWidth(this) >= LexemeDossierTexts::kSideBySideFrom;
    // Skips the relayout while the side stays the same. The placed flag is needed because the side
    // starts as false: a narrow window would match it on the first call and keep the constructor's
    // left-to-right direction.
    if (side == m_sideBySide && m_placed) {
        return;
    }
    m_sideBySide = side;
    m_placed = true;
    // The cast holds because the constructor gives this box a QBoxLayout; another layout type
    // there would have to change this too.
    auto *layout = static_cast<QBoxLayout *>(m_body->layout());
    layout->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    layout->setSpacing(side ? 24 : 14);
    if (m_divider) {
        // Beside the text the figure needs no line.
        m_divider->setVisible(!side);
    }
}
