#pragma once

#include "features/admin/application/admin_theme_models.h"
#include "features/admin/presentation/widgets/admin_usage_card.h"

#include <QWidget>

struct BibleThemePalette;

// A palette's small colour mark: an outlined circle filled with its background, or with
// its gradient from the top-left to the bottom-right; nothing at all without a palette.
class AdminThemeDot : public QWidget
{
    Q_OBJECT

public:
    explicit AdminThemeDot(const BibleThemePalette *palette, QWidget *parent = nullptr);

    const BibleThemePalette *palette() const { return m_palette; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const BibleThemePalette *m_palette;
};

// "Color themes": the themes in use by device with a dot of each palette, the families,
// the themes switched to and the screens they were switched in.
class AdminThemesCard : public AdminUsageCard
{
    Q_OBJECT

public:
    AdminThemesCard(const ThemeUsage &usage, const QString &windowLabel, QWidget *parent = nullptr);
};
