/*
 * Keeps a scrolling column in step with the study store. The constructor, the store's change
 * signal and the subclasses all ask for a queued rebuild, which retires the old body, puts a new
 * one in its place and lets the subclass's fill populate it.
 */
#include "features/study/presentation/widgets/workspace_launch_view.h"

#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "theme/color_conversion.h"

#include <QVBoxLayout>

WorkspaceLaunchView::WorkspaceLaunchView(QString passageId, StudyWorkspaceDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
    , m_deps(std::move(deps))
{
    m_column = plainScrollColumn(this);
    m_column->setContentsMargins(0, 0, 0, 16);
    m_column->setSpacing(0);
    // Stays last in the column: rebuild inserts the body at index 0, above it, so short content
    // keeps to the top.
    m_column->addStretch(1);
    connect(&m_deps.studyStore(), &BibleStudyStore::changed, this, &WorkspaceLaunchView::markNeedsRebuild);
    // The subclass fills the first content once it is made.
    markNeedsRebuild();
}

void WorkspaceLaunchView::markNeedsRebuild()
{
    m_rebuildLater.request();
}

void WorkspaceLaunchView::rebuild()
{
    m_rebuildLater.ran();
    // A button of the old content may be what changed the store.
    retireLaidContent(m_column, m_body);
    m_body = new QWidget(m_column->parentWidget());
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_column->insertWidget(0, m_body);
    // When the passage is no longer stored, fill is not called and the body stays empty, so
    // subclasses can count on a passage that exists.
    if (const std::optional<BiblePassage> passage = m_deps.studyStore().getPassageById(m_passageId)) {
        fill(column, m_body, *passage);
    }
    // A child created under a parent that is already visible starts out hidden.
    m_body->show();
}

void WorkspaceLaunchView::push(const QString &location)
{
    if (AppRouter *router = m_deps.routerFor(this)) {
        router->push(location);
    }
}

QWidget *WorkspaceLaunchView::introText(const QString &text, QWidget *parent)
{
    return new ElidedTextLabel(text, fontPx(13), toQColor(AppColors::textSecondary()), 100000, 1.4, parent);
}

QWidget *WorkspaceLaunchView::noteText(const QString &text, QWidget *parent)
{
    return new ElidedTextLabel(text, fontPx(12), toQColor(AppColors::textMuted()), 100000, 1.3, parent);
}
