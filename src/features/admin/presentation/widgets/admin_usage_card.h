#pragma once

#include "features/admin/application/admin_usage_card_model.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;

// A usage card drawn from its model: the header with the window, the summary line, each
// block's section label, line, counted rows and more line, then the footnote. The cards of
// the usage telemetry records are all drawn by it.
class AdminUsageCard : public AdminCardFrame
{
    Q_OBJECT

public:
    // Makes the view after a row's label (a colour dot); null for none.
    using Trailing = std::function<QWidget *(const AdminUsageRow &row, QWidget *parent)>;

    explicit AdminUsageCard(const AdminUsageCardModel &model, Trailing trailing = {}, QWidget *parent = nullptr);

    const AdminUsageCardModel &model() const { return m_model; }
    // Every row, block after block.
    QList<AdminFunnelRow *> rows() const { return m_rows; }
    QLabel *summary() const { return m_summary; }
    // Null when the card has none.
    QLabel *footnote() const { return m_footnote; }

private:
    AdminUsageCardModel m_model;
    QList<AdminFunnelRow *> m_rows;
    QLabel *m_summary = nullptr;
    QLabel *m_footnote = nullptr;
};
