#pragma once

#include "features/devotional/application/devotional_scripture_support.h"
#include "models/confession_document.h"
#include "shared/widgets/painted_pressable.h"
#include "utils/async.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BibleTextSource;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Where the proof cards read and what a tap opens. Left empty, the app's text service and
// the confessions' proof-text sheet.
struct DevotionalScriptureSupportDeps
{
    BibleTextSource *text = nullptr;
    std::function<void(QWidget *context, const ConfessionProofText &proof, const QString &translationId)> openPreview = {};
};

// One proof text as a card: its citation, the translation's own psalm citation where the
// numbering differs, and the verse text once loaded (once per card). A tap opens the
// proof's preview sheet.
class DevotionalProofCard : public PaintedPressable
{
    Q_OBJECT

public:
    DevotionalProofCard(
        ConfessionProofText proofText, QString translationId, DevotionalScriptureSupportDeps deps = {}, QWidget *parent = nullptr);

    const ConfessionProofText &proofText() const { return m_proof; }
    QString citationText() const;
    // Empty while loading and where the preview has none.
    QString noteText() const;
    QString verseText() const;
    bool isLoaded() const { return m_loaded; }
    // How many times the card asked for its preview.
    int loads() const { return m_loads; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showPreview(const ProofTextPreview &preview);

    ConfessionProofText m_proof;
    QString m_translationId;
    DevotionalScriptureSupportDeps m_deps;
    SharedFuture<ProofTextPreview> m_preview;
    QLabel *m_citation;
    QLabel *m_note;
    QLabel *m_text;
    QString m_verse;
    bool m_loaded = false;
    int m_loads = 0;
};

// "SCRIPTURE SUPPORT" under a catechism answer: the header with the translation's name,
// the first proof cards and "Show N more" / "Show less". No proofs take no room.
class DevotionalScriptureSupport : public QWidget
{
    Q_OBJECT

public:
    // The caption on the left and the translation's name filling the rest on the right.
    class Header : public QWidget
    {
    public:
        Header(const QString &translationId, QWidget *parent = nullptr);

        QString captionText() const;
        QString translationText() const;

    private:
        QLabel *m_caption;
        QLabel *m_translation;
    };

    DevotionalScriptureSupport(QList<ConfessionProofText> proofTexts, QString translationId,
        int initialCount = DevotionalScriptureSupportRules::kShownBeforeExpanding, DevotionalScriptureSupportDeps deps = {},
        QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    QList<DevotionalProofCard *> cards() const { return m_cards; }
    // Null when every proof shows without expanding, or for no proofs.
    QPushButton *toggleButton() const { return m_toggle; }
    Header *header() const { return m_header; }
    void toggle();

    QSize sizeHint() const override;

private:
    void rebuild();

    QList<ConfessionProofText> m_proofs;
    QString m_translationId;
    int m_initial;
    DevotionalScriptureSupportDeps m_deps;
    bool m_expanded = false;
    QVBoxLayout *m_column = nullptr;
    Header *m_header = nullptr;
    QList<DevotionalProofCard *> m_cards;
    QPushButton *m_toggle = nullptr;
};
