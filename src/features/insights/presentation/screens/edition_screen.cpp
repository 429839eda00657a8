/*
 * Builds the page of one edition from its built-in profile, all in the constructor. The id is
 * looked up once: a profile gives a scrolling column with title, meta line, three cards and the
 * source, while an unknown id gives a note and ends the construction early. The getters read what
 * the constructor left, so they have to cope with labels that were not made.
 * registerEditionScreen() ties the page to its route name.
 */
#include "features/insights/presentation/screens/edition_screen.h"

#include "config/edition_profiles.h"
#include "features/insights/presentation/widgets/edition_profile_views.h"
#include "features/insights/presentation/widgets/insights_page_header.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/screen_factory.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kEditionColumnWidth = 760;
constexpr int kEditionPageWrappedLines = 200;

// Returned without a parent, so the caller must place it in a widget that takes it over. A 10 px
// gap follows each paragraph, the last included.
QWidget *editionParagraphs(const QStringList &paragraphs)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const QString &paragraph : paragraphs) {
        column->addWidget(
            new ElidedTextLabel(paragraph, fontPx(13.5), toQColor(AppColors::textSecondary()), kEditionPageWrappedLines, 1.5, body));
        column->addSpacing(10);
    }
    return body;
}

} // namespace

EditionScreen::EditionScreen(QString editionId, AppRouter *router, QWidget *parent)
    : QWidget(parent)
    , m_editionId(std::move(editionId))
{
    setObjectName(QStringLiteral("EditionScreen"));
    fillBackground(this, AppColors::scaffold());

    const EditionProfile *profile = editionProfileFor(m_editionId);
    // The page's column, at most 760 wide and centred.
    QWidget *page = centredPageColumn(this, kEditionColumnWidth);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QVBoxLayout *column = bareLayout(page);
    // The profile may still be null here, ahead of the check below, so the abbreviation has to be
    // guarded.
    auto *header = new InsightsPageHeader(
        QStringLiteral("EDITION · ") + (profile ? profile->abbreviation : QStringLiteral("EDITION")), router, page);
    column->addWidget(header);
    m_headerText = header->caption();

    // An unknown id ends here with m_title and m_meta still null, which titleText() and metaText()
    // check for. The note is kept in m_note, which stays empty on the other path.
    if (!profile) {
        m_note = QStringLiteral("No history is recorded for the edition \"") + m_editionId + QStringLiteral("\".");
        auto *holder = new QWidget(page);
        auto *inset = new QVBoxLayout(holder);
        inset->setContentsMargins(16, 16, 16, 16);
        inset->addWidget(new InsightsCardNote(m_note, holder));
        // Takes the spare height, so the note stays at the top.
        inset->addStretch(1);
        column->addWidget(holder, 1);
        return;
    }

    QScrollArea *scroll = plainScrollArea(page);
    // Made without a parent and filled first; setPlainScrollContent() receives it once it is
    // complete.
    auto *content = new QWidget;
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(16, 6, 16, 40);
    body->setSpacing(0);
    m_title = plainTextLabel(profile->name, fontPx(21, QFont::Bold), AppColors::text(), content, true);
    body->addWidget(m_title);
    body->addSpacing(3);
    m_meta
        = plainTextLabel(profile->editor + QStringLiteral(" · ") + profile->year, fontPx(12.5), AppColors::textSecondary(), content, true);
    body->addWidget(m_meta);
    body->addSpacing(14);

    InsightsCardTexts what;
    what.caption = profile->familyTag();
    auto *whatItIs = new InsightsCard(QStringLiteral("What it is"), new EditionProfileFacts(*profile), what, content);
    body->addWidget(whatItIs);
    body->addSpacing(12);
    auto *history = new InsightsCard(QStringLiteral("Its history"), editionParagraphs(profile->history), {}, content);
    body->addWidget(history);
    body->addSpacing(12);
    InsightsCardTexts panel;
    panel.footnote = QStringLiteral("How this row behaves in the Editions matrix");
    auto *note = new ElidedTextLabel(profile->panelNote, fontPx(13.5), toQColor(AppColors::textSecondary()), kEditionPageWrappedLines, 1.5);
    auto *reading = new InsightsCard(QStringLiteral("Reading the panel"), note, panel, content);
    body->addWidget(reading);
    body->addSpacing(12);
    body->addWidget(new EditionProfileSource(*profile, content));
    // On a tall window the spare height goes below the cards instead of spreading them apart.
    body->addStretch(1);
    setPlainScrollContent(scroll, content);
    column->addWidget(scroll, 1);
}

QString EditionScreen::headerText() const
{
    return m_headerText;
}

QString EditionScreen::titleText() const
{
    return m_title ? m_title->text() : QString();
}

QString EditionScreen::metaText() const
{
    return m_meta ? m_meta->text() : QString();
}

QList<InsightsCard *> EditionScreen::cards() const
{
    // Searches the whole tree below the screen, so a card nested deeper would be listed too.
    // Without a profile the constructor makes none.
    return findChildren<InsightsCard *>();
}

QString EditionScreen::noteText() const
{
    return m_note;
}

void registerEditionScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("EditionScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        // The argument may be missing; the screen then opens with an empty id. It is created
        // without a parent, so whoever asked for it has to take it over.
        const RouteArgument *id = match.argument(QStringLiteral("editionId"));
        return new EditionScreen(id ? id->value.toString() : QString(), &router);
    });
}
