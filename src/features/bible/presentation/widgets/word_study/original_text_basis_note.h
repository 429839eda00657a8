#pragma once

#include "services/bible/bsb_text_basis.h"

#include <QList>
#include <QWidget>

// The BSB's text-basis notes of a verse in one box: the warning tone with a split icon
// when the BSB departs from the Masoretic Text, else the secondary tone with an
// information icon; each note with the English it concerns, the Masoretic sentence when it
// departs and the key to the abbreviations the notes use.
class OriginalTextBasisNote : public QWidget
{
    Q_OBJECT

public:
    // `notes` is not empty.
    explicit OriginalTextBasisNote(const QList<TextBasisNote> &notes, QWidget *parent = nullptr);

    bool departs() const { return m_departs; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_departs;
};
