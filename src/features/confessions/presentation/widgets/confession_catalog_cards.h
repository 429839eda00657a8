#pragma once

#include "features/confessions/application/confession_catalog_view.h"
#include "shared/widgets/painted_text_widget.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class LibraryPartChips;
class QPushButton;

// A meta chip of a catalogue card: corners of 8 on the page background, a light border,
// the label 12 bold in the secondary text colour.
class MetaChip : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit MetaChip(const QString &label, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The status pill of a card, in its tone's colour on a 14 % tint of it: live the primary,
// pending the secondary, blocked the accent colour.
class StatusChip : public PaintedTextWidget
{
    Q_OBJECT

public:
    StatusChip(const QString &label, ConfessionCatalogStatusTone tone, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    ConfessionCatalogStatusTone tone() const { return m_tone; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConfessionCatalogStatusTone m_tone;
};

// A section's title (20 bold) with its subtitle 4 below in the secondary text colour.
class ConfessionCatalogSectionHeading : public QWidget
{
    Q_OBJECT

public:
    ConfessionCatalogSectionHeading(const QString &title, const QString &subtitle, QWidget *parent = nullptr);
};

// One catalogue card, for a live entry or a proposal: the abbreviation and status, the
// title, description and note, the meta and statistics chips, and for a live entry
// "Open" with the text and narration part chips. A tap anywhere runs `open`.
class ConfessionCatalogAdminCard : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> install;
        std::function<void()> remove;
        std::function<void()> open;
        std::function<void()> downloadNarration;
        std::function<void()> removeNarration;
    };

    ConfessionCatalogAdminCard(ConfessionCatalogCardModel model, Actions actions, QWidget *parent = nullptr);

    const ConfessionCatalogCardModel &model() const { return m_model; }
    StatusChip *statusChip() const { return m_status; }
    QStringList metaLabels() const;
    QStringList statLabels() const;
    // Null without an action row or without part chips.
    QPushButton *openButton() const { return m_open; }
    LibraryPartChips *partChips() const { return m_parts; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ConfessionCatalogCardModel m_model;
    Actions m_actions;
    StatusChip *m_status = nullptr;
    QList<MetaChip *> m_meta;
    QList<MetaChip *> m_stats;
    QPushButton *m_open = nullptr;
    LibraryPartChips *m_parts = nullptr;
};

// The proposals under the live documents: the public-domain track's cards (or "No
// public-domain candidates are queued right now."), then, only when some are queued, the
// restricted ones under their own heading.
class ConfessionCatalogProposalSections : public QWidget
{
    Q_OBJECT

public:
    explicit ConfessionCatalogProposalSections(const QList<ConfessionCatalogProposal> &queued, QWidget *parent = nullptr);

    QList<ConfessionCatalogAdminCard *> cards() const;
};
