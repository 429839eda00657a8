/*
 * Shows a verse's label above a column of action rows and carries out the one clicked. The rows
 * are built from kVerseActions, and a row's position in that table is the number its click passes
 * to choose(), which closes the popup and then navigates or shows a snack. showVerseActionsSheet
 * wraps the widget in a sheet and waits until that sheet is done.
 */
#include "features/assistant/presentation/widgets/verse_actions_sheet.h"

#include "features/bible/domain/verse_landing_flash.h"
#include "routes/app_router.h"
#include "routes/router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The values are positions in kVerseActions, so both must keep the same order. If a row moves in
// only one of them, its label will trigger another row's action.
enum VerseActionIndex { kVerseOpenInBible, kVerseReferenceMap, kVerseCommentators, kVerseAddNote, kVerseAddReference };

struct VerseActionText
{
    const char *label;
    const char *icon;
};

constexpr VerseActionText kVerseActions[] = {
    {"Open in Bible", "menu_book"},
    {"View reference map", "hub"},
    {"Fathers & commentators", "forum"},
    {"Add a note", "edit_note"},
    {"Add a reference", "link"},
};

// One action: its icon and label across the sheet, 48 high.
class VerseActionRow : public QAbstractButton
{
public:
    // The label is kept as the button's text, which paintEvent draws and assistive tools read as
    // the name.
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
        // Pressing gives a wash twice as strong as hovering; at rest the row has no background of
        // its own.
        if (isDown() || underMouse()) {
            QColor wash = toQColor(AppColors::primary());
            wash.setAlphaF(isDown() ? 0.14 : 0.07);
            painter.fillRect(rect(), wash);
        }
        // Centres the 22 px icon vertically: in a row 48 high its top is (48 - 22) / 2 = 13.
        MaterialIcons::paint(painter, QRectF(16, (height() - 22) / 2.0, 22, 22), m_icon, toQColor(AppColors::primary()), 22);
        painter.setPen(toQColor(AppColors::text()));
        painter.setFont(font());
        // The text starts at 54, which is the 16 px margin, the 22 px icon and a 16 px gap. Taking
        // 70 off the width leaves the same 16 px margin on the right.
        painter.drawText(QRectF(54, 0, width() - 70, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
    }

private:
    QString m_icon;
};

} // namespace

VerseActionsSheet::VerseActionsSheet(
    DetectedVerse verse, std::function<void()> onOpenInBible, AppRouter *router, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_verse(std::move(verse))
    , m_onOpenInBible(std::move(onOpenInBible))
    , m_router(router)
    , m_context(context)
{
    setObjectName(QStringLiteral("VerseActionsSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 16);
    column->setSpacing(0);
    auto *title = new QLabel(m_verse.label, this);
    // Plain text keeps a label that happens to contain markup from being rendered as rich text.
    title->setTextFormat(Qt::PlainText);
    title->setFont(fontPx(17, QFont::Bold));
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, toQColor(AppColors::text()));
    title->setPalette(palette);
    title->setContentsMargins(16, 0, 16, 8);
    column->addWidget(title);
    for (int i = 0; i < int(std::size(kVerseActions)); ++i) {
        auto *row = new VerseActionRow(QString::fromUtf8(kVerseActions[i].label), QString::fromLatin1(kVerseActions[i].icon), this);
        connect(row, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        m_actions.append(row);
        column->addWidget(row);
    }
}

QString VerseActionsSheet::bibleLocation(const DetectedVerse &verse)
{
    return QStringLiteral("/bible?book=%1&chapter=%2&verse=%3")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(verse.bookId)))
        .arg(verse.chapter)
        .arg(verse.verseStart);
}

// Copies the router, context and verse into locals first, so that the code after closePopup reads
// no member of a sheet that may be on its way out. A row added to the table without a case here
// ends in the default branch.
void VerseActionsSheet::choose(int action)
{
    // A router given to the constructor wins over the one found from the context. If neither
    // yields one, the sheet still closes but nothing is navigated.
    AppRouter *router = m_router ? m_router : Router::of(m_context);
    const QPointer<QWidget> context = m_context;
    const DetectedVerse verse = m_verse;
    switch (action) {
    case kVerseOpenInBible:
        // Has to come before closePopup, because the callback is still a member of the sheet.
        if (m_onOpenInBible) {
            m_onOpenInBible();
        }
        closePopup(this);
        if (router) {
            router->go(bibleLocation(verse) + verseLandingFlashQuery());
        }
        return;
    case kVerseAddReference:
        closePopup(this);
        if (router) {
            router->push(QStringLiteral("/add-reference?fromBook=%1&fromChapter=%2&fromVerse=%3&fromVerseEnd=%4")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(verse.bookId)))
                             .arg(verse.chapter)
                             .arg(verse.verseStart)
                             .arg(verse.verseEnd));
        }
        return;
    // Takes the reference map, commentators and note rows. The action also indexes kVerseActions,
    // so it must be a valid row position.
    default:
        closePopup(this);
        // The QPointer has turned null if the context was destroyed in the meantime; the snack is
        // then skipped.
        if (context) {
            // The arg() call applies to the second literal alone. Action 1 for "John 3:16" reads
            // "View reference map for John 3:16 is not in this version yet."
            const QString text
                = QString::fromUtf8(kVerseActions[action].label) + QStringLiteral(" for %1 is not in this version yet.").arg(verse.label);
            fireAndForget(SnackHost::show(context, SnackSpec{text, SnackDuration::brief}), QStringLiteral("VerseActionsSheet"));
        }
        return;
    }
}

QCoro::Task<> showVerseActionsSheet(QWidget *context, DetectedVerse verse, std::function<void()> onOpenInBible, AppRouter *router)
{
    // Created without a parent and handed to SheetHost. The int result of the sheet is not used,
    // as choose() has done the work itself.
    auto *content = new VerseActionsSheet(std::move(verse), std::move(onOpenInBible), router, context);
    co_await SheetHost::show<int>(context, content);
}
