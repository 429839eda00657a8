/*
 * Shows a list of actions for one verse and carries out the one that is clicked. A click passes
 * its row index to choose, which copies what the action needs, closes the sheet and starts
 * runVerseAction as a detached coroutine. Opening the reader navigates at once, while the other
 * actions first wait for the study store to supply a passage id. Because widgets can be destroyed
 * during that wait, the coroutine works on its own copies and on guarded pointers, which it tests
 * again after resuming.
 */
#include "features/ai_chat/presentation/widgets/verse_actions_sheet.h"

#include "features/ai_chat/presentation/widgets/ai_chat_hosts.h"
#include "services/bible/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

struct VerseActionText
{
    const char *label;
    const char *icon;
};

// The position in this table is cast to VerseAction in choose, so a row moved here without the
// same change to the enum would run another row's action.
constexpr VerseActionText kVerseActions[] = {
    {"Open in Bible", "menu_book"},
    {"View reference map", "hub"},
    {"Fathers & commentators", "history_edu"},
    {"Add a note", "edit_note"},
    {"Add a reference", "add_link"},
};

// One action: its icon and label across the sheet, 48 high.
class VerseActionRow : public QAbstractButton
{
public:
    VerseActionRow(const QString &label, const QString &icon, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(icon)
    {
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFont(fontPx(15, QFont::Medium));
    }

    QSize sizeHint() const override { return QSize(240, 48); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pressed row is usually under the mouse too, so the pressed state decides the strength:
        // 0.14 when down, 0.07 for hover alone.
        if (isDown() || underMouse()) {
            QColor wash = toQColor(AppColors::primary());
            wash.setAlphaF(isDown() ? 0.14 : 0.07);
            painter.fillRect(rect(), wash);
        }
        MaterialIcons::paint(painter, QRectF(16, (height() - 22) / 2.0, 22, 22), m_icon, toQColor(AppColors::primary()), 22);
        painter.setPen(toQColor(AppColors::text()));
        painter.setFont(font());
        // The width leaves out the 54 px before the text and 16 px after it: a 240 px row gives
        // the label 170 px.
        painter.drawText(QRectF(54, 0, width() - 70, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
    }

private:
    QString m_icon;
};

} // namespace

VerseActionsSheet::VerseActionsSheet(
    DetectedVerse verse, std::function<void()> onOpenInBible, AppRouter *router, QWidget *context, QWidget *parent, VerseActionsDeps deps)
    : QWidget(parent)
    , m_verse(std::move(verse))
    , m_onOpenInBible(std::move(onOpenInBible))
    , m_router(router)
    , m_context(context)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("VerseActionsSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 16);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 16, 8);
    header->setSpacing(10);
    auto *book = new QLabel(this);
    book->setPixmap(MaterialIcons::icon(QStringLiteral("menu_book"), toQColor(AppColors::primary()), 20).pixmap(20, 20));
    header->addWidget(book);
    // Reads m_verse, since the `verse` parameter was already moved from in the initialiser list.
    auto *title = new QLabel(m_verse.label, this);
    // Keeps QLabel from detecting markup in the label and rendering it as rich text.
    title->setTextFormat(Qt::PlainText);
    title->setFont(fontPx(16, QFont::Bold));
    setTextColor(title, AppColors::text());
    header->addWidget(title, 1);
    column->addLayout(header);
    for (int i = 0; i < int(std::size(kVerseActions)); ++i) {
        auto *row = new VerseActionRow(QString::fromUtf8(kVerseActions[i].label), QString::fromLatin1(kVerseActions[i].icon), this);
        // The index is captured by value, as the loop variable is gone by the time a row is
        // clicked. With `this` as the receiver, the connection ends with the sheet.
        connect(row, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        m_actions.append(row);
        column->addWidget(row);
    }
}

QString VerseActionsSheet::bibleLocation(const DetectedVerse &verse)
{
    return verseActionBibleLocation(verse);
}

// Runs the caller's callback while the sheet is still up, then settles the router, closes the
// sheet and starts the action without waiting for it.
void VerseActionsSheet::choose(int action)
{
    const auto chosen = VerseAction(action);
    if (chosen == VerseAction::open && m_onOpenInBible) {
        m_onOpenInBible();
    }
    // The sheet goes first; the action then runs for the view that opened it.
    AppRouter *router = m_router ? m_router : routerOf(m_context);
    // These locals are taken before closePopup so that nothing after it has to read a member of a
    // sheet that is on its way out.
    const QPointer<QWidget> context = m_context;
    const DetectedVerse verse = m_verse;
    const VerseActionsDeps deps = m_deps;
    closePopup(this);
    fireAndForget(runVerseAction(context, verse, chosen, router, deps), QStringLiteral("VerseActionsSheet"));
}

// Parameters are taken by value because a coroutine keeps its own copies across a suspension,
// whereas references could dangle once the sheet has gone.
Task<> runVerseAction(QPointer<QWidget> context, DetectedVerse verse, VerseAction action, AppRouter *router, VerseActionsDeps deps)
{
    // The raw router pointer could outlive its object during the wait below; the QPointer turns
    // null instead.
    const QPointer<AppRouter> navigator(router);
    if (action == VerseAction::open) {
        if (navigator) {
            navigator->go(verseActionBibleLocation(verse) + verseLandingFlashQuery());
        }
    } else {
        // A store given in `deps` wins, and each one left null falls back to the app's own
        // independently of the other.
        BibleStudyStore *study = deps.study ? deps.study : &AppStores::instance().study();
        TranslationStore *translations = deps.translations ? deps.translations : &AppStores::instance().translations();
        auto ensuring
            = study->ensurePassageForRange(verse.bookId, verse.chapter, verse.verseStart, verse.verseEnd, translations->translationId());
        const std::optional<QString> passageId = co_await ensuring;
        // The wait may end with no passage, or with the view or router destroyed meanwhile. Any of
        // these stops here, so the assistant's sheet stays open and onNavigated is not called.
        if (!passageId || !context || !navigator) {
            co_return;
        }
        navigator->push(verseActionRoute(action, *passageId));
    }
    // Tested again after navigating, and for the open action tested here for the first time, since
    // the view may no longer exist.
    if (context) {
        closeAiChatSheetIfOpen(context);
    }
    if (deps.onNavigated) {
        deps.onNavigated();
    }
}

Task<> showVerseActionsSheet(
    QWidget *context, DetectedVerse verse, std::function<void()> onOpenInBible, AppRouter *router, VerseActionsDeps deps)
{
    auto *content = new VerseActionsSheet(std::move(verse), std::move(onOpenInBible), router, context, nullptr, std::move(deps));
    SheetShape shape;
    shape.radius = 16;
    // The int result goes unused, because choose starts the action itself. This task therefore
    // follows the sheet's closing and can complete while the action is still waiting for its
    // passage.
    auto showing = SheetHost::show<int>(context, content, SheetHost::defaultOptions(), shape);
    co_await showing;
}
