/*
 * Ties the query field, the chip rows and the results list to one shared search controller. Typing
 * goes to setQuery(), while Enter and suggestions go to submit(); the controller's changed signal
 * then updates the chip rows and brings control back here. Enter leaves its text in m_followText
 * until the search for it answers, and then the first card opens. The field keeps the keyboard
 * focus throughout, so the arrow keys are caught by an event filter and passed to the results.
 */
#include "features/bible/presentation/widgets/bible_search/bible_search_view.h"

#include "features/bible/application/bible_search/bible_search_controller.h"
#include "features/bible/application/bible_search/bible_search_controller_provider.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_results.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_translation_chips.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_scope_chips.h"
#include "services/connectivity/connectivity_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAccessible>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The divider under the chip rows.
class SearchViewDivider : public QWidget
{
public:
    explicit SearchViewDivider(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
        fillBackground(this, AppColors::border());
    }
};

QToolButton *searchViewIconButton(const QString &icon, const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(MaterialIcons::icon(icon, toQColor(AppColors::text()), 24));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tooltip);
    // The button has no text of its own, so the tooltip also serves as its name for a screen
    // reader.
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(40, 40);
    return button;
}

} // namespace

BibleSearchView::BibleSearchView(const QString &translationId, BibleSearchViewDeps deps, std::function<void()> back, OpenAction open,
    QWidget *closeControl, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
    , m_open(std::move(open))
{
    Q_ASSERT(m_deps.controllers);
    // The view shares ownership of the controller, which may already hold a query from earlier
    // use; the field is filled from it below.
    m_controller = m_deps.controllers->controller(translationId);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 8);
    row->setSpacing(4);
    QToolButton *backButton = searchViewIconButton(QStringLiteral("chevron_left"), QStringLiteral("Back"), this);
    connect(backButton, &QToolButton::clicked, this, [back = std::move(back)] {
        if (back) {
            back();
        }
    });
    row->addWidget(backButton);

    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(QStringLiteral("Words or a reference"));
    m_field->setAccessibleName(QStringLiteral("Words or a reference"));
    m_field->setFont(fontPx(15));
    m_field->setMinimumHeight(40);
    m_field->setText(m_controller->queryText());
    m_field->addAction(MaterialIcons::icon(QStringLiteral("search"), toQColor(AppColors::textMuted()), 20), QLineEdit::LeadingPosition);
    QAction *clear = m_field->addAction(
        MaterialIcons::icon(QStringLiteral("close"), toQColor(AppColors::textMuted()), 20), QLineEdit::TrailingPosition);
    clear->setToolTip(QStringLiteral("Clear"));
    clear->setText(QStringLiteral("Clear"));
    // The field was filled before textChanged was connected, so the first visibility has to be set
    // by hand.
    clear->setVisible(!m_field->text().isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        m_field->clear();
        if (m_controller) {
            // QLineEdit::clear() does not emit textEdited, so the controller has to be told
            // separately.
            m_controller->setQuery(QString());
        }
        m_field->setFocus();
    });
    // textEdited fires for the user's edits but not for setText(). tryText() can therefore fill
    // the field without starting a second search next to its submit().
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_controller) {
            m_controller->setQuery(text);
        }
    });
    connect(m_field, &QLineEdit::textChanged, this, [clear](const QString &text) { clear->setVisible(!text.isEmpty()); });
    connect(m_field, &QLineEdit::returnPressed, this, &BibleSearchView::enter);
    m_field->installEventFilter(this);
    row->addWidget(m_field, 1);
    if (closeControl) {
        row->addSpacing(4);
        // The host's control becomes a child of this view and is destroyed with it.
        closeControl->setParent(this);
        row->addWidget(closeControl);
    }
    layout->addLayout(row);

    m_translations = new BibleSearchTranslationChips(m_controller.get(), this);
    layout->addWidget(m_translations);
    m_scopeGap = new QWidget(this);
    m_scopeGap->setFixedHeight(6);
    layout->addWidget(m_scopeGap);
    m_scopes = new BibleSearchScopeChips(m_controller.get(), this);
    layout->addWidget(m_scopes);
    layout->addSpacing(8);
    layout->addWidget(new SearchViewDivider(this));

    BibleSearchController *controller = m_controller.get();
    const QPointer<BibleSearchView> self(this);
    m_results = new BibleSearchResults(
        controller,
        [self](const QString &bookId, int chapter, int verse) {
            // The translation is read when a verse is opened, not when the view is built, so a
            // switch made through an edition chip counts.
            if (self && self->m_open && self->m_controller) {
                self->m_open(self->m_controller->translationId(), bookId, chapter, verse);
            }
        },
        [self](const QString &text) {
            if (self) {
                self->tryText(text);
            }
        },
        m_deps.reading, this);
    layout->addWidget(m_results, 1);

    // Connected after the chip rows made their own connections, so both rows have rebuilt by the
    // time this slot runs.
    connect(controller, &BibleSearchController::changed, this, &BibleSearchView::onControllerChanged);
    if (m_deps.connectivity) {
        // Starts from the real state, so a view opened offline notices the first return of the
        // connection.
        m_wasOnline = m_deps.connectivity->online();
        connect(m_deps.connectivity, &ConnectivityStore::changed, this, &BibleSearchView::onConnectivityChanged);
    }
    // The controller may already have results, and no signal announces them to a new view.
    onControllerChanged();
}

BibleSearchView::~BibleSearchView()
{
    // The views watching the controller go before the last hold on it may.
    delete m_results;
    // The shared pointer is released after this body but before QWidget deletes its remaining
    // children. Left to that, these widgets could outlive the controller they watch.
    delete m_scopes;
    delete m_translations;
}

bool BibleSearchView::showsScopeChips() const
{
    return m_controller && BibleSearchScopeChips::shownFor(*m_controller);
}

void BibleSearchView::tryText(const QString &text)
{
    m_field->setText(text);
    m_field->setCursorPosition(int(text.size()));
    if (m_controller) {
        m_controller->submit(text);
    }
}

void BibleSearchView::enter()
{
    if (!m_controller) {
        return;
    }
    if (m_results->openCursor()) {
        return;
    }
    // The search runs at once for what was typed, and the first card it offers is then
    // followed; a search already settled on this text is followed as it stands.
    const QString text = m_field->text();
    // Set before submit(), so a change signalled during that call already finds the text to
    // follow.
    m_followText = text;
    // With "love" in the field and a ready search for "love", nothing is submitted and its first
    // card opens at once. If that search is still loading, or the field says something else, the
    // text is submitted.
    const bool settled = m_controller->query().raw() == text && m_controller->status() != BibleSearchStatus::loading
        && m_controller->status() != BibleSearchStatus::idle;
    if (!settled) {
        m_controller->submit(text);
    }
    // Opens the card now if the search has an answer; while it is loading this returns and
    // onControllerChanged() tries again.
    followFirstCard();
}

void BibleSearchView::followFirstCard()
{
    if (!m_followText || !m_controller) {
        return;
    }
    if (m_controller->query().raw() != *m_followText) {
        // Typed on since: that search is followed only on its own Enter.
        m_followText.reset();
        return;
    }
    // m_followText stays set, so a later change gets another try.
    if (m_controller->status() == BibleSearchStatus::loading) {
        return;
    }
    // Cleared before opening, so one Enter opens at most one card even if opening causes further
    // changes.
    m_followText.reset();
    m_results->openFirstCard();
}

bool BibleSearchView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // With a modifier held, the arrows go on to the field as usual. Handled keys return true
        // so the field does not act on them as well.
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            m_results->moveCursor(key->key() == Qt::Key_Down ? 1 : -1);
            announceCursor();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BibleSearchView::announceCursor()
{
    // The field keeps the keyboard; a screen reader hears the card the arrows reached.
    const QString description = m_results->hasCursor() ? m_results->cursorAccessibleText() : QString();
    // This runs on every controller change, so comparing first keeps a screen reader from hearing
    // the same card again. Without a cursor the description is emptied.
    if (m_field->accessibleDescription() != description) {
        m_field->setAccessibleDescription(description);
        QAccessibleEvent changed(m_field, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void BibleSearchView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Just the first show takes the focus; showing the view again leaves it where it is.
    if (!m_focusedOnce) {
        m_focusedOnce = true;
        m_field->setFocus(Qt::OtherFocusReason);
    }
}

void BibleSearchView::onControllerChanged()
{
    const bool shown = showsScopeChips();
    m_scopeGap->setVisible(shown);
    m_scopes->setVisible(shown);
    announceCursor();
    // Several changes may queue several calls. The first to find an answer clears m_followText,
    // and the rest return at once.
    if (m_followText) {
        // After the results have taken in this change.
        QMetaObject::invokeMethod(
            this, [this] { followFirstCard(); }, Qt::QueuedConnection);
    }
}

void BibleSearchView::onConnectivityChanged()
{
    const bool online = m_deps.connectivity->online();
    // Reacts to the step from offline to online alone; a signal that repeats "online" does
    // nothing. The old state is replaced before the retry, so each return counts once.
    const bool cameBack = online && !m_wasOnline;
    m_wasOnline = online;
    if (cameBack && m_controller && m_controller->status() == BibleSearchStatus::offline) {
        m_controller->retry();
    }
}
