#pragma once

#include "features/councils/application/council_dossier_texts.h"
#include "features/councils/presentation/widgets/council_dossier_deps.h"
#include "models/council.h"
#include "shared/widgets/painted_pressable.h"

#include <QList>
#include <QWidget>

class QLabel;

// A document's state badge: its upper-cased label (after a pin when the document is on the
// device) under a 1 px border of its colour at 45 %, no fill.
class _DocumentBadge : public QWidget
{
    Q_OBJECT

public:
    explicit _DocumentBadge(CouncilDocumentBadge badge, QWidget *parent = nullptr);

    const CouncilDocumentBadge &badge() const { return m_badge; }
    void setBadge(CouncilDocumentBadge badge);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QFont labelFont();

    CouncilDocumentBadge m_badge;
};

// One document of a council: its title, author and source on the left, its badge at the
// right, a rule above it unless it comes first. A tap opens the document, or says in a
// snack that it is not in the library yet. Whether it is on the device is read when it is
// made and on each `refresh`.
class _DocumentRow : public PaintedPressable
{
    Q_OBJECT

public:
    _DocumentRow(CouncilDocument document, bool isFirst, CouncilDossierDeps deps = {}, QWidget *parent = nullptr);

    const CouncilDocument &document() const { return m_document; }
    bool isFirst() const { return m_isFirst; }
    std::optional<QString> route() const { return councilDocumentRoute(m_document); }
    _DocumentBadge *badge() const { return m_badge; }
    void tap();
    // Reads again whether the document is on the device.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CouncilDocument m_document;
    bool m_isFirst;
    CouncilDossierDeps m_deps;
    _DocumentBadge *m_badge;
};

// The council's documents in their order, one row each, full width.
class CouncilDocumentList : public QWidget
{
    Q_OBJECT

public:
    explicit CouncilDocumentList(const QList<CouncilDocument> &documents, CouncilDossierDeps deps = {}, QWidget *parent = nullptr);

    QList<_DocumentRow *> rows() const { return m_rows; }
    // Every row reads its offline state again.
    void refresh();

private:
    QList<_DocumentRow *> m_rows;
};

// What stands in the save button's place when nothing can be saved: the notice of
// `councilNothingToSaveText`, centred in a bordered rounded box.
class _NothingToSave : public QWidget
{
    Q_OBJECT

public:
    explicit _NothingToSave(int count, QWidget *parent = nullptr);

    int count() const { return m_count; }
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
    QLabel *m_label;
};
