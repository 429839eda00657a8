/*
 * Shows a list of proof texts as tappable cards under a header, with a button that expands or
 * collapses the list. Each card starts with its citation alone, loads its preview in the
 * background and then reveals the note and verse it got. The list keeps its cards in the order of
 * the proofs and changes them in rebuild, which runs at construction and on each toggle. An empty
 * list builds neither header nor cards and keeps a height of zero.
 */
#include "features/devotional/presentation/widgets/devotional_scripture_support.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/feature_views/confession_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr double kProofCardRadius = 14;

void openProofPreviewSheet(QWidget *context, const ConfessionProofText &proof, const QString &translationId)
{
    fireAndForget(ViewFactory<ConfessionProofTextPreviewSheetView>::make(context, proof, translationId),
        QStringLiteral("[DevotionalScriptureSupport]"));
}

// The spacing is absolute, in pixels added after each letter: the caption passes 0.9 and the
// translation's name 0. Both share the 11 px size, so the header's two labels differ only in
// weight and spacing.
QFont supportHeaderFont(QFont::Weight weight, double spacing)
{
    QFont font = fontPx(11, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

} // namespace

DevotionalProofCard::DevotionalProofCard(
    ConfessionProofText proofText, QString translationId, DevotionalScriptureSupportDeps deps, QWidget *parent)
    : PaintedPressable(parent)
    , m_proof(std::move(proofText))
    , m_translationId(std::move(translationId))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("devotional-proof-card"));
    // With WA_Hover Qt repaints the card when the mouse enters or leaves; paintEvent needs that to
    // switch the hover tint on and off.
    setAttribute(Qt::WA_Hover);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 11, 14, 12);
    column->setSpacing(0);
    // Taken from the member, because the parameter has already been moved from.
    m_citation = plainTextLabel(m_proof.citation, fontPx(13, QFont::Bold), AppColors::primary(), this, true);
    column->addWidget(m_citation);
    m_note = plainTextLabel(QString(), fontPx(11.5, QFont::DemiBold), AppColors::textMuted(), this, true);
    m_note->setContentsMargins(0, 3, 0, 0);
    // The note and the verse stay hidden until showPreview has text for them, so they take no room
    // while loading.
    m_note->hide();
    column->addWidget(m_note);
    QFont textFont = fontPx(14.5);
    m_text = plainTextLabel(QString(), textFont, AppColors::text(), this, true);
    m_text->setContentsMargins(0, 6, 0, 0);
    m_text->hide();
    column->addWidget(m_text);

    setOnTap([this] {
        if (m_deps.openPreview) {
            m_deps.openPreview(this, m_proof, m_translationId);
        } else {
            openProofPreviewSheet(this, m_proof, m_translationId);
        }
    });

    // Loaded once for the card's life; a new translation comes with a new card.
    ++m_loads;
    // The future is shared and kept in a member because the callback reads its value again once it
    // has settled. A load that ends without a value becomes an empty preview: the card then counts
    // as loaded and shows the citation alone.
    m_preview = share(loadProofTextPreview(m_proof, m_translationId, m_deps.text));
    whenSettled(this, m_preview, [this] { showPreview(settledValue(m_preview).value_or(ProofTextPreview{})); });
}

// Fills in whatever the preview holds; a missing note or verse leaves its label hidden. m_loaded
// is set in either case, so it tells that loading has ended, not that a verse was found.
void DevotionalProofCard::showPreview(const ProofTextPreview &preview)
{
    m_loaded = true;
    if (preview.versificationNote) {
        m_note->setText(*preview.versificationNote);
        m_note->show();
    }
    if (preview.text) {
        // The plain verse is kept apart because the label is about to hold markup, and verseText
        // must return the words without it.
        m_verse = *preview.text;
        // A line height of 1.45 over the 14.5 px text.
        m_text->setText(QStringLiteral("<div style=\"line-height:145%;\">%1</div>").arg(preview.text->toHtmlEscaped()));
        // The label switches to rich text for the line height alone. The verse is escaped before
        // it goes into the markup, so a "<" in it shows as a character and does not start a tag.
        m_text->setTextFormat(Qt::RichText);
        m_text->show();
    }
    updateGeometry();
}

QString DevotionalProofCard::citationText() const
{
    return m_citation->text();
}

QString DevotionalProofCard::noteText() const
{
    // isHidden reads the label's own flag, so a note that was revealed is returned even while the
    // card itself is not on screen.
    return m_note->isHidden() ? QString() : m_note->text();
}

QString DevotionalProofCard::verseText() const
{
    return m_verse;
}

void DevotionalProofCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset is half the 0.8 px pen. A stroke is centred on its path, so this one covers 0 to
    // 0.8 px from the edge and is not cut off by the widget's bounds.
    const QRectF box = QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4);
    Color fill = AppColors::surface();
    // Pressed is tested first, as the mouse is normally over a pressed card too. The tints are
    // alpha values out of 255: 24 is about 9 % of the primary colour, 10 about 4 %.
    if (pressed()) {
        fill = compositeOver(AppColors::primary().withAlpha(24), fill);
    } else if (underMouse()) {
        fill = compositeOver(AppColors::primary().withAlpha(10), fill);
    }
    // 0.4 * 255 gives an alpha of 102.
    QPen pen(toQColor(AppColors::border().withAlpha(std::uint8_t(0.4 * 255))), 0.8);
    painter.setPen(pen);
    painter.setBrush(toQColor(fill));
    painter.drawRoundedRect(box, kProofCardRadius, kProofCardRadius);
}

DevotionalScriptureSupport::Header::Header(const QString &translationId, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_caption
        = plainTextLabel(DevotionalScriptureSupportRules::kCaption, supportHeaderFont(QFont::Bold, 0.9), AppColors::textMuted(), this);
    row->addWidget(m_caption, 0, Qt::AlignBaseline);
    m_translation = plainTextLabel(QString(), supportHeaderFont(QFont::DemiBold, 0), AppColors::textMuted(), this);
    m_translation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With its width hint ignored and a stretch of 1, the name takes just the space the caption
    // leaves, so a long name cannot widen the header. The tooltip carries the full name when the
    // label is too narrow for it.
    m_translation->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    const QString name = DevotionalScriptureSupportRules::translationName(translationId);
    m_translation->setToolTip(name);
    m_translation->setText(name);
    row->addWidget(m_translation, 1, Qt::AlignBaseline);
}

QString DevotionalScriptureSupport::Header::captionText() const
{
    return m_caption->text();
}

QString DevotionalScriptureSupport::Header::translationText() const
{
    return m_translation->text();
}

DevotionalScriptureSupport::DevotionalScriptureSupport(
    QList<ConfessionProofText> proofTexts, QString translationId, int initialCount, DevotionalScriptureSupportDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_proofs(std::move(proofTexts))
    , m_translationId(std::move(translationId))
    , m_initial(initialCount)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("devotional-scripture-support"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    if (m_proofs.isEmpty()) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFixedHeight(0);
        // Leaves m_header and m_toggle null. rebuild must not run in this state, since it counts
        // on the header and its gap being the first two layout items; toggle checks for the empty
        // list for that reason.
        return;
    }
    m_header = new Header(m_translationId, this);
    m_column->addWidget(m_header);
    m_column->addSpacing(10);
    rebuild();
}

QSize DevotionalScriptureSupport::sizeHint() const
{
    return m_proofs.isEmpty() ? QSize(0, 0) : QWidget::sizeHint();
}

void DevotionalScriptureSupport::toggle()
{
    if (m_proofs.isEmpty()) {
        return;
    }
    m_expanded = !m_expanded;
    rebuild();
}

// Brings cards and button in line with m_expanded. Card i belongs to proof i, so the list shrinks
// and grows only at its end: going from 2 shown to 5 keeps cards 0 and 1 and makes 2, 3 and 4.
// Collapsing drops the surplus cards, and expanding again makes and loads new ones.
void DevotionalScriptureSupport::rebuild()
{
    const int shown = DevotionalScriptureSupportRules::shownCount(int(m_proofs.size()), m_expanded, m_initial);
    // Cards already made keep their loaded previews; only the ones newly shown load.
    while (m_cards.size() > shown) {
        DevotionalProofCard *card = m_cards.takeLast();
        card->hide();
        card->deleteLater();
    }
    // Items after the header and its gap: the cards with their gaps, then the button.
    if (m_toggle) {
        m_column->removeWidget(m_toggle);
        // Deleted later, not at once, because rebuild can be running inside this button's own
        // clicked signal.
        m_toggle->deleteLater();
        m_toggle = nullptr;
    }
    while (m_column->count() > 2) {
        QLayoutItem *item = m_column->takeAt(m_column->count() - 1);
        // Frees the layout item only; the card it held lives on as a child of this widget and is
        // added again below.
        delete item;
    }
    for (int index = 0; index < shown; ++index) {
        if (index >= m_cards.size()) {
            m_cards.append(new DevotionalProofCard(m_proofs.at(index), m_translationId, m_deps, this));
        }
        m_column->addWidget(m_cards.at(index));
        m_column->addSpacing(8);
    }
    // Without a label there is nothing to expand or collapse, and m_toggle stays null.
    if (const std::optional<QString> label = DevotionalScriptureSupportRules::buttonLabel(int(m_proofs.size()), m_expanded, m_initial)) {
        m_toggle = new QPushButton(*label, this);
        m_toggle->setObjectName(QStringLiteral("devotional-scripture-support-toggle"));
        m_toggle->setFlat(true);
        m_toggle->setCursor(Qt::PointingHandCursor);
        m_toggle->setFont(fontPx(13, QFont::Bold));
        m_toggle->setIcon(MaterialIcons::icon(
            m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), toQColor(AppColors::primary()), 18));
        m_toggle->setIconSize(QSize(18, 18));
        m_toggle->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 8px; border: none; }"));
        QPalette palette = m_toggle->palette();
        palette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
        m_toggle->setPalette(palette);
        connect(m_toggle, &QPushButton::clicked, this, &DevotionalScriptureSupport::toggle);
        m_column->addWidget(m_toggle, 0, Qt::AlignLeft);
    }
    updateGeometry();
}
