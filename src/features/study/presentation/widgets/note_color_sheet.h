#pragma once

#include "utils/task.h"

#include <QColor>
#include <QList>
#include <QVariant>
#include <QWidget>

#include <optional>

class QAbstractButton;

// The text and highlight colours of a note: seven swatches and a last one that clears
// the colour. Closes with the QColor tapped, with the text "clear", or with nothing when
// dismissed.
class NoteColorSheet : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSwatchSize = 36;
    static constexpr int kSpacing = 16;
    static const QList<QColor> &swatchColors();

    explicit NoteColorSheet(QWidget *parent = nullptr);

    // The seven colours, then the clear swatch.
    QList<QAbstractButton *> swatches() const { return m_swatches; }

private:
    QList<QAbstractButton *> m_swatches;
};

// Shows the sheet on the root navigator of `context`, on the surface colour.
Task<std::optional<QVariant>> showNoteColorSheet(QWidget *context);
