/*
 * Shows, under one header, the answer to a lookup that the tab is handed. The constructor lays out
 * the header and an empty host, then starts await, which waits on the shared future and picks one
 * of three outcomes: the failure text, the none-found text or the card of matches. Each outcome
 * goes through setBody, which keeps a single widget in the host. A chip's tap goes back through
 * the tab to the router, so it first checks that the tab still exists.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_creeds_tab.h"

#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sources_views.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/verse_sources_rules.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QString kCreedsUnableText = QStringLiteral("Unable to load confession links for this verse.");
// In pixels, and used twice: as the limit for a single line and as the fixed width once wrapped.
// Citations measuring 280 stay on one line; at 281 they wrap in a label 280 wide.
constexpr double kCreedsChipTextWidth = 280;
const QString kCreedsNoneText = QStringLiteral("No confessional proof-text links found for this verse.");

} // namespace

ConfessionSectionChip::ConfessionSectionChip(QString label, QString citations, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(std::move(label))
    , m_citations(std::move(citations))
{
    setOnTap(std::move(onTap));
    setAccessibleName(m_citations.isEmpty() ? m_label : m_label + QStringLiteral(" ") + m_citations);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 6);
    column->setSpacing(2);
    QLabel *title = sourcesLabel(m_label, 12, 800, AppColors::primary(), this);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Mouse events go past the label to the chip, so a press on the text counts as a press on the
    // chip.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(title);
    if (!m_citations.isEmpty()) {
        // One line while it fits a chip's width, else wrapped at that width.
        const bool wraps = QFontMetricsF(fontPx(12)).horizontalAdvance(m_citations) > kCreedsChipTextWidth;
        QLabel *line = sourcesLabel(m_citations, 12, 400, AppColors::textSecondary(), this, wraps);
        line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        if (wraps) {
            line->setFixedWidth(int(kCreedsChipTextWidth));
        }
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(line);
    }
}

void ConfessionSectionChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Half a pixel in on each side: a chip of 100 by 40 gives a box from 0.5 to 99.5 across and
    // 0.5 to 39.5 down, which keeps a one-pixel outline inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, box, toQColor(AppColors::surface()), 10);
}

VerseCreedsTab::VerseCreedsTab(VerseCreedsTabInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("VerseSheetTab_creeds"));
    QVBoxLayout *column = verseTabScrollColumn(this);
    QWidget *content = column->parentWidget();
    m_header = new VerseTabHeader(VerseTabHeader::Inputs{{}, QStringLiteral("Creeds"), m_inputs.expanded, m_inputs.onToggleExpanded,
                                      nullptr, QStringLiteral("assets/icons/creed_shield_cross.svg")},
        content);
    column->addWidget(m_header);
    m_bodyHost = new QWidget(content);
    auto *bodyColumn = new QVBoxLayout(m_bodyHost);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bodyHost);
    column->addStretch(1);

    if (m_inputs.matches.isReady()) {
        // Switching back to the tab shows the answer at once.
        fireAndForget(await(QPointer<VerseCreedsTab>(this), m_inputs.matches), QStringLiteral("VerseCreeds"));
    } else {
        // The ring goes in before await starts. If await found the future ready by then it could
        // set the answer at once, and a ring set after that would delete the answer.
        setBody(verseTabLoadingRing(m_inputs.ticker));
        fireAndForget(await(QPointer<VerseCreedsTab>(this), m_inputs.matches), QStringLiteral("VerseCreeds"));
    }
}

// Static, with the pointer and the future passed by value, so the coroutine holds its own copies
// and can outlast the tab while it waits.
Task<> VerseCreedsTab::await(QPointer<VerseCreedsTab> self, SharedFuture<QList<ConfessionDocumentMatch>> matches)
{
    std::optional<QList<ConfessionDocumentMatch>> found;
    try {
        found = co_await matches;
    } catch (const std::exception &) {
        // The library logged it; the tab says so and offers no retry.
    }
    // The tab may have been deleted during the wait; nothing below may touch it then.
    if (!self) {
        co_return;
    }
    // No value means that the lookup threw; an empty list is a proper answer and gets its own
    // text.
    if (!found) {
        self->showMessage(State::failed, kCreedsUnableText);
    } else if (found->isEmpty()) {
        self->showMessage(State::empty, kCreedsNoneText);
    } else {
        self->showMatches(*found);
    }
}

// Takes ownership of body, as the host's layout reparents it. The old widget is deleted on the
// spot, so no pointer into it may be used after this call, and body must not be the widget already
// shown.
void VerseCreedsTab::setBody(QWidget *body)
{
    delete m_body;
    m_body = body;
    m_bodyHost->layout()->addWidget(body);
}

void VerseCreedsTab::showMessage(State state, const QString &text)
{
    m_state = state;
    m_message = text;
    QLabel *line = sourcesLabel(text, 13, 500, AppColors::textMuted(), nullptr, true);
    line->setObjectName(QStringLiteral("CreedsMessage"));
    setBody(line);
}

void VerseCreedsTab::showMatches(const QList<ConfessionDocumentMatch> &matches)
{
    m_state = State::matches;
    m_message.clear();
    CardDecoration decoration = stainedGlassSurfaceDecoration(14);
    decoration.color = AppColors::surfaceLight();
    auto *card = new DecoratedBox(decoration);
    card->setObjectName(QStringLiteral("CreedsCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(0);
    column->addWidget(sourcesLabel(QStringLiteral("Creeds"), 15, 800, AppColors::text(), card));
    QPointer<VerseCreedsTab> self(this);
    for (const ConfessionDocumentMatch &match : matches) {
        column->addSpacing(12);
        QLabel *line = sourcesLabel(confessionDocumentLine(match.document.meta), 12, 700, AppColors::textMuted(), card, true);
        line->setObjectName(QStringLiteral("CreedsDocumentLine"));
        column->addWidget(line);
        column->addSpacing(6);
        auto *chips = new WrapRow(8, 8, card);
        // The ids are copied into the tap handler because matches is a reference that need not
        // outlive this call, while the chips do.
        const QString documentId = match.document.meta.id;
        for (const ConfessionSection &section : match.sections) {
            const QString sectionId = section.id;
            chips->add(new ConfessionSectionChip(section.label,
                matchingConfessionCitations(section, m_inputs.bookId, m_inputs.chapter, m_inputs.verse), [self, documentId, sectionId] {
                    if (self) {
                        pushFromVerseSheet(self, self->m_inputs.router, confessionSectionRoute(documentId, sectionId));
                    }
                }));
        }
        column->addWidget(chips);
    }
    setBody(card);
}

QStringList VerseCreedsTab::documentLines() const
{
    QStringList lines;
    if (!m_body) {
        return lines;
    }
    // Read back from the widgets on show, so a message body, which holds no label of this name,
    // gives an empty list.
    for (QLabel *label : m_body->findChildren<QLabel *>(QStringLiteral("CreedsDocumentLine"))) {
        lines.append(label->text());
    }
    return lines;
}

QList<ConfessionSectionChip *> VerseCreedsTab::chips() const
{
    return m_body ? m_body->findChildren<ConfessionSectionChip *>() : QList<ConfessionSectionChip *>();
}

void VerseCreedsTab::setExpanded(bool expanded)
{
    m_inputs.expanded = expanded;
    if (m_header) {
        m_header->setExpanded(expanded);
    }
}
