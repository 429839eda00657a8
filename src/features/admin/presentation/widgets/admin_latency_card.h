#pragma once

#include "features/admin/application/admin_eval_models.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"

#include <QList>

#include <optional>

class QLabel;

// The response times of the window per request kind and model: the median and 90th
// percentile to the last word over a bar against the slowest kind, the timed requests and
// the median to the first word. The error line or the empty line stands in for the rows.
class AdminLatencyCard : public AdminCardFrame
{
    Q_OBJECT

public:
    AdminLatencyCard(const QList<AiLatencyRow> &rows, qint64 hours, const std::optional<QString> &error, QWidget *parent = nullptr);

    // The muted line shown instead of rows; null while rows show.
    QLabel *message() const { return m_message; }
    QList<AdminFractionBar *> bars() const { return m_bars; }

private:
    QLabel *m_message = nullptr;
    QList<AdminFractionBar *> m_bars;
};
