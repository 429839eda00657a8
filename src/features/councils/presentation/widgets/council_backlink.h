#pragma once

#include "features/councils/application/council_index.h"
#include "shared/widgets/open_hint_chip.h"
#include "utils/async.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QHBoxLayout;

// One council the page's text came from, in the app's accent on a faint accent pill;
// opens the council's dossier. One button named "Its council: " and the council's name.
class CouncilBacklinkChip : public KitChip
{
    Q_OBJECT

public:
    explicit CouncilBacklinkChip(const Council &council, QWidget *parent = nullptr);

    const QString &route() const { return m_route; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_route;
};

// The way from a text to the councils: the letter reader places it under its masthead
// and the confession reader holds it in its backlinks column. It shows a chip for each
// council whose dossier lists the text (a confession document or a letter), and for the
// library's creeds those councils set forth; for any other text, and until the council
// index has loaded, it draws nothing and takes no room. Both places keep their own spacing
// around it.
class CouncilBacklink : public QWidget
{
    Q_OBJECT

public:
    // The page's text: a confession document's id or a letter's id (the other empty). The
    // index left out is the app's.
    CouncilBacklink(QString documentId, QString letterId, QWidget *parent = nullptr,
        std::optional<SharedFuture<CouncilIndex>> index = std::nullopt);

    // The councils shown, in index order.
    QStringList councilIds() const { return m_councilIds; }
    QList<CouncilBacklinkChip *> chips() const { return m_chips; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void rebuild();

    QString m_documentId;
    QString m_letterId;
    SharedFuture<CouncilIndex> m_index;
    QHBoxLayout *m_row;
    QStringList m_councilIds;
    QList<CouncilBacklinkChip *> m_chips;
};
