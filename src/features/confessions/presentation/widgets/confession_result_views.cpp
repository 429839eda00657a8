/*
 * Turns the reader's state into a list of row factories for the middle of the page.
 * buildConfessionResultViews() first has the domain code work out a plan, then adds the header row
 * and after it one of three bodies: the no-match line, the full text's rows or a card per section.
 * No row widget is made at that point; the factories run later and work from a shared copy of the
 * inputs. Store lookups inside them therefore see the bookmarks at the time a row is built, while
 * the plan's values stay fixed.
 */
#include "features/confessions/presentation/widgets/confession_result_views.h"

#include "features/confessions/application/confession_offline_pack_service.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/presentation/widgets/confession_full_text_view.h"
#include "features/confessions/presentation/widgets/confession_offline_download_button.h"
#include "features/confessions/presentation/widgets/confession_section_card.h"
#include "features/confessions/presentation/widgets/confession_view_toggles.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/widget_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The toggles side by side, pushed to both ends; they wrap under each other when the
// row is too narrow for both.
class ToggleWrap : public QWidget
{
public:
    // Takes over both toggles by reparenting them. The second may be null, and then the first
    // stands alone.
    ToggleWrap(QWidget *first, QWidget *second, QWidget *parent)
        : QWidget(parent)
        , m_first(first)
        , m_second(second)
    {
        m_first->setParent(this);
        if (m_second)
            m_second->setParent(this);
        // The height depends on the width, so the policy has to announce it for a layout to ask
        // heightForWidth().
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // Uses the first toggle's height for both lines, so the two are expected to be equally high:
    // at 36 px the widget needs 36 on one line and 2 * 36 + 8 = 80 when wrapped.
    int heightForWidth(int width) const override
    {
        const int h = m_first->sizeHint().height();
        return wraps(width) ? 2 * h + kRunGap : h;
    }
    QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }

protected:
    // There is no layout, so the toggles are placed by hand at their size hints. It relies on the
    // same wraps() test as heightForWidth(), which keeps the placement and the reserved height in
    // agreement.
    void resizeEvent(QResizeEvent *) override
    {
        m_first->setGeometry(QRect(QPoint(0, 0), m_first->sizeHint()));
        if (!m_second)
            return;
        const QSize second = m_second->sizeHint();
        if (wraps(width()))
            m_second->setGeometry(QRect(QPoint(0, m_first->sizeHint().height() + kRunGap), second));
        else
            m_second->setGeometry(QRect(QPoint(width() - second.width(), 0), second));
    }

private:
    static constexpr int kGap = 12;
    static constexpr int kRunGap = 8;

    // Toggles of 180 and 170 px need 180 + 12 + 170 = 362: at a width of 362 they share a line, at
    // 361 they wrap. Without a second toggle the result is false.
    bool wraps(int width) const { return m_second && m_first->sizeHint().width() + kGap + m_second->sizeHint().width() > width; }

    QWidget *m_first;
    QWidget *m_second;
};

} // namespace

QWidget *buildConfessionResultHeader(const ConfessionResultViewsInputs &inputs, const ConfessionResultPlan &plan, QWidget *parent)
{
    auto *header = new QWidget(parent);
    header->setObjectName(QStringLiteral("ConfessionResultHeader"));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);

    if (plan.showToggles) {
        // Both toggles are made without a parent; ToggleWrap adopts them below.
        auto *view = new ConfessionViewToggle(inputs.viewMode, inputs.onViewModeChanged);
        QWidget *modern
            = plan.showModernToggle ? new ConfessionModernToggle(inputs.useModern, inputs.onModernChanged, plan.aiRendered) : nullptr;
        column->addWidget(new ToggleWrap(view, modern, header));
        if (plan.showAiNote) {
            column->addSpacing(8);
            column->addWidget(makeConfessionAiRenderingNote(header));
        }
        column->addSpacing(12);
    }

    auto *summary = new QHBoxLayout;
    summary->setSpacing(4);
    summary->addWidget(makeConfessionReaderSectionSummary(inputs.summaryCaption, inputs.summaryHeading, header), 1, Qt::AlignBottom);
    summary->addWidget(
        new ConfessionOfflineDownloadButton(inputs.document, ConfessionDownloadPart::text, 24, false, {}, header), 0, Qt::AlignBottom);
    summary->addWidget(
        new ConfessionOfflineDownloadButton(inputs.document, ConfessionDownloadPart::audio, 24, false, {}, header), 0, Qt::AlignBottom);
    auto *bookmark = new QToolButton(header);
    bookmark->setObjectName(QStringLiteral("documentBookmark"));
    bookmark->setAutoRaise(true);
    bookmark->setToolTip(QStringLiteral("Bookmark"));
    bookmark->setAccessibleName(QStringLiteral("Bookmark"));
    bookmark->setCursor(Qt::PointingHandCursor);
    // Read once for this header. A later change in the store shows when the header is built again;
    // a null store counts as not bookmarked.
    const bool saved = inputs.store && inputs.store->isDocumentBookmarked(inputs.document.meta.id);
    bookmark->setIcon(MaterialIcons::icon(saved ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"),
        toQColor(saved ? AppColors::primary() : AppColors::textSecondary()), 24));
    bookmark->setIconSize(QSize(24, 24));
    // A click must not flip the button by itself: its look reflects the store, and the click just
    // starts the action.
    bookmark->setCheckable(false);
    bookmark->setProperty("bookmarked", saved);
    // Captures a copy of the action and not `inputs`, which is a reference that may be gone when
    // the button is clicked.
    QObject::connect(bookmark, &QToolButton::clicked, bookmark, [action = inputs.onToggleDocumentBookmark] {
        if (action)
            fireAndForget(action(), QStringLiteral("[ConfessionReader] document bookmark"));
    });
    summary->addWidget(bookmark, 0, Qt::AlignBottom);
    column->addLayout(summary);
    return header;
}

ConfessionResultViews buildConfessionResultViews(const ConfessionResultViewsInputs &inputs)
{
    ConfessionResultViews views;
    ConfessionResultInputs planInputs;
    planInputs.document = &inputs.document;
    planInputs.visibleSections = inputs.visibleSections;
    planInputs.viewMode = inputs.viewMode;
    planInputs.modern = inputs.useModern;
    planInputs.wholeDocument = inputs.wholeDocument;
    planInputs.query = inputs.query;
    planInputs.arrivalHighlight = inputs.arrivalHighlight;
    planInputs.summaryHeading = inputs.summaryHeading;
    planInputs.selectedSectionId = inputs.selectedSectionId;
    planInputs.audioSectionId = inputs.activeAudioSectionId;
    views.plan = confessionResultPlan(planInputs);
    const ConfessionResultPlan &plan = views.plan;

    // The factories outlive this call, so they share one copy of the inputs. The store and context
    // are copied as bare pointers and must stay valid as long as rows can be built or used.
    auto shared = std::make_shared<ConfessionResultViewsInputs>(inputs);
    // `plan` is a reference to the local result, but the capture copies the object, so the factory
    // does not depend on where `views` ends up.
    views.rows.push_back([shared, plan] { return std::make_unique<WidgetRow>(buildConfessionResultHeader(*shared, plan)); });

    // With nothing found, the list ends at two rows: the header and this line.
    if (!plan.noMatchText.isEmpty()) {
        views.rows.push_back([text = plan.noMatchText] {
            QLabel *line = plainTextLabel(text, fontPx(15), AppColors::textMuted(), nullptr, true);
            line->setObjectName(QStringLiteral("ConfessionNoMatch"));
            return std::make_unique<WidgetRow>(line);
        });
        return views;
    }

    if (plan.fullText) {
        ConfessionFullTextInputs full;
        full.document = inputs.document;
        full.sections = inputs.visibleSections;
        // Without a key function the answer is an empty optional, so no default key is made up.
        full.anchorKeyFor = [shared](const QString &id) -> std::optional<AnchorKey> {
            return shared->anchorKeyFor ? std::optional(shared->anchorKeyFor(id)) : std::nullopt;
        };
        full.useModern = inputs.useModern;
        full.activeAudioSectionId = inputs.activeAudioSectionId;
        // A size of 0 must not overwrite the default that ConfessionFullTextInputs brings along.
        if (inputs.fontSize > 0)
            full.fontSize = inputs.fontSize;
        full.onHeadingTap = inputs.onSeekAudio;
        full.onCopy = inputs.onCopy;
        full.onToggleBookmark = inputs.onToggleSectionBookmark;
        full.onShare = inputs.onShare;
        full.isBookmarked
            = [shared](const QString &id) { return shared->store && shared->store->isBookmarked(shared->document.meta.id, id); };
        // One view serves the whole text. Each factory holds a reference to it, so it lives as
        // long as one of them does, and the row count is taken once, here.
        auto view = std::make_shared<ConfessionFullTextView>(std::move(full));
        for (int i = 0; i < view->rowCount(); ++i)
            views.rows.push_back([view, i] { return view->buildRow(i); });
        return views;
    }

    for (int i = 0; i < inputs.visibleSections.size(); ++i) {
        // Cards and visible sections are matched by index, so the plan needs a card for each
        // visible section, in the same order, whenever it is neither full text nor a no-match.
        const ConfessionCardPlan &card = plan.cards[i];
        views.rows.push_back([shared, card, section = inputs.visibleSections[i]] {
            ConfessionSectionCardSpec spec;
            spec.section = section;
            spec.useModern = shared->useModern;
            if (card.showChapterHeader) {
                spec.chapterLabel = card.chapterLabel;
                spec.chapterTitle = card.chapterTitle;
            }
            spec.isSelected = card.selected;
            // The highlight and the bookmark are asked for when the card is built, whereas
            // selection and active audio come from the plan and change only with a new one.
            spec.isHighlighted = shared->isHighlighted && shared->isHighlighted(section.id);
            spec.isAudioActive = card.audioActive;
            spec.isBookmarked = shared->store && shared->store->isBookmarked(shared->document.meta.id, section.id);
            spec.query = card.query;
            spec.hideTitle = card.hideTitle;
            spec.fontSize = shared->fontSize;
            if (shared->anchorKeyFor)
                spec.anchorKey = shared->anchorKeyFor(section.id);
            // The handlers are set even when the reader gave none; the check inside then makes the
            // tap do nothing. Holding `shared` keeps the inputs alive for as long as the card
            // keeps its handlers.
            spec.onTap = [shared, section] {
                if (shared->onSelect)
                    shared->onSelect(section);
            };
            spec.onShare = [shared, section] {
                if (shared->onShare)
                    shared->onShare(section);
            };
            spec.onCopy = [shared, section] {
                if (shared->onCopy)
                    shared->onCopy(section);
            };
            // This lambda is a coroutine, and its captures live in the closure, not in the
            // coroutine's frame. The stored function must therefore outlive the task it returned.
            // Without a handler the task completes with nothing done.
            spec.onToggleBookmark = [shared, section]() -> Task<> {
                if (shared->onToggleSectionBookmark)
                    co_await shared->onToggleSectionBookmark(section);
            };
            // Applied last, so the defaults step receives the spec with its fields and handlers
            // already filled in. Without a context the spec is used as it stands.
            if (shared->context)
                spec = withConfessionReaderDefaults(std::move(spec), shared->context);
            return std::unique_ptr<ReaderRow>(std::make_unique<ConfessionSectionCard>(std::move(spec)));
        });
    }
    return views;
}
