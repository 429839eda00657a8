#pragma once

#include "features/letters/presentation/screens/reader/letter_annotation_stores.h"
#include "features/letters/presentation/widgets/letter_chip_pill.h"
#include "models/letters/letter_scripture_ref.h"
#include "models/study_records.h"
#include "shared/widgets/reader_row.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class SettingsSwitch;
class WrapRow;

// The chips at one anchor of a letter (a section, or a paragraph when the letter has no
// section labels): its passages, built in first and then the user's links made there, each
// opening its preview; "Link" to link one more; the topics the user tagged there; "Tag" to
// tag one more. It follows the stores: a link or tag made anywhere shows at once.
class LetterAnchorLinks : public QWidget
{
    Q_OBJECT

public:
    LetterAnchorLinks(QString letterId, QString anchorId, QString anchorLabel, QList<LetterScriptureRef> editorialRefs,
        LetterAnnotationStores stores = {}, QWidget *parent = nullptr);

    QString anchorId() const { return m_anchorId; }
    // The chips in order, with their labels.
    QList<LetterChipPill *> chips() const;
    QStringList chipLabels() const;
    // The topics shown now, in order.
    const QList<Topic> &shownTopics() const { return m_topics; }
    // How many times the chips were made (a store change that leaves them as they are makes
    // none).
    int rebuilds() const { return m_rebuilds; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    // The chips were made again; the row's height may have changed.
    void contentChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    QString m_letterId;
    QString m_anchorId;
    QString m_anchorLabel;
    QList<LetterScriptureRef> m_editorialRefs;
    LetterAnnotationStores m_stores;
    QList<Topic> m_topics;
    QStringList m_shown;
    WrapRow *m_row = nullptr;
    int m_rebuilds = 0;
};

// The page row holding an anchor's chips; it lays itself out again when they change.
class LetterAnchorLinksRow final : public ReaderRow
{
public:
    LetterAnchorLinksRow(LetterAnchorLinks *links, double padLeft, double padRight);
    ~LetterAnchorLinksRow() override;

    double layout(double width) override;
    void paint(QPainter &, const QRectF &) override { }
    QWidget *widget() override { return m_frame; }
    LetterAnchorLinks *links() const { return m_links; }

private:
    QPointer<QWidget> m_frame;
    QPointer<LetterAnchorLinks> m_links;
    double m_padLeft;
    double m_padRight;
};

// The card above the letter's text: "Show links & tags" with a switch that shows the
// anchor rows, kept in the reading preferences.
class LetterAnnotationsToggle : public QWidget
{
    Q_OBJECT

public:
    explicit LetterAnnotationsToggle(LetterAnnotationStores stores = {}, QWidget *parent = nullptr);

    SettingsSwitch *toggle() const { return m_switch; }
    QSize sizeHint() const override { return QSize(320, 48); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LetterAnnotationStores m_stores;
    SettingsSwitch *m_switch = nullptr;
};
