#pragma once

#include "features/admin/application/admin_billing_service.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"

#include <QList>

class QLabel;

// How the window's model calls ended, from the snapshot: requests, the shares answered
// from the shared cache and abandoned mid-stream, failures, the model vendor's spend and
// savings with its spend per model, and the six most-used request kinds.
class AdminAiProductionCard : public AdminCardFrame
{
    Q_OBJECT

public:
    explicit AdminAiProductionCard(const AdminBillingSnapshot &snapshot, QWidget *parent = nullptr);

    QList<AdminKindRow *> kindRows() const { return m_kindRows; }

private:
    QList<AdminKindRow *> m_kindRows;
};
