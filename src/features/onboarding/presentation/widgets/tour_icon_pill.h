#pragma once

#include "shared/widgets/painted_text_widget.h"

#include <QFont>
#include <QString>

#include <optional>

// A painted pill naming something with a primary icon before its label, on an outlined
// stadium in the surface colour: `lead` to the icon, the icon `icon` across, `gap`, the
// label and `trail`; as tall as the taller of the icon and a line of its font plus
// `verticalPadding`. It does nothing when pressed.
class TourIconPill : public PaintedTextWidget
{
    Q_OBJECT

public:
    struct Metrics
    {
        int lead = 0;
        int icon = 0;
        int gap = 0;
        int trail = 0;
        int verticalPadding = 0;
        // The surface's share under the label; none: the surface as it is.
        std::optional<double> fillOpacity;
    };

    TourIconPill(QString icon, const QString &label, const QFont &font, Metrics metrics, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    Metrics m_metrics;
};
