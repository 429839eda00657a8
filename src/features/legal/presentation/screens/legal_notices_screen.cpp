#include "features/legal/presentation/screens/legal_notices_screen.h"

#include "features/legal/presentation/screens/legal_document_screen.h"
#include "features/legal/presentation/widgets/translation_copyrights_section.h"
#include "shared/navigation/route_match.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/auth_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"

#include <QVBoxLayout>

namespace {

const QString kEditionsNote = QStringLiteral(
    "Every commentary, letter collection, confession and hymnal in the Library is taken from a printed edition old enough to be in the "
    "public domain, or from an open dataset that permits reuse. Each edition is named with its editor and year under About, beside "
    "the lexicons and other open data Vellumar is built on.");

// The returned card has no parent yet; the caller sets it.
QWidget *legalEditionsCard()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *note = new ElidedTextLabel(kEditionsNote, fontPx(14), toQColor(AppColors::textSecondary()), 10000, 1.5, body);
    column->addWidget(note);
    column->addSpacing(4);
    // Without a registered link row the card still shows its note.
    if (QWidget *row = ViewFactory<LegalLinkRowView>::make(
            QStringLiteral("menu_book"), QStringLiteral("Sources & Editions"), QStringLiteral("/about"), true)) {
        row->setParent(body);
        column->addWidget(row);
    }
    return new DrawerUtilitySection(QStringLiteral("Confessions & Library Editions"), body);
}

} // namespace

LegalNoticesScreen::LegalNoticesScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LegalNoticesScreen"));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_documents = ViewFactory<AccountLegalSectionView>::make(QStringLiteral("Terms & Privacy"));
    if (m_documents) {
        m_documents->setParent(body);
        column->addWidget(m_documents);
        column->addSpacing(16);
    }
    // Default options leave the table and the recording check to the section's own fallbacks.
    m_copyrights = new TranslationCopyrights(TranslationCopyrightsOptions(), body);
    column->addWidget(m_copyrights);
    column->addSpacing(16);
    m_editions = legalEditionsCard();
    m_editions->setParent(body);
    column->addWidget(m_editions);
    column->addSpacing(24);

    m_scaffold = new DrawerUtilityScaffold(QStringLiteral("Legal"), body, DrawerUtilityScaffoldOptions(), this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scaffold);
}

void registerLegalScreens(ScreenFactory &screens)
{
    screens.registerScreen(
        QStringLiteral("LegalNoticesScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new LegalNoticesScreen; });
    screens.registerScreen(QStringLiteral("LegalDocumentScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        // The argument may be absent or hold an invalid value. Both give a null title, which
        // matches neither document name, so the lookup falls back to the Terms.
        const RouteArgument *document = match.argument(QStringLiteral("document"));
        const QString title = document && document->value.isValid() ? document->value.toString() : QString();
        // The lookup returns a reference and the constructor takes its document by value, so the
        // screen keeps its own copy.
        return new LegalDocumentScreen(legalDocumentNamed(title));
    });
}
