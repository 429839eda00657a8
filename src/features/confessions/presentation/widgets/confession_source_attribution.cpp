/*
 * Stacks centred labels that credit a document's source and, when the texts carry an address,
 * makes the source label clickable. The factory function at the end asks for the texts first and
 * builds the widget just when there are some. A click reaches the widget through the event filter
 * set on the source label, passes to openSource(), and goes on to the browser once the address has
 * been checked. Whether there is a link is settled once, in the constructor.
 */
#include "features/confessions/presentation/widgets/confession_source_attribution.h"

#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "utils/async.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

QLabel *centred(QLabel *label)
{
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

// The spacing is in pixels added after each letter, not a percentage of the font's own spacing.
QFont spaced(double px, QFont::Weight weight, double spacing)
{
    QFont font = fontPx(px, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

} // namespace

_SourceAttribution::_SourceAttribution(ConfessionAttributionTexts texts, QWidget *parent)
    : QWidget(parent)
    , m_texts(std::move(texts))
{
    setObjectName(QStringLiteral("ConfessionSourceAttribution"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    QLabel *caption = centred(plainTextLabel(QStringLiteral("SOURCE"), spaced(10, QFont::Bold, 1.4), AppColors::textMuted(), this));
    caption->setObjectName(QStringLiteral("caption"));
    column->addWidget(caption);
    if (!m_texts.badge.isEmpty()) {
        QLabel *badge
            = centred(plainTextLabel(m_texts.badge, spaced(9.5, QFont::ExtraBold, 0.8), AppColors::primary().withOpacity(0.85), this));
        badge->setObjectName(QStringLiteral("badge"));
        column->addWidget(badge);
    }

    // Decided before the label is made, since underline, colour, cursor, tooltip and event filter
    // all depend on it.
    m_links = !m_texts.url.isEmpty();
    QFont sourceFont = fontPx(12);
    sourceFont.setUnderline(m_links);
    m_source = centred(plainTextLabel(m_texts.source, sourceFont, m_links ? AppColors::primary() : AppColors::textSecondary(), this, true));
    m_source->setObjectName(QStringLiteral("source"));
    if (m_links) {
        m_source->setCursor(Qt::PointingHandCursor);
        m_source->setToolTip(m_texts.url);
        // A QLabel has no clicked signal, so the widget watches the label's events instead.
        m_source->installEventFilter(this);
    }
    column->addWidget(m_source);

    if (!m_texts.note.isEmpty()) {
        QLabel *note = centred(plainTextLabel(m_texts.note, fontPx(11.5), AppColors::textMuted(), this, true));
        note->setObjectName(QStringLiteral("note"));
        note->setContentsMargins(20, 0, 20, 0);
        column->addWidget(note);
    }
}

void _SourceAttribution::openSource()
{
    if (!m_links)
        return;
    // The address comes from the document or the catalogue: only a web page may leave.
    if (!webLinkAddress(m_texts.url))
        return;
    fireAndForget(openWebLink(m_texts.url), QStringLiteral("[ConfessionSource] open"));
}

bool _SourceAttribution::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_source && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The position is in the label's own coordinates. A press that is dragged off the label
        // and released outside it opens nothing.
        if (mouse->button() == Qt::LeftButton && m_source->rect().contains(mouse->position().toPoint())) {
            openSource();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

_SourceAttribution *ConfessionSourceAttribution(const ConfessionDocument &document, bool useModern, QWidget *parent)
{
    const std::optional<ConfessionAttributionTexts> texts = confessionSourceAttribution(document, useModern);
    // Without texts the caller gets null and must test for it before adding the widget to a
    // layout.
    return texts ? new _SourceAttribution(*texts, parent) : nullptr;
}
