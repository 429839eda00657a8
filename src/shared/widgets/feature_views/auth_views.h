#pragma once

#include <QString>

class QWidget;

// What other features show of the account views (features/auth), filled by
// `installFeatureViews`.

// The titled card of the two legal documents' rows.
struct AccountLegalSectionView
{
    static constexpr const char *name = "account legal section";
    using Signature = QWidget *(QString title);
};

// One row that pushes `route`; `last` leaves out the hairline under it.
struct LegalLinkRowView
{
    static constexpr const char *name = "legal link row";
    using Signature = QWidget *(QString icon, QString title, QString route, bool last);
};
