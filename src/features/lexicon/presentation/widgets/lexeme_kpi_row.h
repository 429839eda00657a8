#pragma once

#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/domain/lexeme_kpi_tiles.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

#include <memory>

// A word's four figure tiles (books, densest book, forms, spread), four to a line when the
// width its parent gives it is at least 720, else two; the tiles of a line share the width
// and are as tall as the tallest. Holds no state: a new depth is a new row.
class LexemeKpiRow : public HeightForWidthWidget
{
    Q_OBJECT

public:
    LexemeKpiRow(const LexemeStats &stats, LexiconDepth depth, const QList<QPair<QString, QString>> &bookNames, QWidget *parent = nullptr);
    ~LexemeKpiRow() override;

    const QList<LexemeKpiTile> &tiles() const { return m_tiles; }
    // Where each tile stands at the current width.
    QRectF tileRect(int index) const;
    int tilesPerLine() const;

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Layout;

    // The tiles' texts laid out for one width, kept until the width changes.
    const Layout &layoutFor(int width) const;

    QList<LexemeKpiTile> m_tiles;
    mutable std::unique_ptr<Layout> m_layout;
};
