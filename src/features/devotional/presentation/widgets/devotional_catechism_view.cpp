/*
 * Shows one confession section in a single slot, m_content, which holds a spinner from
 * construction and later either the section or a one-line message. The constructor starts the load
 * coroutine, which hands its answer to showLoaded; that swaps the slot and, when there is a page,
 * calls showSupport to add the proof texts. showSupport also runs by itself when the watched
 * translation changes, so it has to cope with being called before there is a page.
 */
#include "features/devotional/presentation/widgets/devotional_catechism_view.h"

#include "features/devotional/application/devotional_providers.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "utils/async.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

// The view can be deleted while the load is suspended, so it is held by a QPointer and the answer
// is dropped once it is gone. Route and loader are taken by value and live in the coroutine's
// frame, not in the view.
Task<> devotionalCatechismLoad(QPointer<DevotionalCatechismView> view, QString route, DevotionalConfessionLoader load)
{
    auto loading = loadDevotionalCatechismSection(std::move(route), std::move(load));
    const std::optional<DevotionalCatechismSection> loaded = co_await loading;
    if (view) {
        view->showLoaded(loaded);
    }
}

DevotionalCatechismView::DevotionalCatechismView(QString route, QWidget *parent)
    : DevotionalCatechismView(std::move(route), DevotionalCatechismViewDeps{}, parent)
{ }

DevotionalCatechismView::DevotionalCatechismView(QString route, DevotionalCatechismViewDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_route(std::move(route))
    , m_deps(std::move(deps))
    , m_outer(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("devotional-catechism-view"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_outer->setContentsMargins(0, 0, 0, 0);
    // A fixed translationId wins: when it is set, no provider is looked up or watched, even if the
    // caller passed one as well.
    if (!m_deps.translationId && !m_deps.translation) {
        m_deps.translation = &AppStores::instance().devotionalTranslationIdProvider();
    }
    if (m_deps.translation && !m_deps.translationId) {
        // Only the proofs follow a new translation; the section stays as loaded.
        connect(m_deps.translation, &DevotionalTranslationIdProvider::changed, this, [this] { showSupport(); });
    }
    m_content = new QWidget(this);
    auto *centre = new QVBoxLayout(m_content);
    centre->addWidget(new CircularProgress(28, 3, m_content), 0, Qt::AlignCenter);
    m_outer->addWidget(m_content);
    // Started last, so the spinner is already in m_content for showLoaded to replace, however soon
    // the answer comes.
    fireAndForget(
        devotionalCatechismLoad(QPointer<DevotionalCatechismView>(this), m_route, m_deps.load), QStringLiteral("[DevotionalCatechism]"));
}

QString DevotionalCatechismView::translationId() const
{
    if (m_deps.translationId) {
        return m_deps.translationId();
    }
    return m_deps.translation ? m_deps.translation->translationId() : QStringLiteral("kjv");
}

// Deleting m_content takes the column, the labels and the support block with it, so their pointers
// are nulled in the same step and the accessors never hand out a widget that is about to go.
// m_outer stays and takes the next content.
void DevotionalCatechismView::clear()
{
    if (m_content) {
        m_outer->removeWidget(m_content);
        m_content->deleteLater();
        m_content = nullptr;
    }
    m_column = nullptr;
    m_kicker = m_heading = m_body = m_message = nullptr;
    m_support = nullptr;
}

void DevotionalCatechismView::showLoaded(const std::optional<DevotionalCatechismSection> &loaded)
{
    m_loading = false;
    m_page = DevotionalCatechismPage::of(loaded);
    clear();
    if (!m_page) {
        m_content = new QWidget(this);
        auto *centre = new QVBoxLayout(m_content);
        m_message = plainTextLabel(DevotionalCatechismRules::kUnavailable, fontPx(15), AppColors::textMuted(), m_content, true);
        m_message->setAlignment(Qt::AlignCenter);
        centre->addWidget(m_message, 0, Qt::AlignCenter);
        m_outer->addWidget(m_content);
        return;
    }
    QScrollArea *scroll = plainScrollArea(this);
    auto *body = new QWidget(scroll);
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 16);
    m_column->setSpacing(0);
    // Without a kicker neither the label nor its gap is added, so the heading starts at the top.
    if (!m_page->kicker.isEmpty()) {
        QFont kickerFont = fontPx(11, QFont::Bold);
        kickerFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
        m_kicker = plainTextLabel(m_page->kicker, kickerFont, AppColors::primary(), body, true);
        m_column->addWidget(m_kicker);
        m_column->addSpacing(6);
    }
    m_heading = plainTextLabel(m_page->heading, fontPx(22, QFont::ExtraBold), AppColors::text(), body, true);
    m_column->addWidget(m_heading);
    m_column->addSpacing(12);
    m_body = plainTextLabel(QString(), fontPx(16), AppColors::textSecondary(), body, true);
    m_body->setTextFormat(Qt::RichText);
    // Line height 1.55 over the answer's paragraphs.
    m_body->setText(QStringLiteral("<div style=\"line-height:155%;\">%1</div>")
                        .arg(m_page->body.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    m_column->addWidget(m_body);
    // Keeps a short section at the top. showSupport relies on this stretch being the column's last
    // item when it first inserts.
    m_column->addStretch(1);
    setPlainScrollContent(scroll, body);
    m_content = scroll;
    m_outer->addWidget(m_content);
    showSupport();
}

void DevotionalCatechismView::showSupport()
{
    if (!m_page || !m_column || m_page->proofTexts.isEmpty()) {
        return;
    }
    // The first time, the block goes in just before the closing stretch. With a kicker the column
    // holds 6 items, so at is 5: the gap lands at 5, the block at 6, and the stretch moves to 7. A
    // later call finds the block at 6 and puts its successor there, without a second gap.
    const int at = m_support ? m_column->indexOf(m_support) : m_column->count() - 1;
    if (m_support) {
        m_column->removeWidget(m_support);
        m_support->deleteLater();
    } else {
        m_column->insertSpacing(at, 22);
    }
    const int place = m_support ? at : at + 1;
    m_support = new DevotionalScriptureSupport(m_page->proofTexts, translationId(), DevotionalScriptureSupportRules::kShownBeforeExpanding,
        m_deps.support, m_column->parentWidget());
    m_column->insertWidget(place, m_support);
}
